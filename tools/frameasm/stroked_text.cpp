#include "tools/frameasm/stroked_text.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/pc/cp866.h"

namespace frameasm {
namespace {

constexpr size_t kHeaderAt = 128;
constexpr size_t kTablesAt = 144;
constexpr int kCharOpcode = 32000;

int Signed(uint8_t b) { return b < 0x80 ? b : b - 0x100; }

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// The file of a font name in a folder, its letters matched without regard to case, as the player
// on DOS names match; ".chr" is added to a name without an extension, as the player adds it.
std::optional<std::filesystem::path> FindFont(const std::string& folder, std::string name) {
  if (std::filesystem::path(name).extension().empty()) name += ".chr";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (Lower(entry.path().filename().string()) == Lower(name) && entry.is_regular_file()) return entry.path();
  return std::nullopt;
}

}  // namespace

std::optional<FontMetrics> ReadFontMetrics(const std::vector<uint8_t>& chr) {
  if (chr.size() < kTablesAt || chr[kHeaderAt] != '+') return std::nullopt;
  FontMetrics m;
  const size_t count = chr[kHeaderAt + 1] | chr[kHeaderAt + 2] << 8;
  m.first = chr[kHeaderAt + 4];
  m.top = Signed(chr[kHeaderAt + 8]);
  m.descender = Signed(chr[kHeaderAt + 10]);
  const size_t widths = kTablesAt + 2 * count;
  if (widths + count > chr.size() || m.top <= m.descender) return std::nullopt;
  m.widths.assign(chr.begin() + long(widths), chr.begin() + long(widths + count));
  return m;
}

const FontMetrics& StrokedText::Metrics(const Operands& in) {
  if (loaded_ == font_) return metrics_;
  const std::string name = pc::Cp866ToUtf8(font_);
  const std::string upper = pc::Cp866ToUtf8(pc::UpCase866(font_));
  if (upper == "DEFAULT" || upper == "DEFAULT.CHR") in.Fail("text needs a stroked font, not the built-in one");
  // Only the file part counts: the folders given stand for the frame's folder.
  const std::string file = std::filesystem::path(name).filename().string();
  for (const std::string& folder : folders_) {
    const auto path = FindFont(folder, file);
    if (!path) continue;
    std::ifstream stream(*path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(stream), {}};
    const std::optional<FontMetrics> metrics = ReadFontMetrics(bytes);
    if (!metrics) in.Fail(path->string() + " is no stroked font");
    metrics_ = *metrics;
    loaded_ = font_;
    return metrics_;
  }
  std::string where;
  for (const std::string& folder : folders_) where += (where.empty() ? "" : ", ") + folder;
  in.Fail("the font " + name + " is in no font folder (" + (where.empty() ? "none given" : where) + ")");
}

void StrokedText::Write(Operands& in, ByteWriter& out) {
  const StreamString text = in.String("STRING", 255);
  const int16_t x = in.Int16("X"), y = in.Int16("Y");
  in.Finish();
  const FontMetrics& m = Metrics(in);
  const double unit = height_ / (m.top - m.descender);  // world units per font unit
  double pen = 0;
  for (const char c : text.chars) {
    const int code = uint8_t(c), index = code - m.first;
    const int width = index >= 0 && size_t(index) < m.widths.size() ? m.widths[size_t(index)] : 0;
    if (width == 0) in.Fail("the font " + pc::Cp866ToUtf8(font_) + " has no glyph for '" + pc::Cp866ToUtf8(std::string(1, c)) + "'");
    const long at = std::lround(x + pen);
    if (at > INT16_MAX) in.Fail("the text runs past x 32767");
    if (c != ' ') {
      out.I16(int16_t(kCharOpcode + code));
      out.I16(int16_t(at));
      out.I16(y);
    }
    pen += width * unit;
  }
}

}  // namespace frameasm
