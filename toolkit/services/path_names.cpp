#include "toolkit/services/path_names.h"

#include <optional>

#include "platform/dos/program_edges.h"
#include "platform/pc/cp866.h"
#include "platform/pc/machine.h"
#include "platform/rtl/dos_call.h"
#include "platform/textkit/file_names.h"

namespace toolkit {
namespace {

constexpr uint16_t kInvalidDrive = 15;

// Drive number of a name that begins with "X:" (1 = A:), 0 when it names no drive.
int DriveOf(std::string_view name) {
  if (name.size() < 2 || name[1] != ':') return 0;
  const uint8_t letter = pc::UpCase866(uint8_t(name[0]));
  return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 1 : 0;
}

// The current directory of a drive (0 = the current one) with its drive letter, whole.
std::optional<std::string> CurrentDirectoryOf(int drive) { return dos::CurrentDirectory(pc::M(), drive); }

int CurrentDrive() {
  pc::Regs r;
  r.ah = 0x19;
  return rtl::CallDos(r).al + 1;
}

// Makes the directory current, and its drive too when it names one; DOS's error code. An empty
// name is the current directory already.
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

}  // namespace

std::string JoinPath(std::string_view directory, std::string_view name) {
  return textkit::AddBackSlash(directory).append(name);
}

std::string CanonicalDirectory(std::string_view directory) {
  const std::optional<std::string> start = CurrentDirectoryOf(0);
  const int drive = DriveOf(directory);
  // Read before the change below, which can alter this drive's current directory.
  const std::optional<std::string> driveStart = drive ? CurrentDirectoryOf(drive) : std::nullopt;
  std::string result(directory);
  if (ChangeDirectory(directory) == 0) {
    result = CurrentDirectoryOf(0).value_or(result);
    if (driveStart) ChangeDirectory(*driveStart);
  }
  // The starting directory comes last, since going back on the named drive leaves that drive
  // current.
  if (start) ChangeDirectory(*start);
  return result;
}

std::string FullPathName(std::string_view name) {
  return JoinPath(CanonicalDirectory(textkit::JustPathname(name)), textkit::JustFilename(name));
}

}  // namespace toolkit
