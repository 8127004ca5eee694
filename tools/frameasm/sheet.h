#pragma once
// A plotter sheet as it is stored after a plotter object and as the whole of a ".met" file.

#include <optional>
#include <utility>
#include <vector>

#include "tools/frameasm/byte_writer.h"
#include "tools/frameasm/tokens.h"

namespace frameasm {

class SheetText {
 public:
  // The sheet that the line `opened` begins.
  explicit SheetText(int opened) : opened_(opened) {}

  // Takes one line of the sheet; false when the line is its `end`.
  bool Take(const SourceLine& line);
  void Write(ByteWriter& out) const;
  int opened() const { return opened_; }

 private:
  int opened_;
  std::optional<StreamString> id_;
  int16_t axis_x_ = 0, axis_y_ = 0;
  std::optional<rtl::Real48> max_x_, max_y_;
  std::vector<StreamString> formulas_;
  std::vector<std::pair<rtl::Real48, rtl::Real48>> points_;
  std::optional<int16_t> formula_count_, point_count_;
};

}  // namespace frameasm
