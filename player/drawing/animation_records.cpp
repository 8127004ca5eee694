/*
 * Plays the figure and animation records of a frame, with FigureList as the link between them.
 * DrawFigure fills the list; the animation and the morph look a figure up by its number and read
 * its graph again from the stream. That second read moves the reader, so both save the position
 * after their own record and go back to it. The screen image works apart from the list and flips
 * between two video pages along its path.
 */
#include "player/drawing/animation_records.h"

#include <array>
#include <memory>
#include <optional>

#include "platform/graph/graph.h"
#include "player/drawing/figure_register.h"
#include "player/drawing/frame_geometry.h"
#include "player/drawing/frame_images.h"
#include "player/drawing/frame_viewport.h"
#include "player/elements/figure_animation.h"
#include "player/elements/morph_animation.h"
#include "player/elements/point_graph.h"
#include "player/elements/screen_images.h"
#include "player/show/show_state.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/screen/graph_state.h"
#include "toolkit/services/screen/screen_files.h"

namespace player {

namespace {

graph::Point Converted(WorldPoint p) { return {toolkit::WorldToScreenX(p.x), toolkit::WorldToScreenY(p.y)}; }

// The entry of the figure number; none when no figure of the frame has that number.
FigureEntry* RegisteredFigure(int16_t index) {
  // Figures are numbered from 1 and the list from 0: number 1 is At(0).
  if (index < 1 || index > FigureList->Count()) return nullptr;
  return static_cast<FigureEntry*>(FigureList->At(int16_t(index - 1)));
}

// The point graph that starts at the position in the stream.
std::unique_ptr<PointGraph> GraphAt(FrameReader& in, int32_t position) {
  in.Stream().Seek(position);
  return std::make_unique<PointGraph>(GraphOf(ReadPointGraph(in)));
}

void DrawWithEntrySettings(const FigureEntry& entry) {
  // The entry keeps these words signed; the casts bring the bits back, so a pattern stored as -1
  // is 0xFFFF again.
  graph::SetLineStyle(uint16_t(entry.LineStyle), uint16_t(entry.LinePattern), uint16_t(entry.LineThickness));
  graph::SetColor(entry.Colour);
}

// A figure record right after an animation is registered and drawn here; otherwise the stream is
// left where it was.
void TakeFollowingFigure(FrameReader& in) {
  const int32_t saved = in.Pos();
  if (in.Word() != opcode::kFigure) {
    // At the end of the stream there is no record to give back, so the position stays.
    if (!in.Ended()) in.Stream().Seek(saved);
    return;
  }
  const PointGraphRecord next = ReadPointGraph(in);
  if (!in.Ended()) DrawFigure(next);
}

}  // namespace

void DrawFigure(const PointGraphRecord& r) {
  RegisterFigure(r.position);
  DrawPointGraph(*std::make_unique<PointGraph>(GraphOf(r)), graph::kCopyMode);
  EnterFrameViewport();
}

void AnimateFigureRecord(FrameReader& in, const FigureMotionRecord& r, bool animate) {
  if (RegisteredFigure(r.index) == nullptr) return;
  FigureList->SetCurrent(r.index);
  const FigureEntry& entry = *static_cast<FigureEntry*>(FigureList->Current());
  toolkit::PushGraphState();
  // XOR takes a figure away only when it repeats the same pixels in the same colour (5 over 5
  // gives 0), hence the entry's own settings.
  DrawWithEntrySettings(entry);
  const int32_t saved = in.Pos();
  const std::unique_ptr<PointGraph> graph = GraphAt(in, entry.Position);
  if (animate)
    AnimateFigure(*graph, r);
  else
    DrawPointGraph(*graph, graph::kXorMode);
  // Nothing below may use entry. Deleting comes before the following figure is registered, so that
  // one is appended last: of figures 1 to 3, moving 1 makes 2 and 3 the new 1 and 2, and the new
  // figure is 3.
  FigureList->DeleteCurrent();
  in.Stream().Seek(saved);
  TakeFollowingFigure(in);
  toolkit::PopGraphState();
  EnterFrameViewport();
}

void MorphFigure(FrameReader& in, const MorphRecord& r, bool animate) {
  const FigureEntry* source = RegisteredFigure(r.index);
  if (source == nullptr) return;
  // GraphAt moves the stream away; this is where the next record starts.
  const int32_t end = in.Pos();
  const std::unique_ptr<PointGraph> a = GraphAt(in, source->Position);
  DrawPointGraph(*a, graph::kXorMode);
  static_cast<FigureEntry*>(FigureList->Current())->Position = r.graph.position;
  const auto b = std::make_unique<PointGraph>(GraphOf(r.graph));
  if (animate) {
    MorphShapes(*a, *b, r.steps);
  } else {
    DrawPointGraph(*b, graph::kCopyMode);
    a->points = b->points;
  }
  a->count = b->count;
  in.Stream().Seek(end);
  EnterFrameViewport();
}

void MoveScreenImage(FrameReader& in, const MovingImageRecord& r, const std::function<void()>& pace) {
  WorldRect rect = r.rect;
  NormaliseRect(rect.x1, rect.y1, rect.x2, rect.y2);
  const graph::Point corner1 = Converted({rect.x1, rect.y1}), corner2 = Converted({rect.x2, rect.y2});
  // The path belongs to this record, so it is read to its end even when nothing moves; otherwise
  // its points would be taken for opcodes.
  const auto skipPath = [&in] {
    while (ReadPathPoint(in, opcode::kPathEnd)) {
    }
  };
  if (!OnScreen(corner1.x, corner1.y) || !OnScreen(corner2.x, corner2.y)) return skipPath();
  toolkit::CopyFrontPageToBack();
  const std::unique_ptr<ScreenImage> image = NewScreenImage(r.kind, corner1.x, corner1.y, corner2.x, corner2.y);
  if (image == nullptr) return skipPath();

  // Per page: the image's last place there, and whether it is still at the captured place.
  std::array<graph::Point, 2> last = {corner1, corner1};
  std::array<bool, 2> firstStep = {true, true};
  // These kinds clear the captured place by XOR of the image with itself; the others leave the
  // original standing.
  const bool moves = r.kind == 1 || r.kind == 5;
  // Works on one page and views it only when finished. The old place is hidden before the new one
  // is shown, and it is kept per page because the pages hold different steps.
  const auto step = [&](uint16_t page, graph::Point to) {
    image->DrawPage(page);
    const graph::Point from = last[page];
    if (firstStep[page]) {
      if (moves) DrawPlanarImage(int16_t(from.x), int16_t(from.y), image->Image(), graph::kXorPut);
      firstStep[page] = false;
    } else if (page == 1) {
      image->HideAt1(int16_t(from.x), int16_t(from.y));
    } else {
      image->HideAt0(int16_t(from.x), int16_t(from.y));
    }
    if (page == 1)
      image->ShowAt1(int16_t(to.x), int16_t(to.y));
    else
      image->ShowAt0(int16_t(to.x), int16_t(to.y));
    last[page] = to;
    image->ViewPage(page);
  };

  // Points are taken in pairs, page 1 then page 0. Path A, B, C gives A on 1, B on 0, C on 1, then
  // C again on 0, so a walk of any length ends with page 0 in view.
  std::optional<WorldPoint> point = ReadPathPoint(in, opcode::kPathEnd);
  while (point) {
    pace();
    step(1, Converted(*point));
    pace();
    const std::optional<WorldPoint> next = ReadPathPoint(in, opcode::kPathEnd);
    step(0, next ? Converted(*next) : last[1]);
    if (!next) break;
    point = ReadPathPoint(in, opcode::kPathEnd);
  }
}

}  // namespace player
