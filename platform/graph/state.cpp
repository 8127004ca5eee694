/*
 * Keeps the library's one set of settings and brackets drawing operations: constructing a Drawing
 * polls the machine and picks the active page and clip area, destroying it advances the EGA's
 * generation counter.
 */
#include "platform/graph/state.h"

#include "platform/pc/machine.h"

namespace graph {
namespace {

Settings Defaults() {
  Settings s{};
  s.activePage = 0;
  s.view = ViewSettings{0, 0, kMaxX, kMaxY, 1};
  s.colour = 15;
  s.line = LineSettings{kSolidLine, 0xFFFF, 1};
  s.fill = FillSettings{kSolidFill, 15};
  s.userPattern.fill(0xFF);
  s.text = TextSettings{kDefaultFont, kHorizontal, 1, kLeftText, kTopText};
  s.result = kOk;
  return s;
}

Clip DrawArea() {
  const ViewSettings& v = S().view;
  if (v.clip) return Clip{v.x1, v.y1, v.x2, v.y2};
  return Clip{0, 0, kMaxX, kMaxY};
}

}  // namespace

Settings gSettings = Defaults();

// Called after the BIOS mode set, because zeroColour is read back from the palette in force; an
// error code not yet fetched by GraphResult survives the reset.
void ResetSettings() {
  const int16_t result = gSettings.result;
  gSettings = Defaults();
  gSettings.result = result;
  gSettings.zeroColour = Ega().palette[0];
}

void Fail(int16_t code) { gSettings.result = code; }

pc::EgaState& Ega() { return pc::M().Shared().ega; }

void Enter() { pc::M().Poll(); }

Drawing::Drawing() : page_((Enter(), Ega()), S().activePage), area_(DrawArea()) {}

// Runs on early returns too, so a drawing clipped away entirely still advances the counter once.
Drawing::~Drawing() { ++Ega().generation; }

}  // namespace graph
