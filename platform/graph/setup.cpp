// Registration, results, modes, pages and the viewport.

#include "platform/graph/graph.h"
#include "platform/graph/state.h"
#include "platform/pc/machine.h"

namespace graph {
namespace {

constexpr uint32_t kRefreshMs = 17;  // one refresh of the 350-line mode

constexpr uint32_t kBiosVideoMode = 0x449;  // 0040:0049

// BIOS INT 10h function 0: set the video mode.
void SetBiosMode(uint8_t mode) {
  pc::Regs r;
  r.ah = 0x00;
  r.al = mode;
  pc::M().Intr(0x10, r);
}

bool EnterGraphicsMode() {
  SetBiosMode(0x10);
  if (pc::M().Peek(kBiosVideoMode) != 0x10) return false;
  ResetSettings();
  return true;
}

int16_t Register(bool linked, int16_t number, int16_t failure) {
  Enter();
  if (linked) return number;
  Fail(failure);
  return failure;
}

}  // namespace

int16_t RegisterGraphDriver(uint32_t handle) { return Register(handle == kLinkedEgaDriver, kEgaDriver, kInvalidDriver); }

int16_t RegisterGraphFont(uint32_t handle) { return Register(handle == kLinkedSmallFont, kSmallFont, kInvalidFont); }

int16_t GraphResult() {
  Enter();
  const int16_t result = S().result;
  S().result = kOk;
  return result;
}

std::string GraphErrorMsg(int16_t code) {
  Enter();
  switch (code) {
    case kOk: return "No error";
    case kNoAdapter: return "Graphics adapter not found";
    case kInvalidDriver: return "Invalid graphics driver";
    case kInvalidMode: return "Invalid graphics mode";
    case kInvalidFont: return "Invalid font";
    case kBadArgument: return "Invalid graphics argument";
    default: return "Graphics error (" + std::to_string(code) + ")";
  }
}

void InitGraph(int16_t& driver, int16_t& mode, std::string_view) {
  Enter();
  if (driver == kDetectDriver) {
    driver = kEgaDriver;
    mode = kEgaHighMode;
  }
  int16_t failure = kOk;
  if (driver != kEgaDriver)
    failure = kInvalidDriver;
  else if (mode != kEgaHighMode)
    failure = kInvalidMode;
  else if (!EnterGraphicsMode())
    failure = kNoAdapter;
  if (failure == kOk) return;
  Fail(failure);
  driver = failure;
}

void SetGraphMode(int16_t mode) {
  Enter();
  if (mode != kEgaHighMode)
    Fail(kInvalidMode);
  else if (!EnterGraphicsMode())
    Fail(kNoAdapter);
}

void RestoreCrtMode() {
  Enter();
  SetBiosMode(0x03);
}

void ClearDevice() {
  Drawing d;
  d.Page().ClearPage();
  S().x = S().y = 0;
}

int GetMaxX() {
  Enter();
  return kMaxX;
}

int GetMaxY() {
  Enter();
  return kMaxY;
}

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  Enter();
  if (x1 < 0 || y1 < 0 || x1 > x2 || y1 > y2 || x2 > kMaxX || y2 > kMaxY) {
    Fail(kBadArgument);
    return;
  }
  S().view = ViewSettings{int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2), uint8_t(clip)};
  S().x = S().y = 0;
}

ViewSettings GetViewSettings() {
  Enter();
  return S().view;
}

void ClearViewPort() {
  Drawing d;
  const ViewSettings& v = S().view;
  for (int y = v.y1; y <= v.y2; ++y) d.Page().FillRun(y, v.x1, v.x2, 0, 0);
  S().x = S().y = 0;
}

void SetActivePage(uint16_t page) {
  Enter();
  if (page > 1)
    Fail(kBadArgument);
  else
    S().activePage = page;
}

void SetVisualPage(uint16_t page) {
  Enter();
  if (page > 1) {
    Fail(kBadArgument);
    return;
  }
  // The CRTC start address: which page of the planes the adapter shows.
  pc::EgaState& ega = Ega();
  const uint8_t high = uint8_t(kPageOffset[page] >> 8), low = uint8_t(kPageOffset[page]);
  const bool flipped = ega.crtc[0x0C] != high || ega.crtc[0x0D] != low;
  ega.crtc[0x0C] = high;
  ega.crtc[0x0D] = low;
  ++ega.generation;
  // The host draws a page in far less time than the adapter's 60 Hz refresh, so in a window a
  // page turned to is held for one refresh: page-flipped animations are seen step by step, as
  // they were when drawing took the machine's time. Headless time stays as it was.
  if (flipped && !pc::M().GetMonitor().Headless()) pc::M().Delay(kRefreshMs);
}

}  // namespace graph
