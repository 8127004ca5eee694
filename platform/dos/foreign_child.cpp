/*
 * One loop, turning about once a millisecond, carries bytes both ways between a child's pipes and
 * the machine. Output passes from the pipe through Take, which gathers whole characters, and Put,
 * which settles line ends, to the teletype. Keys pass from the keyboard buffer into pending_ and
 * go on as the child's pipe accepts them. Run and Stop share gone_ and status_, so the child is
 * reaped once and its status kept. An exception out of the loop goes through Stop before it
 * travels on.
 */
#include "platform/dos/foreign_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/pc/cp866.h"

namespace dos {
namespace {

constexpr int kPollMs = 1;
constexpr int kTermGraceMs = 1000;  // after SIGTERM, before SIGKILL
constexpr uint32_t kKeyHead = 0x41A, kKeyTail = 0x41C;
constexpr uint8_t kCr = '\r', kLf = '\n';

// Monotonic, so a change of the host's wall clock cannot make the time passed negative.
int64_t MonotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The length of a UTF-8 sequence from its first byte (1 for what cannot start one).
size_t SequenceLength(uint8_t lead) {
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Owns both descriptors until they are closed, and -1 marks a closed one. It cannot be copied, as
// two destructors would then close the same descriptors.
class StandIn {
 public:
  StandIn(pc::Machine& m, pid_t pid, int input, int output) : m_(m), pid_(pid), input_(input), output_(output) {
    // A blocking read from a silent child, or a blocking write to a full pipe, would hold up the
    // machine's own timers and handlers.
    fcntl(input_, F_SETFL, fcntl(input_, F_GETFL) | O_NONBLOCK);
    fcntl(output_, F_SETFL, fcntl(output_, F_GETFL) | O_NONBLOCK);
  }
  ~StandIn() {
    CloseInput();
    if (output_ >= 0) close(output_);
  }
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  int Run() {
    const bool headless = m_.GetMonitor().Headless();
    int64_t last = MonotonicNs();
    for (;;) {
      const bool ended = Reaped();  // first: what it wrote before it ended is in the pipe now
      DrainOutput();
      if (ended) break;
      TakeKeys();
      WriteInput();
      if (headless) {
        const int64_t now = MonotonicNs();
        const uint64_t ns = uint64_t(now - last);
        last = now;
        // Whole milliseconds and the remainder are scaled apart, which keeps the products small
        // after a long turn: 2,500,000 ns give 2 * kUnitsPerMs plus half of kUnitsPerMs.
        const pc::Time passed = ns / 1000000 * pc::kUnitsPerMs + ns % 1000000 * pc::kUnitsPerMs / 1000000;
        m_.GetMonitor().PassTime(m_, m_.Now() + passed);
      }
      m_.Poll();
      WaitForPipes();
    }
    // Output may end in the middle of a sequence; what was gathered is still written.
    FinishCharacter();
    return status_;
  }

  // The programs are to end: so does the child.
  void Stop() {
    // Once reaped, the pid may belong to another process, so no signal is sent after that.
    if (Reaped()) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < kTermGraceMs && !Reaped(); ++i) {
      const timespec step{0, 1000000};
      nanosleep(&step, nullptr);
    }
    if (Reaped()) return;
    kill(pid_, SIGKILL);
    while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    gone_ = true;
  }

 private:
  bool Reaped() {
    if (!gone_) {
      const pid_t r = waitpid(pid_, &status_, WNOHANG);
      // ECHILD means there is nothing left to wait for; without this case the loop in Run would
      // never end. status_ then stays as it was.
      gone_ = r == pid_ || (r < 0 && errno == ECHILD);
    }
    return gone_;
  }

  void WaitForPipes() {
    // poll skips a negative descriptor. The input is watched only while keys are pending, because
    // a pipe with room is writable at once and the wait would turn into a busy loop.
    pollfd fds[2] = {{output_, POLLIN, 0}, {pending_.empty() ? -1 : input_, POLLOUT, 0}};
    poll(fds, 2, kPollMs);
  }

  void DrainOutput() {
    char buffer[4096];
    while (output_ >= 0) {
      const ssize_t n = read(output_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // End of file or a real error closes the output for good, while EAGAIN only means the pipe
        // is empty for now. The child may go on running after it has closed its output.
        if (n == 0 || errno != EAGAIN) {
          close(output_);
          output_ = -1;
        }
        return;
      }
      for (ssize_t i = 0; i < n; ++i) Take(uint8_t(buffer[i]));
    }
  }

  // Gathers a UTF-8 sequence, then writes it as CP866.
  void Take(uint8_t byte) {
    const bool continuation = (byte & 0xC0) == 0x80;
    // A broken sequence is written before the byte that broke it: after E2 82, a 41 first flushes
    // those two bytes and then stands alone as 'A'.
    if (!sequence_.empty() && !continuation) FinishCharacter();
    sequence_ += char(byte);
    if (sequence_.size() >= SequenceLength(uint8_t(sequence_[0]))) FinishCharacter();
  }

  void FinishCharacter() {
    if (sequence_.empty()) return;
    const std::string text = pc::Utf8ToCp866(sequence_);
    sequence_.clear();
    for (const char c : text) Put(uint8_t(c));
  }

  void Put(uint8_t c) {
    if (c == kLf && !afterCr_) Teletype(kCr);
    Teletype(c);
    afterCr_ = c == kCr;
  }

  void Teletype(uint8_t c) {
    pc::Regs r;
    r.ah = 0x0E;
    r.al = c;
    r.bx = 0x0007;
    m_.Intr(0x10, r);
  }

  bool KeyWaiting() {
    const uint8_t* low = m_.Shared().low;
    return low[kKeyHead] != low[kKeyTail] || low[kKeyHead + 1] != low[kKeyTail + 1];
  }

  void TakeKeys() {
    // INT 16h function 00h waits when the buffer is empty, so it is called only while head and
    // tail differ. Keys are taken even after the child's input is closed, and then dropped.
    while (KeyWaiting()) {
      pc::Regs r;
      r.ah = 0x00;
      m_.Intr(0x16, r);
      if (input_ < 0 || r.al == 0) continue;
      pending_ += r.al == kCr ? std::string(1, char(kLf)) : pc::Cp866ToUtf8(std::string(1, char(r.al)));
    }
  }

  void WriteInput() {
    while (input_ >= 0 && !pending_.empty()) {
      const ssize_t n = write(input_, pending_.data(), pending_.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EAGAIN) return;
      if (n <= 0) {  // the child closed its input
        CloseInput();
        return;
      }
      // A pipe may take only part of the bytes; the rest stays in order for the next turn.
      pending_.erase(0, size_t(n));
    }
  }

  void CloseInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
    pending_.clear();
  }

  pc::Machine& m_;
  pid_t pid_;
  int input_, output_;
  int status_ = 0;
  bool gone_ = false;
  std::string sequence_;  // a UTF-8 sequence of the output not yet complete
  bool afterCr_ = false;
  std::string pending_;   // keys the child has not taken yet
};

}  // namespace

int StandInForForeignChild(pc::Machine& m, pid_t pid, int childInput, int childOutput) {
  StandIn standIn(m, pid, childInput, childOutput);
  try {
    return standIn.Run();
  } catch (...) {
    standIn.Stop();
    throw;
  }
}

}  // namespace dos
