#include "toolkit/services/children/swap_run.h"

#include <algorithm>

#include "platform/pc/machine.h"
#include "platform/rtl/dos_call.h"
#include "platform/rtl/dos_services.h"
#include "platform/rtl/files.h"
#include "platform/rtl/heap.h"
#include "platform/rtl/io_result.h"
#include "platform/rtl/memory_layout.h"
#include "platform/rtl/vectors.h"
#include "platform/textkit/file_names.h"
#include "toolkit/services/children/child_command.h"
#include "toolkit/services/children/expanded_memory.h"
#include "toolkit/services/children/program_block.h"
#include "toolkit/services/files/temp_names.h"

namespace toolkit {

SwapStateRecord SwapState;

namespace {

constexpr uint8_t kCtrlBreak = 0x1B, kCtrlC = 0x23;
constexpr uint32_t kFilePiece = 32768;
constexpr uint8_t kSwapFileAttributes = rtl::kHidden | rtl::kSysFile;

uint32_t ImageLinear() { return pc::LinearOf(rtl::ImageStart()); }

pc::FarPtr Normalised(uint32_t linear) { return pc::MakeFar(uint16_t(linear >> 4), uint16_t(linear & 0xF)); }

// The drive a swap file's free space is checked on: the letter before a colon, else the current
// drive (0).
uint8_t DriveOf(std::string_view name) {
  if (name.size() < 2 || name[1] != ':') return 0;
  const char letter = name[0] >= 'a' && name[0] <= 'z' ? char(name[0] - 'a' + 'A') : name[0];
  return uint8_t(letter - 'A' + 1);
}

ChildCommand ShellCommand(std::string_view command) {
  ChildCommand shell{rtl::GetEnv("COMSPEC"), {}};
  if (!command.empty()) shell.parameters = "/C " + std::string(command);
  return shell;
}

void PointBreaksAtIgnoreBreak() {
  rtl::SetIntVec(kCtrlBreak, SwapState.IgnoreBreakToken);
  rtl::SetIntVec(kCtrlC, SwapState.IgnoreBreakToken);
}

// The image to or from the reserved pages, page by page through physical page 0; the page map
// is put back afterwards, also when a mapping fails.
bool MoveImageEms(bool out) {
  pc::Machine& m = pc::M();
  const SwapStateRecord& s = SwapState;
  const uint32_t bytes = uint32_t(s.SwapBytes), frame = pc::Linear(s.EmsFrame, 0);
  const bool saved = EmsSavePageMap(s.EmsHandle);
  bool moved = true;
  for (uint32_t done = 0, page = 0; done < bytes; done += kEmsPageBytes, ++page) {
    const uint32_t n = std::min(kEmsPageBytes, bytes - done);
    uint8_t* image = m.Direct(ImageLinear() + done, n);
    moved = image && EmsMapPage(s.EmsHandle, uint16_t(page));
    if (!moved) break;
    if (out) {
      m.WriteBlock(frame, image, n);
    } else {
      m.ReadBlock(frame, image, n);
    }
  }
  if (saved) EmsRestorePageMap(s.EmsHandle);
  return moved;
}

// The image to or from the swap file from its start, in pieces of 32 KB; a short transfer fails.
bool MoveImageFile(rtl::Direction direction) {
  const SwapStateRecord& s = SwapState;
  uint32_t position = 0;
  if (rtl::DosSeek(s.SwapFileHandle, 0, 0, position)) return false;
  for (uint32_t done = 0; done < uint32_t(s.SwapBytes);) {
    const uint32_t n = std::min(kFilePiece, uint32_t(s.SwapBytes) - done);
    uint16_t error = 0;
    if (rtl::DosMove(s.SwapFileHandle, direction, Normalised(ImageLinear() + done), n, error) != n || error)
      return false;
    done += n;
  }
  return true;
}

bool WriteImage() {
  if (SwapState.InEms) return MoveImageEms(true);
  if (SwapState.InFile) return MoveImageFile(rtl::Direction::Write);
  return false;
}

bool ReadImage() { return SwapState.InEms ? MoveImageEms(false) : MoveImageFile(rtl::Direction::Read); }

// This program's memory cannot be brought back: it ends at once.
void EndWithoutImage() {
  pc::Regs r;
  r.ax = 0x4C00 | kSwapFailed;
  rtl::CallDos(r);
}

void SetPlainAttributes(std::string_view name) {
  pc::Regs r;
  r.ax = 0x4301;
  r.cx = 0;
  rtl::CallWithName(r, name);
}

}  // namespace

int32_t BytesBetween(pc::FarPtr a, pc::FarPtr b) { return int32_t(pc::LinearOf(a)) - int32_t(pc::LinearOf(b)); }

bool CreateSwapFile(uint16_t& handle) {
  SwapStateRecord& s = SwapState;
  rtl::File f;
  rtl::Assign(f, s.SwapFileName);
  bool created = CreateNew(f, 1, kSwapFileAttributes) == 0;
  if (created) rtl::EraseAtEnd(s.SwapFileName);
  if (!created && rtl::IOResult() == kFileExists) {
    const std::string asked = s.SwapFileName;
    const std::string drawn = CreateTempFile(f, textkit::AddBackSlash(textkit::JustPathname(asked)),
                                             textkit::JustExtension(asked), 1, kSwapFileAttributes);
    created = !drawn.empty();
    if (created) s.SwapFileName = drawn;
  }
  rtl::IOResult();
  if (created) handle = f.handle;
  return created;
}

void CloseSwapFile(uint16_t handle) {
  rtl::DosClose(handle);
  SetPlainAttributes(SwapState.SwapFileName);
  pc::Regs r;
  r.ah = 0x41;
  rtl::CallWithName(r, SwapState.SwapFileName);
}

bool ReserveSwapSpace(pc::FarPtr top, std::string_view swapFileName) {
  SwapStateRecord& s = SwapState;
  if (s.InEms || s.InFile) return false;
  s.SwapBytes = BytesBetween(top, rtl::ImageStart());
  if (s.SwapBytes <= 0) return false;
  if (EmsDriverPresent()) {
    const int32_t handle = EmsAllocatePages(uint16_t((uint32_t(s.SwapBytes) + kEmsPageBytes - 1) / kEmsPageBytes));
    if (handle != -1) {
      s.EmsHandle = uint16_t(handle);
      s.InEms = 1;
      s.EmsFrame = EmsPageFrame();
      if (s.EmsFrame) return true;
      EmsFreeHandle(s.EmsHandle);
      s.InEms = 0;
    }
  }
  if (swapFileName.empty()) return false;
  s.SwapFileName = swapFileName;
  // DiskFree answers -1 for a drive that is not there, which never passes.
  if (rtl::DiskFree(DriveOf(swapFileName)) > s.SwapBytes && CreateSwapFile(s.SwapFileHandle)) {
    s.InFile = 1;
    return true;
  }
  return false;
}

void ReleaseSwapSpace() {
  SwapStateRecord& s = SwapState;
  if (s.InEms) {
    EmsFreeHandle(s.EmsHandle);
    s.InEms = 0;
  } else if (s.InFile) {
    CloseSwapFile(s.SwapFileHandle);
    s.InFile = 0;
  }
}

void SwapOutAndExec(std::string_view program, std::string_view parameters) {
  uint16_t result = kSwapFailed;
  const pc::FarPtr savedBreak = rtl::GetIntVec(kCtrlBreak), savedCtrlC = rtl::GetIntVec(kCtrlC);
  PointBreaksAtIgnoreBreak();
  if (WriteImage()) {
    const uint16_t blockParagraphs = ProgramBlockParagraphs();
    if (ResizeProgramBlock(ParagraphsUpTo(rtl::ImageStart())) == 0) {
      rtl::Exec(program, parameters);
      result = uint16_t(rtl::DosError);
      if (ResizeProgramBlock(blockParagraphs)) EndWithoutImage();
    }
    // The child may have changed them.
    PointBreaksAtIgnoreBreak();
    if (!ReadImage()) EndWithoutImage();
  }
  rtl::SetIntVec(kCtrlBreak, savedBreak);
  rtl::SetIntVec(kCtrlC, savedCtrlC);
  rtl::DosError = result;
}

int16_t RunChildSwapped(std::string_view command, bool useShell, std::string_view swapFileName) {
  if (!ReserveSwapSpace(rtl::HeapPtr(), swapFileName)) return kNoSwapSpace;
  const ChildCommand child = useShell || command.empty() ? ShellCommand(command) : SplitAtFirstBlank(command, true);
  rtl::SwapVectors();
  SwapOutAndExec(child.program, child.parameters);
  rtl::SwapVectors();
  const int16_t result = int16_t(rtl::DosError);
  ReleaseSwapSpace();
  return result;
}

void IgnoreBreak(pc::Regs&) {}

void InitSwapRun() {
  SwapState = SwapStateRecord{};
  SwapState.IgnoreBreakToken = pc::M().RegisterHandler(IgnoreBreak);
  SwapState.SavedExitProc = rtl::ExitProc;
  rtl::ExitProc = SwapRunExitProc;
}

void SwapRunExitProc() {
  rtl::ExitProc = std::move(SwapState.SavedExitProc);
  ReleaseSwapSpace();
}

}  // namespace toolkit
