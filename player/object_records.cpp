#include "player/object_records.h"

#include <memory>

#include "player/frame_viewport.h"
#include "player/objects/plotter_object.h"
#include "player/objects/run_and_branch_object.h"
#include "player/objects/run_command_object.h"
#include "player/show_state.h"

namespace player {

namespace {

constexpr int16_t kFirstTestX = 5, kFirstTestY = 5;

// The marker, the frame viewport entered again (a drawing may leave it), the list, the test.
void Place(std::unique_ptr<RunCommandObject> object) {
  object->Draw();
  EnterFrameViewport();
  RunCommandObject& placed = *object;
  ActiveObjects->Append(object.release());
  placed.HitTest(kFirstTestX, kFirstTestY);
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

void PlaceWindowRunObject(const WindowRunRecord&) {}
void PlaceFrameLinkObject(const FrameLinkRecord&) {}
// A plotter opened at once (its zone covers the first test point) runs before the object joins
// the list.
void PlacePlotterObject(const PlotterObjectRecord& r) {
  auto object = std::make_unique<PlotterObject>(r);
  object->Draw();
  EnterFrameViewport();
  object->HitTest(kFirstTestX, kFirstTestY);
  ActiveObjects->Append(object.release());
}
void PlaceMelodyObject(const FileObjectRecord&) {}
void PlaceSoundObject(const FileObjectRecord&) {}

void HitTestActiveObjects(int16_t x, int16_t y) {
  const int16_t count = ActiveObjects->Count();
  for (int16_t i = 0; i < count && i < ActiveObjects->Count(); ++i) ActiveObjects->ObjectAt(i)->HitTest(x, y);
}

}  // namespace player
