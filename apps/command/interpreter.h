#pragma once
// The command interpreter stand-in. It starts programs directly through EXEC, never through a
// host shell:
// - "/C command" (or "/c"): the command is split into words at blanks; the first names the
//   program, the others are its parameters. The interpreter ends as the program ended: with its
//   exit code and termination type.
// - Without a command it reads command lines from the keyboard after a prompt (the current
//   directory and ">") and runs each, until "exit". Headless without an input script no key can
//   come: it ends at once.
// Internal commands (DIR, COPY, CD, a drive change, ...) and batch files are not supported: one
// line says so and the interpreter ends with exit code 1 (at the prompt: the next line is read).
// A program that cannot start is reported the same way.

#include <cstdint>
#include <string>
#include <vector>

namespace command {

// Parameters before "/C" are other switches and are passed over.
struct Invocation {
  bool once = false;               // "/C": run one command and end
  std::vector<std::string> words;  // the command
};
Invocation ReadInvocation(const std::vector<std::string>& parameters);

std::vector<std::string> SplitWords(const std::string& line);

// The word names an internal command of a DOS interpreter (or a drive change), or a batch file.
bool IsInternalCommand(const std::string& word);
bool IsBatchFile(const std::string& word);

// What a command ended with: the exit code, and the termination type (0 when it could not start).
struct Outcome {
  uint8_t code = 0;
  uint8_t type = 0;
};
Outcome RunCommand(const std::vector<std::string>& words);

// The program: parameters 1.. of the run time.
void Main();

}  // namespace command
