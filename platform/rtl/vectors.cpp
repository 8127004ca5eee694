/*
 * Keeps one copy of a fixed set of interrupt vectors and trades it with the live ones.
 * TakeOverVectors must fill that copy before the other two functions run. gSwapped records which
 * set is live, so that GiveBackVectors does not reinstall the program's own vectors after an odd
 * number of swaps.
 */
#include "platform/rtl/vectors.h"

#include <array>
#include <cstdint>

#include "platform/pc/machine.h"
#include "platform/rtl/dos_services.h"
#include "platform/rtl/run_error.h"

namespace rtl {
namespace {

constexpr std::array<uint8_t, 19> kSavedVectors = {0x00, 0x02, 0x1B, 0x21, 0x23, 0x24, 0x34, 0x35, 0x36, 0x37,
                                                    0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x75};
constexpr uint8_t kDivideError = 0x00;

std::array<pc::FarPtr, kSavedVectors.size()> gSaved{};
bool gSwapped = false;

}  // namespace

void SwapVectors() {
  for (size_t i = 0; i < kSavedVectors.size(); ++i) {
    const pc::FarPtr current = GetIntVec(kSavedVectors[i]);
    SetIntVec(kSavedVectors[i], gSaved[i]);
    gSaved[i] = current;
  }
  gSwapped = !gSwapped;
}

void TakeOverVectors() {
  for (size_t i = 0; i < kSavedVectors.size(); ++i) gSaved[i] = GetIntVec(kSavedVectors[i]);
  gSwapped = false;
  // Installed after the saving loop, so gSaved holds the earlier divide handler and not this one.
  SetIntVec(kDivideError, pc::M().RegisterHandler([](pc::Regs&) { RunError(200); }));
}

void GiveBackVectors() {
  if (gSwapped) return;
  for (size_t i = 0; i < kSavedVectors.size(); ++i) SetIntVec(kSavedVectors[i], gSaved[i]);
}

}  // namespace rtl
