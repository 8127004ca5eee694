#pragma once
// What the drawing records of the command stream do with their operands, once the interpreter
// has read them (paced as the opcode table says). Records that read more of the stream as they
// draw (the spray points) take the reader; the figures, animations and moving screen images are
// in animation_records.h.

#include "player/frame/frame_records.h"

namespace player {

void DrawCharacter(const CharacterRecord& r);
void FloodFillRegion(const FloodFillRecord& r);
void MoveRegion(const RegionMoveRecord& r);
void RotateRegionRecord(const RegionRotationRecord& r);
void FillQuadrilateral(const QuadrilateralRecord& r);
void EraseQuadrilateral(const QuadrilateralRecord& r);
void FillPolygonRecord(const PolygonRecord& r);
void SpraySquares(FrameReader& in, const SprayRecord& r);
void ShowTextFileRecord(const TextFileRecord& r);
void ShowPictureRecord(const PictureRecord& r);
void DrawTableRowsRecord(const TableRowsRecord& r);

}  // namespace player
