#pragma once
// The DOS services the programs call through the run time. Each sets DosError: 0 on success,
// else DOS's error code.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/far_ptr.h"
#include "platform/pc/regs.h"

namespace rtl {

extern int DosError;

constexpr uint8_t kReadOnly = 0x01, kHidden = 0x02, kSysFile = 0x04, kVolumeId = 0x08, kDirectory = 0x10,
                  kArchive = 0x20, kAnyFile = 0x3F;

// One found entry, as FindFirst and FindNext give it; `fill` is DOS's own search state.
struct SearchRec {
  std::array<uint8_t, 21> fill{};
  uint8_t attr = 0;
  uint32_t time = 0;  // packed: date in the high word, time in the low one
  uint32_t size = 0;
  std::string name;
};

void FindFirst(std::string_view mask, uint8_t attributes, SearchRec& found);
void FindNext(SearchRec& found);

uint16_t GetFAttr(std::string_view name);
void SetFAttr(std::string_view name, uint16_t attributes);

// Bytes free and in all on a drive (0 the current one, 1 A:, 2 B:, ...); -1 for an invalid drive.
// The free figure of a drive named in TAVOLIN_DISK_FREE is that figure exactly.
int64_t DiskFree(uint8_t drive);
int64_t DiskSize(uint8_t drive);

struct DosDate {
  uint16_t year, month, day, dayOfWeek;
};
struct DosTime {
  uint16_t hour, minute, second, hundredths;
};
DosDate GetDate();
DosTime GetTime();

pc::FarPtr GetIntVec(uint8_t vector);
void SetIntVec(uint8_t vector, pc::FarPtr handler);
void Intr(uint8_t vector, pc::Regs& regs);
void MsDos(pc::Regs& regs);

// Runs a program (INT 21h 4B00h) with the command line as its tail, whole (DOS passes it on
// whole; only the child's PSP holds just 126 characters of it); the environment is this
// program's. A command line longer than 4094 characters is not passed: DosError 11.
void Exec(std::string_view path, std::string_view commandLine);
// The exit code of the last child, termination type in the high byte.
uint16_t DosExitCode();

// A variable of the program's environment block (the name compared without regard to case);
// empty when it is not there.
std::string GetEnv(std::string_view name);

}  // namespace rtl
