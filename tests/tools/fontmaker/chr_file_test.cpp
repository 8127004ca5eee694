// The bytes of the tiny hand-made font, and the fonts broken on purpose.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tools/fontmaker/chr_reader.h"
#include "tools/fontmaker/chr_file.h"
#include "tools/fontmaker/description.h"
#include "tools/fontmaker/error.h"

namespace {

namespace fs = std::filesystem;
using fontmaker::Malformation;

// Every call reads and encodes the description again, so a test may change its copy without
// affecting another. The tests below count on 42 characters, codes 20h to 49h, and 120 stroke
// bytes.
std::vector<uint8_t> TinyFont() { return fontmaker::EncodeChr(fontmaker::ReadDescriptionFile(TINY_FONT)); }

TEST(TinyFont, BuiltFileIsTheDescriptionEncoded) {
  // A file that is missing reads as no bytes, so it fails here as a mismatch, not as an error of
  // its own.
  EXPECT_EQ(chr_reader::ReadFile(fs::path(FONTS_DIR) / "tiny.chr"), TinyFont());
}

TEST(TinyFont, Header) {
  const std::vector<uint8_t> d = TinyFont();
  // The 128-byte description block and the 16-byte header make 144; each character then takes a
  // 2-byte offset and a 1-byte width, and the strokes fill the rest: 390 bytes in all.
  ASSERT_EQ(d.size(), 144u + 3 * 42 + 120);
  const std::string description = "TINY stroked font with known strokes, for tests";
  EXPECT_EQ(std::string(d.begin(), d.begin() + long(description.size())), description);
  EXPECT_EQ(d[description.size()], 0x1A);
  for (size_t i = description.size() + 1; i < 128; ++i) EXPECT_EQ(d[i], 0) << i;
  const std::vector<uint8_t> header(d.begin() + 128, d.begin() + 144);
  // '+', count 42, 0, first 20h, strokes at 16 + 3 * 42 = 142 from here, scan 0, top 10,
  // baseline 0, descender -4, reserved.
  EXPECT_EQ(header, (std::vector<uint8_t>{0x2B, 42, 0, 0, 0x20, 142, 0, 0, 10, 0, 0xFC, 0, 0, 0, 0, 0}));
}

TEST(TinyFont, OffsetsWidthsAndSteps) {
  const std::vector<uint8_t> d = TinyFont();
  struct Expected {
    int code;
    int offset;
    int width;
    std::vector<uint8_t> steps;  // with the end step
  };
  // A step is two bytes: the high bits give the operation, first byte's bit counting two, and the
  // low seven bits are signed dx and dy. So 84 8A draws to (4, 10), and FD holds a dy of -3. A
  // character without strokes still takes its two-byte end step, which is why 21h starts at 2 and
  // 23h at 6.
  const std::vector<Expected> table = {
      {0x20, 0, 6, {0x00, 0x00}},
      {0x21, 2, 0, {0x00, 0x00}},
      {0x23, 6, 0, {0x80, 0x00, 0x85, 0x85, 0x00, 0x00}},
      {0x24, 12, 0, {0x00, 0x00}},
      {0x2C, 28, 3, {0x81, 0x00, 0x80, 0xFD, 0x00, 0x00}},
      {0x2F, 38, 64, {0x80, 0x40, 0xBF, 0xBF, 0x00, 0x00}},
      {0x30, 44, 0, {0x00, 0x00}},
      {0x41, 78, 10, {0x80, 0x00, 0x84, 0x8A, 0x88, 0x80, 0x80, 0x80, 0x00, 0x00}},
      {0x42, 88, 12, {0x80, 0x00, 0x80, 0x8A, 0x89, 0x8A, 0x89, 0x80, 0x80, 0x80, 0x00, 0x00}},
      {0x43, 100, 0, {0x00, 0x00}},
      {0x49, 112, 4, {0x82, 0x00, 0x07, 0x87, 0x82, 0x8A, 0x00, 0x00}},
  };
  // The widths follow the whole offset table; they are not interleaved with it.
  const size_t widthsAt = 144 + 2 * 42, strokesAt = 144 + 3 * 42;
  for (const Expected& e : table) {
    // The trace shows the code in decimal: a failure at 41h reads 65.
    SCOPED_TRACE(e.code);
    const size_t i = size_t(e.code - 0x20);
    // Offsets are stored low byte first and count from the start of the strokes, not of the file.
    EXPECT_EQ(d[144 + 2 * i] | d[145 + 2 * i] << 8, e.offset);
    EXPECT_EQ(d[widthsAt + i], e.width);
    const auto at = d.begin() + long(strokesAt) + e.offset;
    EXPECT_EQ(std::vector<uint8_t>(at, at + long(e.steps.size())), e.steps);
  }
  // The last character's end step ends the file.
  EXPECT_EQ(strokesAt + 112 + 8, d.size());
}

TEST(TinyFont, IndependentReaderDecodesTheSteps) {
  const auto font = chr_reader::Parse(TinyFont());
  ASSERT_TRUE(font);
  const auto slash = font->Walk('/');
  ASSERT_TRUE(slash);
  ASSERT_EQ(slash->size(), 2u);
  // The bytes 80 40 and BF BF carry both ends of the seven-bit range: 40h is -64 and 3Fh is 63.
  EXPECT_EQ((*slash)[0].op, 2);
  EXPECT_EQ((*slash)[0].dy, -64);
  EXPECT_EQ((*slash)[1].op, 3);
  EXPECT_EQ((*slash)[1].dx, 63);
  const auto i = font->Walk('I');
  ASSERT_TRUE(i);
  // 07 87 has only its second high bit set, which makes it a scan step, the one operation the
  // other strokes here don't use.
  EXPECT_EQ((*i)[1].op, 1);
}

TEST(MalformedFonts, AreBrokenAsNamed) {
  const std::vector<uint8_t> good = TinyFont();
  const size_t goodStrokes = good.size() - 144 - 3 * 42;

  // The cut falls inside the header, after a whole description block, so the reader gives up at
  // its first size check.
  const std::vector<uint8_t> cut = fontmaker::Malform(good, Malformation::Short);
  EXPECT_LT(cut.size(), 144u);
  EXPECT_GT(cut.size(), 128u);
  EXPECT_FALSE(chr_reader::Parse(cut));

  const std::vector<uint8_t> counted = fontmaker::Malform(good, Malformation::CountPastFile);
  ASSERT_EQ(counted.size(), good.size());
  // For 390 bytes this is 83: 144 + 3 * 83 = 393 runs past the end, while 82 gives exactly 390.
  const size_t count = counted[129] | counted[130] << 8;
  EXPECT_GT(144 + 3 * count, counted.size());
  EXPECT_LE(144 + 3 * (count - 1), counted.size()) << "the smallest count that does not fit";
  EXPECT_FALSE(chr_reader::Parse(counted));

  const std::vector<uint8_t> offset = fontmaker::Malform(good, Malformation::OffsetPastStrokes);
  const auto offsetFont = chr_reader::Parse(offset);
  ASSERT_TRUE(offsetFont);
  // The last offset goes from 112 to 120, the first position after the strokes. The tables still
  // fit, so parsing succeeds and only the walk of that character fails.
  EXPECT_EQ(size_t(offsetFont->offsets.back()), goodStrokes);
  EXPECT_FALSE(offsetFont->Walk('I'));
  EXPECT_TRUE(offsetFont->Walk('B')) << "only the last character is broken";

  const std::vector<uint8_t> open = fontmaker::Malform(good, Malformation::Unterminated);
  // The two bytes dropped are the end step of 'I', the last character; the earlier ones keep
  // theirs.
  EXPECT_EQ(open.size(), good.size() - 2);
  const auto openFont = chr_reader::Parse(open);
  ASSERT_TRUE(openFont);
  EXPECT_FALSE(openFont->Walk('I')) << "the walk runs off the end";
  EXPECT_TRUE(openFont->Walk('B'));

  // Apart from what each breaks, the bytes stay.
  for (const auto& broken : {counted, offset}) {
    size_t differing = 0;
    for (size_t i = 0; i < good.size(); ++i) differing += broken[i] != good[i];
    // The count and an offset are both two-byte fields, so a change to one alters at most two
    // bytes.
    EXPECT_LE(differing, 2u);
  }
}

TEST(MalformedFonts, BuiltFilesAreTheTinyFontBroken) {
  const std::vector<uint8_t> good = TinyFont();
  const std::pair<const char*, Malformation> files[] = {
      {"badshort.chr", Malformation::Short},
      {"badcount.chr", Malformation::CountPastFile},
      {"badoffs.chr", Malformation::OffsetPastStrokes},
      {"badterm.chr", Malformation::Unterminated},
  };
  for (const auto& [name, how] : files)
    EXPECT_EQ(chr_reader::ReadFile(fs::path(FONTS_DIR) / name), fontmaker::Malform(good, how)) << name;
}

TEST(Encoder, RefusesValuesThatDoNotFitTheirFields) {
  // Each case changes one thing in an otherwise default font of three characters, so a refusal
  // points at that value.
  const auto font = [](auto change) {
    fontmaker::StrokeFont f;
    f.glyphs.resize(3);
    change(f);
    return f;
  };
  const std::vector<std::pair<const char*, fontmaker::StrokeFont>> cases = {
      {"step 64", font([](auto& f) { f.glyphs[1].steps = {{fontmaker::StepOp::Move, 64, 0}}; })},
      {"step -65", font([](auto& f) { f.glyphs[1].steps = {{fontmaker::StepOp::Draw, 0, -65}}; })},
      {"width 256", font([](auto& f) { f.glyphs[0].width = 256; })},
      {"width -1", font([](auto& f) { f.glyphs[0].width = -1; })},
      {"top 128", font([](auto& f) { f.top = 128; })},
      {"descender -129", font([](auto& f) { f.descender = -129; })},
      {"description of 128", font([](auto& f) { f.description.assign(128, 'x'); })},
      {"no characters", font([](auto& f) { f.glyphs.clear(); })},
      {"codes past FFh", font([](auto& f) { f.first = 0xFE; })},
      {"strokes past 16 bits", font([](auto& f) {
         // The last character's offset would still fit, at FFFEh; it is the total size that passes
         // 16 bits.
         f.glyphs[0].steps.assign(0x7FFD, {fontmaker::StepOp::Draw, 1, 1});  // 10000h bytes with the end steps
       })},
  };
  for (const auto& [what, f] : cases) EXPECT_THROW(fontmaker::EncodeChr(f), fontmaker::Error) << what;

  // The counterpart of the cases above, with values at their limits together: 127 characters leave
  // room for the 1Ah in the 128-byte block, and three codes from FDh end at FFh. A check that is
  // one too strict fails here.
  fontmaker::StrokeFont fits = font([](auto& f) {
    f.description.assign(127, 'x');
    f.first = 0xFD;
    f.top = 127;
    f.descender = -128;
    f.glyphs[0].width = 255;
    f.glyphs[0].steps.assign(0x7FFC, {fontmaker::StepOp::Draw, -64, 63});  // FFFEh bytes
  });
  EXPECT_NO_THROW(fontmaker::EncodeChr(fits));
}

}  // namespace
