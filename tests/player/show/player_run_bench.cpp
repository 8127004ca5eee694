// The player as users run it: whole runs of the tavolin binary, headless and unattended (-t0),
// each timed by the CPU time it takes (user and system). Every figure is what one thing adds to
// a run, the difference of two runs that differ only in it:
//   TypicalFrame/10, /5000   a frame of stroked text, polygons and quadrilaterals (the demo's
//                            fills frame), in a folder of 10 and of 5 000 files
//   TenThousandRecords       a frame of 10 000 drawing records
//   PictureFrame             a 640 x 350 16-colour picture shown at its own scale
//   PcxToPpm                 netpbm's pcxtoppm decoding the same picture file
// TAVOLIN_BENCH_PLAYER names another player binary (another build's, to compare builds side by
// side); by default it is this build's. The folders lie in the build's folder, where no other
// program makes and removes files all the time, as a course's folder stands.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tools/frameasm/assembler.h"
#include "tools/frameasm/film.h"
#include "tools/pcx/pcx_writer.h"

namespace {

using testsupport::TempDir;

std::unique_ptr<TempDir> Folder() { return std::make_unique<TempDir>(TAVOLIN_BENCH_FOLDERS); }

constexpr int kFilmFrames = 41;     // a long film's frames; the short film has one
constexpr int kBigFilmFrames = 5;
constexpr int kPictureFrames = 20;

std::string Player() {
  const char* other = std::getenv("TAVOLIN_BENCH_PLAYER");
  return other ? other : TAVOLIN_BIN_DIR "/tavolin";
}

void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
  testsupport::WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

// A film of count frames, all the same frame file.
void PutFilm(const std::string& path, const std::string& frame, int count) {
  Put(path, frameasm::WriteFilm(std::vector<std::string>(size_t(count), frame)));
}

// The CPU seconds of one run of the program in the folder; the benchmark stops at a failure.
double Run(benchmark::State& state, const std::vector<std::string>& argv, const std::string& folder) {
  const testsupport::ProgramResult r = testsupport::RunProgram(argv, {}, folder);
  if (r.exitCode != 0) state.SkipWithError((argv[0] + " failed: " + r.err).c_str());
  return r.cpuSeconds;
}

double PlayFilm(benchmark::State& state, const std::string& folder, const std::string& film) {
  return Run(state, {Player(), film, "-t0"}, folder);
}

// Each iteration runs the longer and the shorter case; its time is what one unit of the
// difference adds.
template <class RunCase>
void Difference(benchmark::State& state, int units, RunCase run) {
  for (auto _ : state) {
    const double longer = run(true), shorter = run(false);
    state.SetIterationTime(std::max(0.0, (longer - shorter) / units));
  }
}

// A course's folder and its files have not changed for some seconds.
void Settle() { std::this_thread::sleep_for(std::chrono::seconds(4)); }

// A folder of `files` files: the film, its frame and its font among files of a course.
std::unique_ptr<TempDir> TypicalFolder(int files) {
  auto dir = Folder();
  const std::string frame = testsupport::ReadFile(TAVOLIN_SOURCE_DIR "/demo/frames/fills.txt");
  Put(*dir / "FILLS.FRM", frameasm::Assemble(frame, frameasm::FileKind::Frame, {{TAVOLIN_FONTS}}));
  PutFilm(*dir / "LONG.GLB", "FILLS.FRM", kFilmFrames);
  PutFilm(*dir / "SHORT.GLB", "FILLS.FRM", 1);
  std::filesystem::copy_file(TAVOLIN_FONTS "/trip.chr", *dir / "trip.chr");
  // Frames of other lessons, and notes under long names.
  for (int i = 4; i < files; ++i) {
    const std::string number = std::to_string(10000 + i).substr(1);
    testsupport::WriteFile(*dir / (i % 4 ? "K" + number + ".FRM" : "Заметки к уроку " + number + ".txt"), "");
  }
  Settle();
  return dir;
}

void BM_TypicalFrame(benchmark::State& state) {
  static std::map<int, std::unique_ptr<TempDir>> folders;
  auto& dir = folders[int(state.range(0))];
  if (!dir) dir = TypicalFolder(int(state.range(0)));
  Difference(state, kFilmFrames - 1,
             [&](bool longer) { return PlayFilm(state, dir->path(), longer ? "LONG.GLB" : "SHORT.GLB"); });
}
BENCHMARK(BM_TypicalFrame)->Arg(10)->Arg(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 10 000 drawing records: stroked characters with polygons, filled quadrilaterals and colours.
std::string BigFrame() {
  std::string text = "font \"trip.chr\"\ntext-height 20\n";
  const char* letters[] = {"Т", "а", "в", "о", "л", "и", "н"};
  for (int i = 0; i < 1000; ++i) {
    const int x = (i * 37) % 560, y = 30 + (i * 23) % 290;
    for (int k = 0; k < 7; ++k)
      text += "char \"" + std::string(letters[k]) + "\" " + std::to_string(x + 11 * k) + " " + std::to_string(y) + "\n";
    text += "polygon " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + 60) + " " +
            std::to_string(y + 5) + " " + std::to_string(x + 30) + " " + std::to_string(y + 30) + "\n";
    text += "fill-quad " + std::to_string(x) + " " + std::to_string(y + 10) + " " + std::to_string(x + 20) + " " +
            std::to_string(y + 10) + " " + std::to_string(x + 20) + " " + std::to_string(y + 20) + " " +
            std::to_string(x) + " " + std::to_string(y + 20) + "\n";
    text += "colour " + std::to_string(1 + i % 15) + "\n";
  }
  return text;
}

std::unique_ptr<TempDir> BigFrameFolder() {
  auto dir = Folder();
  Put(*dir / "BIG.FRM", frameasm::Assemble(BigFrame()));
  std::filesystem::copy_file(TAVOLIN_FONTS "/trip.chr", *dir / "trip.chr");
  PutFilm(*dir / "LONG.GLB", "BIG.FRM", kBigFilmFrames);
  PutFilm(*dir / "SHORT.GLB", "BIG.FRM", 1);
  Settle();
  return dir;
}

void BM_TenThousandRecords(benchmark::State& state) {
  static const auto dir = BigFrameFolder();
  Difference(state, kBigFilmFrames - 1,
             [&](bool longer) { return PlayFilm(state, dir->path(), longer ? "LONG.GLB" : "SHORT.GLB"); });
}
BENCHMARK(BM_TenThousandRecords)->UseManualTime()->Unit(benchmark::kMillisecond);

// A drawing of 640 x 350 in the 16 colours: bands, boxes and discs.
pcx::Image Drawing(int width, int height) {
  pcx::Image image;
  image.width = width;
  image.height = height;
  image.palette = pcx::StandardPalette();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int dx = x % 160 - 80, dy = y % 100 - 50;
      const bool disc = dx * dx + dy * dy < 900;
      image.pixels.push_back(uint8_t((x / 40 + y / 25 + (x > 200 && x < 400 && y > 100 && y < 250) + 7 * disc) % 16));
    }
  return image;
}

// The picture file, a tiny one, and frames that show the picture or only what is around it.
std::unique_ptr<TempDir> PictureFolder() {
  auto dir = Folder();
  Put(*dir / "PICTURE.PCX", pcx::EncodePcx(Drawing(640, 350), pcx::Format::kPlanes4));
  Put(*dir / "TINY.PCX", pcx::EncodePcx(Drawing(8, 1), pcx::Format::kPlanes4));
  Put(*dir / "SHOWN.FRM", frameasm::Assemble("background 1\npicture \"PICTURE.PCX\" 0 0 1.0\n"));
  Put(*dir / "PLAIN.FRM", frameasm::Assemble("background 1\n"));
  PutFilm(*dir / "SHOWN.GLB", "SHOWN.FRM", kPictureFrames);
  PutFilm(*dir / "PLAIN.GLB", "PLAIN.FRM", kPictureFrames);
  Settle();
  return dir;
}

const TempDir& Pictures() {
  static const auto dir = PictureFolder();
  return *dir;
}

void BM_PictureFrame(benchmark::State& state) {
  const TempDir* dir = &Pictures();
  Difference(state, kPictureFrames,
             [&](bool shown) { return PlayFilm(state, dir->path(), shown ? "SHOWN.GLB" : "PLAIN.GLB"); });
}
BENCHMARK(BM_PictureFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PcxToPpm(benchmark::State& state) {
  const TempDir* dir = &Pictures();
  Difference(state, 1, [&](bool whole) {
    return Run(state, {"/usr/bin/pcxtoppm", whole ? "PICTURE.PCX" : "TINY.PCX"}, dir->path());
  });
}
BENCHMARK(BM_PcxToPpm)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
