/*
 * Puts the plotter screen over a known striped picture, runs it with input planned beforehand, and
 * reads back pages, pointer and pictures. RunScreenOn fixes the order: tables and fonts are reset,
 * the stripes drawn and the plan filled before the screen takes control, since it returns only
 * when the screen ends.
 */
#include "tests/support/plotter_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "platform/bios/bios.h"
#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "platform/pc/regs.h"
#include "tests/support/process.h"
#include "tests/support/reference_picture.h"
#include "plotter/screen/plotter_screen.h"
#include "toolkit/services/maths/degree_trig.h"
#include "toolkit/ui/fonts/stroke_font.h"

namespace plotter_test {
namespace {

// Taken during static initialisation, before a test can change the current folder; ExpectPicture
// names its output file from it.
const std::filesystem::path kStartFolder = std::filesystem::current_path();
constexpr uint8_t kLeftShift = 0x02;
constexpr int kStripe = 25;
constexpr std::array<int, 4> kStripeColours = {1, 4, 6, 8};

}  // namespace

void PlotterTest::SetUp() {
  UiTest::SetUp();
  for (const char* font : {"scri.chr", "litt.chr"})
    std::filesystem::copy_file(std::filesystem::path(TAVOLIN_FONTS) / font, Folder() / font);
}

void PlotterTest::RunScreenOn(plotter::PlotterData*& sheet, const std::function<void(InputPlan&)>& plan) {
  StartScreenState();
  DrawFramePicture();
  InputPlan input;
  plan(input);
  plotter::RunPlotterScreen(sheet);
}

void PlotterTest::RunScreenOn(plotter::PlotterData& sheet, const std::function<void(InputPlan&)>& plan) {
  // If the screen changes the pointer, the change stays in this local; a caller who needs to see
  // it uses the other overload.
  plotter::PlotterData* given = &sheet;
  RunScreenOn(given, plan);
}

InputPlan& Repeat(InputPlan& plan, uint16_t key, int n) {
  for (int i = 0; i < n; ++i) plan.Key(key);
  return plan;
}

InputPlan& HoldShift(InputPlan& plan, bool held) {
  // The step runs after HoldShift has returned, so held is captured by value. Only the left Shift
  // bit changes and the other flags keep their state.
  return plan.Then([held] {
    const uint8_t flags = pc::M().Peek(bios::kShiftFlags);
    pc::M().Poke(bios::kShiftFlags, uint8_t(held ? flags | kLeftShift : flags & ~kLeftShift));
  });
}

void StartScreenState() {
  toolkit::BuildCosTable();
  toolkit::ResetStrokeFont();  // an earlier program's font tables were on its own heap
}

void DrawFramePicture() {
  for (int y = 0; y <= graph::kMaxY; y += kStripe) {
    graph::SetFillStyle(graph::kSolidFill, uint16_t(FramePictureColour(0, y)));
    graph::Bar(0, y, graph::kMaxX, y + kStripe - 1);
  }
}

// The stripes repeat every 100 lines: y = 130 is stripe 5, 5 % 4 = 1, so colour 4.
int FramePictureColour(int, int y) { return kStripeColours[size_t(y / kStripe % 4)]; }

std::vector<uint8_t> PagePlanes(int page) {
  // Each page is 350 lines of 80 bytes, and page 1 starts at 0x8000 in every plane.
  constexpr size_t kPlaneBytes = 28000, kPageOffset = 0x8000;
  std::vector<uint8_t> bytes;
  for (const auto& plane : pc::M().Shared().ega.planes) {
    const uint8_t* first = plane + size_t(page) * kPageOffset;
    bytes.insert(bytes.end(), first, first + kPlaneBytes);
  }
  return bytes;
}

int ShownPage() {
  const auto& crtc = pc::M().Shared().ega.crtc;
  // These two registers hold the high and low byte of the display start address; any start but 0
  // is reported as page 1.
  return (crtc[0x0C] << 8 | crtc[0x0D]) == 0 ? 0 : 1;
}

std::pair<int, int> MousePosition() {
  pc::Regs r;
  r.ax = 3;
  pc::M().Intr(0x33, r);
  // The casts bring back the sign: 0xFFFF in a register is read as -1.
  return {int16_t(r.cx), int16_t(r.dx)};
}

void ExpectPicture(const std::vector<uint8_t>& rgb, const std::string& name) {
  testsupport::ExpectReferencePicture(rgb, testsupport::SourceDir() + "/tests/plotter/screen/" + name + ".png",
                                      (kStartFolder / (name + ".png")).string());
}

}  // namespace plotter_test
