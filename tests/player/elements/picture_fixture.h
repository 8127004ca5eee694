#pragma once
// The picture element's tests run as programs (InputTest of tests/support/input_fixture.h: every
// device, DOS with drive C at the test's own folder, graphics mode) with the show's state as the
// frame interpreter has it: the picture kit and the transition table ready, the frame window
// 1,1..639,329 entered at the view scale given. Both pages start in plain colours of their own.
//
// Pictures are written with the PCX writer; their pixels have colours 1..14, so that they stand
// out from both backgrounds.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/pc/regs.h"
#include "platform/rtl/real48.h"
#include "player/elements/picture_element.h"
#include "tests/support/input_fixture.h"
#include "tools/pcx/pcx_writer.h"

namespace picture_element_test {

constexpr uint8_t kVisibleBackground = 15;
constexpr uint8_t kHiddenBackground = 0;

// Colour indices of one page, 640 x 350, row by row.
struct Screen {
  std::vector<uint8_t> pixels;

  static Screen Plain(uint8_t colour) { return {std::vector<uint8_t>(640 * 350, colour)}; }
  uint8_t At(int x, int y) const { return pixels[size_t(y * 640 + x)]; }
  void Set(int x, int y, uint8_t colour) { pixels[size_t(y * 640 + x)] = colour; }
  bool operator==(const Screen&) const = default;
};

// The page as it is now (0 visible, 1 hidden).
Screen Page(int page);
// Every pixel of the page in the colour given for it.
void PaintPage(int page, const Screen& screen);

// 1 + (3x + 5y) mod 14.
uint8_t PatternColour(int x, int y);
pcx::Image PatternImage(int width, int height);
// A target of 64 x 48 pixels: rings around its centre in colours 1..14, a white cross through
// the centre and a yellow border, so that every cut and every resampling shows.
pcx::Image Target();
// The image in 16 colours (4 planes of 1 bit) with the standard palette, as the host file name
// (relative to the current folder or a full path).
void PutPicture(const std::string& name, const pcx::Image& image);

// A picture element of the file at world (x, y), at scale, with an effect and a variant.
player::PictureElement Picture(const std::string& fileName, int16_t x, int16_t y, double scale = 1.0,
                               int16_t effect = 0, int16_t variant = 0);

// The DOS calls of the program that the predicate picks, with their registers before and after.
struct DosCall {
  pc::Regs in, out;
};

class PictureElementTest : public input_test::InputTest {
 protected:
  // The body as a program in the show's state at this view scale (origin 0, 0).
  int RunShow(const std::function<void()>& body, double viewScale = 1.0);
  // From now on every DOS call (INT 21h) with one of these functions is written down (in place
  // of those written down before).
  void WatchDos(std::vector<uint8_t> functions);

  std::vector<DosCall> dosCalls;
};

// The program's DOS memory block in paragraphs, and the largest block DOS could give now.
uint16_t ProgramBlockParagraphs();
uint16_t LargestFreeDosBlock();
// The free pages of the EMS manager.
uint16_t FreeEmsPages();

}  // namespace picture_element_test
