/*
 * Builds one picture of the pieces exercise from a set-up number. PiecesPicture looks the number
 * up, makes a Board for it, lets the matching drawing fill the board's scene, pieces and gaps, and
 * hands it to FinishBoard, which works on a copy of the scene. The table of sizes and start
 * corners drives the rest: the Board refers to its entry there and derives its inset from it. A
 * drawing must set the board's style before it calls Cell, because Cell paints at once.
 */
#include "tools/expics/pieces.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "tools/expics/pieces_board.h"

namespace expics {
namespace {

// Count may run from 0 to the 14 corners listed. Neighbours are 43 to 45 pixels apart, so cards 45
// wide overlap by up to 2.
std::vector<Point> PieceRow(int count) {
  const std::vector<Point> row{{11, 296},  {55, 296},  {99, 296},  {144, 296}, {187, 296},
                               {231, 296}, {275, 296}, {318, 296}, {363, 296}, {406, 296},
                               {450, 296}, {494, 296}, {538, 296}, {582, 296}};
  return {row.begin(), row.begin() + count};
}

// The table is built on the first call and lives until the program ends, so a Board's reference
// into it stays valid. Set-up n is entry n - 1. Keep kSetupCount in step, since a list that is too
// short still compiles and leaves empty set-ups at its end.
const std::array<PiecesSetup, kSetupCount>& Setups() {
  static const std::array<PiecesSetup, kSetupCount> kSetups{{
      {94, 66, {225, 0}, {{537, 79}, {397, 247}, {401, 62}}},
      {29, 17, {1, 1}, {{360, 42}, {406, 42}}},
      {37, 25, {452, 1}, {{365, 38}, {407, 38}}},
      {45, 44, {405, 1}, PieceRow(11)},
      {45, 44, {405, 1}, PieceRow(11)},
      {45, 44, {405, 1}, PieceRow(11)},
      {45, 44, {405, 1}, PieceRow(14)},
      {45, 44, {425, 50}, PieceRow(11)},
      {100, 71, {405, 1}, {{415, 96}, {532, 96}, {415, 181}, {532, 181}, {415, 271}, {532, 271}}},
      {68, 41, {405, 1}, {{442, 119}, {535, 119}, {442, 176}, {535, 176}, {442, 230}, {535, 230}, {442, 281}, {535, 281}}},
      {71, 41, {405, 1}, {{440, 128}, {522, 128}, {440, 175}, {522, 175}, {440, 228}, {522, 228}, {440, 284}, {522, 284}}},
      {101, 71, {405, 1}, {{410, 93}, {531, 93}, {410, 183}, {531, 183}, {410, 270}, {531, 270}}},
      {101, 71, {405, 1}, {{410, 93}, {531, 93}, {410, 179}, {531, 179}, {410, 266}, {531, 266}}},
      {113, 76, {405, 1}, {{400, 88}, {521, 88}, {400, 173}, {521, 173}, {400, 260}, {521, 260}}},
      {72, 47, {405, 1},
       {{342, 110}, {440, 106}, {534, 126}, {292, 191}, {382, 170}, {466, 189}, {338, 261}, {429, 249}, {535, 257}}},
      {71, 44, {420, 1}, {{430, 133}, {519, 115}, {454, 193}, {541, 210}, {451, 282}, {536, 271}}},
      {78, 55, {1, 1}, {{85, 107}, {226, 100}, {318, 93}, {469, 114}, {553, 98}, {74, 253}, {198, 277}, {408, 272}, {496, 256}}},
      {78, 55, {1, 1}, {{85, 107}, {226, 100}, {318, 93}, {469, 114}, {553, 98}, {74, 253}, {198, 277}, {408, 272}, {496, 256}}},
      {45, 45, {1, 1},
       {{43, 288}, {87, 288}, {131, 288}, {175, 288}, {219, 288}, {263, 288}, {307, 288}, {351, 288}, {395, 288}, {439, 288}, {483, 288}}},
      {45, 45, {402, 52}, {{82, 287}, {124, 287}, {169, 287}, {212, 287}, {256, 287}, {300, 287}}},
      {44, 28, {414, 38}, {{24, 91}, {24, 122}, {24, 157}, {24, 192}, {24, 225}, {24, 263}}},
      {38, 37, {436, 120},
       {{45, 96},   {86, 96},   {127, 96},  {166, 96},  {205, 97},  {246, 96},  {341, 160}, {380, 161},
        {421, 161}, {460, 160}, {499, 161}, {539, 160}, {578, 162}, {82, 234},  {123, 236}, {160, 235},
        {201, 234}, {239, 234}, {278, 235}, {316, 235}, {355, 234}, {394, 233}}},
      {44, 44, {436, 50}, {{213, 54}, {257, 54}, {301, 54}}},
  }};
  return kSetups;
}

// The widest overlap of two start rectangles, in the direction they overlap least.
int LargestOverlap(const PiecesSetup& s) {
  int largest = 0;
  for (size_t i = 0; i < s.starts.size(); ++i)
    for (size_t j = i + 1; j < s.starts.size(); ++j) {
      // Zero or less means the two are apart on that axis. In set-up 4 the corners at 144 and 187
      // give ox = 45 - 43 = 2 and oy = 44, so the pair counts as 2, the width of the strip they
      // share.
      const int ox = s.w - std::abs(s.starts[i].x - s.starts[j].x), oy = s.h - std::abs(s.starts[i].y - s.starts[j].y);
      if (ox > 0 && oy > 0) largest = std::max(largest, std::min(ox, oy));
    }
  return largest;
}

void PlaceArt(Canvas& c, const Canvas& art, Point corner, int inset, PieceStyle style) {
  const Rect inner = Rect{0, 0, art.Width(), art.Height()}.Inset(inset);
  PastePart(c, art, inner, corner);
  // The framed outline moves in with the inset, while the tray below lies one pixel outside the
  // whole card whatever the inset is.
  if (style == PieceStyle::kFramed) FrameRect(c, {corner.x + inset, corner.y + inset, inner.w, inner.h}, kDarkGrey);
  if (style == PieceStyle::kTray) FrameRect(c, {corner.x - 1, corner.y - 1, art.Width() + 2, art.Height() + 2}, kDarkGrey);
}

void FrameAround(Canvas& c, Rect r) { FrameRect(c, {r.x - 1, r.y - 1, r.w + 2, r.h + 2}, kDarkGrey); }

}  // namespace

const PiecesSetup& Setup(int number) {
  if (number < 1 || number > kSetupCount) throw std::out_of_range("no such set-up");
  return Setups()[size_t(number - 1)];
}

// The inset is the full overlap, not half of it: the exercise cuts whole rectangles, so neither
// neighbour may draw in the strip they share.
Board::Board(const PiecesSetup& s) : setup(s), scene(640, 350, kBackground), inset(LargestOverlap(s)) {}

void Board::Cell(Point corner, const Canvas& art) {
  PlaceArt(scene, art, corner, inset, style);
  FrameAround(scene, SlotAt(corner));
}

Canvas FinishBoard(Board& b) {
  // Pieces and start corners are paired by index below, so their counts must agree.
  if (b.pieces.size() != b.setup.starts.size()) throw std::logic_error("a piece without art");
  Canvas c = b.scene;
  for (const Gap& g : b.gaps) {
    FillRect(c, g.rect, kBackground);
    if (g.framed) FrameAround(c, g.rect);
  }
  // The full rectangle is cleared because art with an inset leaves a border in which the scene
  // would still show. Scenery drawn under a start corner is lost here.
  for (Point start : b.setup.starts) FillRect(c, b.SlotAt(start), kBackground);
  for (size_t k = 0; k < b.pieces.size(); ++k) PlaceArt(c, b.pieces[k], b.setup.starts[k], b.inset, b.style);
  return c;
}

void DrawShape(Canvas& c, ShapeKind kind, Rect box, uint8_t colour) {
  // A box of 40 by 30 gives side 30: a disc of radius 15, a square drawn 3 pixels further in, or a
  // star with radii 15 and 6.
  const int side = std::min(box.w, box.h);
  const Point centre{box.x + box.w / 2, box.y + box.h / 2};
  const Rect square{centre.x - side / 2, centre.y - side / 2, side, side};
  switch (kind) {
    case ShapeKind::kCircle: FillDisc(c, centre, side / 2, colour); break;
    case ShapeKind::kSquare: FillRect(c, square.Inset(side / 10), colour); break;
    case ShapeKind::kTriangle: {
      const std::vector<Point> corners{{square.x, square.Bottom()}, {square.Right(), square.Bottom()}, {centre.x, square.y}};
      FillPolygon(c, corners, colour);
      break;
    }
    case ShapeKind::kStar: FillPolygon(c, StarCorners(centre, side / 2, side / 5), colour); break;
  }
}

void DrawShapeOutline(Canvas& c, ShapeKind kind, Rect box, uint8_t colour) {
  // The shape is first filled with 1 on a canvas of zeros; a set pixel is outline when one of its
  // four neighbours is not set. At the border this asks At for coordinates one step outside the
  // canvas, so At has to accept them.
  Canvas shape(box.w, box.h, 0);
  DrawShape(shape, kind, shape.Bounds(), 1);
  for (int y = 0; y < box.h; ++y)
    for (int x = 0; x < box.w; ++x)
      if (shape.At(x, y) && !(shape.At(x - 1, y) && shape.At(x + 1, y) && shape.At(x, y - 1) && shape.At(x, y + 1)))
        c.Set(box.x + x, box.y + y, colour);
}

Canvas ShapeArt(const Board& b, ShapeKind kind, uint8_t colour, uint8_t face) {
  Canvas art(b.setup.w, b.setup.h, face);
  DrawShape(art, kind, art.Bounds().Inset(b.inset + std::min(b.setup.w, b.setup.h) / 8), colour);
  return art;
}

Canvas TextArt(const Board& b, std::string_view text, uint8_t colour, int scale, uint8_t face) {
  Canvas art(b.setup.w, b.setup.h, face);
  // The text is centred on the whole card without regard to the inset, so the scale must leave
  // room: at scale 4 a line is 32 high and a card of 44 keeps 6 pixels above and below.
  DrawTextCentred(art, art.Bounds(), text, colour, scale);
  return art;
}

Canvas PiecesPicture(int number) {
  // Setup throws for numbers outside the table, so the switch needs no default. A new set-up with
  // start corners but no case here fails the count check in FinishBoard.
  Board b(Setup(number));
  switch (number) {
    case 1: DrawLogicGrid(b); break;
    case 2: DrawWheels(b); break;
    case 3: DrawWindows(b); break;
    case 4: case 5: case 6: case 7: case 8: DrawSums(b, number); break;
    case 9: DrawHouse(b); break;
    case 10: DrawColourTable(b); break;
    case 11: DrawAdditionTable(b); break;
    case 12: DrawBoat(b); break;
    case 13: DrawSnowman(b); break;
    case 14: DrawFace(b); break;
    case 15: DrawJigsaw(b); break;
    case 16: DrawLandscape(b); break;
    case 17: case 18: DrawSorting(b, number); break;
    case 19: DrawOwlWord(b); break;
    case 20: DrawPairs(b); break;
    case 21: DrawShelves(b); break;
    case 22: DrawWords(b); break;
    case 23: DrawDoor(b); break;
  }
  return FinishBoard(b);
}

}  // namespace expics
