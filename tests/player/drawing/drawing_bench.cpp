// The cost of the frame drawing that touches many pixels: a sprayed area of the whole frame
// window and a flood fill of it.

#include <benchmark/benchmark.h>

#include <functional>

#include "platform/graph/graph.h"
#include "platform/pc/virtual_clock.h"
#include "platform/rtl/program.h"
#include "player/drawing/drawing_records.h"
#include "player/drawing/drawing_state.h"
#include "player/drawing/frame_viewport.h"
#include "player/drawing/spray_fill.h"
#include "player/show/show_state.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/screen/graph_state.h"

namespace {

// The body as a program on a fresh machine in graphics mode, inside the show's frame viewport.
void InFrameViewport(const std::function<void()>& body) {
  char name[] = "player_drawing_bench";
  char* argv[] = {name, nullptr};
  rtl::RunProgram(
      1, argv, rtl::ProgramInfo{"BENCH.EXE"}, [](const pc::Settings&) { return std::make_unique<pc::VirtualClock>(); },
      [&] {
        int16_t driver = graph::kEgaDriver, mode = graph::kEgaHighMode;
        graph::InitGraph(driver, mode, "");
        toolkit::InitGraphStateStack();
        toolkit::InitViewMath();
        player::EnterFrameViewport();
        body();
      });
}

// The whole frame window, (1, 1)-(639, 329), sprayed: in the drawing colour or in random colours.
void BM_SprayTheFrameWindow(benchmark::State& state) {
  const auto density = uint8_t(state.range(0));
  const auto colourFlag = int16_t(state.range(1));
  InFrameViewport([&] {
    player::LeaveFrameViewport();
    graph::SetColor(14);
    for (auto _ : state) player::SprayFill(1, 1, 639, 329, density, colourFlag);
    state.SetItemsProcessed(state.iterations() * 639 * 329 * density / 100);
  });
}
BENCHMARK(BM_SprayTheFrameWindow)->Args({100, 1})->Args({50, 0})->Args({10, 1})->Unit(benchmark::kMillisecond);

// A flood fill of the empty frame window up to a border colour it does not hold, solid or in a
// user pattern.
void BM_FloodFillTheFrameWindow(benchmark::State& state) {
  InFrameViewport([&] {
    player::FillPatternIndex = int16_t(state.range(0));
    uint16_t colour = 1;
    for (auto _ : state) {
      state.PauseTiming();
      graph::ClearViewPort();
      graph::SetColor(colour = uint16_t(colour % 14 + 1));
      state.ResumeTiming();
      player::FloodFillRegion({{300, 150}, 15});
    }
    state.SetItemsProcessed(state.iterations() * 639 * 329);
  });
}
BENCHMARK(BM_FloodFillTheFrameWindow)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace
