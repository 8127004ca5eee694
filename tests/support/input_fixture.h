#pragma once
// Test bodies run as programs (ProgramTest of tests/support/program_fixture.h: a fresh machine on
// the virtual clock with every device and DOS, an empty folder of their own), with drive C mapped
// to that folder, in the EGA graphics mode and with the mouse layer as a program finds it at its
// start. The helpers act inside a body.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/pc/machine.h"
#include "tests/support/program_fixture.h"

namespace input_test {

class InputTest : public rtl_test::ProgramTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A TAVOLIN_* setting for the programs this test runs.
  void Setting(const std::string& name, const std::string& value);
  // The body as a program in graphics mode; its exit code.
  int RunGraphics(const std::function<void()>& body);

 private:
  std::vector<std::string> settings_;
};

// The host pointer at (x, y) with these buttons (bit 0 left, bit 1 right), delivered at once.
void Pointer(int x, int y, uint8_t buttons);
// Until n more timer ticks have been delivered.
void PassTicks(int n);
// Everything in the BIOS keyboard buffer, which is left empty.
std::vector<uint16_t> TakeKeys();

struct MouseReading {
  uint16_t buttons;
  int16_t x, y;
  bool operator==(const MouseReading&) const = default;
};
// GetMouseState.
MouseReading ReadMouse();

// A port that always reads one value and ignores what is written (mapped over a device's port
// with pc::M().MapPorts for as long as it lives).
class FixedPort : public pc::PortDevice {
 public:
  explicit FixedPort(uint8_t value) : value_(value) {}
  uint8_t In(uint16_t) override { return value_; }
  void Out(uint16_t, uint8_t) override {}

 private:
  uint8_t value_;
};

// The 28 000 bytes of each plane of the visible page, plane after plane.
std::vector<uint8_t> VisiblePlanes();
// Every plane of both pages filled with bytes of a fixed pseudo-random sequence.
void FillPlanesWithNoise(uint32_t seed);
// The colour of a pixel of the visible page.
int Pixel(const std::vector<uint8_t>& planes, int x, int y);

}  // namespace input_test
