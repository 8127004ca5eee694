// The interpreter's cost per record without drawing, and the film loop's cost per frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "platform/graph/graph.h"
#include "platform/pc/virtual_clock.h"
#include "platform/rtl/program.h"
#include "player/frame/frame_file.h"
#include "player/frame/frame_interpreter.h"
#include "player/show/command_line.h"
#include "player/show/film_loop.h"
#include "player/show/show_state.h"
#include "toolkit/services/maths/view_math.h"
#include "toolkit/services/screen/graph_state.h"
#include "tools/frameasm/assembler.h"
#include "tools/frameasm/film.h"

namespace {

// The name is relative to the current directory, so call this inside OnMachine, where the player
// finds the file under the same name. An existing file is replaced.
void PutHostFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The body as a program on a fresh machine in graphics mode, in a folder of its own.
void OnMachine(const std::function<void()>& body) {
  std::random_device random;
  std::filesystem::path folder;
  // create_directory returns false for a folder that exists, and another number is then tried. The
  // folder is thus this run's own, and removing it at the end deletes nothing else.
  do {
    folder = std::filesystem::temp_directory_path() / ("player-bench-" + std::to_string(random()));
  } while (!std::filesystem::create_directory(folder));
  // Kept so that the process can step out of the folder before it is removed.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  char name[] = "player_bench";
  char* argv[] = {name, nullptr};
  rtl::RunProgram(1, argv, rtl::ProgramInfo{"BENCH.EXE"},
                  [](const pc::Settings&) { return std::make_unique<pc::VirtualClock>(); },
                  [&] {
                    // InitGraph takes both by reference, so they have to be variables.
                    int16_t driver = graph::kEgaDriver, mode = graph::kEgaHighMode;
                    graph::InitGraph(driver, mode, "");
                    toolkit::InitGraphStateStack();
                    toolkit::InitViewMath();
                    player::ShowStateInit();
                    body();
                    // A body may leave its frame open, as the interpreter benchmark does. It is
                    // closed here, before the folder goes.
                    player::FrameStream.Close();
                  });
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}

// 10 000 records of the kinds that draw nothing yet: state records, skipped records, objects
// read through.
std::string TenThousandRecords() {
  // Ten kinds, matching the i % 10 below, so that each occurs 1000 times. A kind added here needs
  // that divisor changed too.
  const char* kinds[] = {"colour 4\n", "fill-pattern 3\n", "line-style 2 1\n", "other -32500 01 02 03 04\n",
                         "polygon 0 0 100 0 100 50\n", "run 1.0 10 20 16 \"EDIT.EXE A.TXT\"\n",
                         "figure 0 0 0  100 0 0  0 100 0  edges 1-2 2-3 3-1\n", "background 1\n",
                         "text-height 12.5\n", "frame-link 0 0 100 50 \"NEXT.FRM\"\n"};
  std::string text;
  for (int i = 0; i < 10000; ++i) text += kinds[i % 10];
  return text;
}

// Assembling, opening and reading the header happen once, outside the timed loop, so the time is
// that of interpreting alone.
void BM_InterpretTenThousandRecords(benchmark::State& state) {
  OnMachine([&] {
    PutHostFile("BIG.FRM", frameasm::Assemble(TenThousandRecords()));
    player::OpenFrameStream("BIG.FRM");
    player::ReadFrameHeader();
    for (auto _ : state) player::InterpretFrame(false, false);
    state.SetItemsProcessed(state.iterations() * 10000);
  });
}
BENCHMARK(BM_InterpretTenThousandRecords)->Unit(benchmark::kMillisecond);

// An unattended film of 100 frames of twenty records each, shown without delay.
void BM_FilmLoopPerFrame(benchmark::State& state) {
  OnMachine([&] {
    std::vector<std::string> names;
    std::string frame;
    // Ten rounds of two records make the twenty of each frame.
    for (int i = 0; i < 10; ++i) frame += "colour 4\nfill-pattern 3\n";
    for (int i = 0; i < 100; ++i) {
      names.push_back("F" + std::to_string(i) + ".FRM");
      PutHostFile(names.back(), frameasm::Assemble(frame));
    }
    PutHostFile("FILM.GLB", frameasm::WriteFilm(names));
    // Unattended, since no keys are sent here to move the film on.
    player::AutoShow = true;
    player::AutoDelay = 0;
    for (auto _ : state) player::PlayFilm("FILM.GLB", 0);
    // Each pass also opens and reads the film file, and that cost is spread over its 100 frames.
    state.SetItemsProcessed(state.iterations() * 100);
  });
}
BENCHMARK(BM_FilmLoopPerFrame)->Unit(benchmark::kMillisecond);

}  // namespace
