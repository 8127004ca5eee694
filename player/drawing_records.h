#pragma once
// What the drawing records of the command stream do with their operands, once the interpreter
// has read them (paced as the opcode table says). Records that read more of the stream as they
// draw (the spray points, the moving image's path, the figure that follows an animation) take
// the reader.
//
// Point graphs, animations, morphs, moving screen images and table rows are read through and
// not drawn yet (player/README.md, "Placeholders").

#include "player/frame_records.h"

namespace player {

void DrawCharacter(const CharacterRecord& r);
void FloodFillRegion(const FloodFillRecord& r);
void MoveRegion(const RegionMoveRecord& r);
void MoveScreenImage(FrameReader& in, const MovingImageRecord& r);
void RotateRegionRecord(const RegionRotationRecord& r);
void FillQuadrilateral(const QuadrilateralRecord& r);
void EraseQuadrilateral(const QuadrilateralRecord& r);
void FillPolygonRecord(const PolygonRecord& r);
void SpraySquares(FrameReader& in, const SprayRecord& r);
void ShowTextFileRecord(const TextFileRecord& r);
void ShowPictureRecord(const PictureRecord& r);
void DrawTableRowsRecord(const TableRowsRecord& r);
void DrawFigure(const PointGraphRecord& r);
void AnimateFigureRecord(FrameReader& in, const FigureMotionRecord& r, bool animate);
void MorphFigure(const MorphRecord& r, bool animate);

}  // namespace player
