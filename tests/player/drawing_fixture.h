#pragma once
// Frame drawing on the show's machine: the test's folder holds copies of the stroked fonts made
// at build time, the text renderer is ready, and the screen is read straight from the EGA planes.
// Frames are written with the frame assembler; in a show's window (1, 1)-(639, 329) at scale 1
// and origin 0, world coordinates are screen pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ega/ega.h"
#include "platform/pc/machine.h"
#include "platform/textkit/crt.h"
#include "player/drawing/drawing_state.h"
#include "player/frame/frame_file.h"
#include "player/frame/frame_interpreter.h"
#include "tests/player/player_fixture.h"
#include "toolkit/services/maths/degree_trig.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace drawing_test {

// Every pixel of a page, row by row.
struct Screen {
  std::vector<uint8_t> pixels;
  bool operator==(const Screen&) const = default;
  int At(int x, int y) const { return pixels[size_t(y * 640 + x)]; }
  // The pixels of a colour other than 0 inside (x1, y1)-(x2, y2) and in the whole page.
  int Lit(int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 349) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += At(x, y) != 0;
    return n;
  }
  friend void PrintTo(const Screen& s, std::ostream* o) {
    int x1 = 640, y1 = 350, x2 = -1, y2 = -1;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x)
        if (s.At(x, y)) x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
    *o << s.Lit() << " pixels lit in (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")";
  }
};

class DrawingTest : public player_test::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    for (const auto& font : std::filesystem::directory_iterator(TAVOLIN_FONTS))
      if (font.path().extension() == ".chr") std::filesystem::copy_file(font.path(), Folder() / font.path().filename());
  }

  // The body on the show's machine with the stroked-font renderer and its trigonometry ready.
  int RunDrawing(const std::function<void()>& body) {
    return RunShow([&] {
      toolkit::BuildCosTable();
      toolkit::ResetStrokeFont();
      player::MapMode = false;
      body();
    });
  }

  // The frame drawn as a redraw draws it, then `after` on the screen it left; `before` runs
  // after the header is read. The name is the frame's DOS name in the test's folder.
  void RunFrame(
      const std::string& text, const std::function<void()>& after, const std::function<void()>& before = [] {},
      const std::string& name = "F.FRM") {
    std::string hostName = name;
    std::replace(hostName.begin(), hostName.end(), '\\', '/');
    PutFrame(hostName, text);
    EXPECT_EQ(RunDrawing([&] {
                ASSERT_TRUE(player::OpenFrameStream(name));
                player::ReadFrameHeader();
                before();
                player::InterpretFrame(false, false);
                EXPECT_GE(player::FrameStream.Pos(), player::FrameStream.Size()) << text;
                after();
              }),
              0)
        << text;
  }
  // Enter, a second from now, closes the error box a refused region shows (keys waiting before
  // would be read by the interpreter's key check).
  static void CloseErrorBoxWithEnter() {
    pc::Machine& m = pc::M();
    const pc::FarPtr chained = m.GetIntVec(0x1C);
    const pc::Time due = m.Now() + pc::FromMs(1000);
    m.SetIntVec(0x1C, m.RegisterHandler([chained, due, sent = false](pc::Regs& r) mutable {
      if (!sent && pc::M().Now() >= due) sent = textkit::StuffKey(0x1C0D);
      pc::M().Call(chained, r);
    }));
  }

  // The screen a frame leaves.
  Screen Drawn(
      const std::string& text, const std::function<void()>& before = [] {}) {
    Screen s;
    RunFrame(
        text, [&] { s = Page(ega::kPage0); }, before);
    return s;
  }

  static int Pixel(int x, int y) { return ega::ReadPixel(pc::M().Shared().ega, ega::kPage0, x, y); }
  static Screen Page(uint16_t page) {
    Screen s;
    s.pixels.resize(640 * 350);
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) s.pixels[size_t(y * 640 + x)] = ega::ReadPixel(pc::M().Shared().ega, page, x, y);
    return s;
  }
  static rtl::Real48 R(double d) { return rtl::ToReal48(d); }
  static double D(rtl::Real48 r) { return rtl::ToDouble(r); }
};

}  // namespace drawing_test
