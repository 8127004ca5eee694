#include "player/frame/plotter_skip.h"

#include <string_view>

namespace player {

namespace {

constexpr std::string_view kSheetTag = "VezezeID";
constexpr int16_t kMaxFormulas = 20;
constexpr int16_t kMaxPoints = 100;
constexpr int32_t kAxesAndScales = 16;  // two int16 axis origins and two Real48 maxima
constexpr int32_t kPointBytes = 12;     // X and Y, one Real48 each

// Reads the tag at the position: a length byte and, when that many bytes remain, the text.
bool AtSheetTag(toolkit::BufferedFile& stream) {
  uint8_t length = 0;
  if (stream.Size() - stream.Pos() < 1) return false;
  stream.Read(&length, 1);
  if (length > stream.Size() - stream.Pos()) return false;
  char tag[255];
  stream.Read(tag, length);
  return std::string_view(tag, length) == kSheetTag;
}

}  // namespace

void SkipPlotterBlock(FrameReader& in) {
  toolkit::BufferedFile& stream = in.Stream();
  const int32_t start = stream.Pos();
  if (!AtSheetTag(stream)) {
    stream.Seek(start);
    return;
  }
  const int16_t formulas = in.Word();
  const int16_t points = in.Word();
  if (formulas < 0 || formulas > kMaxFormulas || points < 0 || points > kMaxPoints) return in.End();
  in.Skip(kAxesAndScales);
  for (int16_t i = 0; i < formulas; ++i) in.Skip(in.Byte());
  in.Skip(points * kPointBytes);
}

}  // namespace player
