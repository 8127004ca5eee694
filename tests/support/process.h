#pragma once
// Runs a program of ours as a test drives it: an argument vector, an environment added to a clean
// one, a working folder; its standard output and error are collected.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct ProgramResult {
  int exitCode = -1;    // the exit status, or 128 + signal
  std::string out;      // standard output
  std::string err;      // standard error
  bool timedOut = false;
  double cpuSeconds = 0;  // the CPU time it took, user and system
};

// The environment holds PATH, HOME and the sanitizer options of the test's own environment, then
// `env` (TAVOLIN_DISPLAY=headless unless `env` says otherwise).
ProgramResult RunProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                         const std::string& cwd, int timeoutSeconds = 120);

// A program started as RunProgram starts it, and waited for later: meanwhile the test can watch
// it and send it signals. Its output is collected while the test waits.
class RunningProgram {
 public:
  RunningProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                 const std::string& cwd);
  ~RunningProgram();  // kills it when it was not waited for
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  int Pid() const { return pid_; }
  // Its standard output so far.
  const std::string& Output() const { return result_.out; }
  bool Started() const { return pid_ > 0; }
  void Signal(int signal) const;
  // Collects output until the condition holds (true) or the seconds have passed (false).
  bool WaitFor(const std::function<bool()>& condition, int timeoutSeconds = 60);
  // Until it ends; killed when it has not ended in time.
  ProgramResult Wait(int timeoutSeconds = 120);

 private:
  bool Collect(int waitMs);  // false once both outputs have closed

  int pid_ = -1;
  int fds_[2] = {-1, -1};
  ProgramResult result_;
};

// A program driven by an input script in the folder `dir`, as RunProgram runs it there: the
// script written as dir/script.txt, TAVOLIN_INPUT naming it and TAVOLIN_SHOTS the folder.
ProgramResult RunScripted(const std::vector<std::string>& argv, const std::string& dir, const std::string& script,
                          std::map<std::string, std::string> env = {});

// One of our tools (in ToolsDir(), such as "frameasm") with these arguments, run as RunProgram runs
// a program, in the folder cwd.
ProgramResult RunTool(const std::string& tool, const std::vector<std::string>& arguments, const std::string& cwd);

// Polls the condition every few milliseconds for at most the seconds.
bool Eventually(const std::function<bool()>& condition, int timeoutSeconds = 30);

// The processes (not zombies) whose environment holds NAME=VALUE: with a mark in the environment
// of a program, the processes it started, however deep (they inherit it).
std::vector<int> ProcessesMarked(const std::string& name, const std::string& value);

// The folder of the programs (TAVOLIN_BIN_DIR) and of the tools (TAVOLIN_TOOLS_DIR), as CTest
// hands them to the tests.
std::string BinDir();
std::string ToolsDir();
std::string SourceDir();

// The program's path in a folder of PATH; empty when it is in none.
std::string OnPath(const std::string& program);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

}  // namespace testsupport
