#pragma once
// What a program's start and end take from the devices and from DOS: the one place that names
// their entry points.

#include <cstdint>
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

}  // namespace rtl::parts
