// The window's refresh: a changed screen turned into pixels, uploaded and presented, by each
// renderer, in a real window (scripts/bench runs it on a virtual display; without a display it is
// skipped). The time is the whole process's processor time: a GL rasteriser draws on threads of
// its own. Presents come at most 60 times a second, so each refresh waits out its 1/60 s
// untimed first.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstring>
#include <memory>

#include "platform/host/window_monitor.h"
#include "platform/pc/machine.h"

namespace {

void BusyScreen(pc::SharedBlock& s) {
  uint32_t x = 12345;
  for (auto& plane : s.ega.planes)
    for (auto& byte : plane) byte = uint8_t((x = x * 1103515245 + 12345) >> 16);
  for (int i = 0; i < 16; ++i) s.ega.palette[i] = uint8_t(i * 4 + 1);
  s.low[0x449] = 0x10;
}

void Refresh(benchmark::State& state, pc::Renderer renderer) {
  pc::Settings settings;
  settings.display = pc::Display::Window;
  settings.renderer = renderer;
  std::unique_ptr<host::WindowMonitor> monitor;
  try {
    monitor = std::make_unique<host::WindowMonitor>(settings);
  } catch (const host::WindowUnavailable& e) {
    state.SkipWithError(e.what());
    return;
  }
  const auto m = pc::Machine::Create(settings, monitor.get());
  BusyScreen(m->Shared());
  const timespec frame{0, 17000000};
  for (auto _ : state) {
    state.PauseTiming();
    nanosleep(&frame, nullptr);
    ++m->Shared().ega.generation;
    state.ResumeTiming();
    monitor->Service(*m);
  }
}
BENCHMARK_CAPTURE(Refresh, software, pc::Renderer::Software)->MeasureProcessCPUTime()->Iterations(300);
BENCHMARK_CAPTURE(Refresh, gpu, pc::Renderer::Gpu)->MeasureProcessCPUTime()->Iterations(300);

}  // namespace
