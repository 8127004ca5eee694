#pragma once
// A machine in graphics mode for the library's tests, and ways to look at its planes that do
// not go through the library.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/ega/ega.h"
#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "platform/pc/virtual_clock.h"

namespace graph_test {

constexpr uint8_t kDefaultPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

struct GraphTest : ::testing::Test {
  pc::VirtualClock clock;
  std::unique_ptr<pc::Machine> m = pc::Machine::Create(pc::Settings{}, &clock);
  std::vector<uint16_t> modesSet;  // AX of every INT 10h mode set

  GraphTest() {
    ega::Install(*m);
    bios::Install(*m);
    // Every mode set is noted on its way to the BIOS.
    const pc::FarPtr video = m->GetIntVec(0x10);
    m->SetIntVec(0x10, m->RegisterHandler([this, video](pc::Regs& r) {
      if (r.ah == 0x00) modesSet.push_back(r.ax);
      m->Call(video, r);
    }));
    int16_t driver = graph::kEgaDriver, mode = graph::kEgaHighMode;
    graph::InitGraph(driver, mode, "");
  }

  pc::EgaState& Ega() { return m->Shared().ega; }

  // The colour index of an absolute screen pixel of a page, read from the planes.
  int Pixel(int x, int y, int page = 0) {
    const size_t at = size_t(page ? 0x8000 : 0) + size_t(y) * 80 + size_t(x / 8);
    int colour = 0;
    for (int p = 0; p < 4; ++p) colour |= ((Ega().planes[p][at] >> (7 - x % 8)) & 1) << p;
    return colour;
  }

  // Every pixel's colour index on a page, row by row.
  std::vector<uint8_t> Colours(int page = 0) {
    // Each plane byte spread to eight bytes, the leftmost pixel first, one bit each.
    static const std::vector<uint64_t> spread = [] {
      std::vector<uint64_t> t(256);
      for (int b = 0; b < 256; ++b)
        for (int px = 0; px < 8; ++px)
          if (b & (0x80 >> px)) t[size_t(b)] |= uint64_t(1) << (8 * px);
      return t;
    }();
    std::vector<uint8_t> out(640 * 350);
    const size_t base = page ? 0x8000 : 0;
    const auto& planes = Ega().planes;
    for (size_t at = 0; at < 80 * 350; ++at) {
      const uint64_t eight = spread[planes[0][base + at]] | spread[planes[1][base + at]] << 1 |
                             spread[planes[2][base + at]] << 2 | spread[planes[3][base + at]] << 3;
      std::memcpy(&out[at * 8], &eight, 8);
    }
    return out;
  }

  // Pixels (x1..x2, y1..y2) of page 0, a row a line: '.' for colour 0, else the hex digit.
  std::vector<std::string> Picture(int x1, int y1, int x2, int y2, int page = 0) {
    std::vector<std::string> rows;
    for (int y = y1; y <= y2; ++y) {
      std::string row;
      for (int x = x1; x <= x2; ++x) {
        const int c = Pixel(x, y, page);
        row += c ? "0123456789ABCDEF"[c] : '.';
      }
      rows.push_back(row);
    }
    return rows;
  }

  // The pixels of a colour on page 0 and their bounding box.
  struct Box {
    int count = 0, x1 = 9999, y1 = 9999, x2 = -1, y2 = -1;
    bool operator==(const Box&) const = default;
  };
  Box Find(int colour, int page = 0) {
    Box b;
    const std::vector<uint8_t> all = Colours(page);
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x)
        if (all[size_t(y * 640 + x)] == colour) {
          ++b.count;
          b.x1 = std::min(b.x1, x);
          b.y1 = std::min(b.y1, y);
          b.x2 = std::max(b.x2, x);
          b.y2 = std::max(b.y2, y);
        }
    return b;
  }

  // A copy of all four planes, to compare whole screens.
  std::vector<uint8_t> Planes() {
    const auto* p = &Ega().planes[0][0];
    return std::vector<uint8_t>(p, p + sizeof Ega().planes);
  }
};

inline std::ostream& operator<<(std::ostream& o, const GraphTest::Box& b) {
  return o << b.count << " pixels in (" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

}  // namespace graph_test
