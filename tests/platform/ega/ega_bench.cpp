// The two hot paths of the EGA: a full-page latch copy through the machine's memory accessors (as
// the transition effects and the page copy do it) and turning the visible page into pixels.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/ega/ega.h"
#include "platform/pc/virtual_clock.h"

namespace {

constexpr uint32_t kPageBytes = ega::kBytesPerRow * ega::kHeight;

struct Screen {
  pc::VirtualClock clock;
  std::unique_ptr<pc::Machine> m = pc::Machine::Create(pc::Settings{}, &clock);
  pc::EgaState& s = m->Shared().ega;

  Screen() {
    ega::Install(*m);
    ega::ResetForMode(s, true);
    for (int y = 0; y < ega::kHeight; ++y)
      for (int x = 0; x < ega::kWidth; ++x) {
        ega::WritePixel(s, ega::kPage0, x, y, uint8_t((x / 8 + y / 14) & 15));
        ega::WritePixel(s, ega::kPage1, x, y, uint8_t((x ^ y) & 15));
      }
  }
};

void BM_LatchCopyPage(benchmark::State& state) {
  Screen screen;
  pc::Machine& m = *screen.m;
  m.Out(0x3CE, 5);
  m.Out(0x3CF, 1);  // write mode 1
  for (auto _ : state) {
    for (uint32_t i = 0; i < kPageBytes; ++i) m.Poke(pc::kVideoBase + i, m.Peek(pc::kVideoBase + 0x8000 + i));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kPageBytes);
}
BENCHMARK(BM_LatchCopyPage)->Unit(benchmark::kMicrosecond);

void BM_RenderVisiblePageArgb(benchmark::State& state) {
  Screen screen;
  std::vector<uint32_t> pixels(size_t(ega::kWidth) * ega::kHeight);
  for (auto _ : state) {
    ega::RenderPageArgb(screen.s, ega::VisiblePageOffset(screen.s), pixels.data());
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * ega::kWidth * ega::kHeight);
}
BENCHMARK(BM_RenderVisiblePageArgb)->Unit(benchmark::kMicrosecond);

// The same in two steps: 6-bit colours, then each through a 64-entry RGB table.
void BM_RenderVisiblePageThenRgb(benchmark::State& state) {
  Screen screen;
  std::vector<uint8_t> colours(size_t(ega::kWidth) * ega::kHeight);
  std::vector<uint32_t> pixels(colours.size());
  uint32_t rgb[64];
  for (uint8_t c = 0; c < 64; ++c) rgb[c] = 0xFF000000u | ega::EgaColourRgb(c);
  for (auto _ : state) {
    ega::RenderPage(screen.s, ega::VisiblePageOffset(screen.s), colours.data());
    for (size_t i = 0; i < colours.size(); ++i) pixels[i] = rgb[colours[i]];
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * ega::kWidth * ega::kHeight);
}
BENCHMARK(BM_RenderVisiblePageThenRgb)->Unit(benchmark::kMicrosecond);

}  // namespace
