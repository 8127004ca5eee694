#pragma once
// Which host program an EXEC name means, in this order:
// 1. The base name, in any case and with or without ".EXE" or ".COM", is one of ours (TAVOLIN,
//    QUZ1..QUZ4, COMMAND): ours runs, found beside the running program's binary, wherever the
//    path pointed ("C:\FILMS\QUZ1.EXE" runs our quz1).
// 2. The path names a host executable (a regular file we may execute that is no DOS executable):
//    it runs as itself. It is one of the machine's programs, and attaches to the machine, when its
//    binary carries the mark every program built on this platform carries.
// 3. Anything else — a missing file, a DOS executable, a directory — is not a program (error 2).

#include <optional>
#include <string>
#include <string_view>

#include "platform/pc/machine.h"

namespace dos {

struct ProgramToRun {
  std::string hostPath;
  bool attaches = false;  // a program of this platform: it is handed the machine
};

std::optional<ProgramToRun> LookUpProgram(pc::Machine& m, std::string_view dosName);

// The host folder of the running program's binary, with its final '/'; empty when unknown.
std::string HostFolderOfBinary();

// The ELF binary at hostPath carries the mark of the machine's programs.
bool CarriesMachineMark(const std::string& hostPath);

}  // namespace dos
