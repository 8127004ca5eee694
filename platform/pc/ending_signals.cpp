/*
 * Installs one handler for three ending signals and keeps the first one received in a process-wide
 * variable until it is taken, with the old dispositions saved and restored by their index in the
 * signal table.
 */
#include "platform/pc/ending_signals.h"

#include <unistd.h>

#include <cstddef>

namespace pc {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

volatile sig_atomic_t gPending = 0;

void Record(int signal) {
  if (!gPending) gPending = signal;
}

}  // namespace

EndingSignalsCaught::EndingSignalsCaught() {
  static_assert(sizeof kEndingSignals / sizeof kEndingSignals[0] == sizeof saved_ / sizeof saved_[0]);
  gPending = 0;
  struct sigaction action {};
  action.sa_handler = Record;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting host call returns
  for (size_t i = 0; i < sizeof saved_ / sizeof saved_[0]; ++i) sigaction(kEndingSignals[i], &action, &saved_[i]);
}

EndingSignalsCaught::~EndingSignalsCaught() {
  for (size_t i = 0; i < sizeof saved_ / sizeof saved_[0]; ++i) sigaction(kEndingSignals[i], &saved_[i], nullptr);
  gPending = 0;
}

int PendingEndingSignal() { return gPending; }

int TakeEndingSignal() {
  const int signal = gPending;
  gPending = 0;
  return signal;
}

void EndBySignal(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  // A blocked signal would only stay pending after raise, and the process would not die by it.
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  // Follows the shell's convention for a death by signal: SIGTERM, 15, gives 143.
  _exit(128 + signal);  // not reached: the signal's default is to end the process
}

}  // namespace pc
