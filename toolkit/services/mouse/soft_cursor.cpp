/*
 * Draws a mouse arrow into the graphics screen by saving the pixels under it, clearing its shape
 * with an AND image and colouring it with an XOR image; erasing copies the saved pixels back.
 * PrepareSoftCursor has to run first, since drawing does nothing until the images and the buffer
 * exist. MouseState.CursorVisible makes drawing and erasing alternate, which keeps the arrow
 * itself out of the one background buffer. Callers move the arrow themselves or install
 * CursorMoveHandler, which works on the same state.
 */
#include "toolkit/services/mouse/soft_cursor.h"

#include <array>
#include <optional>
#include <string_view>

#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "platform/rtl/heap.h"
#include "toolkit/services/mouse/mouse_driver.h"

namespace toolkit {
namespace {

constexpr int kArrowWidth = 11, kArrowHeight = 16;
constexpr int kPlaneBytes = (kArrowWidth + 7) / 8;
constexpr size_t kImageBytes = 4 + size_t(kArrowHeight) * 4 * kPlaneBytes;
constexpr uint32_t kBackgroundBytes = 200;  // the largest saved area, 12x17, takes 140
constexpr uint16_t kMovedOnly = 0x01;

// B black outline, W white interior, '.' the screen left as it is; the tip is the top-left pixel.
constexpr std::array<std::string_view, kArrowHeight> kArrow = {
    "BB.........", "BWB........", "BWWB.......", "BWWWB......", "BWWWWB.....", "BWWWWWB....",
    "BWWWWWWB...", "BWWWWWWWB..", "BWWWWWWWWB.", "BWWWWWWWWWB", "BWWWWWB....", "BWW.BWWB...",
    "BW..BWWB...", ".....BWWB..", ".....BWWB..", "......BWWB."};

using Image = std::array<uint8_t, kImageBytes>;
struct ImagePair {
  Image mask, image;
};

// Normal, turned upside down for the bottom edge, mirrored for the right edge, both for the corner.
enum Pair { kNormal = 0, kBottomEdge = 1, kRightEdge = 2, kCorner = 3 };

struct CursorStore {
  std::array<ImagePair, 4> pairs{};
  pc::FarPtr background = 0;
  // Kept apart from MouseState.CursorX and CursorY, which ReadMouseRaw can change while the arrow
  // still stands at the old place.
  int16_t lastX = 0, lastY = 0;  // where the arrow was drawn last
  uint8_t handlerVisible = 0;    // CursorVisible as the movement handler found it
  rtl::ExitProcedure savedExitProc;
};
CursorStore gCursor;

// In the graphics library's image format; colour 15 where `set` holds for the arrow's character.
Image MakeImage(bool upsideDown, bool mirrored, bool (*set)(char)) {
  Image out{};
  out[0] = kArrowWidth - 1;
  out[2] = kArrowHeight - 1;
  for (int row = 0; row < kArrowHeight; ++row) {
    const std::string_view source = kArrow[size_t(upsideDown ? kArrowHeight - 1 - row : row)];
    for (int column = 0; column < kArrowWidth; ++column) {
      if (!set(source[size_t(mirrored ? kArrowWidth - 1 - column : column)])) continue;
      // The same bit in all four planes gives colour 15, and a skipped pixel stays 0. Column 10 is
      // bit 20h of a plane's second byte.
      for (int plane = 0; plane < 4; ++plane)
        out[4 + size_t((row * 4 + plane) * kPlaneBytes + column / 8)] |= uint8_t(0x80 >> (column % 8));
    }
  }
  return out;
}

struct Placement {
  Pair pair;
  int16_t left, top;           // of the arrow and of the saved area
  int16_t saveRight, saveBottom;
};

// Off the screen there is no placement.
std::optional<Placement> PlacementFor(int16_t x, int16_t y) {
  if (x < 0 || x > graph::kMaxX || y < 0 || y > graph::kMaxY) return std::nullopt;
  // The arrow turns before the saved area could cross an edge: at x = 620 it still ends at 631,
  // and at y = 329 it ends at 345. At (630, 340) both flips apply, and arrow and saved area span
  // 620..630 by 325..340.
  const bool right = x > 620, bottom = y >= 330;
  const auto pair = Pair((bottom ? kBottomEdge : kNormal) | (right ? kRightEdge : kNormal));
  return Placement{pair, int16_t(right ? x - 10 : x), int16_t(bottom ? y - 15 : y), int16_t(right ? x : x + 11),
                   int16_t(bottom ? y : y + 16)};
}

uint8_t* Background() { return rtl::HeapBytes(gCursor.background, kBackgroundBytes); }

}  // namespace

void PrepareSoftCursor() {
  if (MouseState.CursorImagesBuilt) return;
  // The mask keeps the screen around the arrow; the image is white inside the outline.
  const auto kept = [](char c) { return c == '.'; };
  // An outline pixel is 0 in both images and ends black, an interior one is 0 and then 15 and ends
  // white, and a '.' is 15 and then 0 and keeps its colour.
  const auto white = [](char c) { return c == 'W'; };
  for (int pair = kNormal; pair <= kCorner; ++pair) {
    const bool upsideDown = pair & kBottomEdge, mirrored = pair & kRightEdge;
    gCursor.pairs[size_t(pair)] = {MakeImage(upsideDown, mirrored, kept), MakeImage(upsideDown, mirrored, white)};
  }
  gCursor.background = rtl::GetMem(kBackgroundBytes);
  // Set last, because DrawSoftCursor takes it as the sign that the images and the buffer are
  // there.
  MouseState.CursorImagesBuilt = 1;
}

void DrawSoftCursor(int16_t x, int16_t y) {
  if (!MouseState.Present || !MouseState.CursorImagesBuilt || MouseState.CursorVisible) return;
  // With interrupts off, CursorMoveHandler cannot come in between the save and the two puts.
  pc::M().DisableInterrupts();
  gCursor.lastX = x;
  gCursor.lastY = y;
  if (const auto p = PlacementFor(x, y)) {
    MouseState.CursorVisible = 1;
    graph::GetImage(p->left, p->top, p->saveRight, p->saveBottom, Background());
    const ImagePair& arrow = gCursor.pairs[size_t(p->pair)];
    graph::PutImage(p->left, p->top, arrow.mask.data(), graph::kAndPut);
    graph::PutImage(p->left, p->top, arrow.image.data(), graph::kXorPut);
  }
  pc::M().EnableInterrupts();
}

// The parameters are ignored: PlacementFor gives the same corner for lastX and lastY as it did
// when drawing, and the saved block carries its own size.
void EraseSoftCursor(int16_t, int16_t) {
  if (!MouseState.Present || !MouseState.CursorVisible) return;
  pc::M().DisableInterrupts();
  MouseState.CursorVisible = 0;
  if (const auto p = PlacementFor(gCursor.lastX, gCursor.lastY))
    graph::PutImage(p->left, p->top, Background(), graph::kCopyPut);
  pc::M().EnableInterrupts();
}

void EraseSoftCursorLast() { EraseSoftCursor(gCursor.lastX, gCursor.lastY); }

void ReadMouseRaw(uint16_t& buttons, int16_t& x, int16_t& y) {
  if (!MouseState.Present) return;
  const pc::Regs r = CallMouseDriver(0x03);
  buttons = r.bx;
  x = MouseState.CursorX = int16_t(r.cx);
  y = MouseState.CursorY = int16_t(r.dx);
}

bool IsEgaHiResMode() {
  pc::Regs r;
  r.ah = 0x0F;
  pc::M().Intr(0x10, r);
  return r.al == 0x10;
}

void SoftCursorShow() {
  if (!MouseState.Present || !IsEgaHiResMode()) return;
  uint16_t buttons;
  int16_t x, y;
  ReadMouseRaw(buttons, x, y);
  DrawSoftCursor(MouseState.CursorX, MouseState.CursorY);
}

bool SoftCursorHide() {
  if (!MouseState.Present || !IsEgaHiResMode()) return false;
  // Read before EraseSoftCursor clears it.
  const bool wasVisible = MouseState.CursorVisible;
  EraseSoftCursor(MouseState.CursorX, MouseState.CursorY);
  uint16_t buttons;
  int16_t x, y;
  ReadMouseRaw(buttons, x, y);
  return wasVisible;
}

void SoftCursorMoveTo(int16_t x, int16_t y) {
  if (!MouseState.Present) return;
  const bool wasVisible = MouseState.CursorVisible;
  // The old arrow goes before the new background is saved; a hidden arrow stays hidden, but the
  // new position is still stored.
  EraseSoftCursor(MouseState.CursorX, MouseState.CursorY);
  CallMouseDriver(0x04, 0, uint16_t(x), uint16_t(y));
  MouseState.CursorX = x;
  MouseState.CursorY = y;
  if (wasVisible) DrawSoftCursor(x, y);
}

void CursorMoveHandler(pc::Regs& r) {
  pc::M().DisableInterrupts();
  // Equality, not a bit test: an event that carries another condition besides movement is passed
  // over.
  if (r.ax == kMovedOnly) {
    gCursor.handlerVisible = MouseState.CursorVisible;
    if (gCursor.handlerVisible) EraseSoftCursor(MouseState.CursorX, MouseState.CursorY);
    MouseState.CursorX = int16_t(r.cx);
    MouseState.CursorY = int16_t(r.dx);
    if (gCursor.handlerVisible) DrawSoftCursor(MouseState.CursorX, MouseState.CursorY);
  }
  pc::M().EnableInterrupts();
}

void InstallCursorMoveHandler() {
  if (!MouseState.Present) return;
  if (MouseState.BeforeHandlerInstall) MouseState.BeforeHandlerInstall();
  // There is one slot for the previous exit procedure and one for the previous handler, so
  // installs and removals must come in pairs, without nesting.
  gCursor.savedExitProc = rtl::ExitProc;
  rtl::ExitProc = RemoveCursorMoveHandler;
  const pc::Regs r =
      CallMouseDriverWithHandler(0x14, kMovedOnly, HandlerToken(MouseState.MoveHandlerToken, CursorMoveHandler));
  // Function 14h hands back the handler it replaced, its address in ES:DX and its mask in CX.
  MouseState.PrevMoveHandler = {pc::MakeFar(r.es, r.dx), r.cx};
  MouseState.MoveHandlerInstalled = 1;
}

// The flag lets this run both when a dialog closes and from the exit chain. ExitProc returns to
// the value found at install, so a procedure chained since then must already be off the chain.
void RemoveCursorMoveHandler() {
  if (!MouseState.MoveHandlerInstalled) return;
  CallMouseDriverWithHandler(0x0C, MouseState.PrevMoveHandler.Mask, MouseState.PrevMoveHandler.Handler);
  MouseState.MoveHandlerInstalled = 0;
  rtl::ExitProc = gCursor.savedExitProc;
}

void UninstallCursorMoveHandler() { RemoveCursorMoveHandler(); }

}  // namespace toolkit
