#pragma once
// Test bodies run as programs on a fresh machine in graphics mode, in a folder of their own that
// holds copies of the fonts made at build time (tiny.chr and the others) and is the current
// directory. The screen is read straight from the EGA planes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ega/ega.h"
#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "platform/pc/virtual_clock.h"
#include "platform/rtl/program.h"
#include "tests/support/temp_dir.h"
#include "toolkit/services/maths/degree_trig.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace strokefont_test {

// Every pixel of page 0, row by row.
struct Picture {
  std::vector<uint8_t> pixels;

  bool operator==(const Picture&) const = default;

  int Lit() const {
    int n = 0;
    for (uint8_t p : pixels) n += p != 0;
    return n;
  }
  friend void PrintTo(const Picture& p, std::ostream* o) {
    int x1 = 640, y1 = 350, x2 = -1, y2 = -1;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x)
        if (p.pixels[size_t(y * 640 + x)]) {
          x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
        }
    *o << p.Lit() << " pixels lit in (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")";
  }
};

struct Point {
  int x, y;
};

class StrokeFontTest : public ::testing::Test {
 protected:
  StrokeFontTest() {
    for (const auto& font : std::filesystem::directory_iterator(TAVOLIN_FONTS))
      if (font.path().extension() == ".chr") std::filesystem::copy_file(font.path(), dir_ / font.path().filename().string());
  }

  // The body as a program in the folder, after the start-up steps the renderer needs; the exit code.
  int Run(const std::function<void()>& body) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    char name[] = "strokefont_test";
    char* argv[] = {name, nullptr};
    const int code = rtl::RunProgram(
        1, argv, rtl::ProgramInfo{"TEST.EXE"},
        [](const pc::Settings&) { return std::make_unique<pc::VirtualClock>(); },
        [&] {
          toolkit::BuildCosTable();
          int16_t driver = graph::kEgaDriver, mode = graph::kEgaHighMode;
          graph::InitGraph(driver, mode, "");
          toolkit::ResetStrokeFont();
          body();
        });
    std::filesystem::current_path(previous);
    return code;
  }

  std::string Path(const std::string& name) const { return dir_ / name; }

  std::string FileBytes(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void PutFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  static int Pixel(int x, int y) { return ega::ReadPixel(pc::M().Shared().ega, ega::kPage0, x, y); }

  // The screen after draw on a cleared page.
  static Picture Drawn(const std::function<void()>& draw) {
    graph::ClearDevice();
    draw();
    Picture p;
    p.pixels.resize(640 * 350);
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) p.pixels[size_t(y * 640 + x)] = uint8_t(Pixel(x, y));
    return p;
  }

  // The lines from one point to the next, drawn by the library itself.
  static void Polyline(const std::vector<Point>& points) {
    graph::MoveTo(points.front().x, points.front().y);
    for (const Point& p : points) graph::LineTo(p.x, p.y);
  }

  static rtl::Real48 R(double d) { return rtl::ToReal48(d); }
  static double D(rtl::Real48 r) { return rtl::ToDouble(r); }

 private:
  testsupport::TempDir dir_;
};

}  // namespace strokefont_test
