// The PCX writer and its tool: pictures an independent decoder (netpbm's pcxtoppm) reads back
// in the colours written, and the tool's inputs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/picture/picture_test_support.h"

namespace {

using picture::Rgb;

// The folder lives as long as the object, also when an ASSERT leaves the test early. It must not
// be copied, since each copy would delete the folder.
struct TempFolder {
  TempFolder() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/pcx_writer_XXXXXX";
    if (!mkdtemp(name)) throw std::runtime_error("no temporary folder");
    path = name;
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::string path;
};

// The stream is a temporary and closes at the end of the statement, so a command started next sees
// the complete file.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The pixels pcxtoppm reads from a file.
std::vector<Rgb> ReadWithPcxtoppm(const std::string& pcxPath, const std::string& folder) {
  const std::string ppm = folder + "/back.ppm";
  if (std::system(("pcxtoppm -quiet " + pcxPath + " > " + ppm).c_str()) != 0) return {};
  std::ifstream in(ppm, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maxval = 0;
  in >> magic >> width >> height >> maxval;
  // Exactly one whitespace character separates the header from the pixels. They are then read with
  // get, because >> would skip bytes that happen to look like whitespace.
  in.get();
  std::vector<Rgb> pixels(size_t(width) * size_t(height));
  for (Rgb& p : pixels) {
    p.r = uint8_t(in.get());
    p.g = uint8_t(in.get());
    p.b = uint8_t(in.get());
  }
  return pixels;
}

TEST(PcxWriter, AnIndependentDecoderReadsEveryFormatBack) {
  TempFolder folder;
  const std::vector<Rgb> standard = pcx::StandardPalette();
  for (pcx::Format format : {pcx::Format::kPlanes4, pcx::Format::kMono, pcx::Format::kByte}) {
    SCOPED_TRACE(int(format));
    const uint32_t colours = format == pcx::Format::kMono ? 2 : format == pcx::Format::kByte ? 256 : 16;
    pcx::Image image = picture_test::RandomImage(203, 11, colours, 3);  // rows longer than one run
    // The first row starts with 150 equal pixels. A PCX run counts to 63 at most, so with a byte a
    // pixel the stretch needs several runs, such as 63 + 63 + 24.
    for (int x = 0; x < 150; ++x) image.pixels[size_t(x)] = uint8_t(colours - 1);
    // In the 256-colour palette red equals the index, so no two entries are alike and a wrong
    // index cannot go unseen. Blue wraps at 256: entry 40 gets 280 - 256 = 24.
    for (uint32_t i = 0; i < colours; ++i)
      image.palette.push_back(format == pcx::Format::kByte ? Rgb{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)}
                                                           : standard[i]);
    const std::string path = folder.path + "/w.pcx";
    WriteBytes(path, pcx::EncodePcx(image, format));
    const std::vector<Rgb> back = ReadWithPcxtoppm(path, folder.path);
    // A failed pcxtoppm gives no pixels, so it is caught here, before the loop indexes the two
    // pictures together.
    ASSERT_EQ(back.size(), image.pixels.size());
    for (size_t i = 0; i < back.size(); ++i) ASSERT_EQ(back[i], image.palette[image.pixels[i]]) << "pixel " << i;
  }
}

TEST(PcxWriter, RefusesWhatTheFormatCannotHold) {
  pcx::Image image;
  image.width = 2;
  image.height = 1;
  // Each value is the first one out of range: four planes hold 0 to 15, mono holds 0 and 1.
  image.pixels = {0, 16};
  EXPECT_THROW(pcx::EncodePcx(image, pcx::Format::kPlanes4), std::invalid_argument);
  image.pixels = {0, 2};
  EXPECT_THROW(pcx::EncodePcx(image, pcx::Format::kMono), std::invalid_argument);
  // One pixel is too few for a 2 x 1 picture.
  image.pixels = {0};
  EXPECT_THROW(pcx::EncodePcx(image, pcx::Format::kByte), std::invalid_argument);
  image.width = 0;
  // Here the number of pixels agrees with the size, 0 x 1, so it is the empty size that must be
  // refused.
  image.pixels = {};
  EXPECT_THROW(pcx::EncodePcx(image, pcx::Format::kByte), std::invalid_argument);
}

// Without the variable the tool is looked for in the current directory.
std::string Tool() {
  const char* dir = std::getenv("TAVOLIN_TOOLS_DIR");
  return std::string(dir ? dir : ".") + "/pcxwrite";
}

// system returns a wait status, from which the exit code has to be extracted. The tool's messages
// are dropped because several runs are meant to fail.
int RunTool(const std::string& arguments) { return WEXITSTATUS(std::system((Tool() + " " + arguments + " 2>/dev/null").c_str())); }

TEST(PcxwriteTool, TextAndPpmPictures) {
  TempFolder folder;
  const std::string text = folder.path + "/p.txt", ppm = folder.path + "/p.ppm", out = folder.path + "/p.pcx";
  // The comment and the blank lines are no rows. Each hex digit, capital or small, is one pixel,
  // which makes 8 x 3.
  std::ofstream(text) << "# a picture\n01234567\n\n89ABCDEF\nfedcba98\n";
  ASSERT_EQ(RunTool("--xmin=4 " + text + " " + out), 0);
  pcx::Image expected;
  expected.width = 8;
  expected.height = 3;
  expected.pixels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15, 14, 13, 12, 11, 10, 9, 8};
  expected.palette = pcx::StandardPalette();
  expected.xmin = 4;
  // With no format given the tool must write four planes, byte for byte what the writer itself
  // produces.
  EXPECT_EQ(picture_test::ReadFile(out), pcx::EncodePcx(expected, pcx::Format::kPlanes4));

  // PPM colours become the nearest standard colour, or black and white for mono.
  std::ofstream(ppm) << "P3\n# near colours\n3 1\n255\n160 10 10  250 250 100  90 90 90\n";
  ASSERT_EQ(RunTool("--format=byte " + ppm + " " + out), 0);
  EXPECT_EQ(picture_test::Decode(picture_test::ReadFile(out)).pixels, (std::vector<uint8_t>{4, 14, 8}));
  // Only the light yellow is nearer to white than to black; the decoder shows white as colour 15.
  ASSERT_EQ(RunTool("--format=mono " + ppm + " " + out), 0);
  EXPECT_EQ(picture_test::Decode(picture_test::ReadFile(out)).pixels, (std::vector<uint8_t>{0, 15, 0}));

  std::ofstream(text) << "012\n01\n";
  EXPECT_EQ(RunTool(text + " " + out), 1);  // rows of different lengths
  std::ofstream(text) << "01G\n";
  EXPECT_EQ(RunTool(text + " " + out), 1);
  std::ofstream(text) << "012\n";
  EXPECT_EQ(RunTool("--format=mono " + text + " " + out), 1);  // 2 is no mono colour
  // An unknown format and a missing output name are errors of the command line and exit with 2,
  // while bad picture data exits with 1.
  EXPECT_EQ(RunTool("--format=jpeg " + text + " " + out), 2);
  EXPECT_EQ(RunTool(text), 2);
}

}  // namespace
