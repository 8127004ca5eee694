// The set-ups whose pieces are parts of a scene: the right piece carries on the lines and
// colours around its gap; the others are the same parts mirrored, recoloured or cut a little
// off their place.

#include <array>
#include <vector>

#include "tools/expics/pieces_board.h"

namespace expics {
namespace {

constexpr std::string_view kMissingParts = "Вставь недостающие части картинки";

void DrawSun(Canvas& c, Point centre, int r) {
  constexpr std::array<Point, 8> kRays{{{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
  for (Point d : kRays) {
    // Diagonal rays step along both axes at once, which makes them about 1.4 times as long, so
    // they get a smaller reach. For r = 18 a straight ray runs from 21 to 28 and a diagonal one
    // from 21 to 25 on each axis.
    const int from = r + 3, to = r + (d.x && d.y ? 7 : 10);
    DrawLine(c, {centre.x + d.x * from, centre.y + d.y * from}, {centre.x + d.x * to, centre.y + d.y * to}, kYellow, 2);
  }
  FillDisc(c, centre, r, kYellow);
}

void DrawCloud(Canvas& c, Point at) {
  FillDisc(c, {at.x, at.y + 4}, 11, kWhite);
  FillDisc(c, {at.x + 16, at.y}, 14, kWhite);
  FillDisc(c, {at.x + 33, at.y + 5}, 10, kWhite);
}

void DrawBird(Canvas& c, Point at) {
  DrawLine(c, {at.x - 7, at.y - 4}, at, kDarkGrey, 2);
  DrawLine(c, at, {at.x + 7, at.y - 4}, kDarkGrey, 2);
}

// The length is half the body's, and the fish faces left. At length 16 the body reaches 16 pixels
// either side of the centre; the tail begins 2 pixels inside it, so no seam shows, and ends 26
// pixels to the right.
void DrawFish(Canvas& c, Point centre, int length, uint8_t colour) {
  const std::vector<Point> tail{{centre.x + length - 2, centre.y},
                                {centre.x + length + 10, centre.y - length / 2},
                                {centre.x + length + 10, centre.y + length / 2}};
  FillPolygon(c, tail, colour);
  FillEllipse(c, centre, length, length / 2, colour);
  FillDisc(c, {centre.x - length / 2, centre.y - 1}, 1, kDarkGrey);
}

void DrawWave(Canvas& c, Point at, int length) {
  // Each crest is 12 pixels wide and is finished once begun, so a length of 214 draws as far as
  // 216.
  for (int x = 0; x < length; x += 12) {
    DrawLine(c, {at.x + x, at.y}, {at.x + x + 6, at.y - 3}, kBlue);
    DrawLine(c, {at.x + x + 6, at.y - 3}, {at.x + x + 12, at.y}, kBlue);
  }
}

Canvas WindowArt(int w, int h, uint8_t glass) {
  Canvas art(w, h, kWhite);
  FillRect(art, art.Bounds().Inset(3), glass);
  DrawLine(art, {w / 2, 3}, {w / 2, h - 4}, kWhite, 2);
  DrawLine(art, {3, h / 2}, {w - 4, h / 2}, kWhite, 2);
  // The outline comes last and takes the outermost pixel of the white border, leaving 2 white
  // pixels around the glass.
  FrameRect(art, art.Bounds(), kDarkGrey);
  return art;
}

void DrawWheel(Canvas& c, Point centre, uint8_t hub) {
  // Radius 8 makes the wheel 17 pixels high, exactly the height of a piece in set-up 2.
  FillDisc(c, centre, 8, kDarkGrey);
  FillDisc(c, centre, 3, hub);
}

void DrawSailboat(Canvas& c, Point mastFoot, int height) {
  // The boat's proportions follow from the height, multiplying before dividing to keep the
  // integers exact enough. Height 128 gives half = 96, a hull reaching 120 to each side at deck
  // level and 86 at its bottom, 32 rows lower.
  const int x = mastFoot.x, y = mastFoot.y, half = height * 3 / 4;
  const std::vector<Point> hull{{x - half * 5 / 4, y}, {x + half * 5 / 4, y}, {x + half * 9 / 10, y + height / 4}, {x - half * 9 / 10, y + height / 4}};
  FillPolygon(c, hull, kBrown);
  DrawLine(c, {x, y - height}, {x, y}, kDarkGrey, 3);
  const std::vector<Point> front{{x + 4, y - height + 4}, {x + 4, y - 6}, {x + half, y - 6}};
  const std::vector<Point> back{{x - 4, y - height * 5 / 6}, {x - 4, y - 6}, {x - half * 5 / 6, y - 6}};
  FillPolygon(c, front, kWhite);
  FillPolygon(c, back, kLightRed);
  const std::vector<Point> flag{{x, y - height - 8}, {x + 16, y - height - 4}, {x, y - height}};
  FillPolygon(c, flag, kRed);
}

}  // namespace

// Two cars, each missing a wheel; either wheel fits either car.
void DrawWheels(Board& b) {
  b.Title({130, 8}, "Почини машины: вставь колёса");
  b.style = PieceStyle::kPlain;
  Canvas& c = b.scene;
  FillRect(c, {40, 285, 151, 24}, kRed);
  const std::vector<Point> cabin{{70, 285}, {82, 262}, {140, 262}, {156, 285}};
  FillPolygon(c, cabin, kRed);
  const std::vector<Point> rearWindow{{84, 282}, {91, 267}, {108, 267}, {108, 282}};
  const std::vector<Point> frontWindow{{114, 282}, {114, 267}, {136, 267}, {146, 282}};
  FillPolygon(c, rearWindow, kLightCyan);
  FillPolygon(c, frontWindow, kLightCyan);
  FillRect(c, {184, 290, 6, 6}, kYellow);
  DrawWheel(c, {156, 317}, kWhite);
  FillRect(c, {0, 327, 260, 3}, kDarkGrey);
  FillRect(c, {330, 290, 111, 41}, kGreen);
  FillRect(c, {445, 302, 70, 29}, kBlue);
  FillRect(c, {455, 306, 25, 12}, kLightCyan);
  DrawWheel(c, {480, 339}, kWhite);
  FillRect(c, {300, 348, 340, 2}, kDarkGrey);
  // A wheel's centre in the piece is (14, 8), so this gap puts it at (78, 317), level with the
  // wheel already drawn at row 317. The next gap gives row 339 in the same way. Move a car and its
  // gap must move too.
  b.AddGap({64, 309});
  b.AddGap({371, 331});
  for (uint8_t hub : {kYellow, kLightRed}) {
    Canvas wheel(b.setup.w, b.setup.h, kBackground);
    DrawWheel(wheel, {14, 8}, hub);
    b.pieces.push_back(wheel);
  }
}

// Two houses, each missing a window; either window fits either house.
void DrawWindows(Board& b) {
  b.Title({8, 8}, "Вставь окна в домики");
  b.style = PieceStyle::kPlain;
  Canvas& c = b.scene;
  FillRect(c, {0, 341, 640, 9}, kGreen);
  const std::vector<Point> roof1{{148, 190}, {312, 190}, {230, 128}}, roof2{{328, 270}, {482, 270}, {405, 218}};
  FillRect(c, {160, 190, 141, 91}, kBrown);
  FillPolygon(c, roof1, kRed);
  FillRect(c, {168, 235, 30, 46}, kDarkGrey);
  // The windows already in the walls come from the same function and size as the pieces; the glass
  // colour alone differs.
  Paste(c, WindowArt(b.setup.w, b.setup.h, kLightCyan), {255, 213});
  FillRect(c, {340, 270, 131, 71}, kBrown);
  FillPolygon(c, roof2, kRed);
  FillRect(c, {345, 296, 24, 45}, kDarkGrey);
  Paste(c, WindowArt(b.setup.w, b.setup.h, kLightCyan), {425, 291});
  b.AddGap({210, 213});
  b.AddGap({375, 291});
  b.pieces = {WindowArt(b.setup.w, b.setup.h, kYellow), WindowArt(b.setup.w, b.setup.h, kLightBlue)};
}

// A house by a tree; its right side is cut out in two parts.
void DrawHouse(Board& b) {
  b.Title({8, 8}, kMissingParts);
  // The outline lies outside each piece because the pieces are cut from the scene: a line along a
  // piece's own edge would show as a seam once it is in its gap.
  b.style = PieceStyle::kTray;
  Canvas& c = b.scene;
  DrawSun(c, {60, 60}, 18);
  FillRect(c, {80, 250, 14, 86}, kBrown);
  FillDisc(c, {87, 225}, 35, kGreen);
  for (Point apple : {Point{70, 215}, Point{98, 205}, Point{90, 240}, Point{108, 230}}) FillDisc(c, apple, 4, kRed);
  // The chimney goes before the roof, which then hides its foot.
  FillRect(c, {320, 112, 18, 40}, kDarkGrey);
  const std::vector<Point> roof{{135, 180}, {385, 180}, {260, 100}};
  FillPolygon(c, roof, kRed);
  FillRect(c, {150, 180, 221, 156}, kYellow);
  Paste(c, WindowArt(51, 41, kLightCyan), {200, 205});
  Paste(c, WindowArt(46, 46, kLightCyan), {305, 200});
  FillRect(c, {310, 272, 36, 64}, kBrown);
  FillDisc(c, {339, 305}, 2, kYellow);
  FillRect(c, {365, 180, 4, 156}, kDarkGrey);
  FillEllipse(c, {386, 326}, 14, 10, kGreen);
  // The ground stops at column 400 to stay clear of the start rectangles, which begin at 415 with
  // their trays one pixel further left.
  FillRect(c, {0, 336, 400, 14}, kLightGreen);
  // The upper cut holds the whole right-hand window, the lower one the whole door and a strip of
  // ground, so that each can be recognised by itself.
  const Point top{290, 187}, bottom{290, 269};
  const Canvas upper = b.Slice(top), lower = b.Slice(bottom);
  const std::array<uint8_t, 2> walls{kYellow, kLightCyan}, otherWalls{kLightGreen, kYellow};
  // Pieces 2 and 5 are the true cuts; the others are the same two cuts mirrored or with wall
  // colours changed.
  b.pieces = {Mirrored(upper), upper, Recoloured(lower, walls, otherWalls), Mirrored(lower), lower,
              Recoloured(upper, walls, otherWalls)};
  b.AddGap(top);
  b.AddGap(bottom);
}

// A sailing boat; a part of its sails and a fish in the sea below are cut out.
void DrawBoat(Board& b) {
  b.Title({8, 8}, kMissingParts);
  b.style = PieceStyle::kTray;
  Canvas& c = b.scene;
  DrawSun(c, {340, 70}, 18);
  DrawBird(c, {120, 80});
  DrawBird(c, {145, 95});
  FillRect(c, {0, 262, 400, 88}, kLightBlue);
  // The wave rows are at 285, 305, 325 and 345; y / 20 is 14, 15, 16 and 17, so every second row
  // is shifted by half a crest.
  for (int y = 285; y < 350; y += 20) DrawWave(c, {(y / 20 % 2) * 6, y}, 396);
  // The hull covers rows 236 to 268 and the sea starts at 262, so the boat has to be painted after
  // the water.
  DrawSailboat(c, {240, 236}, 128);
  DrawFish(c, {330, 310}, 16, kYellow);
  DrawFish(c, {80, 320}, 10, kLightRed);
  // The cut through the sails is centred on column 218 while the mast stands at 240, so its mirror
  // image cannot pass for the original.
  const Point sails{168, 186}, sea{287, 276};
  const Canvas upper = b.Slice(sails), lower = b.Slice(sea);
  const std::array<uint8_t, 1> fish{kYellow}, otherFish{kLightRed};
  // White and light red trade places, so each pixel must be mapped from its old colour. Replacing
  // one colour after the other would leave both sails white.
  const std::array<uint8_t, 2> sailColours{kWhite, kLightRed}, swapped{kLightRed, kWhite};
  // The true cuts are piece 2 for the sails and piece 3 for the sea.
  b.pieces = {Mirrored(upper), upper, lower, Recoloured(lower, fish, otherFish), Mirrored(lower),
              Recoloured(upper, sailColours, swapped)};
  b.AddGap(sails);
  b.AddGap(sea);
}

// A snowman with a scarf and a broom; his middle and his base are cut out.
void DrawSnowman(Board& b) {
  b.Title({8, 8}, kMissingParts);
  b.style = PieceStyle::kTray;
  Canvas& c = b.scene;
  FillRect(c, {0, 320, 400, 30}, kLightCyan);
  const std::vector<Point> fir{{300, 300}, {360, 300}, {330, 200}};
  FillRect(c, {325, 300, 10, 20}, kBrown);
  FillPolygon(c, fir, kGreen);
  // The arms start inside the middle ball, which is painted later and hides their inner ends.
  DrawLine(c, {165, 208}, {122, 232}, kBrown, 3);
  DrawLine(c, {231, 198}, {268, 178}, kBrown, 3);
  DrawLine(c, {262, 140}, {282, 250}, kBrown, 3);
  const std::vector<Point> broom{{276, 240}, {290, 240}, {296, 268}, {272, 268}};
  FillPolygon(c, broom, kYellow);
  // The balls cover rows 242 to 334, 169 to 241 and 116 to 164. The lower two touch, and the scarf
  // painted below closes the space left under the head.
  for (const auto& [centre, r] : {std::pair{Point{198, 288}, 46}, {Point{198, 205}, 36}, {Point{198, 140}, 24}}) {
    FillDisc(c, centre, r, kWhite);
    DrawEllipse(c, centre, r, r, kDarkGrey);
  }
  FillRect(c, {176, 162, 44, 8}, kRed);
  FillRect(c, {208, 166, 10, 34}, kRed);
  FillRect(c, {178, 100, 40, 18}, kDarkGrey);
  FillRect(c, {170, 116, 56, 4}, kDarkGrey);
  FillDisc(c, {190, 135}, 2, kDarkGrey);
  FillDisc(c, {206, 135}, 2, kDarkGrey);
  const std::vector<Point> carrot{{198, 142}, {198, 149}, {222, 146}};
  FillPolygon(c, carrot, kLightRed);
  for (int y : {190, 210, 230}) FillDisc(c, {198, y}, 3, kRed);
  const Point middle{146, 171}, base{150, 258};
  const Canvas upper = b.Slice(middle), lower = b.Slice(base);
  const std::array<uint8_t, 1> snow{kWhite}, yellowSnow{kYellow};
  // The true cuts are piece 5 for the middle and piece 1 for the base. The base is nearly the same
  // left and right, so its mirror image would hardly differ; a cut taken 45 rows higher serves as
  // the wrong part instead.
  b.pieces = {lower, Mirrored(upper), b.Slice({base.x, base.y - 45}), Recoloured(upper, snow, yellowSnow), upper,
              Recoloured(lower, snow, yellowSnow)};
  b.AddGap(middle);
  b.AddGap(base);
}

// A clown whose eyes and nose are cut out.
void DrawFace(Board& b) {
  b.Title({8, 8}, "Вставь клоуну глаза и нос");
  b.style = PieceStyle::kTray;
  Canvas& c = b.scene;
  FillDisc(c, {120, 160}, 28, kLightRed);
  FillDisc(c, {294, 160}, 28, kLightRed);
  FillDisc(c, {207, 200}, 95, kYellow);
  const std::vector<Point> hat{{150, 118}, {264, 118}, {207, 36}};
  FillPolygon(c, hat, kBlue);
  FillDisc(c, {207, 34}, 8, kWhite);
  DrawLine(c, {162, 170}, {192, 164}, kBrown, 3);
  DrawLine(c, {222, 164}, {252, 170}, kBrown, 3);
  for (int x : {178, 236}) {
    FillDisc(c, {x, 192}, 14, kWhite);
    // The pupils sit 6 pixels right of the eyes' centres. The cut is centred on the face at column
    // 207, so it is this glance that tells it from its mirror image.
    FillDisc(c, {x + 6, 194}, 6, kBlue);
  }
  FillDisc(c, {150, 238}, 13, kLightRed);
  FillDisc(c, {264, 238}, 13, kLightRed);
  FillDisc(c, {207, 225}, 12, kRed);
  DrawLine(c, {165, 258}, {185, 272}, kRed, 4);
  DrawLine(c, {185, 272}, {229, 272}, kRed, 4);
  DrawLine(c, {229, 272}, {249, 258}, kRed, 4);
  const Point slot{151, 172};
  const Canvas face = b.Slice(slot);
  const std::array<uint8_t, 1> skin{kYellow}, greenSkin{kLightGreen};
  const std::array<uint8_t, 2> noseAndEyes{kRed, kBlue}, otherNoseAndEyes{kGreen, kBrown};
  // Piece 5 is the true cut. The other five are mirrored, have another skin or other eyes and
  // nose, or are taken 40 rows too low or too high.
  b.pieces = {Mirrored(face), Recoloured(face, skin, greenSkin), b.Slice({slot.x, slot.y + 40}),
              b.Slice({slot.x, slot.y - 40}), face, Recoloured(face, noseAndEyes, otherNoseAndEyes)};
  b.AddGap(slot);
}

// A picture cut into nine pieces that tile its frame; a small copy shows it whole.
void DrawJigsaw(Board& b) {
  b.Title({8, 8}, "Собери картинку, как на образце");
  b.style = PieceStyle::kTray;
  // Neighbouring pieces share one column or row of pixels, hence the size less one: pieces of 72
  // by 47 make a picture of 3 * 71 + 1 = 214 by 3 * 46 + 1 = 139.
  Canvas picture(3 * (b.setup.w - 1) + 1, 3 * (b.setup.h - 1) + 1, kLightCyan);
  FillRect(picture, {0, 70, picture.Width(), picture.Height() - 70}, kLightBlue);
  DrawSun(picture, {30, 25}, 13);
  DrawCloud(picture, {140, 18});
  DrawBird(picture, {75, 30});
  DrawBird(picture, {92, 40});
  DrawSailboat(picture, {115, 62}, 46);
  for (int y : {88, 104, 120, 136}) DrawWave(picture, {(y / 16 % 2) * 6, y}, picture.Width());
  DrawFish(picture, {165, 110}, 14, kYellow);
  DrawFish(picture, {52, 118}, 10, kLightRed);
  FillPolygon(picture, StarCorners({104, 126}, 9, 4), kLightMagenta);
  for (int x : {12, 20, 196, 204}) DrawLine(picture, {x, picture.Height() - 1}, {x - 4, picture.Height() - 22}, kGreen, 2);
  const Point corner{48, 163};
  // The full picture goes into the scene so that the pieces can be sliced from it. FinishBoard
  // later empties the nine gaps that cover it, and the frame and the small copy remain.
  Paste(b.scene, picture, corner);
  FrameRect(b.scene, {corner.x - 1, corner.y - 1, picture.Width() + 2, picture.Height() + 2}, kDarkGrey);
  const Canvas sample = Scaled(picture, picture.Width() / 2, picture.Height() / 2);
  Paste(b.scene, sample, {150, 60});
  FrameRect(b.scene, {149, 59, sample.Width() + 2, sample.Height() + 2}, kDarkGrey);
  DrawText(b.scene, {60, 91}, "Образец:", kDarkGrey);
  // The piece that belongs at each place, row by row.
  const std::array<int, 9> pieceAt{9, 3, 1, 5, 7, 4, 8, 2, 6};
  // The pieces arrive in the order of their places, not of their numbers, so the vector gets its
  // full size first and is filled by index.
  b.pieces.resize(9, Canvas(0, 0, 0));
  for (int i = 0; i < 9; ++i) {
    // The steps are again one less than the piece's size. Place 5, in the middle row on the right,
    // lies at (48 + 142, 163 + 46) = (190, 209).
    const Point slot{corner.x + (i % 3) * (b.setup.w - 1), corner.y + (i / 3) * (b.setup.h - 1)};
    b.pieces[size_t(pieceAt[size_t(i)] - 1)] = b.Slice(slot);
    // These gaps have no frame of their own, as an outline would run over the gaps beside them.
    b.AddGap(slot, false);
  }
}

// A landscape with six pieces cut out: the roof, the window, the sun, a cloud, a car and
// flowers.
void DrawLandscape(Board& b) {
  b.Title({8, 8}, "Вставь кусочки картинки на место");
  b.style = PieceStyle::kTray;
  Canvas& c = b.scene;
  FillRect(c, {21, 226, 388, 78}, kLightGreen);
  FillRect(c, {200, 212, 209, 14}, kDarkGrey);
  for (int x = 206; x < 400; x += 24) FillRect(c, {x, 218, 12, 2}, kWhite);
  DrawSun(c, {236, 95}, 16);
  DrawCloud(c, {342, 112});
  DrawBird(c, {350, 132});
  DrawCloud(c, {140, 66});
  FillRect(c, {150, 110, 14, 40}, kDarkGrey);
  const std::vector<Point> roof{{50, 160}, {180, 160}, {115, 100}};
  FillPolygon(c, roof, kRed);
  FillRect(c, {60, 160, 111, 100}, kLightRed);
  Paste(c, WindowArt(31, 26, kLightCyan), {95, 205});
  FillRect(c, {135, 215, 24, 45}, kBrown);
  FillRect(c, {185, 180, 8, 46}, kBrown);
  FillDisc(c, {189, 170}, 16, kGreen);
  const std::vector<Point> carTop{{232, 192}, {238, 180}, {262, 180}, {268, 192}};
  const std::vector<Point> carWindow{{240, 190}, {243, 183}, {258, 183}, {260, 190}};
  FillPolygon(c, carTop, kBlue);
  FillPolygon(c, carWindow, kLightCyan);
  FillRect(c, {222, 192, 56, 14}, kBlue);
  DrawWheel(c, {235, 208}, kWhite);
  DrawWheel(c, {265, 208}, kWhite);
  const std::array<std::pair<Point, uint8_t>, 4> flowers{{{{220, 252}, kLightMagenta}, {{242, 258}, kYellow}, {{262, 250}, kRed}, {{232, 272}, kWhite}}};
  for (const auto& [flower, colour] : flowers) {
    DrawLine(c, flower, {flower.x, flower.y + 26}, kGreen, 2);
    FillDisc(c, flower, 5, colour);
  }
  // The frame is drawn after the scenery so that it stays unbroken, but before the cuts are taken.
  FrameRect(c, {20, 50, 390, 255}, kDarkGrey);
  // In order these are the roof, the car, the cloud with a bird, the sun, the flowers and the
  // window. There are no wrong pieces here: piece k belongs in gap k.
  const std::array<Point, 6> slots{{{59, 105}, {214, 174}, {325, 95}, {201, 73}, {205, 240}, {86, 199}}};
  for (Point slot : slots) {
    // Slicing after earlier gaps were added does no harm, because AddGap just records the place
    // and the scene stays whole until FinishBoard.
    b.pieces.push_back(b.Slice(slot));
    b.AddGap(slot);
  }
}

// A house without its door, and a door, a window and a flower pot to choose from.
void DrawDoor(Board& b) {
  b.Title({8, 8}, "Чего не хватает у домика?");
  Canvas& c = b.scene;
  FillRect(c, {0, 286, 640, 20}, kLightGreen);
  // The start rectangles take rows 54 to 97, so the roof's tip at row 104 stays clear of them.
  const std::vector<Point> roof{{155, 170}, {405, 170}, {280, 104}};
  FillPolygon(c, roof, kRed);
  FillRect(c, {170, 170, 221, 116}, kYellow);
  const Canvas window = WindowArt(b.setup.w, b.setup.h, kLightCyan);
  Paste(c, window, {190, 200});
  Paste(c, window, {330, 200});
  FillRect(c, {475, 200, 14, 86}, kBrown);
  FillDisc(c, {482, 180}, 32, kGreen);
  // The gap ends just above the ground at row 286 = 242 + 44. The door below is drawn down to the
  // last row of its card for that reason, so it stands on the grass when put in.
  b.AddGap({260, 242});
  Canvas door(b.setup.w, b.setup.h, kBackground);
  FillRect(door, {6, 2, 32, 42}, kBrown);
  FrameRect(door, {10, 6, 24, 14}, kDarkGrey);
  FrameRect(door, {10, 24, 24, 16}, kDarkGrey);
  FillDisc(door, {32, 23}, 2, kYellow);
  Canvas pot(b.setup.w, b.setup.h, kBackground);
  const std::vector<Point> potShape{{12, 28}, {32, 28}, {28, 42}, {16, 42}};
  FillPolygon(pot, potShape, kLightRed);
  DrawLine(pot, {22, 28}, {22, 12}, kGreen, 2);
  FillDisc(pot, {22, 10}, 6, kLightMagenta);
  FillDisc(pot, {22, 10}, 2, kYellow);
  // Piece 1 is the answer. The window is the same art as the two already in the wall, and the door
  // and the pot keep the background colour around them.
  b.pieces = {door, window, pot};
}

}  // namespace expics
