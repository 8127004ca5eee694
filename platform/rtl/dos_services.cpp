/*
 * Offers DOS services as plain functions, passing names through the transfer area and search
 * results through the disk transfer area in the program's block. A search's state travels in its
 * SearchRec between calls, so several searches can be interleaved. The searches, the attribute
 * calls and Exec store their outcome in DosError; the disk, date, time and vector functions leave
 * it as it was.
 */
#include "platform/rtl/dos_services.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/pc/machine.h"
#include "platform/pc/cp866.h"
#include "platform/rtl/dos_call.h"
#include "platform/rtl/memory_layout.h"

namespace rtl {

int DosError = 0;

namespace {

// Offsets of a found entry in the disk transfer area.
constexpr uint32_t kFoundAttr = 21, kFoundTime = 22, kFoundDate = 24, kFoundSize = 26, kFoundName = 30;
// Eight characters, a dot, three more and the terminating zero.
constexpr uint32_t kFoundNameBytes = 13;
constexpr uint32_t kPspEnvironment = 0x2C;
// Bounds the scan in GetEnv, should the block have no empty string at its end.
constexpr uint32_t kEnvironmentLimit = 0x8000;
// EXEC's command tail in the second half of the transfer area: a length byte, the text, a CR.
constexpr size_t kCommandTailMax = kTransferBytes - kSecondName - 2;
constexpr size_t kCommandTailDos = 126;  // what the length byte and the PSP hold
constexpr int kCommandCannotPass = 11;

uint16_t ErrorOf(const pc::Regs& r) { return r.Carry() ? r.ax : 0; }

// DOS writes search results to whatever address was set last, so each search sets it again before
// its call.
void SetDta() {
  pc::Regs r;
  r.ah = 0x1A;
  PointDsDx(r, BlockFar(kDtaOffset));
  CallDos(r);
}

void ReadFound(SearchRec& found) {
  pc::Machine& m = pc::M();
  const uint32_t dta = BlockLinear(kDtaOffset);
  m.ReadBlock(dta, found.fill.data(), found.fill.size());
  found.attr = m.Peek(dta + kFoundAttr);
  // Date 5A21h and time 6000h give 5A216000h, so comparing two values as numbers compares date
  // first, then time.
  found.time = m.PeekW(dta + kFoundTime) | (uint32_t(m.PeekW(dta + kFoundDate)) << 16);
  found.size = m.PeekD(dta + kFoundSize);
  found.name.clear();
  for (uint32_t i = 0; i < kFoundNameBytes; ++i) {
    const uint8_t c = m.Peek(dta + kFoundName + i);
    if (!c) break;
    found.name += char(c);
  }
}

char CurrentDrive() {
  pc::Regs r;
  r.ah = 0x19;
  return char('A' + CallDos(r).al);
}

// INT 21h 36h; none for an invalid drive.
bool DiskFigures(uint8_t drive, pc::Regs& r) {
  // On success AX holds sectors per cluster, BX free clusters, CX bytes per sector and DX all
  // clusters.
  r = pc::Regs();
  r.ah = 0x36;
  r.dl = drive;
  r = CallDos(r);
  return r.ax != 0xFFFF;
}

void PokeFar(uint32_t linear, pc::FarPtr p) {
  pc::M().PokeW(linear, pc::OffOf(p));
  pc::M().PokeW(linear + 2, pc::SegOf(p));
}

// Fills a file control block from the text at `from` (INT 21h 2901h); returns where parsing ended.
pc::FarPtr ParseFcb(pc::FarPtr from, uint32_t fcbOffset) {
  // AL = 1 makes DOS skip leading separators. DS:SI comes back just after the parsed name, which
  // lets Exec parse the second argument from where the first ended.
  pc::Regs r;
  r.ax = 0x2901;
  r.ds = pc::SegOf(from);
  r.si = pc::OffOf(from);
  const pc::FarPtr fcb = BlockFar(fcbOffset);
  r.es = pc::SegOf(fcb);
  r.di = pc::OffOf(fcb);
  r = CallDos(r);
  return pc::MakeFar(r.ds, r.si);
}

}  // namespace

void FindFirst(std::string_view mask, uint8_t attributes, SearchRec& found) {
  SetDta();
  pc::Regs r;
  r.ah = 0x4E;
  r.cx = attributes;
  DosError = CallWithName(r, mask);
  if (!DosError) ReadFound(found);
}

void FindNext(SearchRec& found) {
  SetDta();
  // DOS continues from the state in the transfer area, which another search may have overwritten;
  // this search's own state is put back before the call.
  pc::M().WriteBlock(BlockLinear(kDtaOffset), found.fill.data(), found.fill.size());
  pc::Regs r;
  r.ah = 0x4F;
  DosError = ErrorOf(CallDos(r));
  if (!DosError) ReadFound(found);
}

uint16_t GetFAttr(std::string_view name) {
  pc::Regs r;
  r.ax = 0x4300;
  DosError = CallWithName(r, name);
  // A file without attributes gives 0 as well, so only DosError tells it from a failure.
  return DosError ? 0 : r.cx;
}

void SetFAttr(std::string_view name, uint16_t attributes) {
  pc::Regs r;
  r.ax = 0x4301;
  r.cx = attributes;
  DosError = CallWithName(r, name);
}

int64_t DiskFree(uint8_t drive) {
  pc::Regs r;
  // The drive must exist for DOS even when the settings give a figure for it.
  if (!DiskFigures(drive, r)) return -1;
  const char letter = drive ? char('A' + drive - 1) : CurrentDrive();
  const auto& figures = pc::M().GetSettings().diskFree;
  if (const auto it = figures.find(letter); it != figures.end())
    return int64_t(std::min<uint64_t>(it->second, std::numeric_limits<int64_t>::max()));
  // Widening the first factor makes the whole product 64-bit: 8 sectors, 1000 free clusters and
  // 512 bytes give 4096000.
  return int64_t(r.ax) * r.bx * r.cx;
}

// The configured free figure plays no part here, so DiskFree can answer more than this.
int64_t DiskSize(uint8_t drive) {
  pc::Regs r;
  if (!DiskFigures(drive, r)) return -1;
  return int64_t(r.ax) * r.cx * r.dx;
}

DosDate GetDate() {
  pc::Regs r;
  r.ah = 0x2A;
  r = CallDos(r);
  return DosDate{r.cx, r.dh, r.dl, r.al};
}

DosTime GetTime() {
  pc::Regs r;
  r.ah = 0x2C;
  r = CallDos(r);
  return DosTime{r.ch, r.cl, r.dh, r.dl};
}

pc::FarPtr GetIntVec(uint8_t vector) {
  pc::Regs r;
  r.ah = 0x35;
  r.al = vector;
  r = CallDos(r);
  return pc::MakeFar(r.es, r.bx);
}

void SetIntVec(uint8_t vector, pc::FarPtr handler) {
  pc::Regs r;
  r.ah = 0x25;
  r.al = vector;
  PointDsDx(r, handler);
  CallDos(r);
}

void Intr(uint8_t vector, pc::Regs& regs) { pc::M().Intr(vector, regs); }

void MsDos(pc::Regs& regs) { Intr(0x21, regs); }

// The path stays in the first half of the transfer area and the tail in the second until the EXEC
// call reads both. The tail must be written before ParseFcb, which reads the first two arguments
// from it.
void Exec(std::string_view path, std::string_view commandLine) {
  if ((DosError = PutName(path, 0))) return;
  // The whole command goes in the tail, up to its CR; the length byte says what DOS can hold.
  if (commandLine.size() > kCommandTailMax) {
    DosError = kCommandCannotPass;
    return;
  }
  pc::Machine& m = pc::M();
  uint8_t* tail = TransferBytes(kSecondName, uint32_t(commandLine.size()) + 2);
  // A line of 300 characters gets length 126, yet all 300 are stored before the CR. Without the
  // bound the byte would wrap to 44.
  tail[0] = uint8_t(std::min(commandLine.size(), kCommandTailDos));
  std::memcpy(tail + 1, commandLine.data(), commandLine.size());
  tail[1 + commandLine.size()] = '\r';
  const pc::FarPtr rest = ParseFcb(TransferFar(kSecondName + 1), kFcb1Offset);
  ParseFcb(rest, kFcb2Offset);
  const uint32_t block = BlockLinear(kExecBlockOffset);
  // The parameter block holds the environment segment at 0, then far pointers to the tail at 2 and
  // to the two file control blocks at 6 and 10.
  m.PokeW(block, m.PeekW(BlockLinear(kPspEnvironment)));
  PokeFar(block + 2, TransferFar(kSecondName));
  PokeFar(block + 6, BlockFar(kFcb1Offset));
  PokeFar(block + 10, BlockFar(kFcb2Offset));
  pc::Regs r;
  r.ax = 0x4B00;
  PointDsDx(r, TransferFar(0));
  const pc::FarPtr parameters = BlockFar(kExecBlockOffset);
  r.es = pc::SegOf(parameters);
  r.bx = pc::OffOf(parameters);
  DosError = ErrorOf(CallDos(r));
}

// DOS gives the code out once, so a caller needing it again must keep it. Exit code 3 after a
// normal end reads as 0003h.
uint16_t DosExitCode() {
  pc::Regs r;
  r.ah = 0x4D;
  return CallDos(r).ax;
}

std::string GetEnv(std::string_view name) {
  pc::Machine& m = pc::M();
  const uint16_t segment = m.PeekW(BlockLinear(kPspEnvironment));
  if (!segment) return {};
  // The equals sign belongs to the comparison, so PATH does not match an entry PATHEXT=. Only the
  // compared part is upper-cased; the value returns as stored.
  const std::string wanted = pc::UpCase866(name) + "=";
  const uint32_t start = pc::Linear(segment, 0);
  std::string entry;
  for (uint32_t i = 0; i < kEnvironmentLimit; ++i) {
    const uint8_t c = m.Peek(start + i);
    if (c) {
      entry += char(c);
      continue;
    }
    if (entry.empty()) break;  // the block ends with an empty string
    if (pc::UpCase866(entry.substr(0, std::min(entry.size(), wanted.size()))) == wanted) return entry.substr(wanted.size());
    entry.clear();
  }
  return {};
}

}  // namespace rtl
