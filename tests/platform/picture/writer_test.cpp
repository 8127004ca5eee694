// The PCX writer and its tool: pictures an independent decoder (netpbm's pcxtoppm) reads back
// in the colours written, and the tool's inputs.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/netpbm.h"
#include "tests/support/picture_test_support.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

using picture::Rgb;

TEST(PcxWriter, AnIndependentDecoderReadsEveryFormatBack) {
  const testsupport::TempDir folder;
  const std::vector<Rgb> standard = pcx::StandardPalette();
  for (pcx::Format format : {pcx::Format::kPlanes4, pcx::Format::kMono, pcx::Format::kByte}) {
    SCOPED_TRACE(int(format));
    const uint32_t colours = format == pcx::Format::kMono ? 2 : format == pcx::Format::kByte ? 256 : 16;
    pcx::Image image = picture_test::RandomImage(203, 11, colours, 3);  // rows longer than one run
    // A PCX run holds at most 63 bytes, so in byte format these 150 equal pixels must be split,
    // for instance 63 + 63 + 24. Index 255 also has its two top bits set, like a run's count byte,
    // so even a single one has to be written as a run.
    for (int x = 0; x < 150; ++x) image.pixels[size_t(x)] = uint8_t(colours - 1);
    // Byte entries are distinct, since red is i itself, and blue wraps: entry 40 is 40, 215, 24.
    // Mono takes standard[0] and standard[1], not black and white, so the colours match only if
    // the file's palette is written and read.
    for (uint32_t i = 0; i < colours; ++i)
      image.palette.push_back(format == pcx::Format::kByte ? Rgb{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)}
                                                           : standard[i]);
    const std::vector<uint8_t> file = pcx::EncodePcx(image, format);
    testsupport::WriteFile(folder / "w.pcx", std::string(file.begin(), file.end()));
    const testsupport::Image back = testsupport::ReadWithPcxtoppm(folder / "w.pcx");
    ASSERT_EQ(back.width, image.width);
    ASSERT_EQ(back.height, image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
      const Rgb written = image.palette[image.pixels[i]];
      // Pixels are stored row by row: pixel 210 of a 203-wide picture is column 7 of row 1.
      // Colours rather than indices are compared, as a PPM has no palette.
      ASSERT_EQ(back.At(int(i) % back.width, int(i) / back.width), (testsupport::Rgb{written.r, written.g, written.b}))
          << "pixel " << i;
    }
  }
}

TEST(PcxWriter, RefusesWhatTheFormatCannotHold) {
  pcx::Image image;
  image.width = 2;
  image.height = 1;
  // Four planes hold indices 0 to 15 and one bit holds 0 or 1, so 16 and 2 are the first values
  // too large.
  image.pixels = {0, 16};
  EXPECT_THROW(pcx::EncodePcx(image, pcx::Format::kPlanes4), std::invalid_argument);
  image.pixels = {0, 2};
  EXPECT_THROW(pcx::EncodePcx(image, pcx::Format::kMono), std::invalid_argument);
  image.pixels = {0};
  EXPECT_THROW(pcx::EncodePcx(image, pcx::Format::kByte), std::invalid_argument);
  // An empty pixel list agrees with 0 x 1, so here the count is right and the size itself is
  // empty.
  image.width = 0;
  image.pixels = {};
  EXPECT_THROW(pcx::EncodePcx(image, pcx::Format::kByte), std::invalid_argument);
}

// The tool's exit code.
int RunTool(const std::vector<std::string>& arguments) { return testsupport::RunTool("pcxwrite", arguments, ".").exitCode; }

TEST(PcxwriteTool, TextAndPpmPictures) {
  const testsupport::TempDir folder;
  const std::string text = folder / "p.txt", ppm = folder / "p.ppm", out = folder / "p.pcx";
  // Comment and blank lines add no rows and hex digits may be of either case, so this is an 8 x 3
  // picture.
  std::ofstream(text) << "# a picture\n01234567\n\n89ABCDEF\nfedcba98\n";
  ASSERT_EQ(RunTool({"--xmin=4", text, out}), 0);
  pcx::Image expected;
  expected.width = 8;
  expected.height = 3;
  expected.pixels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15, 14, 13, 12, 11, 10, 9, 8};
  expected.palette = pcx::StandardPalette();
  expected.xmin = 4;
  // Whole files are compared, so xmin must match too, and no format option means four planes.
  EXPECT_EQ(picture_test::ReadFile(out), pcx::EncodePcx(expected, pcx::Format::kPlanes4));

  // PPM colours become the nearest standard colour, or black and white for mono.
  std::ofstream(ppm) << "P3\n# near colours\n3 1\n255\n160 10 10  250 250 100  90 90 90\n";
  ASSERT_EQ(RunTool({"--format=byte", ppm, out}), 0);
  EXPECT_EQ(picture_test::Decode(picture_test::ReadFile(out)).pixels, (std::vector<uint8_t>{4, 14, 8}));
  ASSERT_EQ(RunTool({"--format=mono", ppm, out}), 0);
  EXPECT_EQ(picture_test::Decode(picture_test::ReadFile(out)).pixels, (std::vector<uint8_t>{0, 15, 0}));

  std::ofstream(text) << "012\n01\n";
  EXPECT_EQ(RunTool({text, out}), 1);  // rows of different lengths
  std::ofstream(text) << "01G\n";
  EXPECT_EQ(RunTool({text, out}), 1);
  std::ofstream(text) << "012\n";
  EXPECT_EQ(RunTool({"--format=mono", text, out}), 1);  // 2 is no mono colour
  // Exit code 2 marks a wrong command line, here an unknown format or no output name; 1 marks
  // input the tool cannot convert.
  EXPECT_EQ(RunTool({"--format=jpeg", text, out}), 2);
  EXPECT_EQ(RunTool({text}), 2);
}

}  // namespace
