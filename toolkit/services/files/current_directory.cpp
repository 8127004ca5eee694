#include "toolkit/services/files/current_directory.h"

#include "platform/dos/program_edges.h"
#include "platform/pc/cp866.h"
#include "platform/pc/machine.h"
#include "platform/rtl/dos_call.h"

namespace toolkit {
namespace {

constexpr uint16_t kInvalidDrive = 15;

}  // namespace

int CurrentDrive() {
  pc::Regs r;
  r.ah = 0x19;
  return rtl::CallDos(r).al + 1;
}

int DriveOf(std::string_view name) {
  if (name.size() < 2 || name[1] != ':') return 0;
  const uint8_t letter = pc::UpCase866(uint8_t(name[0]));
  return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 1 : 0;
}

std::optional<std::string> CurrentDirectoryOf(int drive) { return dos::CurrentDirectory(pc::M(), drive); }

uint16_t ChangeDirectory(std::string_view directory) {
  if (const int drive = DriveOf(directory)) {
    pc::Regs r;
    r.ah = 0x0E;
    r.dl = uint8_t(drive - 1);
    rtl::CallDos(r);
    if (CurrentDrive() != drive) return kInvalidDrive;
    if (directory.size() == 2) return 0;
  }
  if (directory.empty()) return 0;
  pc::Regs r;
  r.ah = 0x3B;
  return rtl::CallWithName(r, directory);
}

}  // namespace toolkit
