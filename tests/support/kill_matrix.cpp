/*
 * Runs a program under strace once to list its file calls, then once more for each listed call
 * with SIGKILL injected there. Calls builds the list from the trace log, starting after the mark
 * that MarkTrace leaves, and KillAtEach replays it from several threads. A point is known only by
 * call name and count, so the program must make the same calls in every run for a kill to land
 * where the list says.
 */
#include "tests/support/kill_matrix.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>

#include "tests/support/temp_dir.h"

namespace testsupport {
namespace {

constexpr const char* kMark = "/dev/null/tavolin-trace-mark";
// open and openat have to stay in this list, because the trace mark is itself seen as such a call.
constexpr const char* kFileCalls =
    "open,openat,creat,write,pwrite64,writev,pwritev,pwritev2,ftruncate,truncate,fchmod,fchmodat,chmod,"
    "fsync,fdatasync,link,linkat,rename,renameat,renameat2,unlink,unlinkat,close,mkdir,mkdirat,rmdir";
constexpr unsigned kRunsAtOnce = 3;

}  // namespace

std::map<std::string, std::string> OwnDrive(std::map<std::string, std::string> env, const std::string& folder) {
  env["TAVOLIN_DRIVES"] = "C=" + folder;
  return env;
}

void MarkTrace() {
  const int fd = open(kMark, O_RDONLY | O_CLOEXEC);  // fails: no folder is named /dev/null
  if (fd >= 0) close(fd);
}

FolderState StateOf(const std::string& folder, const std::map<std::string, Versions>& files) {
  FolderState state;
  for (const auto& [name, versions] : files) {
    const std::string path = folder + "/" + name;
    const std::string now = ReadFile(path);
    // A missing file is told apart first, whatever was read. When both versions are equal the
    // answer is 'b', so a test that needs 'a' must give versions that differ.
    state.files[name] = !FileExists(path)            ? '-'
                        : now == versions.before     ? 'b'
                        : now == versions.after      ? 'a'
                                                     : 'x';
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (files.contains(name)) continue;
    (name.starts_with(".tavolin-save-") ? state.saveLeftovers : state.others).push_back(name);
  }
  return state;
}

KillMatrix::KillMatrix(std::vector<std::string> argv, std::map<std::string, std::string> env,
                       std::function<void(const std::string& folder)> prepare)
    : argv_(std::move(argv)), env_(std::move(env)), prepare_(std::move(prepare)) {
  // The leak check stops the world by tracing the program itself, which a traced program cannot.
  const char* options = std::getenv("ASAN_OPTIONS");
  // Later options override earlier ones, so the setting goes last: "x=1" becomes
  // "x=1:detect_leaks=0". The test's own options replace any ASAN_OPTIONS passed in env.
  env_["ASAN_OPTIONS"] = std::string(options && *options ? std::string(options) + ":" : "") + "detect_leaks=0";
}

ProgramResult KillMatrix::Traced(const std::vector<std::string>& tracerOptions, const std::string& folder) const {
  std::vector<std::string> argv{TAVOLIN_STRACE, "-qq"};
  argv.insert(argv.end(), tracerOptions.begin(), tracerOptions.end());
  argv.push_back("--");
  argv.insert(argv.end(), argv_.begin(), argv_.end());
  return RunProgram(argv, OwnDrive(env_, folder), folder);
}

std::vector<CallPoint> KillMatrix::Calls(ProgramResult& result, const std::string& folder) const {
  // The log has a folder of its own, so it does not turn up among the files the program leaves.
  const TempDir logFolder;
  const std::string log = logFolder / "trace";
  prepare_(folder);
  result = Traced({"-o", log, "-e", std::string("trace=") + kFileCalls}, folder);
  std::vector<CallPoint> points;
  std::map<std::string, int> counts;
  bool marked = false;
  std::stringstream lines(ReadFile(log));
  for (std::string line; std::getline(lines, line);) {
    const size_t paren = line.find('(');
    // Signal and exit lines have a space before any parenthesis, or no parenthesis at all.
    if (paren == std::string::npos || paren == 0 || line.find(' ') < paren) continue;  // not a call
    const std::string call = line.substr(0, paren);
    // Calls before the mark are counted too, since the tracer's "when" counts from the start of
    // the run: after three earlier writes, the first write past the mark is invocation 4. The mark
    // is counted but not listed.
    const int invocation = ++counts[call];
    if (marked) points.push_back({call, invocation, line});
    else marked = line.find(kMark) != std::string::npos;
  }
  return points;
}

void KillMatrix::KillAtEach(const std::vector<CallPoint>& points,
                            const std::function<void(const Killed&, const std::string& folder)>& inspect) const {
  std::atomic<size_t> next{0};
  std::mutex inspecting;
  const auto work = [&] {
    // The atomic increment hands each index to one thread, and a thread ends when its index is
    // past the last point.
    for (size_t i; (i = next++) < points.size();) {
      const CallPoint& at = points[i];
      const TempDir folder;
      prepare_(folder.path());
      const std::string injection = at.call + ":signal=SIGKILL:when=" + std::to_string(at.invocation);
      const Killed killed{at, Traced({"-o", "/dev/null", "-e", "trace=" + at.call, "-e", "inject=" + injection},
                                     folder.path())};
      // The traced runs overlap but inspections do not, so inspect may change shared test data
      // without a lock. It runs on a worker thread, where an escaping exception would end the
      // whole process.
      const std::lock_guard<std::mutex> lock(inspecting);
      inspect(killed, folder.path());
    }
  };
  std::vector<std::thread> runs;
  for (unsigned w = 0; w < kRunsAtOnce; ++w) runs.emplace_back(work);
  for (std::thread& t : runs) t.join();
}

}  // namespace testsupport
