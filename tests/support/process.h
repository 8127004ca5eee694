#pragma once
// Runs a program of ours as a test drives it: an argument vector, an environment added to a clean
// one, a working folder; its standard output and error are collected.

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

// The folder of the programs (TAVOLIN_BIN_DIR) and of the tools (TAVOLIN_TOOLS_DIR), as CTest
// hands them to the tests.
std::string BinDir();
std::string ToolsDir();
std::string SourceDir();

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

}  // namespace testsupport
