#pragma once
// A plotter sheet: up to 20 formula texts, up to 100 points, where the axes cross on the screen
// and the two axis scales. It travels as one PlotterRecord, embedded in a frame behind a plotter
// object or as the whole of a methodology file:
//
//   offset 0   length byte 8 and the identifier "VezezeID"
//          9   FormulaCount, PointCount, AxisOriginX, AxisOriginY (int16, little-endian)
//         17   MaxX, MaxY (Real48)
//         29   FormulaCount texts, each a length byte and its characters
//       then   for each point: X, then Y (Real48)
//
// The record has no length field: its end follows from the counts and the text lengths.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/pc/far_ptr.h"
#include "platform/rtl/real48.h"
#include "plotter/formulas/formula_evaluator.h"
#include "toolkit/services/files/buffered_file.h"

namespace plotter {

inline constexpr int kFormulaSlots = 20;
inline constexpr int kMaxPoints = 100;
inline constexpr int kPointValues = 2 * kMaxPoints;
inline constexpr uint32_t kPointTableBytes = kPointValues * sizeof(rtl::Real48);

inline constexpr std::string_view kPlotterRecordId = "VezezeID";
inline constexpr uint16_t kPlotterRecordHeadBytes = 29;

// 617.0 and 275.0: one world unit is one pixel on both axes.
inline constexpr rtl::Real48 kDefaultMaxX{{0x8A, 0x00, 0x00, 0x00, 0x40, 0x1A}};
inline constexpr rtl::Real48 kDefaultMaxY{{0x89, 0x00, 0x00, 0x00, 0x80, 0x09}};

// Slots and points are counted from 1, as the screen and the formulas count them. The caller
// keeps FormulaCount within 0..20 and PointCount within 0..100.
struct PlotterData {
  // Heap strings of the run time's heap (textkit::StringToHeap); 0 holds no text.
  std::array<pc::FarPtr, kFormulaSlots> FormulaSlots{};
  // A heap block of 200 Real48: X1..X100, then Y1..Y100. It is also the variable array the
  // formulas read.
  pc::FarPtr PointTable = 0;
  int16_t FormulaCount = 0;
  int16_t PointCount = 0;
  int16_t AxisOriginX = 0;  // the y axis stands at screen x 10 + AxisOriginX
  int16_t AxisOriginY = 0;  // the x axis stands at screen y 290 - AxisOriginY
  rtl::Real48 MaxX = kDefaultMaxX;
  rtl::Real48 MaxY = kDefaultMaxY;

  // Init: the defaults, with every point 0.0 in a new PointTable.
  PlotterData();
  // Done: every formula text and PointTable go back to the heap.
  ~PlotterData();
  PlotterData(const PlotterData&) = delete;
  PlotterData& operator=(const PlotterData&) = delete;

  // Entries 1..200 of PointTable at indices 0..199.
  std::span<rtl::Real48, kPointValues> Points();
  std::span<const rtl::Real48, kPointValues> Points() const;
  FormulaVariables Variables() const { return Points(); }
  // Point i of 1..100.
  rtl::Real48& PointX(int i) { return Points()[i - 1]; }
  rtl::Real48& PointY(int i) { return Points()[kMaxPoints + i - 1]; }
  const rtl::Real48& PointX(int i) const { return Points()[i - 1]; }
  const rtl::Real48& PointY(int i) const { return Points()[kMaxPoints + i - 1]; }
  // Every point value 0.0 and PointCount 0.
  void ClearPoints();

  // The text of slot 1..20; empty for a slot without one.
  std::string FormulaText(int slot) const;
  // Frees the slot's text; a non-empty text gets a heap string, when the heap can hold it.
  void SetFormulaText(int slot, std::string_view text);

  // Writes the sheet as a PlotterRecord at the stream's position, which ends just after it. A
  // slot without text inside 1..FormulaCount is written as an empty text.
  void Store(toolkit::BufferedFile& stream) const;
  // Reads a PlotterRecord at the stream's position. It is taken only when it is whole: its
  // identifier, 0 <= FormulaCount <= 20, 0 <= PointCount <= 100, MaxX and MaxY not 0, and every
  // byte of it before the end of the stream. Then all 20 slots and all points are replaced (a
  // text the heap cannot hold leaves its slot without one) and the stream stands after the
  // record. Otherwise the sheet and the position stay as they were. True when it was taken.
  bool Load(toolkit::BufferedFile& stream);

 private:
  void FreeFormulaTexts();
};

}  // namespace plotter
