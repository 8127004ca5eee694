/*
 * Carries bytes one at a time to a descriptor that is either a file or the write end of a pipe
 * into a child process. Send opens the descriptor on demand, and Close resets it, so a byte sent
 * after a plain Close opens the target again. A failure sets failed_, which Close leaves set, and
 * from then on Open refuses and bytes are dropped.
 */
#include "platform/printer/output.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pc/ending_signals.h"

extern char** environ;

namespace printer {
namespace {

// Writes one byte. A program that has stopped reading gives EPIPE here instead of SIGPIPE
// ending us.
bool WriteByte(int fd, uint8_t byte) {
  sigset_t pipeSignal, old;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  // Blocked before the write, so that a SIGPIPE it raises stays pending and can be taken away
  // below.
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
  ssize_t n;
  // A host signal asking the program to end breaks off a write the printer program does not take.
  do n = write(fd, &byte, 1);
  while (n < 0 && errno == EINTR && !pc::PendingEndingSignal());
  const int error = errno;
  if (n < 0 && error == EPIPE) {
    const timespec now{};
    sigtimedwait(&pipeSignal, nullptr, &now);  // take the pending SIGPIPE away
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  // The calls above may change errno, and Send builds its message from it.
  errno = error;
  return n == 1;
}

}  // namespace

Output::Output(pc::PrinterTarget target, int inheritedDescriptor)
    : target_(std::move(target)), inheritedDescriptor_(inheritedDescriptor) {}

Output::~Output() { Close(); }

void Output::Fail(const std::string& why) {
  failed_ = true;
  std::fprintf(stderr, "printer: %s\n", why.c_str());
}

bool Output::OpenFile() {
  fd_ = open(target_.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) Fail("cannot open " + target_.path + ": " + std::strerror(errno));
  return fd_ >= 0;
}

bool Output::StartProgram() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    Fail(std::string("cannot make a pipe: ") + std::strerror(errno));
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicate on standard input loses close-on-exec, while both original ends close at the
  // exec. If the child kept the write end, it would never see the end of its own input.
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  if (inheritedDescriptor_ > STDERR_FILENO) posix_spawn_file_actions_addclose(&actions, inheritedDescriptor_);
  std::vector<char*> argv;
  for (std::string& word : target_.argv) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int error = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With our copy of the read end open, a write after the child's death would not give EPIPE.
  close(ends[0]);
  if (error != 0) {
    close(ends[1]);
    pid_ = -1;
    Fail("cannot start " + target_.argv[0] + ": " + std::strerror(error));
    return false;
  }
  fd_ = ends[1];
  return true;
}

bool Output::Open() {
  if (fd_ >= 0) return true;
  if (failed_) return false;
  return target_.command ? StartProgram() : OpenFile();
}

void Output::Send(uint8_t byte) {
  if (!Open()) return;
  if (WriteByte(fd_, byte)) return;
  const std::string what = target_.command ? target_.argv[0] : target_.path;
  Fail("cannot write to " + what + ": " + std::strerror(errno));
  Close();
}

void Output::Close() {
  // The pipe has to close before the wait: a child reading to the end of its input would otherwise
  // never finish.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (pid_ > 0) {
    int status;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
}

}  // namespace printer
