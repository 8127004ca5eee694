/*
 * Builds the inputs and surroundings of a picture test: picture files written to disk, a show
 * state prepared inside a graphics run, and probes of the result. The show state has to stand
 * before the body runs, so it is set up step by step ahead of it. The probes act on the machine
 * that pc::M() gives, through its EGA planes or its interrupts, so they report the state at the
 * moment of the call.
 */
#include "tests/player/elements/picture_fixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/ega/ega.h"
#include "platform/ems/ems.h"
#include "platform/pc/machine.h"
#include "platform/picture/kit.h"
#include "player/drawing/frame_viewport.h"
#include "player/show/show_state.h"
#include "toolkit/services/children/program_block.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/screen/graph_state.h"

namespace picture_element_test {
namespace {

constexpr uint16_t kPageOffsets[2] = {ega::kPage0, ega::kPage1};

void FillPage(int page, uint8_t colour) {
  pc::EgaState& ega = pc::M().Shared().ega;
  // Each plane holds one bit of the colour: colour 5 sets planes 0 and 2 to ones and clears 1 and
  // 3. The 0x8000 bytes cover the 28000 that 640 x 350 pixels need.
  for (int p = 0; p < 4; ++p) std::fill_n(ega.planes[p] + kPageOffsets[page], 0x8000, colour >> p & 1 ? 0xFF : 0x00);
}

}  // namespace

Screen Page(int page) {
  Screen s = Screen::Plain(0);
  for (int y = 0; y < ega::kHeight; ++y)
    for (int x = 0; x < ega::kWidth; ++x) s.Set(x, y, ega::ReadPixel(pc::M().Shared().ega, kPageOffsets[page], x, y));
  return s;
}

void PaintPage(int page, const Screen& screen) {
  for (int y = 0; y < ega::kHeight; ++y)
    for (int x = 0; x < ega::kWidth; ++x) ega::WritePixel(pc::M().Shared().ega, kPageOffsets[page], x, y, screen.At(x, y));
}

// For coordinates from 0 up: (5, 3) gives 1 + 30 % 14 = 3.
uint8_t PatternColour(int x, int y) { return uint8_t(1 + (3 * x + 5 * y) % 14); }

pcx::Image PatternImage(int width, int height) {
  pcx::Image image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.pixels.push_back(PatternColour(x, y));
  return image;
}

pcx::Image Target() {
  pcx::Image image;
  image.width = 64;
  image.height = 48;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const double d = std::hypot(x - 31.5, y - 23.5);
      // Rings are 3 pixels wide: (41, 24) lies about 9.5 from the centre, so 1 + 3 = colour 4.
      uint8_t colour = uint8_t(1 + int(d / 3) % 14);
      if (x == 31 || y == 23) colour = 15;
      // Comes after the cross, so the border also covers the cross's ends.
      if (x == 0 || y == 0 || x == 63 || y == 47) colour = 14;
      image.pixels.push_back(colour);
    }
  return image;
}

void PutPicture(const std::string& name, const pcx::Image& image) {
  pcx::Image coloured = image;
  coloured.palette = pcx::StandardPalette();
  const std::vector<uint8_t> bytes = pcx::EncodePcx(coloured, pcx::Format::kPlanes4);
  // The temporary stream closes at the end of the statement, so the file can be read on return.
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

player::PictureElement Picture(const std::string& fileName, int16_t x, int16_t y, double scale, int16_t effect,
                               int16_t variant) {
  return player::PictureElement{fileName, {x, y}, rtl::ToReal48(scale), effect, variant};
}

int PictureElementTest::RunShow(const std::function<void()>& body, double viewScale) {
  return RunGraphics([&] {
    picture::KitInit();
    toolkit::InitGraphStateStack();
    toolkit::ViewState = {};
    toolkit::ViewState.Scale = rtl::ToReal48(viewScale);
    toolkit::ViewState.FixedScale = toolkit::FixedScaleOf(toolkit::ViewState.Scale);
    player::FrameWindow = {1, 1, 639, 329};
    player::InsideFrameViewport = false;
    player::TransitionTableInit();
    FillPage(0, kVisibleBackground);
    FillPage(1, kHiddenBackground);
    // Needs the window and scale set above.
    player::EnterFrameViewport();
    body();
  });
}

void PictureElementTest::WatchDos(std::vector<uint8_t> functions) {
  dosCalls.clear();
  const pc::FarPtr dos = pc::M().GetIntVec(0x21);
  pc::M().SetIntVec(0x21, pc::M().RegisterHandler([this, dos, functions](pc::Regs& r) {
    // Kept because the call may overwrite AH, which the filter below still needs.
    const pc::Regs in = r;
    pc::M().Call(dos, r);
    if (std::find(functions.begin(), functions.end(), in.ah) != functions.end()) dosCalls.push_back({in, r});
  }));
}

uint16_t ProgramBlockParagraphs() { return toolkit::ProgramBlockParagraphs(); }

uint16_t LargestFreeDosBlock() {
  pc::Regs r;
  r.ah = 0x48;
  // More paragraphs than DOS can give, so the request fails and BX returns the largest free block;
  // nothing is allocated.
  r.bx = 0xFFFF;
  pc::M().Intr(0x21, r);
  return r.bx;
}

uint16_t FreeEmsPages() {
  pc::Regs r;
  r.ah = 0x42;
  pc::M().Intr(ems::kVector, r);
  return r.bx;
}

}  // namespace picture_element_test
