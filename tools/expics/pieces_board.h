#pragma once
// How a pieces picture is put together: a set-up's drawing fills a Board with the scene, the
// art of each piece and the gaps; FinishBoard empties the gaps and lays each piece's art at its
// start corner. Shared by the drawings of the set-ups (pieces_cards.cpp, pieces_scenes.cpp).

#include <string_view>
#include <vector>

#include "tools/expics/canvas.h"
#include "tools/expics/pieces.h"

namespace expics {

enum class PieceStyle {
  kFramed,  // a dark outline along the piece's own edge
  kTray,    // a dark outline just outside the piece, left behind when it is taken
  kPlain,
};

struct Gap {
  Rect rect;
  bool framed = true;  // a dark outline just outside it
};

struct Board {
  explicit Board(const PiecesSetup& s);
  const PiecesSetup& setup;
  Canvas scene;
  std::vector<Canvas> pieces;  // piece 1 first, each setup.w x setup.h
  std::vector<Gap> gaps;
  PieceStyle style = PieceStyle::kFramed;
  // How far the art keeps off a piece's edges: start rectangles that overlap must not take
  // each other's pixels.
  int inset = 0;

  Rect SlotAt(Point corner) const { return {corner.x, corner.y, setup.w, setup.h}; }
  void AddGap(Point corner, bool framed = true) { gaps.push_back({SlotAt(corner), framed}); }
  // The scene under a piece-sized rectangle: the piece that completes it.
  Canvas Slice(Point corner) const { return Crop(scene, SlotAt(corner)); }
  void Title(Point at, std::string_view text) { DrawText(scene, at, text, kBlue); }
  // A place of the scene filled as a piece would fill it: a gap with its piece in it.
  void Cell(Point corner, const Canvas& art);
};

Canvas FinishBoard(Board& b);

enum class ShapeKind { kCircle, kSquare, kTriangle, kStar };
// A shape as big as fits in the box, centred.
void DrawShape(Canvas& c, ShapeKind kind, Rect box, uint8_t colour);
void DrawShapeOutline(Canvas& c, ShapeKind kind, Rect box, uint8_t colour);
// Piece art: a face colour with a shape, or with text, inside the board's inset.
Canvas ShapeArt(const Board& b, ShapeKind kind, uint8_t colour, uint8_t face = kBackground);
Canvas TextArt(const Board& b, std::string_view text, uint8_t colour, int scale, uint8_t face = kWhite);

// The drawings of the set-ups.
void DrawLogicGrid(Board& b);        // 1
void DrawWheels(Board& b);           // 2
void DrawWindows(Board& b);          // 3
void DrawSums(Board& b, int setup);  // 4 to 8
void DrawHouse(Board& b);            // 9
void DrawColourTable(Board& b);      // 10
void DrawAdditionTable(Board& b);    // 11
void DrawBoat(Board& b);             // 12
void DrawSnowman(Board& b);          // 13
void DrawFace(Board& b);             // 14
void DrawJigsaw(Board& b);           // 15
void DrawLandscape(Board& b);        // 16
void DrawSorting(Board& b, int setup);  // 17, 18
void DrawOwlWord(Board& b);          // 19
void DrawPairs(Board& b);            // 20
void DrawShelves(Board& b);          // 21
void DrawWords(Board& b);            // 22
void DrawDoor(Board& b);             // 23

}  // namespace expics
