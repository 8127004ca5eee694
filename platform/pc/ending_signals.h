#pragma once
// The host's requests to end a program: SIGTERM, SIGHUP and SIGINT. The handler only records the
// signal; the program's next poll point ends it through its exit chain (Machine::Poll), as the
// window closing or the input script running out do. The handler is installed without
// SA_RESTART, so a host call the program waits in returns early and the loop around it reaches
// its next poll point. After its end the program leaves the host by the same signal (EndBySignal),
// so its parent and the shell see it ended by that signal.

#include <signal.h>

namespace pc {

// While it lives, the signals are caught (nothing is pending at its start); then the dispositions
// they had come back.
class EndingSignalsCaught {
 public:
  EndingSignalsCaught();
  ~EndingSignalsCaught();
  EndingSignalsCaught(const EndingSignalsCaught&) = delete;
  EndingSignalsCaught& operator=(const EndingSignalsCaught&) = delete;

 private:
  struct sigaction saved_[3];
};

// The signal recorded and not yet taken (the first of several); 0 when none.
int PendingEndingSignal();
// The pending signal, which is then no longer pending.
int TakeEndingSignal();
// Ends the process by the signal under its default disposition.
[[noreturn]] void EndBySignal(int signal);

}  // namespace pc
