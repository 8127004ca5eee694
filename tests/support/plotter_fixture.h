#pragma once
// The plotter screen run as a user runs it: test bodies are programs in the EGA graphics mode
// with the settings stack, the soft cursor and the mouse layer started as the player starts
// them (tests/support/ui_fixture.h), in a folder that holds the plotter's fonts, over a frame
// picture of known pixels. Input is queued ahead with an InputPlan; probes look at the screen
// and the sheet while the screen waits.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "plotter/sheet/plotter_data.h"
#include "tests/support/ui_fixture.h"

namespace plotter_test {

using ui_test::InputPlan;
namespace keys {
using namespace ui_test::keys;
constexpr uint16_t kSpace = 0x3920, kPlus = 0x0D2B, kMinus = 0x0C2D;
}  // namespace keys

class PlotterTest : public ui_test::UiTest {
 protected:
  void SetUp() override;

  // Inside a body: the frame picture drawn, the plan made (it queues the input), then the
  // screen run on the sheet until it ends.
  void RunScreenOn(plotter::PlotterData*& sheet, const std::function<void(InputPlan&)>& plan);
  void RunScreenOn(plotter::PlotterData& sheet, const std::function<void(InputPlan&)>& plan);

};

// The colour of a pixel of the frame picture.
int FramePictureColour(int x, int y);

// The key n times.
InputPlan& Repeat(InputPlan& plan, uint16_t key, int n);
// A left Shift key held (or let go) from the next step on, as the BIOS shift flags show it.
InputPlan& HoldShift(InputPlan& plan, bool held);

// What the player's start-up gives the screen: the degree table and no stroked font.
void StartScreenState();

// The picture under the plotter: stripes of four colours, so that what shows through the graph
// area and what Clear puts back can be told apart from the plotter's own drawing.
void DrawFramePicture();

// The 28 000 bytes of each plane of display page 0 or 1, plane after plane (the layout of
// input_test::Pixel and ui_test::ShowsText).
std::vector<uint8_t> PagePlanes(int page);
// The page the display shows.
int ShownPage();
// Where the mouse driver has the pointer.
std::pair<int, int> MousePosition();

// Compares a picture with the reviewed reference tests/plotter/screen/<name>.png; one that
// differs (or TAVOLIN_UPDATE_REFERENCES) is written beside the test binary as <name>.png.
void ExpectPicture(const std::vector<uint8_t>& rgb, const std::string& name);

}  // namespace plotter_test
