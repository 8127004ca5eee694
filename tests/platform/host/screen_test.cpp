/*
 * Checks how the planes, palette and text cells of an EGA become the window's ARGB pixels and a
 * PNG file. The tests fill a zeroed shared block by hand, with no machine running, and then render
 * it. A zero mode byte gives the graphics page; the text test stores mode 3 first. Pixels are read
 * back either as palette indices or, for a shot, from the written file through libpng.
 */
#include "platform/host/screen.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/bios/glyphs.h"
#include "platform/host/shot.h"

namespace {

// Palette values have six bits, two for each of red, green and blue. Index 6 has 0x14 rather than
// 0x06, which gives the brown 0xAA5500.
constexpr uint8_t kDefaultPalette[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                         0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

struct Screen {
  std::unique_ptr<pc::SharedBlock> s = std::make_unique<pc::SharedBlock>();
  Screen() {
    std::memset(static_cast<void*>(s.get()), 0, sizeof(pc::SharedBlock));
    std::memcpy(s->ega.palette, kDefaultPalette, 16);
  }
  // Only sets bits, so a second pixel at the same place is mixed with the first. For (639, 349)
  // the byte is 349 * 80 + 79 = 27999 and the mask 0x01.
  void Pixel(uint16_t pageStart, int x, int y, uint8_t index) {
    const uint16_t at = uint16_t(pageStart + y * 80 + x / 8);
    for (int p = 0; p < 4; ++p)
      if (index & (1 << p)) s->ega.planes[p][at] |= uint8_t(0x80 >> (x % 8));
  }
  void Cell(int row, int column, uint8_t character, uint8_t attribute, uint16_t pageStart = 0) {
    s->text[pageStart + (row * 80 + column) * 2] = character;
    s->text[pageStart + (row * 80 + column) * 2 + 1] = attribute;
  }
  // The picture as colour indices, read back through the palette in force.
  std::vector<uint8_t> Indices(host::BlinkPhase phase = {}) {
    std::vector<uint32_t> argb(host::kScreenPixels);
    host::RenderArgb(*s, phase, argb.data());
    const auto table = host::PaletteArgb(s->ega);
    std::vector<uint8_t> out(host::kScreenPixels);
    // Takes the first match, so the palette's colours must differ; a colour not in the table gives
    // the table's size.
    for (size_t i = 0; i < argb.size(); ++i)
      out[i] = uint8_t(std::find(table.begin(), table.end(), argb[i]) - table.begin());
    return out;
  }
};

std::vector<uint8_t> ReadPngRgb(const std::string& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // A failure gives an empty vector and leaves width and height as they were.
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  width = int(image.width);
  height = int(image.height);
  return rgb;
}

TEST(Screen, ShotOfAKnownGraphicsPageIsPixelExact) {
  Screen screen;
  screen.s->ega.crtc[0x0C] = 0x80;  // page 1 (A800h) is shown
  screen.Pixel(0x0000, 3, 3, 9);    // page 0: not shown
  struct Dot {
    int x, y;
    uint8_t index;
    uint32_t rgb;
  };
  const Dot dots[] = {{0, 0, 15, 0xFFFFFF}, {1, 0, 1, 0x0000AA}, {2, 0, 6, 0xAA5500},
                      {8, 1, 7, 0xAAAAAA},  {639, 349, 12, 0xFF5555}, {320, 175, 8, 0x555555}};
  for (const Dot& d : dots) screen.Pixel(0x8000, d.x, d.y, d.index);
  // Changed after drawing: the planes hold only indices, and the palette is applied when the
  // picture is made.
  screen.s->ega.palette[7] = 0x3E;  // the palette is applied: index 7 shows yellow
  const auto dir = std::filesystem::path(testing::TempDir());
  const std::string path = (dir / "known.png").string();
  std::string error;
  ASSERT_TRUE(host::WriteShot(*screen.s, path, error)) << error;
  int width = 0, height = 0;
  const std::vector<uint8_t> rgb = ReadPngRgb(path, width, height);
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 350);
  std::vector<uint32_t> expected(host::kScreenPixels, 0);
  for (const Dot& d : dots) expected[d.y * 640 + d.x] = d.index == 7 ? 0xFFFF55 : d.rgb;
  for (size_t i = 0; i < host::kScreenPixels; ++i) {
    const uint32_t got = uint32_t(rgb[i * 3]) << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2];
    ASSERT_EQ(got, expected[i]) << "pixel " << i % 640 << "," << i / 640;
  }
}

TEST(Screen, GraphicsPageWrapsAt64K) {
  Screen screen;
  // The page starts at 0xFFFF, the last byte of the plane, so pixels 8 to 15 come from address 0.
  // Plane 0 adds 1 to the index and plane 3 adds 8.
  screen.s->ega.crtc[0x0C] = 0xFF;
  screen.s->ega.crtc[0x0D] = 0xFF;
  screen.s->ega.planes[0][0xFFFF] = 0x80;
  screen.s->ega.planes[3][0x0000] = 0x01;
  const auto px = screen.Indices();
  EXPECT_EQ(px[0], 1);
  EXPECT_EQ(px[15], 8);
}

TEST(Screen, TextModeCellsCursorAndBlink) {
  Screen screen;
  screen.s->low[0x449] = 3;
  // The page offset is stored low byte first.
  screen.s->low[0x44E] = 0x00;
  screen.s->low[0x44F] = 0x10;  // the page at offset 1000h
  screen.Cell(0, 0, 'A', 0x1E, 0x1000);
  // 0x9C is blink 0x80, background 1 and foreground 0x0C.
  screen.Cell(0, 1, 'B', 0x9C, 0x1000);  // blinking light red on blue
  screen.Cell(1, 2, 'C', 0x4F, 0x1000);
  screen.s->low[0x450] = 2;  // cursor of page 0: column 2, row 1
  screen.s->low[0x451] = 1;
  screen.s->bios.cursorStart = 12;
  screen.s->bios.cursorEnd = 13;

  auto cellPixel = [](const std::vector<uint8_t>& px, int row, int column, int line, int k) {
    return px[(row * 14 + line) * 640 + column * 8 + k];
  };
  auto glyphBit = [](uint8_t c, int line, int k) { return (bios::Glyph8x14(c)[line] & (0x80 >> k)) != 0; };

  // The first flag shows the cursor, the second the blinking characters.
  const auto on = screen.Indices({true, true});
  const auto off = screen.Indices({false, false});
  for (int line = 0; line < 14; ++line) {
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(cellPixel(on, 0, 0, line, k), glyphBit('A', line, k) ? 0x0E : 0x01);
      EXPECT_EQ(cellPixel(on, 0, 1, line, k), glyphBit('B', line, k) ? 0x0C : 0x01);
      EXPECT_EQ(cellPixel(off, 0, 1, line, k), 0x01);  // the blink bit hides the character
      const bool cursor = line >= 12;
      EXPECT_EQ(cellPixel(on, 1, 2, line, k), cursor || glyphBit('C', line, k) ? 0x0F : 0x04);
      EXPECT_EQ(cellPixel(off, 1, 2, line, k), glyphBit('C', line, k) ? 0x0F : 0x04);
      EXPECT_EQ(cellPixel(on, 5, 5, line, k), 0);  // an empty cell: black on black
    }
  }
  const auto withoutCursor = screen.Indices({false, true});
  screen.s->bios.cursorStart = 0x20 | 12;  // the cursor is switched off
  EXPECT_EQ(screen.Indices(), withoutCursor);
  screen.s->bios.cursorStart = 13;
  screen.s->bios.cursorEnd = 12;  // start after end: no cursor
  EXPECT_EQ(screen.Indices(), withoutCursor);
}

TEST(Screen, PngFilesAreNotWrittenThroughLinks) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "png_links";
  // create_symlink throws if the link from an earlier run is still there.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "target") << "keep";
  std::filesystem::create_symlink(dir / "target", dir / "shot.png");
  Screen screen;
  std::string error;
  // The write must fail outright: going through the link would overwrite the target.
  EXPECT_FALSE(host::WriteShot(*screen.s, (dir / "shot.png").string(), error));
  EXPECT_FALSE(error.empty());
  std::ifstream in(dir / "target");
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "keep");
}

TEST(Screen, ArgbThroughThePalette) {
  Screen screen;
  const auto table = host::PaletteArgb(screen.s->ega);
  const uint8_t indices[4] = {0, 6, 15, 0x1F};  // the high nibble is ignored
  uint32_t out[4];
  host::IndicesToArgb(indices, table, out, 4);
  // The top byte is the alpha, 0xFF for an opaque pixel.
  EXPECT_EQ(out[0], 0xFF000000u);
  EXPECT_EQ(out[1], 0xFFAA5500u);
  EXPECT_EQ(out[2], 0xFFFFFFFFu);
  // 0x1F is looked up as 0x0F, white.
  EXPECT_EQ(out[3], 0xFFFFFFFFu);
}

}  // namespace
