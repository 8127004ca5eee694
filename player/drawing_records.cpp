/*
 * Keeps the command stream in step without drawing: two handlers read their points up to the end
 * mark, and the others do nothing with the operands they are given.
 */
#include "player/drawing_records.h"

namespace player {

namespace {
// The read in the condition does the work. The terminator must be the record's own, or the reader
// would not stop at its end.
void SkipPoints(FrameReader& in, int16_t terminator) {
  while (ReadPathPoint(in, terminator)) {
  }
}
}  // namespace

void DrawCharacter(const CharacterRecord&) {}
void FloodFillRegion(const FloodFillRecord&) {}
void MoveRegion(const RegionMoveRecord&) {}
void MoveScreenImage(FrameReader& in, const MovingImageRecord&) { SkipPoints(in, opcode::kPathEnd); }
void RotateRegionRecord(const RegionRotationRecord&) {}
void FillQuadrilateral(const QuadrilateralRecord&) {}
void EraseQuadrilateral(const QuadrilateralRecord&) {}
void FillPolygonRecord(const PolygonRecord&) {}
void SpraySquares(FrameReader& in, const SprayRecord&) { SkipPoints(in, opcode::kSprayEnd); }
void ShowTextFileRecord(const TextFileRecord&) {}
void ShowPictureRecord(const PictureRecord&) {}
void DrawTableRowsRecord(const TableRowsRecord&) {}
void DrawFigure(const PointGraphRecord&) {}
void AnimateFigureRecord(FrameReader&, const FigureMotionRecord&, bool) {}
void MorphFigure(const MorphRecord&, bool) {}

}  // namespace player
