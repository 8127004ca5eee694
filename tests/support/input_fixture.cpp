/*
 * Sets up and tears down tests whose bodies run as programs, and gives those bodies ways to feed
 * input and read back the result. Settings become environment variables before a run and are unset
 * after the test. Inside a body, the free functions all work on the one current machine, so input
 * queued by one shows up in what another reads.
 */
#include "tests/support/input_fixture.h"

#include <cstdlib>
#include <optional>
#include <random>

#include "platform/bios/bios.h"
#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "toolkit/services/mouse/mouse_input.h"

namespace input_test {

constexpr size_t kPlaneBytes = 28000;

void InputTest::SetUp() {
  ProgramTest::SetUp();
  Setting("TAVOLIN_DRIVES", "C=" + Folder().string());
}

void InputTest::TearDown() {
  for (const std::string& name : settings_) unsetenv(name.c_str());
  ProgramTest::TearDown();
}

void InputTest::Setting(const std::string& name, const std::string& value) {
  setenv(name.c_str(), value.c_str(), 1);
  settings_.push_back(name);
}

int InputTest::RunGraphics(const std::function<void()>& body) {
  return Run([&] {
    toolkit::MouseState = toolkit::MouseStateRecord{};
    int16_t driver = graph::kEgaDriver, mode = graph::kEgaHighMode;
    graph::InitGraph(driver, mode, "");
    ASSERT_EQ(driver, graph::kEgaDriver);
    body();
  });
}

void Pointer(int x, int y, uint8_t buttons) {
  pc::InputEvent e{};
  e.due = pc::M().Now();
  e.kind = pc::InputKind::Pointer;
  e.x = int16_t(x);
  e.y = int16_t(y);
  e.buttons = buttons;
  // The event is due now, so the Poll that follows can deliver it within this call.
  ASSERT_TRUE(pc::M().QueueInput(e));
  pc::M().Poll();
}

void PassTicks(int n) {
  // The target is counted from the ticks already delivered, so n = 0 returns at once.
  const uint64_t target = pc::M().TicksDelivered() + uint64_t(n);
  while (pc::M().TicksDelivered() < target) pc::M().Delay(1);
}

std::vector<uint16_t> TakeKeys() {
  std::vector<uint16_t> keys;
  while (const std::optional<uint16_t> key = bios::TakeKey(pc::M().Shared())) keys.push_back(*key);
  return keys;
}

MouseReading ReadMouse() {
  // These start values make a field that GetMouseState left alone stand out.
  MouseReading r{0xFFFF, -1, -1};
  toolkit::GetMouseState(r.buttons, r.x, r.y);
  return r;
}

std::vector<uint8_t> VisiblePlanes() {
  std::vector<uint8_t> bytes;
  for (const auto& plane : pc::M().Shared().ega.planes) bytes.insert(bytes.end(), plane, plane + kPlaneBytes);
  return bytes;
}

void FillPlanesWithNoise(uint32_t seed) {
  std::mt19937 random(seed);
  for (auto& plane : pc::M().Shared().ega.planes)
    for (auto& byte : plane) byte = uint8_t(random());
}

// Each plane holds one bit of the colour. For x = 10, y = 2 the byte is 2 * 80 + 1 = 161 and the
// bit is 7 - 2 = 5; set in planes 1 and 2 only, it gives colour 6.
int Pixel(const std::vector<uint8_t>& planes, int x, int y) {
  int colour = 0;
  for (size_t plane = 0; plane < 4; ++plane)
    colour |= ((planes[plane * kPlaneBytes + size_t(y * 80 + x / 8)] >> (7 - x % 8)) & 1) << plane;
  return colour;
}

}  // namespace input_test
