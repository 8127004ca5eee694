#pragma once
// What the sheet tests share: sheets filled by hand, their whole state for comparisons, the bytes
// a sheet stores, and record files made by the frame assembler.

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/io_result.h"
#include "platform/rtl/real48.h"
#include "plotter/sheet/plotter_data.h"
#include "tools/frameasm/assembler.h"

namespace sheet_test {

using plotter::PlotterData;

inline std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }
inline std::string Met(std::string_view text) {
  return Bytes(frameasm::Assemble(text, frameasm::FileKind::Methodology));
}
inline std::string RealBytes(double d) {
  const rtl::Real48 r = rtl::ToReal48(d);
  return std::string(r.bytes.begin(), r.bytes.end());
}

// Everything a sheet holds, the places of its heap strings included.
struct SheetState {
  std::array<pc::FarPtr, plotter::kFormulaSlots> slots{};
  std::array<std::string, plotter::kFormulaSlots> texts;
  int16_t formulaCount = 0, pointCount = 0, originX = 0, originY = 0;
  rtl::Real48 maxX, maxY;
  std::vector<rtl::Real48> points;
  friend bool operator==(const SheetState&, const SheetState&) = default;
};

inline SheetState StateOf(const PlotterData& sheet) {
  SheetState s;
  s.slots = sheet.FormulaSlots;
  for (int slot = 1; slot <= plotter::kFormulaSlots; ++slot) s.texts[slot - 1] = sheet.FormulaText(slot);
  s.formulaCount = sheet.FormulaCount;
  s.pointCount = sheet.PointCount;
  s.originX = sheet.AxisOriginX;
  s.originY = sheet.AxisOriginY;
  s.maxX = sheet.MaxX;
  s.maxY = sheet.MaxY;
  s.points.assign(sheet.Points().begin(), sheet.Points().end());
  return s;
}

// Three formulas, four points, axes and scales moved: every field away from its default.
inline constexpr std::string_view kSampleSheet = R"(sheet
  axes 100 -50
  max 10 5
  formula "X1*2"
  formula "sin(Y2)+X3"
  formula ""
  point 1.5 2
  point -3 0.25
  point 617 -275
  point 0 1e30
end
)";

inline void FillSample(PlotterData& sheet) {
  sheet.SetFormulaText(1, "X1*2");
  sheet.SetFormulaText(2, "sin(Y2)+X3");
  sheet.FormulaCount = 3;  // slot 3 holds no text: it is stored as an empty one
  sheet.AxisOriginX = 100;
  sheet.AxisOriginY = -50;
  sheet.MaxX = rtl::ToReal48(10);
  sheet.MaxY = rtl::ToReal48(5);
  const std::array<std::pair<double, double>, 4> points{{{1.5, 2}, {-3, 0.25}, {617, -275}, {0, 1e30}}};
  for (size_t i = 0; i < points.size(); ++i) {
    sheet.PointX(int(i + 1)) = rtl::ToReal48(points[i].first);
    sheet.PointY(int(i + 1)) = rtl::ToReal48(points[i].second);
  }
  sheet.PointCount = int16_t(points.size());
}

// The names in the current folder.
inline std::set<std::string> FolderEntries() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace sheet_test
