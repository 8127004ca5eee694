#include "platform/dos/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/dos/foreign_child.h"
#include "platform/pc/call_channel.h"
#include "platform/pc/ending_signals.h"
#include "platform/pc/program_stack.h"

extern char** environ;

namespace dos {
namespace {

constexpr char kMachineVariable[] = "TAVOLIN_MACHINE=";
constexpr char kDisplayVariable[] = "TAVOLIN_DISPLAY=";
constexpr int kWaitMs = 2;  // between looks at whether the child has ended
constexpr int kWindowWaitMs = 1;

// A foreign child's process group, while it runs: the terminal's interrupt and quit go on to it.
volatile pid_t gForeignGroup = 0;

void PassOnTerminalSignal(int signal, siginfo_t* info, void*) {
  // Only what the terminal sent (the kernel's), not a kill of this program by another.
  if (info && info->si_code == SI_KERNEL && gForeignGroup > 0) kill(-gForeignGroup, signal);
}

// The terminal's interrupt and quit are the child's while it runs: the parent ignores them. An
// attached child is in the parent's process group, so the terminal reaches it directly; a foreign
// one has a group of its own, to which the parent passes on what the terminal sends.
class TerminalSignalsIgnored {
 public:
  explicit TerminalSignalsIgnored(bool foreign) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction passOn {};
    passOn.sa_sigaction = PassOnTerminalSignal;
    passOn.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&passOn.sa_mask);
    for (size_t i = 0; i < kCount; ++i) {
      const bool pipe = kSignals[i] == SIGPIPE;
      const struct sigaction& action = foreign && !pipe ? passOn : ignore;
      saved_[i].taken = (foreign || !pipe) && sigaction(kSignals[i], &action, &saved_[i].action) == 0;
    }
  }
  ~TerminalSignalsIgnored() {
    for (size_t i = 0; i < kCount; ++i)
      if (saved_[i].taken) sigaction(kSignals[i], &saved_[i].action, nullptr);
  }
  TerminalSignalsIgnored(const TerminalSignalsIgnored&) = delete;
  TerminalSignalsIgnored& operator=(const TerminalSignalsIgnored&) = delete;

  // The child starts with the default dispositions of these, whatever the parent does; a foreign
  // one in a process group of its own, so that it ends with whatever it started.
  static void ForChild(posix_spawnattr_t& attributes, bool ownGroup) {
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (int s : kSignals) sigaddset(&defaults, s);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (ownGroup) {
      posix_spawnattr_setpgroup(&attributes, 0);
      flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(&attributes, flags);
  }

 private:
  // SIGPIPE only around a foreign child, whose input is a pipe that it may close.
  static constexpr int kSignals[] = {SIGINT, SIGQUIT, SIGPIPE};
  static constexpr size_t kCount = sizeof kSignals / sizeof kSignals[0];
  struct Saved {
    struct sigaction action;
    bool taken;
  } saved_[kCount]{};
};

bool Names(const char* entry, const char* variable) { return std::strncmp(entry, variable, std::strlen(variable)) == 0; }

// One of ours runs on the machine as its parent does: in the window or headless, whatever the
// parent's setting left open.
std::vector<std::string> ChildEnvironment(pc::Machine& m, bool attaches) {
  std::vector<std::string> environment;
  for (char** entry = environ; entry && *entry; ++entry)
    if (!Names(*entry, kMachineVariable) && !(attaches && Names(*entry, kDisplayVariable)))
      environment.emplace_back(*entry);
  if (attaches) {
    environment.push_back(kMachineVariable + std::to_string(m.Descriptor()));
    environment.push_back(kDisplayVariable + std::string(m.GetMonitor().Headless() ? "headless" : "window"));
  }
  return environment;
}

// The pointers lead into the strings, so the vector passed in must stay alive and unchanged until
// posix_spawn has returned.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

uint16_t DosErrorOf(int spawnError) {
  switch (spawnError) {
    case E2BIG:
      return kInvalidFormat;  // the command line is too long for the host
    case ENOMEM:
    case EAGAIN:
      return kNoMemory;
    default:
      return kFileNotFound;
  }
}

int Spawn(pc::Machine& m, const ProgramToRun& program, std::vector<std::string> argv,
          const posix_spawn_file_actions_t* actions, pid_t& pid) {
  std::vector<std::string> environment = ChildEnvironment(m, program.attaches);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  TerminalSignalsIgnored::ForChild(attributes, !program.attaches);
  const std::vector<char*> args = Pointers(argv), env = Pointers(environment);
  const int error = posix_spawn(&pid, program.hostPath.c_str(), actions, &attributes, args.data(), env.data());
  posix_spawnattr_destroy(&attributes);
  return error;
}

uint16_t ExitWordOf(int status, const pc::ProgramEntry& self) {
  // A signal decides the type by itself: SIGINT gives 0100h. Otherwise the type recorded in self
  // goes into the high byte, so type 3 with exit code 5 gives 0305h; with childEnded still 0 the
  // type is 0.
  if (WIFSIGNALED(status)) return uint16_t((WTERMSIG(status) == SIGINT ? 1 : 2) << 8);
  const uint8_t type = self.childEnded ? self.childType : 0;
  return uint16_t(type << 8 | WEXITSTATUS(status));
}

// The mouse driver's event handler, through its swap function (INT 33h 14h).
struct MouseHandler {
  pc::FarPtr handler = 0;
  uint16_t mask = 0;
};

MouseHandler SwapMouseHandler(pc::Machine& m, MouseHandler with) {
  pc::Regs r;
  r.ax = 0x14;
  r.cx = with.mask;
  r.es = pc::SegOf(with.handler);
  r.dx = pc::OffOf(with.handler);
  m.Call(m.GetIntVec(0x33), r);
  return MouseHandler{pc::MakeFar(r.es, r.dx), r.cx};
}

// What the machine looked like before the child, to put back what the child left behind.
class BeforeChild {
 public:
  explicit BeforeChild(pc::Machine& m) : m_(m), vectors_(pc::SaveVectors(m)) {
    // The swap function hands back the old handler in exchange for another, so reading it takes
    // two swaps: an empty one in, then the original back.
    mouse_ = SwapMouseHandler(m, {});
    SwapMouseHandler(m, mouse_);
    // Cleared so that ExitWordOf does not take the type of an earlier child for this one's.
    m.Shared().programs[m.Slot()].childEnded = 0;
  }
  // The child has gone.
  void Settle() {
    pc::ForgetChildren(m_, vectors_);
    // The saved handler goes back in unless its owner has gone, and the swap tells which one was
    // set when the child ended. If that one's owner is still there, it is kept instead.
    const MouseHandler current = SwapMouseHandler(m_, pc::OwnerGone(m_.Shared(), mouse_.handler) ? MouseHandler{} : mouse_);
    if (!pc::OwnerGone(m_.Shared(), current.handler)) SwapMouseHandler(m_, current);
  }

 private:
  pc::Machine& m_;
  pc::VectorTable vectors_;
  MouseHandler mouse_;
};

ChildResult RunAttached(pc::Machine& m, const ProgramToRun& program, const std::vector<std::string>& argv) {
  BeforeChild before(m);
  const TerminalSignalsIgnored ignored(false);
  pid_t pid = 0;
  if (const int error = Spawn(m, program, argv, nullptr, pid)) return ChildResult{DosErrorOf(error), 0};
  int status = 0;
  bool gone = false;
  const auto ended = [&] {
    if (!gone) {
      const pid_t r = waitpid(pid, &status, WNOHANG);
      gone = r == pid || (r < 0 && errno == ECHILD);
    }
    return gone;
  };
  const bool window = !m.GetMonitor().Headless();
  // A signal that asks this program to end ends its child first, the same way; this program's
  // next poll point then ends it.
  bool passedOn = false;
  const auto between = [&] {
    if (window) m.GetMonitor().Service(m);
    if (const int signal = pc::PendingEndingSignal(); signal && !passedOn && !gone) passedOn = kill(pid, signal) == 0;
  };
  try {
    pc::ServeCalls(m, ended, between, window ? kWindowWaitMs : kWaitMs);
  } catch (...) {
    before.Settle();
    throw;
  }
  before.Settle();
  return ChildResult{0, ExitWordOf(status, m.Shared().programs[m.Slot()])};
}

ChildResult RunForeign(pc::Machine& m, const ProgramToRun& program, const std::vector<std::string>& argv) {
  int input[2], output[2];
  if (pipe2(input, O_CLOEXEC) != 0) return ChildResult{kNoMemory, 0};
  if (pipe2(output, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    return ChildResult{kNoMemory, 0};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, m.Descriptor());  // the machine is not a foreign program's
  BeforeChild before(m);
  const TerminalSignalsIgnored ignored(true);
  // What the child starts and leaves behind comes to this program when the child ends, so that
  // its group's end reaps it (foreign_child.h).
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  pid_t pid = 0;
  const int error = Spawn(m, program, argv, &actions, pid);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  close(output[1]);
  if (error) {
    close(input[1]);
    close(output[0]);
    return ChildResult{DosErrorOf(error), 0};
  }
  gForeignGroup = pid;
  const struct GroupForgotten {
    ~GroupForgotten() { gForeignGroup = 0; }
  } forgotten;
  int status = 0;
  try {
    status = StandInForForeignChild(m, pid, input[1], output[0]);
  } catch (...) {
    before.Settle();
    throw;
  }
  before.Settle();
  return ChildResult{0, ExitWordOf(status, m.Shared().programs[m.Slot()])};
}

}  // namespace

ChildResult RunChild(pc::Machine& m, const ProgramToRun& program, const std::vector<std::string>& argv) {
  return program.attaches ? RunAttached(m, program, argv) : RunForeign(m, program, argv);
}

}  // namespace dos
