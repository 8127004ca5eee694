#include "platform/rtl/program.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/pc/machine.h"
#include "platform/pc/terminate.h"
#include "platform/rtl/exit_chain.h"
#include "platform/rtl/machine_parts.h"
#include "platform/rtl/parameters.h"
#include "platform/rtl/run_time.h"

namespace rtl {
namespace {

constexpr int kRefused = 125;

std::string ProgramName(int argc, char** argv, const ProgramInfo& info) {
  if (argc < 1 || !argv[0] || !*argv[0]) return info.dosName;
  const std::string path = argv[0];  // a child's is the DOS path it was started by
  return path.substr(path.find_last_of("/\\") + 1);
}

std::unique_ptr<pc::Machine> MakeMachine(const pc::Settings& settings, pc::Monitor* monitor) {
  const char* inherited = std::getenv("TAVOLIN_MACHINE");
  if (!inherited) return pc::Machine::Create(settings, monitor);
  const std::string_view text(inherited);
  int descriptor = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), descriptor);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || descriptor < 0)
    throw std::runtime_error("TAVOLIN_MACHINE: not a descriptor: " + std::string(text));
  return pc::Machine::Attach(descriptor, settings, monitor);
}

void Report(const std::string& program, const char* message) {
  std::fprintf(stderr, "%s: %s\n", program.c_str(), message);
  std::fflush(stderr);
}

}  // namespace

int RunProgram(int argc, char** argv, const ProgramInfo& info, const MonitorFactory& makeMonitor,
               const std::function<void()>& body) {
  const std::string program = ProgramName(argc, argv, info);
  // The machine refers to the monitor, so it goes first.
  std::unique_ptr<pc::Monitor> monitor;
  std::unique_ptr<pc::Machine> machine;
  try {
    const pc::Settings settings = pc::ReadSettings([](const char* name) { return std::getenv(name); });
    monitor = makeMonitor(settings);
    if (!monitor) throw std::runtime_error("no monitor for this display");
    machine = MakeMachine(settings, monitor.get());
    parts::InstallDevices(*machine);
    parts::StartedProgram started = parts::StartDos(*machine, argc, argv, info.dosName);
    SetParameters(std::move(started.parameters));
    machine->SetCaption(ProgramCaption(info.dosName));
    StartRunTime(started.blockSegment, started.blockBytes);
  } catch (const std::exception& e) {
    Report(program, e.what());
    return kRefused;
  } catch (const pc::ProgramTerminate& end) {  // ended before the body began
    return end.code;
  }

  uint8_t terminationType = 0;
  try {
    body();
    ExitCode = 0;
  } catch (const pc::ProgramTerminate& end) {
    ExitCode = end.code;
    terminationType = end.type;
  } catch (const std::exception& e) {
    Report(program, e.what());
    ExitCode = kRefused;
  }
  machine->SetTerminating();
  try {
    RunExitChain();
    EndRunTime();
    parts::EndDos(*machine);
  } catch (const std::exception& e) {
    Report(program, e.what());
    return kRefused;
  }
  machine->ReportEnd(terminationType);
  return ExitCode & 0xFF;
}

}  // namespace rtl
