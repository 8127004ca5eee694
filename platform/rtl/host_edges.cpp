/*
 * Joins the host's side to DOS paths: messages go out on standard error, and paths are translated
 * through the machine's drive mapping.
 */
#include "platform/rtl/host_edges.h"

#include <cstdio>

#include "platform/pc/cp866.h"
#include "platform/pc/machine.h"
#include "platform/rtl/machine_parts.h"

namespace rtl {
namespace {

// A local static is built at first use, so callers don't depend on the order of static
// initialisation.
std::string& ProgramName() {
  static std::string name;
  return name;
}

}  // namespace

void SetMessageProgram(std::string_view name) { ProgramName() = name; }

void MessageToHost(std::string_view utf8) {
  const std::string& program = ProgramName();
  // The length is passed because a string_view need not end in a zero byte.
  std::fprintf(stderr, "%s%s%.*s\n", program.c_str(), program.empty() ? "" : ": ", int(utf8.size()), utf8.data());
  std::fflush(stderr);
}

std::string HostPathNamed(std::string_view dosPath) {
  return parts::HostPathTried(pc::M(), dosPath).value_or(pc::Cp866ToUtf8(dosPath));
}

std::optional<std::string> InstalledDataFolder(std::string_view sub) {
  const std::string binary = parts::BinaryFolder();
  // An empty folder would turn the path below into one relative to the current folder.
  if (binary.empty()) return std::nullopt;
  return parts::DosPathOfHostFolder(pc::M(), binary + "../share/tavolin/" + std::string(sub));
}

}  // namespace rtl
