// Character cells of the current mode: the text buffer at B800h, or 8 x 14 glyphs drawn into the
// planes in mode 10h. Cursor, character writes, scrolling and the teletype.

#include <algorithm>

#include "platform/bios/glyphs.h"
#include "platform/bios/services.h"
#include "platform/ega/ega.h"

namespace bios {
namespace {

constexpr uint16_t kTextPageBytes = 0x1000;
constexpr uint16_t kGraphicsPageBytes = 0x8000;
constexpr uint16_t kBeepDivisor = 1331;  // 896 Hz
constexpr uint32_t kBeepMs = 333;

uint16_t PageOffset(const pc::SharedBlock& s, uint8_t page) {
  return InGraphicsMode(s) ? uint16_t((page & 1) * kGraphicsPageBytes)
                           : uint16_t((page & 7) * kTextPageBytes);
}

// The byte of the text buffer that holds a cell's character; its attribute follows.
uint32_t TextAt(uint16_t pageOffset, int column, int row) {
  return (pageOffset + uint32_t(row * kTextColumns + column) * 2) & (pc::kTextSize - 1);
}

// The plane offset of pixel line `line` of a cell in mode 10h.
uint16_t CellAt(uint16_t pageOffset, int column, int row, int line) {
  return uint16_t(pageOffset + (row * kCellHeight + line) * ega::kBytesPerRow + column);
}

void DrawGlyph(pc::EgaState& e, uint16_t pageOffset, int column, int row, uint8_t character,
               uint8_t colour) {
  const uint8_t* glyph = Glyph8x14(character);
  const bool xorOnto = colour & 0x80;
  for (int line = 0; line < kCellHeight; ++line) {
    const uint16_t at = CellAt(pageOffset, column, row, line);
    for (int p = 0; p < 4; ++p) {
      const uint8_t bits = (colour >> p) & 1 ? glyph[line] : 0;
      uint8_t& b = e.planes[p][at];
      b = xorOnto ? uint8_t(b ^ bits) : bits;
    }
  }
}

// Every plane byte of a cell row inside the window's columns, in mode 10h.
template <class Each>
void ForEachCellByte(const Window& w, Each each) {
  for (int line = 0; line < kCellHeight; ++line)
    for (int column = w.left; column <= w.right; ++column) each(column, line);
}

// Moves the window's rows by `lines` (up or down) and fills the rows freed.
template <class CopyRow, class FillRow>
void ScrollRows(const Window& w, int lines, bool up, CopyRow copy, FillRow fill) {
  const int height = w.bottom - w.top + 1;
  if (lines <= 0 || lines > height) lines = height;
  if (up) {
    for (int row = w.top; row + lines <= w.bottom; ++row) copy(row + lines, row);
    for (int row = w.bottom - lines + 1; row <= w.bottom; ++row) fill(row);
  } else {
    for (int row = w.bottom; row - lines >= w.top; --row) copy(row - lines, row);
    for (int row = w.top; row < w.top + lines; ++row) fill(row);
  }
}

void Beep(pc::Machine& m) {
  m.Out(0x43, 0xB6);  // channel 2: low byte, high byte, square wave
  m.Out(0x42, uint8_t(kBeepDivisor));
  m.Out(0x42, uint8_t(kBeepDivisor >> 8));
  const uint8_t port61 = m.In(0x61);
  m.Out(0x61, port61 | 0x03);  // gate and speaker on
  m.Delay(kBeepMs);
  m.Out(0x61, port61 & 0xFC);
}

}  // namespace

void SetCursor(pc::Machine& m, uint8_t page, uint8_t column, uint8_t row) {
  pc::SharedBlock& s = m.Shared();
  if (page > 7) return;
  s.low[kCursorPositions + 2 * page] = column;
  s.low[kCursorPositions + 2 * page + 1] = row;
  if (page == ActivePage(s)) {
    const uint16_t cell = uint16_t(LowWord(s, kPageStart) / 2 + row * kTextColumns + column);
    s.ega.crtc[0x0E] = uint8_t(cell >> 8);
    s.ega.crtc[0x0F] = uint8_t(cell);
  }
  ++s.ega.generation;
}

void WriteCells(pc::Machine& m, uint8_t page, uint8_t character, uint8_t attribute, uint16_t count,
                bool withAttribute) {
  pc::SharedBlock& s = m.Shared();
  const CursorPosition c = Cursor(s, page);
  if (c.row >= kTextRows) return;
  const uint16_t pageOffset = PageOffset(s, page);
  if (InGraphicsMode(s)) {
    // A row of glyphs ends at the right edge.
    const int end = std::min(kTextColumns, c.column + count);
    for (int column = c.column; column < end; ++column)
      DrawGlyph(s.ega, pageOffset, column, c.row, character, attribute);
  } else {
    // Text runs on into the next rows, up to the end of the page.
    const int first = c.row * kTextColumns + c.column;
    const int end = std::min(kTextColumns * kTextRows, first + count);
    for (int cell = first; cell < end; ++cell) {
      const uint32_t at = TextAt(pageOffset, cell, 0);
      s.text[at] = character;
      if (withAttribute) s.text[at + 1] = attribute;
    }
  }
  ++s.ega.generation;
}

void Scroll(pc::Machine& m, uint8_t page, Window w, int lines, bool up, uint8_t fill) {
  pc::SharedBlock& s = m.Shared();
  w.right = std::min(w.right, kTextColumns - 1);
  w.bottom = std::min(w.bottom, kTextRows - 1);
  if (w.top > w.bottom || w.left > w.right) return;
  const uint16_t pageOffset = PageOffset(s, page);
  if (InGraphicsMode(s)) {
    pc::EgaState& e = s.ega;
    ScrollRows(
        w, lines, up,
        [&](int from, int to) {
          ForEachCellByte(w, [&](int column, int line) {
            const uint16_t src = CellAt(pageOffset, column, from, line);
            const uint16_t dst = CellAt(pageOffset, column, to, line);
            for (int p = 0; p < 4; ++p) e.planes[p][dst] = e.planes[p][src];
          });
        },
        [&](int row) {
          ForEachCellByte(w, [&](int column, int line) {
            const uint16_t at = CellAt(pageOffset, column, row, line);
            for (int p = 0; p < 4; ++p) e.planes[p][at] = (fill >> p) & 1 ? 0xFF : 0x00;
          });
        });
  } else {
    ScrollRows(
        w, lines, up,
        [&](int from, int to) {
          for (int column = w.left; column <= w.right; ++column) {
            const uint32_t src = TextAt(pageOffset, column, from), dst = TextAt(pageOffset, column, to);
            s.text[dst] = s.text[src];
            s.text[dst + 1] = s.text[src + 1];
          }
        },
        [&](int row) {
          for (int column = w.left; column <= w.right; ++column) {
            const uint32_t at = TextAt(pageOffset, column, row);
            s.text[at] = ' ';
            s.text[at + 1] = fill;
          }
        });
  }
  ++s.ega.generation;
}

void Teletype(pc::Machine& m, uint8_t character, uint8_t colour) {
  pc::SharedBlock& s = m.Shared();
  const uint8_t page = ActivePage(s);
  const CursorPosition c = Cursor(s, page);
  int column = c.column, row = c.row;
  switch (character) {
    case 0x07:
      Beep(m);
      return;
    case 0x08:
      if (column > 0) --column;
      break;
    case 0x0A:
      ++row;
      break;
    case 0x0D:
      column = 0;
      break;
    default:
      // Text mode keeps the cell's attribute; mode 10h draws in the colour.
      WriteCells(m, page, character, colour, 1, false);
      if (++column >= kTextColumns) {
        column = 0;
        ++row;
      }
      break;
  }
  if (row >= kTextRows) {
    row = kTextRows - 1;
    // The new line takes the attribute of the cell the cursor is on (colour 0 in mode 10h).
    const uint8_t fill = InGraphicsMode(s) ? 0 : s.text[TextAt(PageOffset(s, page), column, row) + 1];
    Scroll(m, page, Window{0, 0, kTextRows - 1, kTextColumns - 1}, 1, true, fill);
  }
  SetCursor(m, page, uint8_t(column), uint8_t(row));
}

}  // namespace bios
