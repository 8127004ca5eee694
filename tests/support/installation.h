#pragma once
// A folder laid out like an installation: the test programs beside each other under their names
// (hard links, else copies), so that a program finds "ours" beside its own binary — exec_child
// also stands there as quz1, one of ours by name. Programs run headless in the folder, with an
// input script when one is given.

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace exectest {

class Installation {
 public:
  Installation() {
    Place(EXEC_PARENT, "exec_parent");
    Place(EXEC_CHILD, "exec_child");
    Place(EXEC_CHILD, "quz1");
    Place(COMMAND_PROGRAM, "command");
    Place(FOREIGN_CHILD, "foreign_child.sh");
  }

  std::string operator/(const std::string& name) const { return dir_ / name; }

  // Runs a program of the folder; the script (when not empty) drives it.
  testsupport::ProgramResult Run(const std::vector<std::string>& argv, const std::string& script = {},
                                 std::map<std::string, std::string> env = {}) const {
    std::vector<std::string> args = argv;
    return testsupport::RunProgram(Prepare(args, script, env), env, dir_.path());
  }
  // The same, started and not waited for.
  std::unique_ptr<testsupport::RunningProgram> Start(const std::vector<std::string>& argv,
                                                     const std::string& script = {},
                                                     std::map<std::string, std::string> env = {}) const {
    std::vector<std::string> args = argv;
    return std::make_unique<testsupport::RunningProgram>(Prepare(args, script, env), env, dir_.path());
  }

  // The processes that programs run here started and that are still there (every program run
  // here carries the folder's mark in its environment, and passes it on).
  std::vector<int> Processes() const { return testsupport::ProcessesMarked(kMark, dir_.path()); }
  bool NoProcessLeft() const {
    return testsupport::Eventually([&] { return Processes().empty(); });
  }

 private:
  static constexpr char kMark[] = "TAVOLIN_TEST_MARK";

  std::vector<std::string>& Prepare(std::vector<std::string>& args, const std::string& script,
                                    std::map<std::string, std::string>& env) const {
    args[0] = *this / args[0];
    if (!script.empty()) {
      testsupport::WriteFile(*this / "script.txt", script);
      env["TAVOLIN_INPUT"] = *this / "script.txt";
      env["TAVOLIN_SHOTS"] = dir_.path();
    }
    env[kMark] = dir_.path();
    return args;
  }

  void Place(const std::string& from, const std::string& name) {
    std::error_code ec;
    std::filesystem::create_hard_link(from, *this / name, ec);
    if (ec) std::filesystem::copy_file(from, *this / name);
  }

  testsupport::TempDir dir_;
};

// The value after "key=" on the first line of the output that starts so; empty when none does.
inline std::string Reported(const std::string& out, const std::string& key) {
  const std::string wanted = key + "=";
  for (size_t at = 0; at < out.size();) {
    const size_t end = std::min(out.find('\n', at), out.size());
    if (out.compare(at, wanted.size(), wanted) == 0) return out.substr(at + wanted.size(), end - at - wanted.size());
    at = end + 1;
  }
  return {};
}

// The number reported; -1 when there is none.
inline int ReportedNumber(const std::string& out, const std::string& key) {
  const std::string text = Reported(out, key);
  return text.empty() || text.find_first_not_of("0123456789") != std::string::npos ? -1 : std::stoi(text);
}

}  // namespace exectest
