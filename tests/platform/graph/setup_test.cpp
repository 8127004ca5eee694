// Registration, results, modes, pages, the palette, the adapter's registers and poll points.

#include <functional>
#include <set>

#include "tests/platform/graph/graph_fixture.h"

namespace graph_test {
namespace {

// Registration returns the number of the driver or font, or the error code, and a failure is also
// kept for GraphResult. The font's identifier is refused as a driver, so the two kinds cannot be
// mixed up.
TEST_F(GraphTest, OnlyTheLinkedDriverAndFontRegister) {
  EXPECT_EQ(graph::RegisterGraphDriver(graph::kLinkedEgaDriver), graph::kEgaDriver);
  EXPECT_EQ(graph::RegisterGraphFont(graph::kLinkedSmallFont), graph::kSmallFont);
  EXPECT_EQ(graph::GraphResult(), graph::kOk);
  EXPECT_EQ(graph::RegisterGraphDriver(graph::kLinkedSmallFont), graph::kInvalidDriver);
  EXPECT_EQ(graph::GraphResult(), graph::kInvalidDriver);
  EXPECT_EQ(graph::GraphResult(), graph::kOk);  // reading clears it
  EXPECT_EQ(graph::RegisterGraphFont(0), graph::kInvalidFont);
  EXPECT_EQ(graph::GraphResult(), graph::kInvalidFont);
}

// insert reports false in second when the text is already in the set, so two codes sharing a
// message fail. The code -99 stands for an unknown one, which must also get a text unlike the
// others.
TEST_F(GraphTest, EveryResultHasItsOwnMessage) {
  std::set<std::string> messages;
  for (const int16_t code : {graph::kOk, graph::kNoAdapter, graph::kInvalidDriver, graph::kInvalidMode,
                             graph::kInvalidFont, graph::kBadArgument, int16_t(-99)})
    EXPECT_TRUE(messages.insert(graph::GraphErrorMsg(code)).second) << code;
}

TEST_F(GraphTest, InitGraphSetsMode10hAndEverySettingToItsDefault) {
  // One mode set is already recorded when the test body starts. The settings are then moved away
  // from their defaults, so that the second InitGraph has something to reset.
  EXPECT_EQ(modesSet, std::vector<uint16_t>{0x0010});
  graph::SetViewPort(10, 10, 20, 20, false);
  graph::SetColor(3);
  graph::SetBkColor(2);
  graph::SetWriteMode(graph::kXorMode);
  graph::SetLineStyle(graph::kDashedLine, 0, 3);
  graph::SetFillStyle(4, 6);
  graph::SetTextStyle(graph::kDefaultFont, graph::kVertical, 5);
  graph::SetTextJustify(graph::kRightText, graph::kBottomText);
  graph::SetActivePage(1);
  graph::MoveTo(5, 5);
  // Driver and mode are passed by reference and written back: detection replaces both with the EGA
  // driver and its high mode. The path names no usable directory, and the call must succeed all
  // the same.
  int16_t driver = graph::kDetectDriver, mode = 0;
  graph::InitGraph(driver, mode, "C:\\NOWHERE");
  EXPECT_EQ(std::pair(driver, mode), std::pair(graph::kEgaDriver, graph::kEgaHighMode));
  EXPECT_EQ(modesSet.back(), 0x0010);
  const graph::ViewSettings v = graph::GetViewSettings();
  EXPECT_EQ(std::tie(v.x1, v.y1, v.x2, v.y2, v.clip), std::make_tuple(0, 0, 639, 349, 1));
  EXPECT_EQ(graph::GetColor(), 15);
  EXPECT_EQ(graph::GetBkColor(), 0);
  const graph::LineSettings line = graph::GetLineSettings();
  EXPECT_EQ(std::tie(line.style, line.thickness), std::make_tuple(graph::kSolidLine, 1));
  const graph::FillSettings fill = graph::GetFillSettings();
  EXPECT_EQ(std::tie(fill.pattern, fill.colour), std::make_tuple(graph::kSolidFill, 15));
  const graph::TextSettings text = graph::GetTextSettings();
  EXPECT_EQ(std::tie(text.font, text.direction, text.charSize, text.horiz, text.vert),
            std::make_tuple(graph::kDefaultFont, graph::kHorizontal, 1, graph::kLeftText, graph::kTopText));
  EXPECT_EQ(std::pair(graph::GetX(), graph::GetY()), std::pair(0, 0));
  // The same point is drawn twice because XOR mode, set above, would give 15 ^ 15 = 0, while copy
  // mode leaves 15. Reading it from page 0 also shows that the active page went back from 1.
  graph::Line(0, 0, 0, 0);
  graph::Line(0, 0, 0, 0);  // copy mode again
  EXPECT_EQ(Pixel(0, 0, 0), 15);
}

// The first two cases fail on the driver, the last two on the mode of an accepted driver. The
// error code comes back in the driver variable as well as through GraphResult.
TEST_F(GraphTest, InitGraphRefusesOtherDriversAndModes) {
  struct InitCase {
    int16_t driver, mode, result;
  };
  for (const InitCase c : {InitCase{1, 1, graph::kInvalidDriver}, InitCase{9, 0, graph::kInvalidDriver},
                           InitCase{3, 0, graph::kInvalidMode}, InitCase{3, 2, graph::kInvalidMode}}) {
    int16_t driver = c.driver, mode = c.mode;
    graph::InitGraph(driver, mode, "");
    EXPECT_EQ(driver, c.result);
    EXPECT_EQ(graph::GraphResult(), c.result);
  }
  // Still only the mode set from before the test body: a refused call must not reach the BIOS.
  EXPECT_EQ(modesSet.size(), 1u);
}

TEST_F(GraphTest, InitGraphReportsAnAdapterThatStaysInTextMode) {
  // The replaced interrupt 10h handler does nothing, so a request for a graphics mode has no
  // effect. Address 0x449 is where the BIOS keeps the current video mode, and 3 is the colour text
  // mode with 80 columns.
  m->SetIntVec(0x10, m->RegisterHandler([](pc::Regs&) {}));
  m->Poke(0x449, 0x03);
  int16_t driver = graph::kEgaDriver, mode = graph::kEgaHighMode;
  graph::InitGraph(driver, mode, "");
  EXPECT_EQ(driver, graph::kNoAdapter);
  EXPECT_EQ(graph::GraphResult(), graph::kNoAdapter);
}

TEST_F(GraphTest, RestoreCrtModeAndSetGraphModeGoThroughTheBios) {
  graph::SetColor(4);
  graph::RestoreCrtMode();
  EXPECT_EQ(modesSet.back(), 0x0003);
  graph::SetGraphMode(2);
  EXPECT_EQ(graph::GraphResult(), graph::kInvalidMode);
  // The refused mode 2 leaves the screen in text mode, with no further BIOS call recorded.
  EXPECT_EQ(modesSet.back(), 0x0003);
  graph::SetGraphMode(graph::kEgaHighMode);
  EXPECT_EQ(modesSet.back(), 0x0010);
  // The colour 4 set at the start is gone: setting the graphics mode resets the drawing settings
  // too.
  EXPECT_EQ(graph::GetColor(), 15);
}

// A row takes 640 / 8 = 80 bytes in each plane, and bit 7 is the leftmost pixel of a byte. Pixel
// (13,5) is in byte 5 * 80 + 13 / 8 = 401, at bit 7 - 5 = 2, hence 0x04. Colour 1010 binary sets
// it in planes 1 and 3 only.
TEST_F(GraphTest, PixelsLieInThePlanesOfTheActivePage) {
  graph::PutPixel(13, 5, 0b1010);
  const size_t at = 5 * 80 + 1;
  EXPECT_EQ(std::tie(Ega().planes[0][at], Ega().planes[1][at], Ega().planes[2][at], Ega().planes[3][at]),
            std::make_tuple(0x00, 0x04, 0x00, 0x04));
  graph::SetActivePage(1);
  EXPECT_EQ(graph::GetPixel(13, 5), 0);
  graph::PutPixel(639, 349, 9);
  EXPECT_EQ(graph::GetPixel(639, 349), 9);
  // Page 1 begins at offset 0x8000 of each plane. The last pixel of a row is bit 0 of byte 79, and
  // colour 9 sets planes 0 and 3.
  EXPECT_EQ(Ega().planes[0][0x8000 + 349 * 80 + 79], 0x01);
  EXPECT_EQ(Ega().planes[3][0x8000 + 349 * 80 + 79], 0x01);
  EXPECT_EQ(Pixel(639, 349, 0), 0);
  graph::SetActivePage(2);
  EXPECT_EQ(graph::GraphResult(), graph::kBadArgument);
  // The refused page 2 leaves page 1 active, so the pixel written there is still the one read.
  EXPECT_EQ(graph::GetPixel(639, 349), 9);
  graph::ClearDevice();  // the active page only
  EXPECT_EQ(Find(0, 1).count, 640 * 350);
  EXPECT_EQ(Pixel(13, 5, 0), 10);
}

// CRTC registers 0x0C and 0x0D hold the high and low byte of the start address, so page 1 at
// 0x8000 gives 0x80 and 0x00. The generation must move on as well, although no pixel changes.
TEST_F(GraphTest, TheVisualPageIsTheCrtcStartAddress) {
  const uint32_t generation = Ega().generation;
  graph::SetVisualPage(1);
  EXPECT_EQ(Ega().crtc[0x0C], 0x80);
  EXPECT_EQ(Ega().crtc[0x0D], 0x00);
  EXPECT_GT(Ega().generation, generation);
  graph::SetVisualPage(3);
  EXPECT_EQ(graph::GraphResult(), graph::kBadArgument);
  graph::SetVisualPage(0);
  EXPECT_EQ(Ega().crtc[0x0C], 0x00);
  EXPECT_EQ(Ega().crtc[0x0D], 0x00);
}

// SetBkColor(n) shows entry n's colour in entry 0 without losing the colour entry 0 was given
// itself. Background 6 puts 20 there, the colour of entry 6, and background 0 brings back the 24
// from SetPalette.
TEST_F(GraphTest, TheBackgroundShowsEntryZeroInAnEntrysColour) {
  graph::SetBkColor(3);
  EXPECT_EQ(Ega().palette[0], 3);
  EXPECT_EQ(graph::GetBkColor(), 3);
  graph::SetBkColor(0);
  EXPECT_EQ(Ega().palette[0], 0);
  // The player's frames: background 0 with entry 0 set to 24, then another background and back.
  graph::SetPalette(0, 24);
  graph::SetBkColor(6);
  EXPECT_EQ(Ega().palette[0], 20);
  graph::SetBkColor(0);
  EXPECT_EQ(Ega().palette[0], 24);
  // Entries run from 0 to 15 and colours from 0 to 63, so each call is one past a limit. Entry 1
  // must keep its default colour 1.
  graph::SetPalette(16, 1);
  graph::SetPalette(1, 64);
  EXPECT_EQ(graph::GraphResult(), graph::kBadArgument);
  EXPECT_EQ(Ega().palette[1], 1);
}

// The saved palette holds what is shown: entry 0 has the 5 put there by the background, not its
// own colour.
TEST_F(GraphTest, ThePaletteSavedWithGetPaletteComesBackWithSetAllPalette) {
  graph::SetBkColor(5);
  graph::SetPalette(9, 42);
  const graph::Palette saved = graph::GetPalette();
  EXPECT_EQ(saved.size, 16);
  EXPECT_EQ(saved.colours[0], 5);
  EXPECT_EQ(saved.colours[9], 42);
  graph::SetGraphMode(graph::kEgaHighMode);  // the mode set resets the palette
  EXPECT_EQ(Ega().palette[9], 57);
  graph::SetAllPalette(saved);
  // The saved colours are signed, because -1 has a meaning of its own, while the registers are
  // bytes, hence the cast.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Ega().palette[i], uint8_t(saved.colours[i])) << i;
  graph::Palette partial = saved;
  // An entry of -1 leaves the register alone, so only entry 2 changes and entry 9 keeps its 42.
  for (auto& c : partial.colours) c = -1;
  partial.colours[2] = 7;
  graph::SetAllPalette(partial);
  EXPECT_EQ(Ega().palette[2], 7);
  EXPECT_EQ(Ega().palette[9], 42);
}

// Sets unusual register values, runs operations that write, read and fill, and expects the values
// back. A program that sets the adapter up itself can then mix its own accesses with graph calls.
TEST_F(GraphTest, DrawingLeavesTheAdaptersRegistersAsTheProgramSetThem) {
  pc::EgaState& ega = Ega();
  ega.seq[2] = 0x05;
  // These are graphics controller registers 0 to 8. Register 5 selects write mode 1, in which the
  // hardware copies the latches, and register 8 is the bit mask, so drawing that obeyed them would
  // go wrong.
  const uint8_t gc[9] = {1, 2, 3, 4, 2, 1, 5, 7, 0x3C};
  std::memcpy(ega.gc, gc, sizeof gc);
  ega.gcIndex = 8;
  ega.seqIndex = 2;
  // On an EGA each read of video memory loads the latches, so operations that read the screen,
  // such as FloodFill and GetImage, must not disturb them either.
  const uint8_t latch[4] = {9, 8, 7, 6};
  std::memcpy(ega.latch, latch, sizeof latch);
  graph::SetFillStyle(9, 4);
  graph::Bar(0, 0, 100, 100);
  graph::Line(0, 0, 300, 200);
  graph::FloodFill(200, 10, 15);
  std::vector<uint8_t> image(graph::ImageSize(0, 0, 40, 40));
  graph::GetImage(0, 0, 40, 40, image.data());
  graph::PutImage(300, 300, image.data(), graph::kXorPut);
  graph::OutTextXY(400, 10, "Text");
  graph::SetVisualPage(1);
  graph::SetPalette(3, 9);
  EXPECT_EQ(ega.seq[2], 0x05);
  EXPECT_EQ(std::memcmp(ega.gc, gc, sizeof gc), 0);
  EXPECT_EQ(std::memcmp(ega.latch, latch, sizeof latch), 0);
  EXPECT_EQ(ega.gcIndex, 8);
  EXPECT_EQ(ega.seqIndex, 2);
  EXPECT_EQ(Pixel(5, 0), 4);  // drawn whatever the map mask and bit mask say
}

// The step is one per call, however many rows or characters are drawn. Reading a pixel or changing
// a setting adds none, as the screen stays the same.
TEST_F(GraphTest, EachDrawingOperationMovesTheGenerationOnOnce) {
  struct Operation {
    const char* name;
    std::function<void()> run;
    uint32_t steps;
  };
  const Operation operations[] = {
      {"Bar", [] { graph::Bar(0, 0, 50, 50); }, 1},
      {"Line", [] { graph::Line(0, 0, 50, 50); }, 1},
      {"OutTextXY", [] { graph::OutTextXY(0, 0, "ab"); }, 1},
      {"PutPixel", [] { graph::PutPixel(1, 1, 1); }, 1},
      {"GetPixel", [] { graph::GetPixel(1, 1); }, 0},
      {"SetColor", [] { graph::SetColor(1); }, 0},
  };
  for (const Operation& o : operations) {
    const uint32_t before = Ega().generation;
    o.run();
    // The difference is unsigned, so it stays right even if the counter wraps round to 0.
    EXPECT_EQ(Ega().generation - before, o.steps) << o.name;
  }
}

// A program that only calls graph functions must still get its timer interrupts, so each listed
// call has to deliver a tick that is due. The handler counts the deliveries.
TEST_F(GraphTest, EveryEntryIsAPollPoint) {
  int ticks = 0;
  m->SetIntVec(pc::kTimerVector, m->RegisterHandler([&](pc::Regs&) { ++ticks; }));
  // The entries run in the listed order on shared state: GetImage fills this buffer before
  // PutImage reads it. The buffer, the triangle and the pattern are captured by reference and must
  // outlive the loop.
  std::vector<uint8_t> image(64);
  const graph::Point triangle[] = {{0, 0}, {5, 0}, {0, 5}};
  const uint8_t pattern[8] = {};
  const std::pair<const char*, std::function<void()>> entries[] = {
      {"RegisterGraphDriver", [] { graph::RegisterGraphDriver(graph::kLinkedEgaDriver); }},
      {"RegisterGraphFont", [] { graph::RegisterGraphFont(graph::kLinkedSmallFont); }},
      {"GraphResult", [] { graph::GraphResult(); }},
      {"GraphErrorMsg", [] { graph::GraphErrorMsg(0); }},
      {"InitGraph", [] {
         // InitGraph writes back through its arguments, so it needs variables rather than
         // constants.
         int16_t d = 3, mo = 1;
         graph::InitGraph(d, mo, "");
       }},
      {"SetGraphMode", [] { graph::SetGraphMode(1); }},
      {"RestoreCrtMode", [] { graph::RestoreCrtMode(); }},
      {"ClearDevice", [] { graph::ClearDevice(); }},
      {"GetMaxX", [] { graph::GetMaxX(); }},
      {"GetMaxY", [] { graph::GetMaxY(); }},
      {"SetViewPort", [] { graph::SetViewPort(0, 0, 639, 349, true); }},
      {"GetViewSettings", [] { graph::GetViewSettings(); }},
      {"ClearViewPort", [] { graph::ClearViewPort(); }},
      {"MoveTo", [] { graph::MoveTo(1, 1); }},
      {"MoveRel", [] { graph::MoveRel(1, 1); }},
      {"LineTo", [] { graph::LineTo(1, 1); }},
      {"LineRel", [] { graph::LineRel(1, 1); }},
      {"GetX", [] { graph::GetX(); }},
      {"GetY", [] { graph::GetY(); }},
      {"SetColor", [] { graph::SetColor(1); }},
      {"GetColor", [] { graph::GetColor(); }},
      {"SetBkColor", [] { graph::SetBkColor(0); }},
      {"GetBkColor", [] { graph::GetBkColor(); }},
      {"SetPalette", [] { graph::SetPalette(1, 1); }},
      {"SetAllPalette", [] { graph::SetAllPalette(graph::Palette{}); }},
      {"GetPalette", [] { graph::GetPalette(); }},
      {"SetLineStyle", [] { graph::SetLineStyle(0, 0, 1); }},
      {"GetLineSettings", [] { graph::GetLineSettings(); }},
      {"SetFillStyle", [] { graph::SetFillStyle(1, 1); }},
      {"SetFillPattern", [&] { graph::SetFillPattern(pattern, 1); }},
      {"GetFillSettings", [] { graph::GetFillSettings(); }},
      {"SetWriteMode", [] { graph::SetWriteMode(0); }},
      {"Line", [] { graph::Line(0, 0, 1, 1); }},
      {"Rectangle", [] { graph::Rectangle(0, 0, 1, 1); }},
      {"Bar", [] { graph::Bar(0, 0, 1, 1); }},
      {"FillPoly", [&] { graph::FillPoly(3, triangle); }},
      {"FloodFill", [] { graph::FloodFill(600, 300, 15); }},
      {"PutPixel", [] { graph::PutPixel(0, 0, 1); }},
      {"GetPixel", [] { graph::GetPixel(0, 0); }},
      {"ImageSize", [] { graph::ImageSize(0, 0, 1, 1); }},
      {"GetImage", [&] { graph::GetImage(0, 0, 1, 1, image.data()); }},
      {"PutImage", [&] { graph::PutImage(0, 0, image.data(), 0); }},
      {"SetActivePage", [] { graph::SetActivePage(0); }},
      {"SetVisualPage", [] { graph::SetVisualPage(0); }},
      {"SetTextStyle", [] { graph::SetTextStyle(0, 0, 1); }},
      {"SetTextJustify", [] { graph::SetTextJustify(0, 2); }},
      {"GetTextSettings", [] { graph::GetTextSettings(); }},
      {"TextWidth", [] { graph::TextWidth("a"); }},
      {"TextHeight", [] { graph::TextHeight("a"); }},
      {"OutText", [] { graph::OutText("a"); }},
      {"OutTextXY", [] { graph::OutTextXY(0, 0, "a"); }},
  };
  for (const auto& [name, run] : entries) {
    // A tick falls due; the entry must deliver it.
    clock.PassTime(*m, (m->TicksDelivered() + 1) * pc::kUnitsPerTick);
    // Cleared after the time has passed, so that a tick delivered before the call is not credited
    // to it.
    ticks = 0;
    run();
    // Exactly one: 0 means the entry does not poll, and more would mean that one due tick was
    // delivered repeatedly.
    EXPECT_EQ(ticks, 1) << name;
  }
}

}  // namespace
}  // namespace graph_test
