// The PCX decoder on pictures of our writer and of an independent encoder, on palettes that
// must be mapped to the default EGA colours, and on damaged and hostile files.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/picture/colours.h"
#include "platform/picture/display_types.h"
#include "platform/picture/pcx_header.h"
#include "tests/support/netpbm.h"
#include "tests/support/picture_test_support.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

using picture::kKitBadPicture;
using picture::kKitOk;
using picture::Rgb;
using picture_test::Decode;
using picture_test::RandomImage;

struct WriterCase {
  pcx::Format format;
  int width, height;
  uint16_t xmin, ymin;
};

// What our writer's indices show as under the standard palette.
uint8_t ExpectedColour(pcx::Format format, uint8_t index) {
  switch (format) {
    case pcx::Format::kMono: return index ? 15 : 0;  // black and white
    case pcx::Format::kByte: return index % 16;      // palette entry i holds standard colour i mod 16
    case pcx::Format::kPlanes4: return index;
  }
  return 0;
}

TEST(PcxDecoder, DecodesEveryFormatOfOurWriterPixelForPixel) {
  const WriterCase cases[] = {
      {pcx::Format::kPlanes4, 1, 1, 0, 0},     {pcx::Format::kPlanes4, 7, 3, 0, 0},
      {pcx::Format::kPlanes4, 17, 5, 100, 20}, {pcx::Format::kPlanes4, 640, 350, 0, 0},
      {pcx::Format::kMono, 1, 1, 0, 0},        {pcx::Format::kMono, 9, 4, 3, 0},
      {pcx::Format::kMono, 70, 2, 0, 0},       {pcx::Format::kByte, 1, 1, 0, 0},
      {pcx::Format::kByte, 5, 3, 0, 9},        {pcx::Format::kByte, 131, 7, 0, 0},
  };
  for (const WriterCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "format " << int(c.format) << " " << c.width << "x" << c.height);
    const uint32_t colours = c.format == pcx::Format::kMono ? 2 : c.format == pcx::Format::kByte ? 256 : 16;
    pcx::Image image = RandomImage(c.width, c.height, colours, uint32_t(c.width * 31 + c.height));
    image.xmin = c.xmin;
    image.ymin = c.ymin;
    if (c.format == pcx::Format::kMono) {
      image.palette = {Rgb{0, 0, 0}, Rgb{255, 255, 255}};
    } else {
      for (uint32_t i = 0; i < colours; ++i) image.palette.push_back(pcx::StandardPalette()[i % 16]);
    }
    const auto d = Decode(pcx::EncodePcx(image, c.format));
    ASSERT_EQ(d.result, kKitOk);
    ASSERT_EQ(d.width, uint32_t(c.width));
    ASSERT_EQ(d.height, uint32_t(c.height));
    for (size_t i = 0; i < image.pixels.size(); ++i)
      ASSERT_EQ(d.pixels[i], ExpectedColour(c.format, image.pixels[i])) << "pixel " << i;
  }
}

struct IndependentCase {
  const char* options;
  int width, height;
  uint32_t colours;  // drawn from the first n standard colours (2: black and white)
  uint8_t planes, bits;
};

TEST(PcxDecoder, DecodesPicturesOfAnIndependentEncoderPixelForPixel) {
  const testsupport::TempDir folder;
  const std::vector<Rgb> standard = pcx::StandardPalette();
  const std::vector<Rgb> blackWhite = {Rgb{0, 0, 0}, Rgb{255, 255, 255}};
  // Odd widths give odd bytes per line: the encoder does not pad.
  const IndependentCase cases[] = {
      {"-planes=4", 13, 7, 16, 4, 1},          {"-planes=4", 3, 2, 16, 4, 1},
      {"-planes=4 -xpos=5 -ypos=9", 40, 3, 16, 4, 1},
      {"-planes=1", 21, 5, 2, 1, 1},           {"-8bit", 13, 7, 16, 1, 8},
      {"-8bit", 640, 350, 16, 1, 8},           {"-planes=4", 640, 350, 16, 4, 1},
  };
  for (const IndependentCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.options << " " << c.width << "x" << c.height);
    const pcx::Image image = RandomImage(c.width, c.height, c.colours, uint32_t(c.width + c.height * 7));
    const auto& palette = c.colours == 2 ? blackWhite : standard;
    testsupport::WriteFile(folder / "in.ppm", picture_test::AsPpm(image, palette));
    const std::vector<uint8_t> file = testsupport::EncodeWithPpmtopcx(folder / "in.ppm", c.options);
    ASSERT_GE(file.size(), picture::kPcxHeaderSize);
    const picture::PcxHeader h = picture::ParsePcxHeader(file.data());
    ASSERT_EQ(h.planes, c.planes);
    ASSERT_EQ(h.bitsPerPixel, c.bits);
    const auto d = Decode(file);
    ASSERT_EQ(d.result, kKitOk);
    ASSERT_EQ(d.width, uint32_t(c.width));
    ASSERT_EQ(d.height, uint32_t(c.height));
    for (size_t i = 0; i < image.pixels.size(); ++i) {
      const uint8_t expected = c.colours == 2 ? (image.pixels[i] ? 15 : 0) : image.pixels[i];
      ASSERT_EQ(d.pixels[i], expected) << "pixel " << i;
    }
  }
}

TEST(Colours, EgaColoursAndTheNearestOfAPalette) {
  EXPECT_EQ(picture::EgaColourRgb(0x14), (Rgb{0xAA, 0x55, 0x00}));  // brown
  EXPECT_EQ(picture::EgaColourRgb(0x38), (Rgb{0x55, 0x55, 0x55}));
  EXPECT_EQ(picture::EgaColourRgb(0x3F), (Rgb{0xFF, 0xFF, 0xFF}));
  const std::array<Rgb, 3> palette = {Rgb{0, 0, 0}, Rgb{100, 100, 100}, Rgb{100, 100, 100}};
  EXPECT_EQ(picture::NearestColour(Rgb{90, 95, 120}, palette), 1);  // the first of equals
  EXPECT_EQ(picture::NearestColour(Rgb{40, 40, 40}, palette), 0);
  EXPECT_EQ(picture::DefaultColours()[6], (Rgb{0xAA, 0x55, 0x00}));
  EXPECT_EQ(picture::DefaultColours()[8], (Rgb{0x55, 0x55, 0x55}));
}

// A 256-colour picture of the given colours, one pixel each.
std::vector<uint8_t> ByteFileOf(const std::vector<Rgb>& colours) {
  pcx::Image image;
  image.width = int(colours.size());
  image.height = 1;
  image.palette = colours;
  for (size_t i = 0; i < colours.size(); ++i) image.pixels.push_back(uint8_t(i));
  return pcx::EncodePcx(image, pcx::Format::kByte);
}

TEST(PcxDecoder, PalettesShowInTheNearestDefaultColour) {
  // Colours that are no EGA colour take the nearest of the standard ones.
  const auto d = Decode(ByteFileOf({{160, 10, 10}, {250, 250, 100}, {90, 90, 90}, {200, 200, 200}, {170, 100, 20}}));
  ASSERT_EQ(d.result, kKitOk);
  EXPECT_EQ(d.pixels, (std::vector<uint8_t>{4, 14, 8, 7, 6}));

  // A 16-colour picture whose palette holds the standard colours in another order (here
  // reversed) looks as drawn: palette entry i shows the colour it holds, 15 - i.
  pcx::Image image = RandomImage(32, 2, 16, 5);
  image.palette = pcx::StandardPalette();
  std::reverse(image.palette.begin(), image.palette.end());
  const auto r = Decode(pcx::EncodePcx(image, pcx::Format::kPlanes4));
  ASSERT_EQ(r.result, kKitOk);
  for (size_t i = 0; i < image.pixels.size(); ++i) ASSERT_EQ(r.pixels[i], 15 - image.pixels[i]);

  // Two colours, blue and yellow.
  pcx::Image two = RandomImage(19, 3, 2, 6);
  two.palette = {pcx::StandardPalette()[1], pcx::StandardPalette()[14]};
  const auto m = Decode(pcx::EncodePcx(two, pcx::Format::kMono));
  ASSERT_EQ(m.result, kKitOk);
  for (size_t i = 0; i < two.pixels.size(); ++i) ASSERT_EQ(m.pixels[i], two.pixels[i] ? 14 : 1);

  // A header palette of all black is black.
  image.palette.assign(16, Rgb{});
  const auto b = Decode(pcx::EncodePcx(image, pcx::Format::kPlanes4));
  ASSERT_EQ(b.result, kKitOk);
  EXPECT_EQ(b.pixels, std::vector<uint8_t>(image.pixels.size(), 0));
}

std::vector<uint8_t> SmallPicture(pcx::Format format) {
  const bool mono = format == pcx::Format::kMono;
  pcx::Image image = RandomImage(19, 6, mono ? 2 : 16, 77);
  const std::vector<Rgb> standard = pcx::StandardPalette();
  image.palette = mono ? std::vector<Rgb>{standard[0], standard[15]} : standard;
  return pcx::EncodePcx(image, format);
}

TEST(PcxDecoder, EveryTruncationIsADamagedPicture) {
  for (pcx::Format format : {pcx::Format::kPlanes4, pcx::Format::kMono, pcx::Format::kByte}) {
    const std::vector<uint8_t> file = SmallPicture(format);
    ASSERT_EQ(Decode(file).result, kKitOk);
    for (size_t n = 0; n < file.size(); ++n) {
      const std::vector<uint8_t> cut(file.begin(), file.begin() + ptrdiff_t(n));
      ASSERT_LT(Decode(cut).result, 0) << "format " << int(format) << " cut to " << n;
    }
  }
}

void PutWord(std::vector<uint8_t>& f, size_t at, uint16_t v) {
  f[at] = uint8_t(v);
  f[at + 1] = uint8_t(v >> 8);
}

// A header of a mono picture width x height, bytesPerLine bytes a line, then data.
std::vector<uint8_t> MonoFile(uint16_t width, uint16_t height, uint16_t bytesPerLine, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> f(128 + data.size(), 0);
  std::copy(data.begin(), data.end(), f.begin() + 128);
  f[0] = 0x0A;
  f[1] = 5;
  f[2] = 1;
  f[3] = 1;
  PutWord(f, 8, uint16_t(width - 1));
  PutWord(f, 10, uint16_t(height - 1));
  f[65] = 1;
  PutWord(f, 66, bytesPerLine);
  return f;
}

TEST(PcxDecoder, RefusesHostileHeadersAndRuns) {
  using Edit = void (*)(std::vector<uint8_t>&);
  struct Case {
    const char* what;
    Edit edit;
  };
  const Case cases[] = {
      {"manufacturer", [](std::vector<uint8_t>& f) { f[0] = 0x0B; }},
      {"version 3", [](std::vector<uint8_t>& f) { f[1] = 3; }},
      {"not encoded", [](std::vector<uint8_t>& f) { f[2] = 0; }},
      {"3 planes of 8 bits", [](std::vector<uint8_t>& f) { f[65] = 3; f[3] = 8; }},
      {"1 plane of 4 bits", [](std::vector<uint8_t>& f) { f[65] = 1; f[3] = 4; }},
      {"2 planes of 1 bit", [](std::vector<uint8_t>& f) { f[65] = 2; }},
      {"no bytes a line", [](std::vector<uint8_t>& f) { PutWord(f, 66, 0); }},
      {"lines shorter than the width", [](std::vector<uint8_t>& f) { PutWord(f, 66, 2); }},
      {"width 65536 with lines for it, data for a few", [](std::vector<uint8_t>& f) {
         PutWord(f, 4, 1);
         PutWord(f, 8, 0);
         PutWord(f, 66, 32768);
       }},
      {"height 65536", [](std::vector<uint8_t>& f) { PutWord(f, 6, 1); PutWord(f, 10, 0); }},
      {"the last run longer than the picture", [](std::vector<uint8_t>& f) {
         f[f.size() - 2] = 0xFF;  // the final run, now 63 long
       }},
  };
  pcx::Image image;
  image.width = 20;  // 3 bytes of bits, 4 with the padding
  image.height = 2;
  image.pixels.assign(40, 1);
  image.palette = pcx::StandardPalette();
  const std::vector<uint8_t> good = pcx::EncodePcx(image, pcx::Format::kPlanes4);
  ASSERT_EQ(Decode(good).result, kKitOk);
  for (const Case& c : cases) {
    std::vector<uint8_t> f = good;
    c.edit(f);
    EXPECT_LT(Decode(f).result, 0) << c.what;
  }

  // A run may go on into the next line, but not past the last.
  EXPECT_EQ(Decode(MonoFile(16, 2, 2, {0xC3, 0xF0, 0x0F})).pixels.size(), 32u);
  EXPECT_EQ(Decode(MonoFile(16, 1, 2, {0xC3, 0xF0})).result, kKitBadPicture);
  // A run's count without its value is data that ends early.
  EXPECT_EQ(Decode(MonoFile(16, 1, 2, {0xC2})).result, kKitBadPicture);

  // 256 colours without the palette's mark.
  std::vector<uint8_t> byteFile = SmallPicture(pcx::Format::kByte);
  byteFile[byteFile.size() - 769] = 0x0D;
  EXPECT_EQ(Decode(byteFile).result, kKitBadPicture);
}

TEST(PcxDecoder, SurvivesRandomDamage) {
  picture_test::Random random(2024);
  for (pcx::Format format : {pcx::Format::kPlanes4, pcx::Format::kMono, pcx::Format::kByte}) {
    const std::vector<uint8_t> file = SmallPicture(format);
    for (int trial = 0; trial < 3000; ++trial) {
      std::vector<uint8_t> f = file;
      const uint32_t edits = 1 + random.Next(4);
      for (uint32_t e = 0; e < edits; ++e) f[random.Next(uint32_t(f.size()))] = uint8_t(random.Next(256));
      if (random.Next(4) == 0) f.resize(random.Next(uint32_t(f.size())));
      const auto d = Decode(f);
      if (d.result == kKitOk) ASSERT_EQ(d.pixels.size(), size_t(d.width) * d.height);
      else ASSERT_LT(d.result, 0);
    }
  }
}

// A header of the format and size, for the display types.
picture::PcxHeader HeaderOf(uint8_t planes, uint8_t bits, uint16_t width, uint16_t height) {
  picture::PcxHeader h{};
  h.planes = planes;
  h.bitsPerPixel = bits;
  h.xmax = uint16_t(width - 1);
  h.ymax = uint16_t(height - 1);
  return h;
}

TEST(DisplayTypes, PicturesTakeTheTypeOfTheirFormatAndSize) {
  struct Case {
    uint8_t planes, bits;
    uint16_t width, height;
    int16_t type;
  };
  const Case cases[] = {
      {4, 1, 640, 350, 5},  {4, 1, 640, 200, 3},   {4, 1, 320, 200, 2},   {4, 1, 640, 480, 7},
      {4, 1, 300, 100, 5},  {4, 1, 640, 351, 7},   {4, 1, 2000, 2000, 14}, {1, 1, 640, 350, 4},
      {1, 1, 100, 100, 1},  {1, 8, 320, 200, 8},   {1, 8, 100, 100, 8},   {1, 8, 800, 600, 13},
      {4, 1, 800, 600, 12}, {3, 8, 640, 350, picture::kKitUnsupported},
  };
  for (const Case& c : cases)
    EXPECT_EQ(picture::DisplayTypeOfPicture(HeaderOf(c.planes, c.bits, c.width, c.height), 5), c.type)
        << int(c.planes) << "x" << int(c.bits) << " " << c.width << "x" << c.height;
}

TEST(DisplayTypes, AShowablePictureIsOfType5OrLater) {
  // As the picture element decides: the file's type when the adapter shows it, else the type of
  // its format.
  const auto kind = [](const picture::PcxHeader& h) {
    const int16_t t = picture::DisplayTypeOfPicture(h, 5);
    return picture::AdapterShows(t) ? t : picture::DisplayTypeOfFormat(h.planes, h.bitsPerPixel);
  };
  EXPECT_GE(kind(HeaderOf(4, 1, 640, 480)), 5);   // 640x480x16 is accepted
  EXPECT_LT(kind(HeaderOf(4, 1, 640, 200)), 5);   // 640x200x16 is refused
  EXPECT_GE(kind(HeaderOf(4, 1, 123, 45)), 5);    // a small 16-colour picture is shown
  EXPECT_GE(kind(HeaderOf(1, 8, 320, 200)), 5);   // 256 colours: shown in the nearest colours
  EXPECT_LT(kind(HeaderOf(1, 1, 640, 350)), 5);   // two colours are refused
  EXPECT_EQ(picture::DisplayTypeOfFormat(4, 1), 5);
  EXPECT_LT(picture::DisplayTypeOfFormat(3, 8), 0);
}

}  // namespace
