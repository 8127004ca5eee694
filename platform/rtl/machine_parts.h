#pragma once
// What a program's start and end take from the devices and from DOS: the one place that names
// their entry points.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/machine.h"

namespace rtl::parts {

// ega, bios, mouse, ems, speaker, printer, dos, in this order.
void InstallDevices(pc::Machine& m);

struct StartedProgram {
  uint16_t blockSegment = 0;  // the program's memory block, its PSP first
  uint32_t blockBytes = 0;
  std::vector<std::string> parameters;  // DOS form: the program's path, then the parameters
};
StartedProgram StartDos(pc::Machine& m, int argc, char** argv, const std::string& dosName);

// DOS ends the program (its handles and memory blocks go back), then the printer output closes.
void EndDos(pc::Machine& m);

// The host path a DOS path would name, as far as its folders are there (UTF-8); nothing when its
// drive is not mapped.
std::optional<std::string> HostPathTried(pc::Machine& m, std::string_view dosPath);
// The DOS path of a host folder, when it is a folder on a mapped drive.
std::optional<std::string> DosPathOfHostFolder(pc::Machine& m, const std::string& hostFolder);
// The host folder of the running program's binary, with its final '/'; empty when unknown.
std::string BinaryFolder();

}  // namespace rtl::parts
