/*
 * Collects the lines of a plotter sheet and then writes the sheet in its stored order, whatever
 * order the lines came in. The caller feeds lines to Take until it returns false at end, and then
 * calls Write. Values that were not given stay unset until Write puts in the defaults.
 */
#include "tools/frameasm/sheet.h"

#include <string>

#include "tools/frameasm/operands.h"

namespace frameasm {
namespace {

constexpr const char* kIdentifier = "VezezeID";
constexpr size_t kMaxFormulas = 20;
constexpr size_t kMaxPoints = 100;
constexpr double kDefaultMaxX = 617.0;
constexpr double kDefaultMaxY = 275.0;

}  // namespace

// A repeated id, axes, max or count line replaces the earlier one, while formula and point lines
// add up in the order given.
bool SheetText::Take(const SourceLine& line) {
  const std::string_view name = line.tokens.at(0).text;
  const auto form = [&](const char* rest) { return std::string(name) + (*rest ? " " : "") + rest; };
  if (name == "end") {
    Operands(line, 1, "end").Finish();
    // Checked only at end, because a formula-count or point-count line may follow the items it
    // speaks for.
    if (!formula_count_ && formulas_.size() > kMaxFormulas)
      throw Error(line.number, "a sheet holds at most 20 formulas (formula-count states another count)");
    if (!point_count_ && points_.size() > kMaxPoints)
      throw Error(line.number, "a sheet holds at most 100 points (point-count states another count)");
    return false;
  }
  if (name == "id") {
    Operands in(line, 1, form("\"TEXT\""));
    id_ = in.String("TEXT", 255);
    in.Finish();
  } else if (name == "axes") {
    Operands in(line, 1, form("X Y"));
    axis_x_ = in.Int16("X");
    axis_y_ = in.Int16("Y");
    in.Finish();
  } else if (name == "max") {
    Operands in(line, 1, form("MAXX MAXY"));
    max_x_ = in.Real("MAXX");
    max_y_ = in.Real("MAXY");
    in.Finish();
  } else if (name == "formula") {
    Operands in(line, 1, form("\"TEXT\""));
    formulas_.push_back(in.String("TEXT", 255));
    in.Finish();
  } else if (name == "point") {
    Operands in(line, 1, form("X Y"));
    const rtl::Real48 x = in.Real("X");
    points_.push_back({x, in.Real("Y")});
    in.Finish();
  } else if (name == "formula-count" || name == "point-count") {
    Operands in(line, 1, form("N"));
    (name == "formula-count" ? formula_count_ : point_count_) = in.Int16("N");
    in.Finish();
  } else {
    throw Error(line.number, "'" + std::string(name) + "' has no place in the sheet opened on line " +
                                 std::to_string(opened_) + " (it ends with end)");
  }
  return true;
}

void SheetText::Write(ByteWriter& out) const {
  // The default identifier gets its true length, 8, as its length byte.
  out.Str(id_.value_or(StreamString{uint8_t(std::char_traits<char>::length(kIdentifier)), kIdentifier}));
  // A stated count changes only this word, and all collected items are still written. Without one,
  // the limits checked at end keep the size within an int16.
  out.I16(formula_count_.value_or(int16_t(formulas_.size())));
  out.I16(point_count_.value_or(int16_t(points_.size())));
  out.I16(axis_x_);
  out.I16(axis_y_);
  out.Real(max_x_.value_or(rtl::ToReal48(kDefaultMaxX)));
  out.Real(max_y_.value_or(rtl::ToReal48(kDefaultMaxY)));
  for (const StreamString& f : formulas_) out.Str(f);
  for (const auto& [x, y] : points_) {
    out.Real(x);
    out.Real(y);
  }
}

}  // namespace frameasm
