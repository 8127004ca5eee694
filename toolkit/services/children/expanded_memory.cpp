#include "toolkit/services/children/expanded_memory.h"

#include "platform/pc/machine.h"
#include "platform/rtl/dos_call.h"
#include "platform/rtl/dos_services.h"

namespace toolkit {
namespace {

constexpr uint8_t kEmsVector = 0x67;
constexpr char kEmsDevice[] = "EMMXXXX0";
constexpr uint16_t kCharacterDevice = 0x80;

pc::Regs Ems(uint16_t ax, uint16_t bx = 0, uint16_t dx = 0) {
  pc::Regs r;
  r.ax = ax;
  r.bx = bx;
  r.dx = dx;
  pc::M().Intr(kEmsVector, r);
  return r;
}

bool Done(const pc::Regs& r) { return r.ah == 0; }

// IOCTL subfunction on a handle; false when DOS refuses it.
bool Ioctl(uint8_t subfunction, uint16_t handle, pc::Regs& r) {
  r = pc::Regs{};
  r.ax = uint16_t(0x4400 | subfunction);
  r.bx = handle;
  r = rtl::CallDos(r);
  return !r.Carry();
}

}  // namespace

bool EmsDriverPresent() {
  if (rtl::GetIntVec(kEmsVector) == 0) return false;
  uint16_t handle = 0;
  if (rtl::DosOpen(kEmsDevice, 2, handle)) return false;
  pc::Regs r;
  const bool ready = Ioctl(0x00, handle, r) && (r.dx & kCharacterDevice) && Ioctl(0x07, handle, r) && r.al != 0;
  rtl::DosClose(handle);
  return ready;
}

uint16_t EmsPageFrame() {
  const pc::Regs r = Ems(0x4100);
  return Done(r) ? r.bx : 0;
}

int32_t EmsAllocatePages(uint16_t pages) {
  const pc::Regs r = Ems(0x4300, pages);
  return Done(r) ? int32_t(r.dx) : -1;
}

void EmsFreeHandle(uint16_t handle) { Ems(0x4500, 0, handle); }

bool EmsSavePageMap(uint16_t handle) { return Done(Ems(0x4700, 0, handle)); }

bool EmsRestorePageMap(uint16_t handle) { return Done(Ems(0x4800, 0, handle)); }

bool EmsMapPage(uint16_t handle, uint16_t logicalPage) { return Done(Ems(0x4400, logicalPage, handle)); }

}  // namespace toolkit
