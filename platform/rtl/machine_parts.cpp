#include "platform/rtl/machine_parts.h"

#include <string_view>

// The devices' and DOS's entry points as this module calls them.
namespace ega {
void Install(pc::Machine& m);
}
namespace bios {
void Install(pc::Machine& m);
}
namespace mouse {
void Install(pc::Machine& m);
}
namespace ems {
void Install(pc::Machine& m);
}
namespace speaker {
void Install(pc::Machine& m);
}
namespace printer {
void Install(pc::Machine& m);
void Close(pc::Machine& m);
}  // namespace printer
namespace dos {
void Install(pc::Machine& m);
// Allocates the program's memory block (all free memory, the PSP at its start) and keeps the
// parameters (argv[1..], host form) in DOS form, with the program's DOS path as parameter 0.
void StartProgram(pc::Machine& m, int argc, char** argv, std::string_view dosName);
// The segment of the program's memory block (its PSP); the size is in its memory control block.
uint16_t ProgramBlock();
const std::vector<std::string>& Parameters();
void EndProgram(pc::Machine& m, uint8_t exitCode, uint8_t terminationType);
}  // namespace dos

namespace rtl::parts {
namespace {

using Install = void (*)(pc::Machine&);
constexpr Install kDevices[] = {ega::Install,     bios::Install,     mouse::Install, ems::Install,
                                speaker::Install, printer::Install, dos::Install};

// A memory control block: the paragraph before the block; its size in paragraphs at offset 3.
constexpr uint32_t kMcbSize = 3;

}  // namespace

void InstallDevices(pc::Machine& m) {
  for (const Install install : kDevices) install(m);
}

StartedProgram StartDos(pc::Machine& m, int argc, char** argv, const std::string& dosName) {
  dos::StartProgram(m, argc, argv, dosName);
  StartedProgram started;
  started.blockSegment = dos::ProgramBlock();
  started.blockBytes = uint32_t(m.PeekW(pc::Linear(uint16_t(started.blockSegment - 1), kMcbSize))) * 16;
  started.parameters = dos::Parameters();
  return started;
}

void EndDos(pc::Machine& m, uint8_t exitCode, uint8_t terminationType) {
  dos::EndProgram(m, exitCode, terminationType);
  printer::Close(m);
}

}  // namespace rtl::parts
