/*
 * Draws the icons of the two sounding objects and starts their sound. An icon is a table of
 * polylines in design pixels, which DrawIcon scales by the object's zoom and places at its screen
 * corner. Activation resolves the file name and then either plays the melody in place or passes
 * the name to the external program.
 */
#include "player/objects/sound_objects.h"

#include <cstdint>
#include <span>

#include "platform/graph/graph.h"
#include "platform/rtl/dos_services.h"
#include "player/drawing/frame_viewport.h"
#include "player/objects/child_runs.h"
#include "player/objects/melody_player.h"
#include "toolkit/services/children/exec_shrunk.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/screen/graph_state.h"

namespace player {

namespace {

constexpr uint16_t kIconColour = 14;

struct Step {
  int8_t dx, dy;
};
// A move to the start, then line steps; in design pixels from the object's corner.
struct Polyline {
  Step start;
  std::span<const Step> steps;
};

// The left note's head, the left stem, the beam (2 high) traced round, the right stem, the right
// note's head; each head a loop back to the foot of its stem.
constexpr Step kNotes[] = {{-1, 3}, {-3, 1}, {-2, -2}, {1, -2}, {5, 0},  {0, -23}, {12, 0}, {0, 2},  {-12, 0},
                           {12, 0}, {0, 21}, {-1, 3},  {-3, 1}, {-2, -2}, {1, -2},  {5, 0}};
// From (6, 23) the first five steps go round the left head and back to (6, 23). The stem rises to
// (6, 0), the beam runs to (18, 0), (18, 2), (6, 2) and back to (18, 2), and the right stem drops
// to (18, 23), where the second head closes.
constexpr Polyline kMelodyIcon[] = {{{6, 23}, kNotes}};

// The steps add up to zero, so the outline closes at its start (8, 0); a changed step needs
// another to balance it.
constexpr Step kFace[] = {{8, 0},  {4, 2},   {3, 3},   {1, 4},  {0, 4},  {-1, 4}, {-3, 3}, {-4, 2},
                          {-8, 0}, {-4, -2}, {-3, -3}, {-1, -4}, {0, -4}, {1, -4}, {3, -3}, {4, -2}};
constexpr Step kEye[] = {{0, 2}};
constexpr Step kLeftCheek[] = {{-1, 3}, {1, 3}};
constexpr Step kRightCheek[] = {{1, 3}, {-1, 3}};
constexpr Step kMouth[] = {{2, 3}, {3, 1}, {3, -1}, {2, -3}};
constexpr Polyline kFaceIcon[] = {{{8, 0}, kFace},        {{9, 7}, kEye},         {{15, 7}, kEye},
                                  {{4, 8}, kLeftCheek},   {{20, 8}, kRightCheek}, {{7, 14}, kMouth}};

void DrawIcon(const FrameObject& object, std::span<const Polyline> icon) {
  toolkit::PushGraphState();
  EnterFrameViewport();
  // In copy mode a second drawing leaves the icon standing, unlike the plotter's XOR icon.
  graph::SetWriteMode(graph::kCopyMode);
  graph::SetLineStyle(graph::kSolidLine, 0, 1);
  graph::SetColor(kIconColour);
  const double k = object.Zoom();
  const int32_t sx = toolkit::WorldToScreenX(object.X), sy = toolkit::WorldToScreenY(object.Y);
  for (const Polyline& line : icon) {
    // Each start is measured from the object's corner, so rounding in one polyline's steps does
    // not shift the next.
    graph::MoveTo(int(sx + ScaledOffset(k, line.start.dx)), int(sy + ScaledOffset(k, line.start.dy)));
    for (const Step step : line.steps) graph::LineRel(int(ScaledOffset(k, step.dx)), int(ScaledOffset(k, step.dy)));
  }
  LeaveFrameViewport();
  toolkit::PopGraphState();
}

}  // namespace

void MelodyObject::Draw() const { DrawIcon(*this, kMelodyIcon); }

void MelodyObject::Activate() { PlayMelodyFile(ResolveFrameRelative(FileName)); }

void SoundObject::Draw() const { DrawIcon(*this, kFaceIcon); }

// Pelko is named without a directory, so the command interpreter searches for it, PATH included.
void SoundObject::Activate() { toolkit::ExecShrunk(rtl::GetEnv("COMSPEC"), "/C Pelko " + ResolveFrameRelative(FileName)); }

}  // namespace player
