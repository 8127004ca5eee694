// Flood fill of the whole screen and a 100-point polygon.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "platform/pc/virtual_clock.h"

namespace {

// A machine in the graphics mode, its BIOS mode set stood in for.
struct Screen {
  pc::VirtualClock clock;
  std::unique_ptr<pc::Machine> m = pc::Machine::Create(pc::Settings{}, &clock);
  Screen() {
    m->SetIntVec(0x10, m->RegisterHandler([this](pc::Regs& r) { m->Poke(0x449, r.al); }));
    int16_t driver = graph::kEgaDriver, mode = graph::kEgaHighMode;
    graph::InitGraph(driver, mode, "");
  }
};

void BM_FloodFillFullScreen(benchmark::State& state) {
  Screen screen;
  uint16_t colour = 0;
  for (auto _ : state) {
    graph::SetFillStyle(graph::kSolidFill, ++colour % 15);
    graph::FloodFill(320, 175, 15);  // no border anywhere: all 640 x 350 pixels
  }
  state.SetItemsProcessed(state.iterations() * 640 * 350);
}
BENCHMARK(BM_FloodFillFullScreen)->Unit(benchmark::kMillisecond);

void BM_FillPoly100Points(benchmark::State& state) {
  Screen screen;
  std::vector<graph::Point> points;
  for (int i = 0; i < 100; ++i) {
    const double a = i * 2 * M_PI / 100, r = i % 2 ? 170 : 90;
    points.push_back(graph::Point{int16_t(std::lround(320 + r * 1.8 * std::cos(a))), int16_t(std::lround(175 + r * std::sin(a)))});
  }
  graph::SetFillStyle(9, 3);
  for (auto _ : state) graph::FillPoly(uint16_t(points.size()), points.data());
}
BENCHMARK(BM_FillPoly100Points)->Unit(benchmark::kMicrosecond);

}  // namespace
