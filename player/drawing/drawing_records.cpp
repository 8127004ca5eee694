/*
 * Carries out drawing records whose operands are already read: world coordinates become screen
 * points, then the graphics library or a frame helper draws. Drawing colour and fill pattern are
 * shared state, so functions that change the colour for their own use put it back for the next
 * record. Rotation and spraying work outside the frame viewport and enter it again at the end. The
 * spray alone goes on reading the stream here.
 */
#include "player/drawing/drawing_records.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "player/drawing/drawing_state.h"
#include "player/drawing/frame_geometry.h"
#include "player/drawing/frame_images.h"
#include "player/drawing/frame_text.h"
#include "player/drawing/frame_viewport.h"
#include "player/drawing/region_rotation.h"
#include "player/drawing/spray_fill.h"
#include "player/elements/picture_element.h"
#include "player/elements/table_rows.h"
#include "player/frame/frame_file.h"
#include "player/show/show_paths.h"
#include "player/show/show_state.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/screen/graph_state.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace player {

namespace {

graph::Point Converted(WorldPoint p) { return {toolkit::WorldToScreenX(p.x), toolkit::WorldToScreenY(p.y)}; }
// The call is qualified because inside the unnamed namespace this overload hides the one that
// takes two coordinates.
bool OnScreen(graph::Point p) { return player::OnScreen(p.x, p.y); }

std::vector<graph::Point> Converted(const auto& points) {
  std::vector<graph::Point> screen;
  for (const WorldPoint& p : points) screen.push_back(Converted(p));
  return screen;
}

void FillPolygon(const std::vector<graph::Point>& points) { graph::FillPoly(uint16_t(points.size()), points.data()); }

}  // namespace

void DrawCharacter(const CharacterRecord& r) {
  graph::SetWriteMode(graph::kCopyMode);
  const bool scaled = ResetTextScale();
  toolkit::SetStrokeJustify(graph::kLeftText, graph::kBottomText);
  const graph::Point at = Converted(r.at);
  // Without a usable scale nothing is drawn, but the justification still goes back to left and
  // top, as SetShowTextStyle sets it.
  if (scaled) toolkit::StrokeOutTextXY(at.x, at.y, std::string(1, char(r.code)));
  toolkit::SetStrokeJustify(graph::kLeftText, graph::kTopText);
}

void FloodFillRegion(const FloodFillRecord& r) {
  // Applied in map mode too, where only the fill itself is left out, so the fill state is the same
  // after the record in both modes.
  ApplyFillPattern(graph::GetColor());
  const graph::Point at = Converted(r.at);
  if (!MapMode) graph::FloodFill(at.x, at.y, uint16_t(r.border));
}

// The capture drawn at p1 in XOR mode clears the source rectangle to colour 0.
void MoveRegion(const RegionMoveRecord& r) {
  const graph::Point p1 = Converted(r.p1), p2 = Converted(r.p2), p3 = Converted(r.p3);
  if (!OnScreen(p1) && !OnScreen(p2) && !OnScreen(p3)) return;
  if (!AllocImageBuffer(p1.x, p1.y, p2.x, p2.y)) return;
  GetImageClipped(p1.x, p1.y, p2.x, p2.y);
  // Clearing comes before copying: where the target overlaps the source, the copy is drawn last
  // and stays whole.
  DrawPlanarImage(p1.x, p1.y, ImageBufferBytes(), graph::kXorPut);
  DrawPlanarImage(p3.x, p3.y, ImageBufferBytes(), graph::kCopyPut);
  FreeImageBuffer();
}

void RotateRegionRecord(const RegionRotationRecord& r) {
  LeaveFrameViewport();
  const graph::Point p1 = Converted(r.p1), p2 = Converted(r.p2), p3 = Converted(r.p3);
  // Only p1 and p2 are tested against the screen; p3 may lie outside. The viewport is entered
  // again whether or not anything was rotated.
  if (OnScreen(p1) && OnScreen(p2) && !MapMode) RotateRegion(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, r.degrees);
  EnterFrameViewport();
}

// The outline is drawn in colour 0.
void FillQuadrilateral(const QuadrilateralRecord& r) {
  const std::vector<graph::Point> corners = Converted(r.corners);
  const uint16_t colour = graph::GetColor();
  graph::SetColor(0);
  // Takes the saved colour, since the drawing colour is already 0 for the outline.
  ApplyFillPattern(colour);
  FillPolygon(corners);
  graph::SetColor(colour);
}

void EraseQuadrilateral(const QuadrilateralRecord& r) {
  const std::vector<graph::Point> corners = Converted(r.corners);
  const uint16_t colour = graph::GetColor();
  graph::SetColor(0);
  graph::SetFillStyle(graph::kSolidFill, 0);
  FillPolygon(corners);
  graph::SetColor(colour);
  // SetFillStyle above replaced the user pattern, so restoring the colour alone would leave later
  // fills solid in colour 0.
  ApplyFillPattern(colour);
}

// An outline of the empty line pattern draws no pixel.
void FillPolygonRecord(const PolygonRecord& r) {
  const std::vector<graph::Point> points = Converted(r.points);
  toolkit::PushGraphState();
  ApplyFillPattern(graph::GetColor());
  // This bypasses LineStyleIndex, which still names the frame's pattern; the push and pop around
  // it keep the empty line from later records.
  graph::SetLineStyle(graph::kUserLine, 0, 1);
  FillPolygon(points);
  toolkit::PopGraphState();
}

// Each point's square (right and bottom edges outside it) is sprayed where it covers the frame
// window, in whole-screen coordinates.
void SpraySquares(FrameReader& in, const SprayRecord& r) {
  LeaveFrameViewport();
  // The sums below are made in 32 bits, so a point near the 16-bit limit plus the size does not
  // wrap.
  const int32_t size = toolkit::WorldToScreenLength(r.size);
  while (const auto point = ReadPathPoint(in, opcode::kSprayEnd)) {
    const graph::Point at = Converted(*point);
    const int32_t left = std::max<int32_t>(at.x, FrameWindow.x1), top = std::max<int32_t>(at.y, FrameWindow.y1);
    // The window's bounds are inclusive, hence + 1. A square of 10 at x = 100 in a window from 104
    // to 300 runs from 104 up to 110, which leaves 6 columns.
    const int32_t right = std::min<int32_t>(at.x + size, FrameWindow.x2 + 1);
    const int32_t bottom = std::min<int32_t>(at.y + size, FrameWindow.y2 + 1);
    if (right > left && bottom > top)
      SprayFill(left, top, right - left, bottom - top, uint8_t(r.density), r.colourFlag);
  }
  EnterFrameViewport();
}

void ShowTextFileRecord(const TextFileRecord& r) {
  const graph::Point a = Converted({r.rect.x1, r.rect.y1}), b = Converted({r.rect.x2, r.rect.y2});
  // A relative name is resolved from the directory of the frame file, not from the current
  // directory.
  ShowTextFile(a.x, a.y, b.x, b.y, ResolveRelativePath(DirectoryPart(FrameStream.FullName()), r.fileName));
}

void ShowPictureRecord(const PictureRecord& r) { ShowFramePicture(r, MapMode); }

void DrawTableRowsRecord(const TableRowsRecord& r) {
  const graph::Point at = Converted(r.at);
  DrawTableRows(r.fileName, r.fields, r.first, r.last, at.x, at.y);
}

}  // namespace player
