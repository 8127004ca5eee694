// Turning the visible page into the window's pixels, for a full 640x350 page.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/host/screen.h"

namespace {

std::unique_ptr<pc::SharedBlock> BusyScreen() {
  auto s = std::make_unique<pc::SharedBlock>();
  std::memset(static_cast<void*>(s.get()), 0, sizeof(pc::SharedBlock));
  // A fixed seed fills the planes the same way in every run. Bits 16 to 23 are taken because the
  // lowest bits of such a generator repeat after a few steps.
  uint32_t x = 12345;
  for (auto& plane : s->ega.planes)
    for (auto& byte : plane) byte = uint8_t((x = x * 1103515245 + 12345) >> 16);
  for (int i = 0; i < 16; ++i) s->ega.palette[i] = uint8_t(i * 4 + 1);
  // 0x449 holds the BIOS video mode; 0x10 is 640x350 graphics.
  s->low[0x449] = 0x10;
  return s;
}

void BM_PageToArgb(benchmark::State& state) {
  const auto s = BusyScreen();
  std::vector<uint32_t> argb(host::kScreenPixels);
  for (auto _ : state) {
    host::RenderArgb(*s, {}, argb.data());
    benchmark::DoNotOptimize(argb.data());
  }
  // Lets the benchmark report pixels per second.
  state.SetItemsProcessed(state.iterations() * int64_t(host::kScreenPixels));
}
BENCHMARK(BM_PageToArgb);

void BM_TextScreenToArgb(benchmark::State& state) {
  const auto s = BusyScreen();
  // Mode 3 sends RenderArgb down the text path; the text cells are all zero.
  s->low[0x449] = 3;
  std::vector<uint32_t> argb(host::kScreenPixels);
  for (auto _ : state) {
    host::RenderArgb(*s, {}, argb.data());
    benchmark::DoNotOptimize(argb.data());
  }
}
BENCHMARK(BM_TextScreenToArgb);

}  // namespace
