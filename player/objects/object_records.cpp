#include "player/objects/object_records.h"

#include <memory>

#include "player/drawing/frame_viewport.h"
#include "player/objects/frame_link_object.h"
#include "player/objects/plotter_object.h"
#include "player/objects/run_and_branch_object.h"
#include "player/objects/run_command_object.h"
#include "player/objects/sound_objects.h"
#include "player/objects/window_run_object.h"
#include "player/show/show_state.h"

namespace player {

namespace {

constexpr int16_t kFirstTestX = 5, kFirstTestY = 5;

// When an object is tested at (5, 5) while its frame is read.
enum class FirstTest { AfterInsertion, BeforeInsertion, Never };

// The marker or icon, the frame viewport entered again (a drawing may leave it), the list and
// the test in their order.
template <class Object>
void Place(std::unique_ptr<Object> object, FirstTest test = FirstTest::AfterInsertion) {
  object->Draw();
  EnterFrameViewport();
  Object& placed = *object;
  if (test == FirstTest::BeforeInsertion) placed.HitTest(kFirstTestX, kFirstTestY);
  ActiveObjects->Append(object.release());
  if (test == FirstTest::AfterInsertion) placed.HitTest(kFirstTestX, kFirstTestY);
}

}  // namespace

void PlaceRunCommandObject(const RunCommandRecord& r) { Place(std::make_unique<RunCommandObject>(r)); }

void PlaceRunWithConfigObject(const RunWithConfigRecord& r) {
  auto object = std::make_unique<RunWithConfigObject>(r);
  if (object->RunMode == 0)
    object->Activate();
  else
    Place(std::move(object));
}

void PlaceRunAndBranchObject(const RunAndBranchRecord& r) { Place(std::make_unique<RunAndBranchObject>(r)); }
void PlaceWindowRunAndBranchObject(const RunAndBranchRecord& r) {
  Place(std::make_unique<WindowRunAndBranchObject>(r));
}

void PlaceWindowRunObject(const WindowRunRecord& r) { Place(std::make_unique<WindowRunObject>(r)); }
void PlaceFrameLinkObject(const FrameLinkRecord& r) { Place(std::make_unique<FrameLinkObject>(r), FirstTest::Never); }
// A plotter opened at once (its zone covers the first test point) runs before the object joins
// the list.
void PlacePlotterObject(const PlotterObjectRecord& r) {
  Place(std::make_unique<PlotterObject>(r), FirstTest::BeforeInsertion);
}
void PlaceMelodyObject(const FileObjectRecord& r) { Place(std::make_unique<MelodyObject>(r)); }
void PlaceSoundObject(const FileObjectRecord& r) {
  Place(std::make_unique<SoundObject>(r), FirstTest::BeforeInsertion);
}

void HitTestActiveObjects(int16_t x, int16_t y) {
  const int16_t count = ActiveObjects->Count();
  for (int16_t i = 0; i < count && i < ActiveObjects->Count(); ++i) ActiveObjects->ObjectAt(i)->HitTest(x, y);
}

}  // namespace player
