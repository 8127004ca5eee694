/*
 * Passes handler calls between processes through a stack of requests in shared memory. CallOwner
 * pushes a request and waits; the addressed program takes it in ServeNewest, runs the handler and
 * writes the registers back, and the caller pops it. A request goes from posted to taken to
 * answered, and the stack changes only under the lock. The bell is a counter that waiters sleep
 * on; they read it before looking at the requests, so a ring in between is not missed.
 */
#include "platform/pc/call_channel.h"

#include <linux/futex.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace pc {
namespace {

// How long a caller waits between looks at whether the owner is still there.
constexpr int kCallerWaitMs = 5;

class Locked {
 public:
  explicit Locked(CallChannel& c) : mutex_(c.mutex) {
    // A program that died holding the lock leaves the requests as they were; the survivors repair
    // what involves it.
    if (pthread_mutex_lock(&mutex_) == EOWNERDEAD) pthread_mutex_consistent(&mutex_);
  }
  ~Locked() { pthread_mutex_unlock(&mutex_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  pthread_mutex_t& mutex_;
};

uint32_t BellNow(CallChannel& c) { return __atomic_load_n(&c.bell, __ATOMIC_ACQUIRE); }

// The kernel sleeps only while the bell still equals seen, so a ring since it was read returns at
// once. Timeouts and signals return too, which is why callers look again in a loop.
void WaitForBell(CallChannel& c, uint32_t seen, int ms) {
  const timespec timeout{ms / 1000, long(ms % 1000) * 1000000};
  // Shared between processes: not a private futex.
  syscall(SYS_futex, &c.bell, FUTEX_WAIT, seen, &timeout, nullptr, 0);
}

// Serves the newest request when it is addressed to this program; true when it did.
bool ServeNewest(Machine& m, std::exception_ptr& failure) {
  CallChannel& c = m.Shared().calls;
  uint32_t index;
  FarPtr token;
  Regs regs;
  {
    Locked lock(c);
    // Only the top request can be served: the callers below it are waiting for it to finish.
    if (c.depth == 0 || c.depth > CallChannel::kDepth) return false;
    index = c.depth - 1;
    CallRequest& r = c.requests[index];
    if (r.to != m.Slot() || r.state != CallRequest::kPosted) return false;
    r.state = CallRequest::kTaken;
    token = r.token;
    std::memcpy(&regs, r.regs, sizeof regs);
  }
  try {
    // The lock is not held here, because a handler that calls another program takes it again and
    // would block on itself.
    m.Call(token, regs);
  } catch (...) {
    // The first exception is kept for later, so that the request is still answered and the caller
    // does not wait for nothing.
    if (!failure) failure = std::current_exception();
  }
  {
    Locked lock(c);
    CallRequest& r = c.requests[index];
    // The request may have been dropped while the handler ran; the answer is then thrown away.
    if (c.depth > index && r.state == CallRequest::kTaken && r.to == m.Slot()) {
      std::memcpy(r.regs, &regs, sizeof regs);
      r.state = CallRequest::kAnswered;
    }
  }
  RingBell(m.Shared());
  return true;
}

}  // namespace

void InitCallChannel(CallChannel& channel) {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
  pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
  const int error = pthread_mutex_init(&channel.mutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
  if (error) throw std::runtime_error("cannot make the machine's call channel");
  channel.bell = 0;
  channel.depth = 0;
}

void RingBell(SharedBlock& s) {
  // The count changes before the wake, so a program about to sleep sees a new value. All waiters
  // share one bell, so all are woken and each checks for itself.
  __atomic_add_fetch(&s.calls.bell, 1, __ATOMIC_RELEASE);
  syscall(SYS_futex, &s.calls.bell, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

bool ProgramAlive(const SharedBlock& s, int slot) {
  if (slot <= 0 || slot >= kMaxPrograms || !s.programs[slot].used) return false;
  const pid_t pid = s.programs[slot].pid;
  // A child of this process that has ended is gone, though it stays a zombie until reaped.
  siginfo_t info{};
  // For a child still running, waitid succeeds with si_pid 0; WNOWAIT leaves an ended one to be
  // reaped elsewhere. For a process that is not a child it fails, and the signal 0 probe decides,
  // where EPERM also proves existence.
  if (waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0) return info.si_pid != pid;
  return kill(pid, 0) == 0 || errno == EPERM;
}

void CallOwner(Machine& m, FarPtr token, Regs& regs) {
  SharedBlock& s = m.Shared();
  CallChannel& c = s.calls;
  const int owner = SegOf(token) & 0xFF;
  if (!ProgramAlive(s, owner)) return;
  uint32_t index;
  {
    Locked lock(c);
    if (c.depth >= CallChannel::kDepth) return;
    index = c.depth++;
    CallRequest& r = c.requests[index];
    r.from = uint8_t(m.Slot());
    r.to = uint8_t(owner);
    r.state = CallRequest::kPosted;
    r.token = token;
    std::memcpy(r.regs, &regs, sizeof regs);
  }
  RingBell(s);
  std::exception_ptr failure;
  for (;;) {
    const uint32_t seen = BellNow(c);
    {
      Locked lock(c);
      if (c.depth <= index) break;  // dropped: the owner is gone
      const CallRequest& r = c.requests[index];
      if (r.state == CallRequest::kAnswered) {
        std::memcpy(&regs, r.regs, sizeof regs);
        // Pops this request: posted at index 2 it made the depth 3, and now the depth is 2 again.
        c.depth = index;
        break;
      }
    }
    if (ServeNewest(m, failure)) continue;
    if (!ProgramAlive(s, owner)) {
      Locked lock(c);
      if (c.depth > index) c.depth = index;
      break;
    }
    // An owner that dies rings no bell, so the wait is short and its presence is tested again on
    // each round.
    WaitForBell(c, seen, kCallerWaitMs);
  }
  if (failure) std::rethrow_exception(failure);
}

void ServeCalls(Machine& m, const std::function<bool()>& done, const std::function<void()>& between, int waitMs) {
  CallChannel& c = m.Shared().calls;
  std::exception_ptr failure;
  while (!done()) {
    const uint32_t seen = BellNow(c);
    if (ServeNewest(m, failure)) continue;
    between();
    // Asked again because between() may have made it true, which saves a needless wait.
    if (done()) break;
    WaitForBell(c, seen, waitMs);
  }
  if (failure) std::rethrow_exception(failure);
}

void DropCallsOfGonePrograms(SharedBlock& s) {
  CallChannel& c = s.calls;
  {
    Locked lock(c);
    const uint32_t depth = std::min(c.depth, CallChannel::kDepth);
    uint32_t keep = 0;
    auto present = [&s](uint8_t slot) { return slot < kMaxPrograms && s.programs[slot].used; };
    while (keep < depth && present(c.requests[keep].from) && present(c.requests[keep].to)) ++keep;
    c.depth = keep;
  }
  RingBell(s);
}

}  // namespace pc
