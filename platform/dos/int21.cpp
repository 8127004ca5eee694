// INT 21h: the dispatcher, and the services of drives, directories, memory, vectors and programs.

#include <sys/stat.h>

#include <cstring>

#include "platform/dos/clock.h"
#include "platform/dos/console.h"
#include "platform/dos/disk.h"
#include "platform/dos/dos.h"
#include "platform/dos/exec.h"
#include "platform/dos/files.h"
#include "platform/dos/find.h"
#include "platform/dos/guest.h"
#include "platform/dos/memory.h"
#include "platform/dos/parse_name.h"
#include "platform/dos/paths.h"
#include "platform/dos/process.h"
#include "platform/pc/call_channel.h"
#include "platform/pc/terminate.h"

namespace dos {
namespace {

constexpr uint16_t kDosOwner = 0x0008;     // owner of blocks taken before a program has its PSP
constexpr uint8_t kLastDrive = 26;         // Z:
constexpr size_t kDirectoryBuffer = 64;    // 47h: the program's buffer, NUL included

void SelectDrive(pc::Machine& m, pc::Regs& r) {
  // A drive that is not mapped, or whose folder is missing, stays unselected; the program sees
  // it through 19h. No critical-error prompt.
  if (r.dl < kLastDrive && DriveReady(m, r.dl)) SetCurrentDrive(m, r.dl);
  r.al = kLastDrive;
}

void ChangeDirectory(pc::Machine& m, pc::Regs& r) {
  const auto name = ReadAsciiz(m, r.ds, r.dx, kMaxDosPath);
  if (!name) return Fail(r, kPathNotFound);
  const Resolved res = Resolve(m, *name);
  struct stat st {};
  if (res.error || !res.where.found || stat(res.where.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
      !SetCurrentParts(m, res.where.drive, res.where.parts))
    return Fail(r, kPathNotFound);
}

// A directory whose DOS form does not fit the program's 64 bytes is not answered: cutting it
// would name another directory. The run time reads it whole through dos::CurrentDirectory.
void GetDirectory(pc::Machine& m, pc::Regs& r) {
  const int drive = r.dl == 0 ? CurrentDrive(m) : r.dl - 1;
  if (!DriveFolder(m, drive)) return Fail(r, kInvalidDrive);
  const std::string text = DosFormOf(m, drive, CurrentParts(m, drive));
  if (text.size() >= kDirectoryBuffer) return Fail(r, kPathNotFound);
  WriteAsciiz(m, r.ds, r.si, text);
  r.ax = 0x0100;
}

void MemoryFunction(pc::Machine& m, pc::Regs& r) {
  MemoryAnswer answer;
  if (r.ah == 0x48) {
    const uint16_t psp = Proc().psp;
    answer = Allocate(m, r.bx, psp ? psp : kDosOwner);
  } else if (r.ah == 0x49) {
    answer.error = Free(m, r.es);
  } else {
    answer = Resize(m, r.es, r.bx);
  }
  if (answer.error == kNoMemory) r.bx = answer.largest;
  if (answer.error) return Fail(r, answer.error);
  if (r.ah == 0x48) r.ax = answer.segment;
}

void Int21(pc::Machine& m, pc::Regs& r) {
  Succeed(r);
  switch (r.ah) {
    case 0x01:
    case 0x02:
    case 0x06:
    case 0x07:
    case 0x08:
    case 0x09:
    case 0x0B:
      return ConsoleFunction(m, r);
    case 0x0E:
      return SelectDrive(m, r);
    case 0x19:
      r.al = uint8_t(CurrentDrive(m));
      return;
    case 0x1A:
    case 0x2F:
    case 0x4E:
    case 0x4F:
      return FindFunction(m, r);
    case 0x25:
      m.SetIntVec(r.al, pc::MakeFar(r.ds, r.dx));
      return;
    case 0x29:
      return ParseName(m, r);
    case 0x2A:
    case 0x2B:
    case 0x2C:
    case 0x2D:
      return ClockFunction(m, r);
    case 0x30:
      r.ax = 0x0005;  // 5.0
      r.bx = 0xFF00;
      r.cx = 0;
      return;
    case 0x35: {
      const pc::FarPtr vector = m.GetIntVec(r.al);
      r.es = pc::SegOf(vector);
      r.bx = pc::OffOf(vector);
      return;
    }
    case 0x36:
      return DiskFree(m, r);
    case 0x3B:
      return ChangeDirectory(m, r);
    case 0x3C:
    case 0x3D:
    case 0x3E:
    case 0x3F:
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
    case 0x44:
    case 0x56:
    case 0x5B:
      return FileFunction(m, r);
    case 0x47:
      return GetDirectory(m, r);
    case 0x48:
    case 0x49:
    case 0x4A:
      return MemoryFunction(m, r);
    case 0x4B:
      return Exec(m, r);
    case 0x4C:
      throw pc::ProgramTerminate{r.al, false, 0};
    case 0x4D:
      r.ax = Proc().childExitCode;
      Proc().childExitCode = 0;  // DOS answers it once
      return;
  }
  Fail(r, kInvalidFunction);
}

int FirstDrive(pc::Machine& m) {
  constexpr int kC = 2;
  if (DriveFolder(m, kC)) return kC;
  const auto& drives = m.GetSettings().drives;
  return drives.empty() ? kC : drives.begin()->first - 'A';
}

}  // namespace

void Install(pc::Machine& m) {
  const pc::FarPtr int21 = m.RegisterMachineHandler(kInt21Handler, [&m](pc::Regs& r) { Int21(m, r); });
  // A handler of another program on the machine is served by that program.
  m.SetForeignCall([&m](pc::FarPtr token, pc::Regs& r) { pc::CallOwner(m, token, r); });
  // Ctrl-C's default: the program ends with termination type 1 (after its exit chain).
  const pc::FarPtr ctrlC =
      m.RegisterMachineHandler(kCtrlCHandler, [](pc::Regs&) { throw pc::ProgramTerminate{0, false, 1}; });
  if (m.Creator()) {
    m.SetIntVec(0x21, int21);
    m.SetIntVec(0x23, ctrlC);
    pc::DosSharedState& shared = m.Shared().dos;
    std::memset(static_cast<void*>(&shared), 0, sizeof shared);
    shared.currentDrive = uint8_t(FirstDrive(m));
  }
  ResetProcess();
  InitArena(m);
  OpenStandardHandles(m);
}

void SetChildExitCode(uint16_t code) { Proc().childExitCode = code; }

}  // namespace dos
