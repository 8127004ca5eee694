#include "player/elements/table_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "player/drawing/frame_text.h"
#include "player/elements/dbf_table.h"
#include "player/show/unopened_files.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace player {

namespace {

constexpr int16_t kColumnGap = 10;  // world units

bool Shown(char typeLetter) { return std::string_view("CDLN").find(typeLetter) != std::string_view::npos; }

bool InCoordinates(int64_t v) {
  return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

}  // namespace

void DrawTableRows(std::string_view name, std::span<const uint8_t> fields, int32_t first, int32_t last, int16_t x,
                   int16_t y) {
  if (!ResetTextScale()) return;
  DbfTable table;
  table.Open(name);
  if (table.Result() == kTableNotOpened) ReportUnopened("table", name);
  if (table.Result() == kNoMemoFile) ReportUnopened("memo", table.MemoName());
  if (table.Result() != kTableOpen) return;

  const int64_t column = toolkit::StrokeTextWidth(name) + toolkit::WorldToScreenLength(kColumnGap);
  const int64_t line = std::lround(7.0 * toolkit::StrokeTextHeight(name) / 5);
  int64_t rowY = y;
  for (int64_t r = std::max(first, 1); r <= std::min(last, table.RecordCount()) && InCoordinates(rowY); ++r) {
    if (!table.ReadRecord(int32_t(r))) break;
    int64_t cx = x;
    for (const uint8_t k : fields) {
      const DbfField* field = table.Fields().FieldAt(k);
      if (!field || !Shown(field->TypeLetter())) continue;
      if (!InCoordinates(cx)) break;
      toolkit::StrokeOutTextXY(int16_t(cx), int16_t(rowY), field->GetText());
      cx += column;
    }
    rowY += line;
  }
}

}  // namespace player
