/*
 * Starts programs with posix_spawn, gathers their output through two pipes and turns their end
 * into a ProgramResult. A RunningProgram owns the process id and the read ends; WaitFor and Wait
 * both drain them through Collect, so a talkative child does not stall on a full pipe. Wait reaps
 * the child and resets the id to -1, after which Signal and the destructor send it nothing. The
 * Run functions build on this class, and the remaining helpers poll conditions, search /proc and
 * PATH, and handle whole files.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace testsupport {
namespace {

// Only an unset variable gives the fallback; one set to an empty string is returned as empty.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v ? v : fallback;
}

}  // namespace

std::string BinDir() { return EnvOr("TAVOLIN_BIN_DIR", "."); }
std::string ToolsDir() { return EnvOr("TAVOLIN_TOOLS_DIR", "."); }
std::string SourceDir() { return EnvOr("TAVOLIN_SOURCE_DIR", "."); }

RunningProgram::RunningProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                               const std::string& cwd) {
  // Later assignments replace earlier ones in the map, so the caller's `env` wins over both the
  // inherited variables and the headless default.
  std::map<std::string, std::string> full;
  for (const char* keep : {"PATH", "HOME", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "DISPLAY", "XAUTHORITY",
                           "SDL_AUDIODRIVER", "SDL_VIDEODRIVER"})
    if (const char* v = std::getenv(keep)) full[keep] = v;
  full["TAVOLIN_DISPLAY"] = "headless";
  for (const auto& [k, v] : env) full[k] = v;
  std::vector<std::string> envStrings;
  for (const auto& [k, v] : full) envStrings.push_back(k + "=" + v);
  // The pointers lead into envStrings, which must be complete by now: another push_back could move
  // the strings.
  std::vector<char*> envp;
  for (auto& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = argv;
  std::vector<char*> argp;
  for (auto& s : args) argp.push_back(s.data());
  argp.push_back(nullptr);

  int outPipe[2], errPipe[2];
  // Close-on-exec, so that a program another thread starts meanwhile holds no end open.
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The copies made by dup2 are not close-on-exec, so the program keeps 1 and 2 while the original
  // pipe ends close.
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, outPipe[0]);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);
  // The folder changes in the child alone; the test's own current directory stays as it is.
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held a write end, the read end would not report end of file and Collect would
  // not see the output close.
  close(outPipe[1]);
  close(errPipe[1]);
  // After a failed start pid_ stays -1, so Wait returns at once with exit code -1 and this message
  // in err.
  if (rc != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    result_.err = "cannot start " + argv[0];
    return;
  }
  pid_ = pid;
  fds_[0] = outPipe[0];
  fds_[1] = errPipe[0];
}

RunningProgram::~RunningProgram() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (const int fd : fds_)
    if (fd >= 0) close(fd);
}

void RunningProgram::Signal(int signal) const {
  // The guard matters: kill with -1 would signal every process the user may signal.
  if (pid_ > 0) kill(pid_, signal);
}

bool RunningProgram::Collect(int waitMs) {
  // poll skips a negative descriptor, so a stream already closed needs no special case here.
  pollfd fds[2] = {{fds_[0], POLLIN, 0}, {fds_[1], POLLIN, 0}};
  if (fds_[0] < 0 && fds_[1] < 0) return false;
  // A timeout or an interrupted poll counts as still open, and the caller tries again.
  if (poll(fds, 2, waitMs) <= 0) return true;
  std::string* sinks[2] = {&result_.out, &result_.err};
  for (int i = 0; i < 2; ++i) {
    if (fds_[i] < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
    char buf[4096];
    // One call takes at most 4096 bytes from each stream; the callers loop for the rest.
    const ssize_t n = read(fds_[i], buf, sizeof buf);
    if (n > 0) {
      sinks[i]->append(buf, size_t(n));
    } else {
      close(fds_[i]);
      fds_[i] = -1;
    }
  }
  return fds_[0] >= 0 || fds_[1] >= 0;
}

bool RunningProgram::WaitFor(const std::function<bool()>& condition, int timeoutSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  // The condition is tested before the deadline, so it is checked at least once even with a
  // timeout of 0.
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Once both outputs are closed Collect returns without waiting, and the sleep keeps this loop
    // from spinning.
    if (!Collect(10)) {
      const timespec step{0, 10000000};
      nanosleep(&step, nullptr);
    }
  }
  return true;
}

ProgramResult RunningProgram::Wait(int timeoutSeconds) {
  if (pid_ <= 0) return result_;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(pid_, SIGKILL);
      result_.timedOut = true;
      break;
    }
    // The loop ends when both pipes report end of file, which needs every holder of their write
    // ends to close them, processes the program started included.
    if (!Collect(int(left.count()))) break;
  }
  int status = 0;
  rusage usage{};
  // wait4 reaps like waitpid but also reports the CPU time. After the timeout's SIGKILL the status
  // gives exit code 128 + 9 = 137.
  wait4(pid_, &status, 0, &usage);
  pid_ = -1;
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  result_.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  result_.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result_;
}

ProgramResult RunProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                         const std::string& cwd, int timeoutSeconds) {
  RunningProgram program(argv, env, cwd);
  return program.Wait(timeoutSeconds);
}

ProgramResult RunScripted(const std::vector<std::string>& argv, const std::string& dir, const std::string& script,
                          std::map<std::string, std::string> env) {
  const std::string scriptFile = dir + "/script.txt";
  WriteFile(scriptFile, script);
  // `env` is a copy, so the caller's map is untouched; these two entries replace any the caller
  // gave.
  env["TAVOLIN_INPUT"] = scriptFile;
  env["TAVOLIN_SHOTS"] = dir;
  return RunProgram(argv, env, dir);
}

ProgramResult RunTool(const std::string& tool, const std::vector<std::string>& arguments, const std::string& cwd) {
  std::vector<std::string> argv{ToolsDir() + "/" + tool};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunProgram(argv, {}, cwd);
}

bool Eventually(const std::function<bool()>& condition, int timeoutSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    const timespec step{0, 5000000};
    nanosleep(&step, nullptr);
  }
  return true;
}

std::vector<int> ProcessesMarked(const std::string& name, const std::string& value) {
  const std::string wanted = name + "=" + value;
  std::vector<int> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    // Entries in environ end in a zero byte. A process that has gone or may not be read yields no
    // entry and is passed over.
    std::ifstream environ(entry.path() / "environ", std::ios::binary);
    std::string variable;
    bool marked = false;
    while (!marked && std::getline(environ, variable, '\0')) marked = variable == wanted;
    if (!marked) continue;
    // A zombie has ended: only its entry in the process table waits for its parent.
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // The command name stands in parentheses and may itself hold spaces or a ')', so the last one
    // is sought: in "12 (a) b) Z 1" the state letter is two characters after it.
    const size_t close = line.rfind(')');
    if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z') continue;
    found.push_back(std::stoi(pid));
  }
  return found;
}

std::string OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "";
  // With "/bin:/usr/bin" the folders span 0 to 4 and 5 to 13; then start is 14, past the length
  // 13, and the loop ends.
  for (size_t start = 0; start <= folders.size();) {
    const size_t end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + "/" + program;
    // An empty entry in PATH is skipped, not taken as the current directory.
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// A file that cannot be opened reads as an empty string, so a caller that must tell the two apart
// asks FileExists first.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

// True for folders as well, and for a symbolic link only when its target exists.
bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

}  // namespace testsupport
