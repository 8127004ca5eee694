// A page of stroked text in trip.chr: at natural size, scaled down to fill the frame window, and
// scaled and turned.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/virtual_clock.h"
#include "platform/rtl/program.h"
#include "toolkit/services/maths/degree_trig.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace {

using namespace toolkit;

// Lines of text drawn at the given scale and angle, top to bottom of the frame window, each
// iteration of the benchmark one page, in a program whose current directory holds the fonts.
void DrawPages(benchmark::State& state, double scale, int16_t angle) {
  std::filesystem::current_path(TAVOLIN_FONTS);
  char name[] = "strokefont_bench";
  char* argv[] = {name, nullptr};
  rtl::RunProgram(1, argv, rtl::ProgramInfo{"BENCH.EXE"},
                  [](const pc::Settings&) { return std::make_unique<pc::VirtualClock>(); },
                  [&] {
                    BuildCosTable();
                    int16_t driver = graph::kEgaDriver, mode = graph::kEgaHighMode;
                    graph::InitGraph(driver, mode, "");
                    ResetStrokeFont();
                    LoadStrokeFont("trip");
                    SetTextScale(rtl::ToReal48(scale), rtl::ToReal48(scale));
                    SetTextAngle(angle);
                    std::string line;
                    while (StrokeTextWidth(line) < 620) line += pc::Utf8ToCp866("Съешь же ещё этих мягких булок. ");
                    const int16_t step = int16_t(StrokeTextHeight(line) + 2);
                    int64_t characters = 0;
                    for (auto _ : state) {
                      graph::ClearDevice();
                      for (int16_t y = 1; y + step <= 329; y = int16_t(y + step)) {
                        StrokeOutTextXY(10, y, line);
                        characters += int64_t(line.size());
                      }
                    }
                    state.SetItemsProcessed(characters);
                  });
}

void BM_PageAtNaturalSize(benchmark::State& state) { DrawPages(state, 1.0, 0); }
void BM_PageScaledDown(benchmark::State& state) { DrawPages(state, 0.3, 0); }
void BM_PageScaledAndTurned(benchmark::State& state) { DrawPages(state, 0.3, 10); }

BENCHMARK(BM_PageAtNaturalSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageScaledDown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageScaledAndTurned)->Unit(benchmark::kMillisecond);

}  // namespace
