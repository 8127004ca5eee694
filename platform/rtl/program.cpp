#include "platform/rtl/program.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "platform/pc/ending_signals.h"
#include "platform/pc/machine.h"
#include "platform/pc/terminate.h"
#include "platform/rtl/exit_chain.h"
#include "platform/rtl/host_edges.h"
#include "platform/rtl/machine_parts.h"
#include "platform/rtl/parameters.h"
#include "platform/rtl/run_time.h"

namespace rtl {
namespace {

constexpr int kRefused = 125;

std::string ProgramName(int argc, char** argv, const ProgramInfo& info) {
  if (argc < 1 || !argv[0] || !*argv[0]) return info.dosName;
  const std::string path = argv[0];  // a child's is the DOS path it was started by
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole name stays.
  // Both separators count: "C:\GAMES\QUZ4.EXE" gives "QUZ4.EXE".
  return path.substr(path.find_last_of("/\\") + 1);
}

std::unique_ptr<pc::Machine> MakeMachine(const pc::Settings& settings, pc::Monitor* monitor) {
  // An empty variable is no machine handed over, as the monitor reads it.
  const char* inherited = std::getenv("TAVOLIN_MACHINE");
  if (!inherited || !*inherited) return pc::Machine::Create(settings, monitor);
  const std::string_view text(inherited);
  int descriptor = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), descriptor);
  if (error != std::errc() || end != text.data() + text.size() || descriptor < 0)
    throw std::runtime_error("TAVOLIN_MACHINE: not a descriptor: " + std::string(text));
  return pc::Machine::Attach(descriptor, settings, monitor);
}

// The program ended for a host signal: the machine and the monitor are let go, then the process
// ends by the signal.
[[noreturn]] void LeaveBySignal(std::unique_ptr<pc::Machine>& machine, std::unique_ptr<pc::Monitor>& monitor,
                                int signal) {
  machine.reset();
  monitor.reset();
  pc::EndBySignal(signal);
}

}  // namespace

int RunProgram(int argc, char** argv, const ProgramInfo& info, const MonitorFactory& makeMonitor,
               const std::function<void()>& body) {
  const std::string program = ProgramName(argc, argv, info);
  const pc::EndingSignalsCaught caught;
  SetMessageProgram(program);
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
    MessageToHost(e.what());
    return kRefused;
  } catch (const pc::ProgramTerminate& end) {  // ended before the body began
    if (end.signal) LeaveBySignal(machine, monitor, end.signal);
    return end.code;
  }

  uint8_t terminationType = 0, signal = 0;
  try {
    body();
    ExitCode = 0;
  } catch (const pc::ProgramTerminate& end) {
    ExitCode = end.code;
    terminationType = end.type;
    signal = end.signal;
  } catch (const std::exception& e) {
    MessageToHost(e.what());
    ExitCode = kRefused;
  }
  machine->SetTerminating();
  int result = 0;
  try {
    RunExitChain();
    EndRunTime();
    result = ExitCode & 0xFF;
  } catch (const std::exception& e) {
    MessageToHost(e.what());
    result = kRefused;
  }
  // DOS ends the program whatever became of its exit chain: its temporary files go.
  try {
    parts::EndDos(*machine);
  } catch (const std::exception& e) {
    MessageToHost(e.what());
    result = kRefused;
  }
  machine->ReportEnd(terminationType);
  if (signal) LeaveBySignal(machine, monitor, signal);
  return result;
}

}  // namespace rtl
