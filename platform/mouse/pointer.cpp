/*
 * Draws the mouse pointer straight into the shared video memory and takes it away again.
 * UpdatePointer compares the wanted position, page, mode and visibility with the record of the
 * last drawing, kept in the shared mouse state, and calls Erase and then Draw as needed. Draw
 * saves what it covers before changing it, so a drawn pointer must be erased before the next is
 * drawn, or the saved background would contain the pointer itself.
 */
#include "platform/mouse/pointer.h"

#include <algorithm>

#include "platform/mouse/screen.h"

namespace mouse {
namespace {

// B: black outline, W: white, '.': the screen shows through.
constexpr const char* kArrowPicture[16] = {
    "B...............",  //
    "BB..............",  //
    "BWB.............",  //
    "BWWB............",  //
    "BWWWB...........",  //
    "BWWWWB..........",  //
    "BWWWWWB.........",  //
    "BWWWWWWB........",  //
    "BWWWWWWWB.......",  //
    "BWWWWWBBBB......",  //
    "BWWBWWB.........",  //
    "BWB.BWWB........",  //
    "BB..BWWB........",  //
    "B....BWWB.......",  //
    ".....BWWB.......",  //
    "......BB........",  //
};

// Builds both masks at compile time. A black pixel has 0 in both and so ends as colour 0; the
// third row, BWB and then dots, gives screen 1FFFh and cursor 4000h.
constexpr ArrowMasks BuildArrow() {
  ArrowMasks a{};
  for (int row = 0; row < 16; ++row) {
    uint16_t screen = 0, cursor = 0;
    for (int col = 0; col < 16; ++col) {
      const char c = kArrowPicture[row][col];
      const uint16_t bit = uint16_t(0x8000 >> col);
      if (c == '.') screen |= bit;
      if (c == 'W') cursor |= bit;
    }
    a.screen[size_t(row)] = screen;
    a.cursor[size_t(row)] = cursor;
  }
  return a;
}

constexpr ArrowMasks kArrow = BuildArrow();

constexpr int kBytesPerRow = kScreenWidth / 8;
constexpr uint32_t kGraphicsPageSize = 0x8000;
constexpr uint32_t kTextPageSize = 0x1000;

// The part of the screen the arrow covers with its tip at (x, y): up to 16 rows of up to 3 bytes.
struct Area {
  int rows, bytes;
};

// Clips at the right and bottom edges, so that no byte lands on the next row: at (639, 349) one
// row of one byte is left.
Area AreaAt(int x, int y) {
  return {std::min(16, kScreenHeight - y), std::min(3, kBytesPerRow - x / 8)};
}

uint16_t PlaneOffset(uint16_t page, int x, int y, int byte) {
  return uint16_t(page * kGraphicsPageSize + uint32_t(y) * kBytesPerRow + uint32_t(x / 8 + byte));
}

// The attribute is the odd byte of a cell: (16, 8) on page 0 is column 2, row 1, so (80 + 2) * 2 +
// 1 = 165. A position kept from graphics mode can reach y = 349, hence the limit on the row.
uint32_t AttributeOffset(uint16_t page, int x, int y) {
  const int col = std::min(x / kCellSize, kTextColumns - 1);
  const int row = std::min(y / kCellSize, kTextRows - 1);
  return (page * kTextPageSize + uint32_t(row * kTextColumns + col) * 2 + 1) % pc::kTextSize;
}

void DrawGraphics(pc::Machine& m) {
  pc::MouseDriverState& s = m.Shared().mouse;
  auto& planes = m.Shared().ega.planes;
  const int shift = 8 - s.x % 8;  // places bit 15 of a mask row at the pointer's pixel
  const Area area = AreaAt(s.x, s.y);
  for (int row = 0; row < area.rows; ++row) {
    // A mask row sits in a 24-bit window over three bytes. With x = 3 the shift is 5, so bit 15
    // moves to bit 20, the fourth pixel of the first byte. Bits outside the shifted row are 1 and
    // keep their pixels.
    const uint32_t keep = (uint32_t(kArrow.screen[size_t(row)]) << shift) | ~(0xFFFFu << shift);
    const uint32_t flip = uint32_t(kArrow.cursor[size_t(row)]) << shift;
    for (int byte = 0; byte < area.bytes; ++byte) {
      const int bits = 16 - 8 * byte;
      const uint16_t at = PlaneOffset(s.page, s.x, s.y + row, byte);
      for (int plane = 0; plane < 4; ++plane) {
        uint8_t& cell = planes[plane][at];
        s.saved[plane][row][byte] = cell;
        cell = uint8_t((cell & (keep >> bits)) ^ (flip >> bits));
      }
    }
  }
}

// Works from the recorded place, since the driver position may already have moved on.
void EraseGraphics(pc::Machine& m) {
  pc::MouseDriverState& s = m.Shared().mouse;
  const Area area = AreaAt(s.drawnX, s.drawnY);
  for (int row = 0; row < area.rows; ++row)
    for (int byte = 0; byte < area.bytes; ++byte) {
      const uint16_t at = PlaneOffset(s.drawnPage, s.drawnX, s.drawnY + row, byte);
      for (int plane = 0; plane < 4; ++plane) m.Shared().ega.planes[plane][at] = s.saved[plane][row][byte];
    }
}

void Draw(pc::Machine& m) {
  pc::MouseDriverState& s = m.Shared().mouse;
  const uint8_t mode = VideoMode(m);
  if (IsTextMode(mode)) {
    uint8_t& attribute = m.Shared().text[AttributeOffset(s.page, s.x, s.y)];
    s.textSavedAttr = attribute;
    attribute = InvertedAttribute(attribute);
  } else {
    DrawGraphics(m);
  }
  s.pointerDrawn = 1;
  s.drawnMode = mode;
  s.drawnX = s.x;
  s.drawnY = s.y;
  s.drawnPage = s.page;
  ++m.Shared().ega.generation;
}

void Erase(pc::Machine& m) {
  pc::MouseDriverState& s = m.Shared().mouse;
  s.pointerDrawn = 0;
  // A mode set since the drawing cleared the screen: there is nothing to put back.
  if (s.drawnMode != VideoMode(m)) return;
  if (IsTextMode(s.drawnMode))
    m.Shared().text[AttributeOffset(s.drawnPage, s.drawnX, s.drawnY)] = s.textSavedAttr;
  else
    EraseGraphics(m);
  ++m.Shared().ega.generation;
}

}  // namespace

const ArrowMasks& Arrow() { return kArrow; }

void UpdatePointer(pc::Machine& m) {
  const pc::MouseDriverState& s = m.Shared().mouse;
  const bool show = s.installed && s.hideCounter == 0;
  if (s.pointerDrawn) {
    const bool inPlace = s.drawnX == s.x && s.drawnY == s.y && s.drawnPage == s.page &&
                         s.drawnMode == VideoMode(m);
    if (show && inPlace) return;
    Erase(m);
  }
  if (show) Draw(m);
}

}  // namespace mouse
