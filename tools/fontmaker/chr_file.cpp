/*
 * Turns a StrokeFont into the bytes of a ".CHR" file and, for tests, damages such a file in one
 * chosen way. EncodeChr starts from the fixed header, appends the offset table directly, and
 * collects widths and strokes apart until all offsets are known. Malform finds its targets by that
 * same layout, so a change to the order of the tables must be made in both.
 */
#include "tools/fontmaker/chr_file.h"

#include <string>

#include "tools/fontmaker/error.h"

namespace fontmaker {
namespace {

constexpr uint8_t kSignature = '+';
constexpr uint8_t kDescriptionEnd = 0x1A;
constexpr size_t kCountAt = 129;
constexpr size_t kFirstAt = 132;
constexpr size_t kStrokesOffsetAt = 133;
constexpr size_t kTopAt = 136;
// At 136 bytes the file stops just before the top field, so the signature and count are present
// but the header is incomplete.
constexpr size_t kShortLength = kChrHeaderAt + 8;

// Bits above the lowest 16 are dropped silently and the vector is not grown, so callers must
// ensure that the value fits and both bytes exist.
void Put16(std::vector<uint8_t>& bytes, size_t at, size_t value) {
  bytes[at] = uint8_t(value & 0xFF);
  bytes[at + 1] = uint8_t((value >> 8) & 0xFF);
}

size_t Get16(const std::vector<uint8_t>& bytes, size_t at) { return bytes[at] | size_t(bytes[at + 1]) << 8; }

uint8_t SignedByte(int value, const char* field) {
  if (value < -128 || value > 127) throw Error(std::string(field) + " " + std::to_string(value) + " does not fit a byte");
  return uint8_t(value);
}

void PutStep(std::vector<uint8_t>& strokes, const Step& step, size_t code) {
  if (step.dx < kStepMin || step.dx > kStepMax || step.dy < kStepMin || step.dy > kStepMax)
    throw Error("character " + std::to_string(code) + ": step (" + std::to_string(step.dx) + ", " +
                std::to_string(step.dy) + ") outside -64..63");
  const unsigned op = unsigned(step.op);
  // Masking to 7 bits keeps the two's complement form: dx = -3 becomes 7Dh. Bit 1 of the op moves
  // up to bit 7 here, bit 0 in the next byte, so op 3 with (-3, 5) gives FDh 85h.
  strokes.push_back(uint8_t((op & 2) << 6 | (unsigned(step.dx) & 0x7F)));
  strokes.push_back(uint8_t((op & 1) << 7 | (unsigned(step.dy) & 0x7F)));
}

std::vector<uint8_t> Header(const StrokeFont& font) {
  if (font.description.size() > kChrDescriptionMax) throw Error("the description is longer than the file's text header");
  const size_t count = font.glyphs.size();
  // A font starting at 20h can hold at most 224 characters, the last being FFh.
  if (count == 0 || font.first + count > 256) throw Error("the characters do not fit the codes after the first");
  std::vector<uint8_t> bytes(kChrTablesAt, 0);
  std::copy(font.description.begin(), font.description.end(), bytes.begin());
  bytes[font.description.size()] = kDescriptionEnd;
  bytes[kChrHeaderAt] = kSignature;
  Put16(bytes, kCountAt, count);
  bytes[kFirstAt] = font.first;
  // The offset counts from the signature, so the description is left out: 16 header bytes plus 3
  // table bytes a character, 301 for 95 characters.
  Put16(bytes, kStrokesOffsetAt, kChrTablesAt - kChrHeaderAt + 3 * count);
  bytes[kTopAt] = SignedByte(font.top, "top");
  bytes[kTopAt + 1] = SignedByte(font.baseline, "baseline");
  bytes[kTopAt + 2] = SignedByte(font.descender, "descender");
  return bytes;
}

// The stroke data size and character count of a file EncodeChr wrote.
size_t CountOf(const std::vector<uint8_t>& chr) { return Get16(chr, kCountAt); }
size_t StrokeBytes(const std::vector<uint8_t>& chr) { return chr.size() - kChrTablesAt - 3 * CountOf(chr); }

}  // namespace

std::vector<uint8_t> EncodeChr(const StrokeFont& font) {
  std::vector<uint8_t> bytes = Header(font);
  const size_t count = font.glyphs.size();
  std::vector<uint8_t> widths, strokes;
  for (size_t i = 0; i < count; ++i) {
    const Glyph& glyph = font.glyphs[i];
    const size_t code = font.first + i;
    if (glyph.width < 0 || glyph.width > 255)
      throw Error("character " + std::to_string(code) + ": width " + std::to_string(glyph.width) + " outside 0..255");
    bytes.push_back(uint8_t(strokes.size() & 0xFF));
    bytes.push_back(uint8_t((strokes.size() >> 8) & 0xFF));
    widths.push_back(uint8_t(glyph.width));
    for (const Step& step : glyph.steps) PutStep(strokes, step, code);
    // An empty glyph still gets its end step, so each character occupies at least two bytes of
    // stroke data.
    PutStep(strokes, Step{}, code);
  }
  // Within 16 bits the size, every offset is too.
  if (strokes.size() > 0xFFFF) throw Error("the stroke data is larger than 16-bit offsets reach");
  bytes.insert(bytes.end(), widths.begin(), widths.end());
  bytes.insert(bytes.end(), strokes.begin(), strokes.end());
  return bytes;
}

std::vector<uint8_t> Malform(std::vector<uint8_t> chr, Malformation how) {
  switch (how) {
    case Malformation::Short:
      chr.resize(kShortLength);
      break;
    case Malformation::CountPastFile:
      // One more than the number of 3-byte table entries that fit. With 7 bytes after the header,
      // 2 entries fit, so the count becomes 3.
      Put16(chr, kCountAt, (chr.size() - kChrTablesAt) / 3 + 1);
      break;
    case Malformation::OffsetPastStrokes:
      // EncodeChr refuses a font without characters, so the count is at least 1 and the
      // subtraction cannot wrap.
      Put16(chr, kChrTablesAt + 2 * (CountOf(chr) - 1), StrokeBytes(chr));
      break;
    case Malformation::Unterminated:
      chr.resize(chr.size() - 2);
      break;
  }
  return chr;
}

std::optional<Malformation> MalformationNamed(std::string_view name) {
  if (name == "short") return Malformation::Short;
  if (name == "count") return Malformation::CountPastFile;
  if (name == "offset") return Malformation::OffsetPastStrokes;
  if (name == "unterminated") return Malformation::Unterminated;
  return std::nullopt;
}

}  // namespace fontmaker
