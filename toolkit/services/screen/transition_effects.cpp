#include "toolkit/services/screen/transition_effects.h"

#include <algorithm>

#include "platform/rtl/random.h"
#include "platform/textkit/crt.h"
#include "toolkit/services/screen/latch_copy.h"

namespace toolkit {

std::array<TransitionEffect, kTransitionEffects + 1> TransitionTable{};
uint16_t TransitionDelay = 1;
int16_t SpiralStep = 8;
int16_t BoxStep = 8;
SlideOrigin SlideSource{0, 0};

namespace {

constexpr int kScreenColumns = 80, kScreenRows = 350;

// The byte cells of an effect's rectangle, by which its strips, cells and bands are laid out:
// column b and row r of the top-left one, w columns and h rows. Every copy is cut to the byte
// rectangle from (b, r) to (lastColumn, lastRow), the cells under the rectangle with its last
// row and column, so that a strip, a cell or a band that reaches past it copies only its part
// inside.
struct Cells {
  int b, r, w, h;
  int lastColumn, lastRow;

  bool Empty() const { return w <= 0 || h <= 0; }

  // The cells (column, row) onwards, at least one row, from the same place of the hidden page.
  void Copy(int column, int row, int columns, int rows) const {
    CopyFrom(column, row, {column, row, columns, std::max(rows, 1)});
  }
  // n + 1 rows from SlideSource onwards on the hidden page to (column, row) onwards.
  void CopyShifted(int column, int row, int columns, int n) const {
    CopyFrom(SlideSource.column, SlideSource.row, {column, row, columns, n + 1});
  }

 private:
  void CopyFrom(int fromColumn, int fromRow, const CellBlock& to) const {
    const int left = std::max(to.column, b), top = std::max(to.row, r);
    const int right = std::min(to.column + to.columns, lastColumn + 1);
    const int bottom = std::min(to.row + to.rows, lastRow + 1);
    if (right <= left || bottom <= top) return;
    LatchCopy(fromColumn + left - to.column, fromRow + top - to.row, {left, top, right - left, bottom - top});
  }
};

// Byte column x1 div 8 (rounded down), (x2 - x1) div 8 columns; rows y1 to y2 - 1; copies reach
// byte column x2 div 8 and row y2; all of it on the screen.
Cells RectToCells(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const int b = x1 >> 3, w = x2 > x1 ? (x2 - x1) >> 3 : 0;
  const int left = std::max(b, 0), right = std::min(b + w, kScreenColumns);
  const int top = std::max<int>(y1, 0), bottom = std::min<int>(y2, kScreenRows);
  return {left,
          top,
          std::max(right - left, 0),
          std::max(bottom - top, 0),
          std::min(x2 >> 3, kScreenColumns - 1),
          std::min<int>(y2, kScreenRows - 1)};
}

void Wait() { textkit::Delay(TransitionDelay); }

// Row k of the rectangle, counted from 1, whole.
void CopyRow(const Cells& c, int k) { c.Copy(c.b, c.r + k - 1, c.w, 1); }

// Dissolve's record of the cells it has copied: bit (k - 1) * w + (j - 1) for cell (j, k).
std::array<uint8_t, kScreenColumns * kScreenRows / 8> DissolveMap;

int CellBit(const Cells& c, int j, int k) { return (k - 1) * c.w + (j - 1); }
bool CellMarked(const Cells& c, int j, int k) {
  const int bit = CellBit(c, j, k);
  return DissolveMap[size_t(bit >> 3)] & (1 << (bit & 7));
}
void MarkCell(const Cells& c, int j, int k) {
  const int bit = CellBit(c, j, k);
  DissolveMap[size_t(bit >> 3)] |= uint8_t(1 << (bit & 7));
}

// One ring of the spiral on the rectangle (b, r, w, h) inside the effect's cells, then the
// rings inside it. The innermost rest is copied as the whole of the effect's cells: a ring's
// bottom band can lie below the rectangle of the ring inside it (7 columns of 45 rows), so the
// rings alone may leave cells of the middle column out.
void SpiralRing(const Cells& cells, int b, int r, int w, int h, uint8_t variant) {
  const int s = SpiralStep;
  const auto cell = [&](int column, int row) {
    cells.Copy(column, row, 1, s);
    Wait();
  };
  const int right = b + w - 1;
  const auto band = [&](int row, bool rightwards) {
    if (rightwards)
      for (int column = b; column <= right; ++column) cell(column, row);
    else
      for (int column = right; column >= b; --column) cell(column, row);
  };
  const bool clockwise = variant == 1;
  band(r, clockwise);
  int m = s;
  do {
    cell(clockwise ? right : b, r + m);
    m += s;
  } while (m < h - s);
  band(r + m, !clockwise);
  do {
    cell(clockwise ? b : right, r + m);
    m -= s;
  } while (m > 0);
  if (w - 2 > 1 && h / s > 2)
    SpiralRing(cells, b + 1, r + s, w - 2, h - 2 * s, variant);
  else
    cells.Copy(cells.b, cells.r, cells.w, cells.h);
}

void BoxClosing(const Cells& c) {
  const int step = BoxStep;
  for (int d = 1; d <= c.w / 2; ++d) {
    c.Copy(c.b, c.r + step * (d - 1), c.w, step);
    c.Copy(c.b, c.r + c.h - step * d, c.w, step);
    c.Copy(c.b + c.w - d, c.r + step * d, 1, c.h - step * d);
    c.Copy(c.b + d - 1, c.r + step * d, 1, c.h - step * d);
    Wait();
  }
}

void BoxOpening(const Cells& c) {
  const int half = c.w / 2 + c.w % 2;
  const int step = c.h / c.w;
  BoxStep = int16_t(step);
  for (int d = half; d >= 0; --d) {
    c.Copy(c.b + d, c.r + step * (d + 2), 2 * (half - d), 2 * step * (half - d));
    Wait();
  }
}

}  // namespace

void WipeEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t variant) {
  const Cells c = RectToCells(x1, y1, x2, y2);
  if (c.Empty()) return;
  const auto column = [&](int i) {
    c.Copy(c.b + i - 1, c.r, 1, c.h);
    Wait();
  };
  const auto row = [&](int i) {
    CopyRow(c, i);
    Wait();
  };
  switch (variant) {
    case 1:
      for (int i = 1; i <= c.w; ++i) column(i);
      break;
    case 2:
      for (int i = c.w; i >= 1; --i) column(i);
      break;
    case 3:
      for (int i = 1; i <= c.h; ++i) row(i);
      break;
    case 4:
      for (int i = c.h; i >= 1; --i) row(i);
      break;
    default: break;
  }
}

void InterlaceEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t variant) {
  const Cells c = RectToCells(x1, y1, x2, y2);
  if (c.Empty() || (variant != 1 && variant != 2)) return;
  const auto row = [&](int k) {
    CopyRow(c, k);
    Wait();
  };
  const auto odd = [&] {
    for (int k = 1; k <= c.h; k += 2) row(k);
  };
  const auto even = [&] {
    for (int k = c.h - c.h % 2; k >= 2; k -= 2) row(k);
  };
  if (variant == 1) {
    odd();
    even();
  } else {
    even();
    odd();
  }
}

void DissolveEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t) {
  const Cells c = RectToCells(x1, y1, x2, y2);
  if (c.Empty()) return;
  const int cells = c.w * c.h;
  DissolveMap.fill(0);
  for (int copied = 0; copied < cells - cells / 2000; ++copied) {
    int j, k;
    do {
      j = rtl::Random(uint16_t(c.w)) + 1;
      k = rtl::Random(uint16_t(c.h)) + 1;
    } while (CellMarked(c, j, k));
    MarkCell(c, j, k);
    c.Copy(c.b + j - 1, c.r + k - 1, 1, 1);
  }
  c.Copy(c.b, c.r, c.w, c.h);
}

void DiagonalEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t variant) {
  constexpr int kCellRows = 5;
  const Cells c = RectToCells(x1, y1, x2, y2);
  if (c.Empty() || variant < 1 || variant > 4) return;
  const int cellsDown = (c.h + kCellRows - 1) / kCellRows;  // every m with 5m < h
  const bool fromTop = variant <= 2;
  const auto diagonal = [&](int d) {
    for (int m = 0; m < cellsDown && d - m >= 0; ++m) {
      const int k = d - m;
      if (k >= c.w) continue;
      const int top = fromTop ? c.r + kCellRows * m : c.r + c.h - kCellRows * (m + 1);
      c.Copy(c.b + k, top, 1, kCellRows);
      Wait();
    }
  };
  const int last = c.w + c.h - 1;
  if (variant == 1 || variant == 4)
    for (int d = 0; d <= last; ++d) diagonal(d);
  else
    for (int d = last; d >= 0; --d) diagonal(d);
}

void SpiralEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t variant) {
  const Cells c = RectToCells(x1, y1, x2, y2);
  if (c.Empty() || (variant != 1 && variant != 2)) return;
  SpiralRing(c, c.b, c.r, c.w, c.h, variant);
}

void SlideEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t variant) {
  const Cells c = RectToCells(x1, y1, x2, y2);
  if (c.Empty()) return;
  switch (variant) {
    case 1:
      SlideSource.column = int16_t(c.b);
      for (int i = 1; i <= c.h; ++i) {
        SlideSource.row = int16_t(c.r + c.h - i);
        c.CopyShifted(c.b, c.r, c.w, i);
      }
      break;
    case 2:
      SlideSource = {int16_t(c.b), int16_t(c.r)};
      for (int i = c.h; i >= 0; --i) c.CopyShifted(c.b, c.r + i, c.w, c.h - i);
      break;
    case 3:
      SlideSource.row = int16_t(c.r);
      for (int i = 1; i <= c.w; ++i) {
        SlideSource.column = int16_t(c.b + c.w - i);
        c.CopyShifted(c.b, c.r, i, c.h);
      }
      break;
    case 4:
      SlideSource = {int16_t(c.b), int16_t(c.r)};
      for (int i = 1; i <= c.w; ++i) c.CopyShifted(c.b + c.w - i, c.r, i, c.h);
      break;
    default: break;
  }
}

void RollEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t variant) {
  const Cells c = RectToCells(x1, y1, x2, y2);
  if (c.Empty() || (variant != 1 && variant != 2)) return;
  SlideSource.column = int16_t(c.b);
  if (c.h == 1) c.Copy(c.b, c.r, c.w, c.h);
  const auto pair = [&](int j) { c.CopyShifted(c.b, c.r + j - 1, c.w, 1); };
  if (variant == 1) {
    for (int i = 1; i <= c.h - 1; ++i) {
      SlideSource.row = int16_t(c.r + i - 1);
      for (int j = i; j <= c.h - 1; ++j) pair(j);
    }
  } else {
    for (int i = c.h - 1; i >= 1; --i) {
      SlideSource.row = int16_t(c.r + i - 1);
      for (int j = i; j >= 1; --j) pair(j);
    }
  }
}

void SplitEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t variant) {
  const Cells c = RectToCells(x1, y1, x2, y2);
  if (c.Empty()) return;
  const auto copy = [&](int column, int row, int columns, int rows) {
    c.Copy(column, row, columns, rows);
    Wait();
  };
  if (variant == 1) {
    const int half = c.h / 2;
    for (int i = 0; i <= half; ++i) {
      copy(c.b, c.r + half - i, c.w, 1);
      copy(c.b, c.r + half + i, c.w, 1);
    }
  } else if (variant == 2) {
    const int half = c.w / 2;
    for (int i = 0; i <= half; ++i) {
      copy(c.b + half - i, c.r, 1, c.h);
      copy(c.b + half + i, c.r, 1, c.h);
    }
  }
}

void BlindsEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t) {
  const Cells c = RectToCells(x1, y1, x2, y2);
  if (c.Empty()) return;
  for (int pass = 1; pass <= 8; ++pass)
    for (int k = pass; k <= c.h; k += 8) {
      CopyRow(c, k);
      Wait();
    }
}

void BoxEffect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t variant) {
  const Cells c = RectToCells(x1, y1, x2, y2);
  if (c.Empty() || (variant != 1 && variant != 2)) return;
  if (variant == 1)
    BoxClosing(c);
  else
    BoxOpening(c);
  c.Copy(c.b, c.r, c.w, c.h);
}

}  // namespace toolkit
