// PCX decode and display of a 640 x 350 picture: straight onto the screen, as KitShowPcxFile
// draws, and from an EMS buffer, as KitDisplayBuffer draws.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/ems/ems.h"
#include "platform/pc/virtual_clock.h"
#include "platform/picture/kit.h"
#include "platform/picture/pixel_store.h"
#include "platform/picture/screen.h"
#include "tests/support/picture_test_support.h"

namespace {

// A drawing: bands and boxes with long runs, as pictures drawn for the screen have.
pcx::Image Drawing() {
  pcx::Image image;
  image.width = 640;
  image.height = 350;
  image.palette = pcx::StandardPalette();
  // Colour is band number plus row number, plus one inside the box, wrapped to 0..15: pixel (210,
  // 110) gives 5 + 4 + 1 = 10. Along a row it changes only at band edges and the box's sides,
  // which makes the long runs.
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) image.pixels.push_back(uint8_t((x / 40 + y / 25 + (x > 200 && x < 400 && y > 100 && y < 250)) % 16));
  return image;
}

// Random indices leave few equal neighbours to join in runs, so the decoder reads far more file
// bytes for the same number of pixels.
pcx::Image Noise() {
  pcx::Image image = picture_test::RandomImage(640, 350, 16, 99);
  image.palette = pcx::StandardPalette();
  return image;
}

// Encoding and the screen state's allocation stay outside the timed loop. Source and decoder are
// made anew so that each pass opens the file and decodes it from its start.
void DecodeAndShow(benchmark::State& state, const pcx::Image& image, pcx::Format format) {
  const std::vector<uint8_t> file = pcx::EncodePcx(image, format);
  auto ega = std::make_unique<pc::EgaState>();
  for (auto _ : state) {
    picture_test::MemorySource source(file);
    picture::PcxDecoder decoder;
    decoder.Open(source);
    benchmark::DoNotOptimize(picture::DrawPicture(decoder, *ega, 0, 0, 0));
  }
  state.counters["file bytes"] = double(file.size());
}

void BM_DecodeAndShowDrawing(benchmark::State& state) { DecodeAndShow(state, Drawing(), pcx::Format::kPlanes4); }
void BM_DecodeAndShowNoise(benchmark::State& state) { DecodeAndShow(state, Noise(), pcx::Format::kPlanes4); }
void BM_DecodeAndShow256Colours(benchmark::State& state) { DecodeAndShow(state, Drawing(), pcx::Format::kByte); }

// EMS is installed before the buffer of kind 1 is made. The buffer is filled once, ahead of the
// loop, so that only the display is timed.
void BM_DisplayEmsBuffer(benchmark::State& state) {
  pc::VirtualClock clock;
  auto m = pc::Machine::Create(pc::Settings{}, &clock);
  ems::Install(*m);
  picture::KitInit();
  picture::KitBuffer buffer{};
  picture::KitCreateBuffer(1, buffer, 5, 640, 350);
  const pcx::Image image = Drawing();
  const auto store = picture::OpenPixelStore(*m, *picture::LoadDescriptor(buffer), 2, std::nullopt);
  for (int y = 0; y < 350; ++y) store->WritePixels(y, 0, 640, image.pixels.data() + y * 640);
  // The window's corners are inclusive: 639, 349 takes in the whole picture.
  for (auto _ : state) benchmark::DoNotOptimize(picture::KitDisplayBuffer(buffer, 0, 0, 0, 0, 639, 349, 0));
  picture::KitFreeBuffer(buffer);
}

BENCHMARK(BM_DecodeAndShowDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndShowNoise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndShow256Colours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayEmsBuffer)->Unit(benchmark::kMillisecond);

}  // namespace
