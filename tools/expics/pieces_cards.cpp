// The set-ups whose pieces are cards: shapes, digits, signs, letters and things, each one
// belonging where the cards around its gap say.

#include <array>
#include <string>
#include <vector>

#include "tools/expics/pieces_board.h"

namespace expics {
namespace {

struct Figure {
  ShapeKind kind;
  uint8_t colour;
};

// The cards keep the order of the figures, and that order is the piece numbering: figure k ends up
// at start corner k.
std::vector<Canvas> FigureCards(const Board& b, const std::vector<Figure>& figures, uint8_t face) {
  std::vector<Canvas> cards;
  for (const Figure& f : figures) cards.push_back(ShapeArt(b, f.kind, f.colour, face));
  return cards;
}

// Text right of which a gap follows, both on one line.
void TextBeforeGap(Board& b, std::string_view text, Point gap, int scale) {
  // A line of text is 8 * scale high. At scale 4 beside a gap 44 high it starts (44 - 32) / 2 = 6
  // pixels below the gap's top, and measuring its width first makes it end 10 pixels left of the
  // gap whatever its length.
  const int y = gap.y + (b.setup.h - 8 * scale) / 2;
  DrawText(b.scene, {gap.x - 10 - TextWidth(text, scale), y}, text, kDarkGrey, scale);
  b.AddGap(gap);
}

void DrawApple(Canvas& c, Point centre) {
  FillDisc(c, centre, 9, kRed);
  DrawLine(c, {centre.x, centre.y - 9}, {centre.x + 2, centre.y - 13}, kBrown, 2);
  FillEllipse(c, {centre.x + 6, centre.y - 11}, 3, 2, kGreen);
}

}  // namespace

// Three colours and three shapes, each once in every row and column; the middle and bottom rows
// miss their last figure. The third piece matches either gap in one respect only.
void DrawLogicGrid(Board& b) {
  b.Title({8, 8}, "Вставь недостающие фигуры");
  // Holds the whole solution, including the two figures that are not drawn. The pieces are listed
  // separately below, so a change here must be carried over: the middle row lacks the red circle,
  // piece 1, and the bottom row the yellow triangle, piece 2.
  const std::array<std::array<Figure, 3>, 3> grid{{
      {{{ShapeKind::kTriangle, kRed}, {ShapeKind::kCircle, kYellow}, {ShapeKind::kSquare, kBlue}}},
      {{{ShapeKind::kSquare, kYellow}, {ShapeKind::kTriangle, kBlue}, {ShapeKind::kCircle, kRed}}},
      {{{ShapeKind::kCircle, kBlue}, {ShapeKind::kSquare, kRed}, {ShapeKind::kTriangle, kYellow}}},
  }};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      // Cards are 94 by 66, so these steps leave 6 pixels between columns and 24 between rows. The
      // last column ends at 280 + 94 = 374, left of the nearest start rectangle at 397, which
      // FinishBoard clears.
      const Point corner{80 + 100 * column, 70 + 90 * row};
      if (row > 0 && column == 2)
        b.AddGap(corner);
      else
        b.Cell(corner, ShapeArt(b, grid[size_t(row)][size_t(column)].kind, grid[size_t(row)][size_t(column)].colour));
    }
  b.pieces = FigureCards(b, {{ShapeKind::kCircle, kRed}, {ShapeKind::kTriangle, kYellow}, {ShapeKind::kCircle, kYellow}},
                         kBackground);
}

// Sums and counts whose answers are digit cards, 0 to 9 and the signs after them.
void DrawSums(Board& b, int setup) {
  const std::array<std::string, 14> symbols{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "-", "=", ">"};
  // The number of start corners decides how many cards are made: 11 gives the digits and the plus,
  // the 14 of set-up 7 add the other three signs. Digit d is therefore piece d + 1. The symbols
  // must be at least as many as the start corners.
  for (size_t k = 0; k < b.setup.starts.size(); ++k) b.pieces.push_back(TextArt(b, symbols[k], k < 10 ? kBlue : kRed, 4));
  switch (setup) {
    case 4:
      b.Title({8, 8}, "Реши пример: вставь ответ");
      TextBeforeGap(b, "2+2=", {506, 145}, 4);
      break;
    case 5: {
      b.Title({8, 8}, "Сосчитай яблоки и вставь цифры");
      const std::array<Point, 3> gaps{{{86, 222}, {293, 222}, {464, 222}}};
      for (int n = 1; n <= 3; ++n) {
        const Point gap = gaps[size_t(n - 1)];
        // Centres n apples over the gap: 22 is half a card's width, and each further apple moves
        // the row 12 pixels left. For n = 3 the centres lie at gap.x - 2, gap.x + 22 and gap.x +
        // 46.
        for (int i = 0; i < n; ++i) DrawApple(b.scene, {gap.x + 22 + 24 * i - 12 * (n - 1), 190});
        b.AddGap(gap);
      }
      break;
    }
    case 6:
      b.Title({8, 8}, "Реши пример: вставь ответ");
      TextBeforeGap(b, "7-5=", {505, 144}, 4);
      break;
    case 7: {
      b.Title({8, 8}, "Вставь пропущенные цифры и знак");
      // With the texts below, the line reads _+2_5 and then _+1=_. The second gap takes a sign, as
      // in 3+2=5, which is why this set-up needs the longer row of cards.
      for (Point gap : {Point{114, 233}, Point{215, 233}, Point{326, 233}, Point{525, 233}}) b.AddGap(gap);
      // At scale 3 the text is 24 high, so 243 = 233 + (44 - 24) / 2 centres it on the gaps.
      DrawText(b.scene, {162, 243}, "+2", kDarkGrey, 3);
      DrawText(b.scene, {268, 243}, "5", kDarkGrey, 3);
      for (const auto& [x, symbol] : {std::pair{391, "+"}, {435, "1"}, {479, "="}}) DrawText(b.scene, {x, 243}, symbol, kDarkGrey, 3);
      break;
    }
    case 8:
      b.Title({8, 8}, "Реши примеры: вставь ответы");
      // The answers are 5 and 7, which are pieces 6 and 8.
      TextBeforeGap(b, "2+3=", {546, 174}, 4);
      TextBeforeGap(b, "9-2=", {548, 230}, 4);
      break;
  }
}

// Rows are colours, columns are shapes.
void DrawColourTable(Board& b) {
  b.Title({8, 8}, "Заполни таблицу: цвет и форма");
  FrameRect(b.scene, {195, 175, 221, 155}, kDarkGrey);
  DrawLine(b.scene, {195, 217}, {415, 217}, kDarkGrey);
  DrawLine(b.scene, {243, 175}, {243, 329}, kDarkGrey);
  // The headings are centred over the gap columns: 263 + 40 / 2 equals 249 + 68 / 2 = 283, and the
  // square's heading meets its column at 370 in the same way. Move a gap and its heading has to
  // follow.
  DrawShapeOutline(b.scene, ShapeKind::kCircle, {263, 182, 40, 30}, kDarkGrey);
  DrawShapeOutline(b.scene, ShapeKind::kSquare, {350, 182, 40, 30}, kDarkGrey);
  for (const auto& [y, colour] : {std::pair{230, kRed}, std::pair{291, kBlue}}) {
    FillRect(b.scene, {207, y, 26, 24}, colour);
    FrameRect(b.scene, {206, y - 1, 28, 26}, kDarkGrey);
  }
  for (Point gap : {Point{249, 222}, Point{336, 224}, Point{249, 283}, Point{336, 283}}) b.AddGap(gap);
  // The gaps, in the order added, take pieces 6, 5, 1 and 2. Each of the other four cards has
  // either the right shape or the right colour for some gap, but not both.
  b.pieces = FigureCards(b,
                         {{ShapeKind::kCircle, kBlue},
                          {ShapeKind::kSquare, kBlue},
                          {ShapeKind::kCircle, kGreen},
                          {ShapeKind::kSquare, kYellow},
                          {ShapeKind::kSquare, kRed},
                          {ShapeKind::kCircle, kRed},
                          {ShapeKind::kTriangle, kRed},
                          {ShapeKind::kTriangle, kBlue}},
                         kWhite);
}

// Row number plus column number; the last sum may be laid as a digit or as five dots.
void DrawAdditionTable(Board& b) {
  b.Title({8, 8}, "Сложи числа и заполни таблицу");
  FrameRect(b.scene, {195, 170, 222, 157}, kDarkGrey);
  DrawLine(b.scene, {195, 214}, {416, 214}, kDarkGrey);
  DrawLine(b.scene, {240, 170}, {240, 326}, kDarkGrey);
  DrawTextCentred(b.scene, {245, 180, 71, 28}, "+1", kRed, 3);
  DrawTextCentred(b.scene, {338, 180, 71, 28}, "+3", kRed, 3);
  DrawTextCentred(b.scene, {195, 220, 45, 41}, "1", kRed, 3);
  DrawTextCentred(b.scene, {195, 280, 45, 41}, "2", kRed, 3);
  // In this order the gaps need 1+1, 1+3, 2+1 and 2+3, that is the digits 2, 4, 3 and 5 on pieces
  // 2, 4, 5 and 6.
  for (Point gap : {Point{245, 220}, Point{338, 220}, Point{245, 280}, Point{338, 280}}) b.AddGap(gap);
  for (const char* digit : {"6", "2", "7", "4", "3", "5"}) b.pieces.push_back(TextArt(b, digit, kBlue, 3));
  // The dots become piece 7 by being added between the digits 5 and 1. With the centre at row 20,
  // offsets of 10 and radius 4 they cover rows 6 to 34 of a card 41 high.
  Canvas dots(b.setup.w, b.setup.h, kWhite);
  const Point centre{b.setup.w / 2, b.setup.h / 2};
  for (Point d : {Point{0, 0}, Point{-14, -10}, Point{14, -10}, Point{-14, 10}, Point{14, 10}})
    FillDisc(dots, {centre.x + d.x, centre.y + d.y}, 4, kBlue);
  b.pieces.push_back(dots);
  b.pieces.push_back(TextArt(b, "1", kBlue, 3));
}

// Two frames, each asking for a kind of figure, among figures lying about.
void DrawSorting(Board& b, int setup) {
  // Cards are 78 wide, so the left gap's outline ends at column 546 and the right one's begins at
  // 547: the two frames stand side by side without sharing a column.
  const Point left{468, 186}, right{548, 186};
  b.AddGap(left);
  b.AddGap(right);
  const bool shapes = setup == 17;
  b.Title({130, 8}, shapes ? "Положи в рамки треугольник и круг" : "Положи в рамки синюю и красную фигуры");
  // The labels must fit between the frames, whose lower outline is at row 241, and the start
  // rectangle that begins at row 256 and is cleared when the board is finished. Eight rows from
  // 245 do.
  DrawTextCentred(b.scene, {left.x, 245, b.setup.w, 8}, shapes ? "треугольник" : "синюю", kDarkGrey);
  DrawTextCentred(b.scene, {right.x, 245, b.setup.w, 8}, shapes ? "круг" : "красную", kDarkGrey);
  using enum ShapeKind;
  // In set-up 17 the triangles are pieces 2 and 8 and the circles 5 and 7, in differing colours,
  // so that shape alone decides. In set-up 18 the blue figures are pieces 2 and 8 and the red one
  // is piece 4; cyan, magenta and brown are there to be told from them.
  b.pieces = FigureCards(b,
                         shapes ? std::vector<Figure>{{kSquare, kRed},
                                                      {kTriangle, kBlue},
                                                      {kStar, kGreen},
                                                      {kSquare, kYellow},
                                                      {kCircle, kYellow},
                                                      {kStar, kMagenta},
                                                      {kCircle, kRed},
                                                      {kTriangle, kGreen},
                                                      {kSquare, kBlue}}
                                : std::vector<Figure>{{kSquare, kGreen},
                                                      {kCircle, kBlue},
                                                      {kTriangle, kYellow},
                                                      {kStar, kRed},
                                                      {kCircle, kMagenta},
                                                      {kTriangle, kCyan},
                                                      {kSquare, kYellow},
                                                      {kTriangle, kBlue},
                                                      {kCircle, kBrown}},
                         kWhite);
}

// An owl over its name with a letter missing.
void DrawOwlWord(Board& b) {
  b.Title({130, 8}, "Какой буквы не хватает?");
  Canvas& c = b.scene;
  const std::vector<Point> leftEar{{228, 86}, {238, 70}, {244, 84}}, rightEar{{272, 84}, {278, 70}, {288, 86}};
  FillPolygon(c, leftEar, kBrown);
  FillPolygon(c, rightEar, kBrown);
  FillEllipse(c, {258, 118}, 34, 42, kBrown);
  FillEllipse(c, {258, 128}, 22, 28, kYellow);
  // The eyes cover rows 92 to 112 and the yellow ellipse starts at row 100, so they have to be
  // painted after it.
  for (int x : {245, 271}) {
    FillDisc(c, {x, 102}, 10, kWhite);
    FillDisc(c, {x + 1, 103}, 4, kDarkGrey);
  }
  const std::vector<Point> beak{{253, 110}, {263, 110}, {258, 120}};
  FillPolygon(c, beak, kLightRed);
  DrawLine(c, {246, 160}, {246, 166}, kBrown, 3);
  DrawLine(c, {270, 160}, {270, 166}, kBrown, 3);
  // Eleven letters for the eleven start corners; the missing one, В, is piece 3. They are strings
  // because a Cyrillic letter can take more than one byte.
  const std::array<std::string, 11> letters{"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И", "К", "Л"};
  for (const std::string& letter : letters) b.pieces.push_back(TextArt(b, letter, kBlue, 4));
  // The corners are 45 apart, exactly a card's width, so each card's outer outline falls on the
  // edge column of its neighbour. The inset of 1 keeps the art off that column.
  b.Cell({146, 173}, TextArt(b, "С", kBlue, 4));
  b.Cell({191, 173}, TextArt(b, "О", kBlue, 4));
  b.AddGap({236, 173});
  b.Cell({281, 173}, TextArt(b, "А", kBlue, 4));
}

namespace {

// Things worn in pairs, drawn for the left side; the right one is the mirror image.
enum class Thing { kMitten, kBoot, kSock };

// The coordinates are fixed for the 45 by 45 cards of set-up 20 and do not scale with the set-up.
// The figures stay well inside the card, because the inset of 3 trims its edges.
Canvas ThingCard(const Board& b, Thing thing, uint8_t colour, bool rightHand) {
  Canvas art(b.setup.w, b.setup.h, kWhite);
  switch (thing) {
    case Thing::kMitten:
      FillEllipse(art, {20, 22}, 10, 13, colour);
      FillEllipse(art, {31, 24}, 4, 7, colour);
      FillRect(art, {11, 33, 19, 6}, kYellow);
      break;
    case Thing::kBoot: {
      const std::vector<Point> boot{{14, 6}, {26, 6}, {26, 27}, {36, 30}, {37, 38}, {12, 38}};
      FillPolygon(art, boot, colour);
      DrawLine(art, {12, 38}, {37, 38}, kDarkGrey, 2);
      break;
    }
    case Thing::kSock: {
      const std::vector<Point> sock{{15, 6}, {27, 6}, {27, 28}, {35, 31}, {35, 38}, {20, 38}, {15, 33}};
      FillPolygon(art, sock, colour);
      // The stripes have the card's own white, so they look like breaks in the sock.
      for (int y : {11, 17, 23}) DrawLine(art, {15, y}, {27, y}, kWhite, 2);
      break;
    }
  }
  return rightHand ? Mirrored(art) : art;
}

}  // namespace

// Beside each gap one thing of a pair; the gap takes the other one.
void DrawPairs(Board& b) {
  b.Title({8, 8}, "Найди пару каждой вещи");
  const std::array<std::pair<Thing, uint8_t>, 3> pairs{{{Thing::kMitten, kRed}, {Thing::kBoot, kBrown}, {Thing::kSock, kLightBlue}}};
  const std::array<Point, 3> gaps{{{559, 128}, {532, 213}, {554, 282}}};
  for (size_t i = 0; i < pairs.size(); ++i) {
    // The card shown is the left one of its pair. It stands 50 pixels left of the gap, which
    // leaves 5 between the two cards.
    b.Cell({gaps[i].x - 50, gaps[i].y}, ThingCard(b, pairs[i].first, pairs[i].second, false));
    b.AddGap(gaps[i]);
  }
  // The gaps take pieces 2, 3 and 5, the right-hand red mitten, boot and sock. The others are
  // wrong in one point: pieces 1 and 6 are for the left side, piece 4 has another colour.
  b.pieces = {ThingCard(b, Thing::kMitten, kRed, false),  ThingCard(b, Thing::kMitten, kRed, true),
              ThingCard(b, Thing::kBoot, kBrown, true),   ThingCard(b, Thing::kMitten, kBlue, true),
              ThingCard(b, Thing::kSock, kLightBlue, true), ThingCard(b, Thing::kBoot, kBrown, false)};
}

// Six fruits for three shelves, two on each.
void DrawShelves(Board& b) {
  b.Title({8, 8}, "Разложи фрукты поровну на три полки");
  // Without an outline just the fruit itself is seen when a piece moves, as its background pixels
  // let the picture through. No gaps are added in this set-up, so FinishBoard leaves the shelves
  // as drawn.
  b.style = PieceStyle::kPlain;
  for (const Rect& plank : {Rect{160, 283, 163, 5}, Rect{320, 298, 159, 5}, Rect{470, 318, 161, 5}}) {
    FillRect(b.scene, plank, kBrown);
    for (int x : {plank.x + 10, plank.Right() - 10}) DrawLine(b.scene, {x, plank.Bottom()}, {x, plank.Bottom() + 8}, kDarkGrey, 2);
  }
  const auto art = [&]() { return Canvas(b.setup.w, b.setup.h, kBackground); };
  Canvas apple = art();
  FillDisc(apple, {22, 16}, 10, kRed);
  DrawLine(apple, {22, 6}, {24, 2}, kBrown, 2);
  FillEllipse(apple, {28, 4}, 3, 2, kGreen);
  Canvas pear = art();
  FillDisc(pear, {22, 19}, 8, kLightGreen);
  FillDisc(pear, {22, 10}, 5, kLightGreen);
  DrawLine(pear, {22, 5}, {21, 1}, kBrown, 2);
  Canvas plum = art();
  FillEllipse(plum, {22, 15}, 9, 11, kMagenta);
  FillEllipse(plum, {19, 11}, 2, 3, kLightMagenta);
  Canvas cherries = art();
  // Stems first: they end at row 18, inside the cherries, whose discs then cover the ends.
  DrawLine(cherries, {16, 18}, {22, 3}, kGreen);
  DrawLine(cherries, {28, 18}, {22, 3}, kGreen);
  FillDisc(cherries, {16, 20}, 5, kLightRed);
  FillDisc(cherries, {28, 20}, 5, kLightRed);
  Canvas banana = art();
  FillEllipse(banana, {22, 12}, 16, 12, kYellow);
  // A background ellipse bites the upper part out of the yellow one and leaves a crescent. In the
  // middle the yellow reaches row 24 and the bite row 17, so the fruit is about 7 pixels thick
  // there.
  FillEllipse(banana, {22, 6}, 15, 11, kBackground);
  Canvas grapes = art();
  for (Point berry : {Point{14, 9}, Point{22, 9}, Point{30, 9}, Point{18, 15}, Point{26, 15}, Point{22, 21}})
    FillDisc(grapes, berry, 4, kBlue);
  b.pieces = {apple, pear, plum, cherries, banana, grapes};
}

// Three words in letter cards, one colour a word.
void DrawWords(Board& b) {
  b.Title({8, 8}, "Собери слова из букв");
  // The words have 6, 7 and 9 letters, 22 in all, one for each start corner. The corners are
  // grouped into three lines of the same lengths, so another word here must keep its length or the
  // table must change with it.
  const std::array<std::pair<std::vector<std::string>, uint8_t>, 3> words{{
      {{"П", "Т", "И", "Ч", "К", "А"}, kRed},
      {{"З", "Е", "Р", "К", "А", "Л", "О"}, kBlue},
      {{"П", "Е", "С", "О", "Ч", "Н", "И", "Ц", "А"}, kGreen},
  }};
  for (const auto& [letters, colour] : words)
    for (const std::string& letter : letters) b.pieces.push_back(TextArt(b, letter, colour, 3));
}

}  // namespace expics
