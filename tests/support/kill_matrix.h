#pragma once
// A program killed at each of its file-system calls in turn, through the tracer's fault
// injection (strace: SIGKILL on entering the call, which then never runs).
//
// The calls are those that create, change, rename or remove files (and the opens and closes
// around them); between two of them the files stay as they are, so a kill at any other call
// leaves what a kill at the next of these leaves. Only calls after the program's trace mark
// (MarkTrace) are taken, so the matrix covers the part the test is about.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace testsupport {

// A call the tracer can kill at: the invocation-th call of that name (counted from 1 over the
// whole run, as the tracer counts).
struct CallPoint {
  std::string call;
  int invocation = 0;
  std::string traced;  // the call as the tracer showed it
};

// The environment with drive C: mapped to the folder a program runs in: its DOS paths are then
// "C:\" and what it names there, and hold no short names of long host folders (which another
// folder made meanwhile beside them could take over).
std::map<std::string, std::string> OwnDrive(std::map<std::string, std::string> env, const std::string& folder);

// Where the part of a program under test begins, for the tracer: a call that fails at once.
void MarkTrace();

// What a folder holds after a run that saves files: each of them as it was before the run or as a
// whole run leaves it, or neither; and the other entries, with those a save leaves of its own
// (".tavolin-save-...") apart.
struct Versions {
  std::string before, after;
};
struct FolderState {
  std::map<std::string, char> files;  // 'b' before, 'a' after, 'x' neither, '-' missing
  std::vector<std::string> saveLeftovers, others;
};
FolderState StateOf(const std::string& folder, const std::map<std::string, Versions>& files);

class KillMatrix {
 public:
  // The program and its environment; each run gets a fresh folder that `prepare` fills.
  KillMatrix(std::vector<std::string> argv, std::map<std::string, std::string> env,
             std::function<void(const std::string& folder)> prepare);

  // One run to its end under the tracer: the calls after the mark. `folder` is where it ran.
  std::vector<CallPoint> Calls(ProgramResult& result, const std::string& folder) const;

  struct Killed {
    CallPoint at;
    ProgramResult result;
  };
  // A run killed at each point, a few at a time; `inspect` looks at each run's folder when the
  // run is over.
  void KillAtEach(const std::vector<CallPoint>& points,
                  const std::function<void(const Killed&, const std::string& folder)>& inspect) const;

 private:
  ProgramResult Traced(const std::vector<std::string>& tracerOptions, const std::string& folder) const;

  std::vector<std::string> argv_;
  std::map<std::string, std::string> env_;
  std::function<void(const std::string&)> prepare_;
};

}  // namespace testsupport
