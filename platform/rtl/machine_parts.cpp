/*
 * Forwards the run time's start, end and path questions to the devices and DOS. InstallDevices
 * comes before StartDos, which needs DOS installed, and EndDos comes last.
 */
#include "platform/rtl/machine_parts.h"

#include "platform/bios/bios.h"
#include "platform/dos/dos.h"
#include "platform/dos/paths.h"
#include "platform/dos/program_edges.h"
#include "platform/dos/program_lookup.h"
#include "platform/ega/ega.h"
#include "platform/ems/ems.h"
#include "platform/mouse/mouse.h"
#include "platform/pc/cp866.h"
#include "platform/printer/printer.h"
#include "platform/speaker/speaker.h"

namespace rtl::parts {
namespace {

using Install = void (*)(pc::Machine&);
// The table's order is the order of installation, with DOS last.
constexpr Install kDevices[] = {ega::Install,     bios::Install,     mouse::Install, ems::Install,
                                speaker::Install, printer::Install, dos::Install};

}  // namespace

void InstallDevices(pc::Machine& m) {
  for (const Install install : kDevices) install(m);
}

StartedProgram StartDos(pc::Machine& m, int argc, char** argv, const std::string& dosName) {
  dos::StartOptions options;
  options.child = !m.Creator();  // attached to a parent's machine
  // A parent names the program by the DOS path it was started with.
  if (options.child && argc > 0 && argv[0]) options.path0 = pc::Utf8ToCp866(argv[0]);
  // Must come before the queries below, which describe the program just started.
  dos::StartProgram(m, std::vector<std::string>(argv, argv + argc), dosName, options);
  const dos::ProgramBlockInfo block = dos::ProgramBlock(m);
  // A paragraph is 16 bytes; widening first keeps large blocks whole, as 36864 paragraphs are
  // 589824 bytes.
  return StartedProgram{block.psp, uint32_t(block.paragraphs) * 16, dos::Parameters()};
}

void EndDos(pc::Machine& m) {
  dos::EndProgram(m);
  printer::Close(m);
}

std::optional<std::string> HostPathTried(pc::Machine& m, std::string_view dosPath) {
  return dos::HostPathTried(m, dosPath);
}

std::optional<std::string> DosPathOfHostFolder(pc::Machine& m, const std::string& hostFolder) {
  // A path that is not a folder on the host gives nothing, before any drive is looked up.
  if (!dos::IsHostFolder(hostFolder)) return std::nullopt;
  return dos::DosPathOf(m, hostFolder);
}

std::string BinaryFolder() { return dos::HostFolderOfBinary(); }

}  // namespace rtl::parts
