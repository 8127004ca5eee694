// The exercise programs' variable files through the script run-time, as each program starts and
// ends: "standart.vo", the ".v" list and the ".nv" names read, the ".dtf" values imported (with
// "DIFF") and the ".ds" state loaded (with "load") into one of the four programs' variable
// blocks, then the program's normal end exports the ".dtf" and saves the ".ds". Every input runs
// as programs of its own, since these files are a program's start and end.
//
// The input's first byte picks the program (bits 0..1), "DIFF" (bit 2) and "load" (bit 3); then
// come the ".v", ".nv", ".dtf", ".ds" and "standart.vo" files, separated by the part separator
// (a file the input does not reach does not exist). Besides a clean end of the program:
// - the side files ".v", ".nv" and "standart.vo" are only read (created empty when missing);
// - no side file of the export ("QUZn.$00".."$99") is left behind;
// - an error stop leaves the ".dtf" as it was;
// - after a normal end, the ".ds" holds the block (or more of the old file), and an exported
//   ".dtf" is imported again by the next start without a message and exported the same.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exercises/colouring/colouring_variables.h"
#include "exercises/dots/dots_variables.h"
#include "exercises/frame/frame_start.h"
#include "exercises/pieces/pieces_variables.h"
#include "exercises/runtime/error_stop.h"
#include "exercises/runtime/script_runtime.h"
#include "exercises/word/word_variables.h"
#include "tests/fuzz/fuzz_machine.h"

namespace {

using namespace exercise;

constexpr std::array<const char*, 5> kExtensions = {".v", ".nv", ".dtf", ".ds", ""};
constexpr char kStandardNames[] = "standart.vo";

struct Program {
  const char* identifier;
  void (*run)(const ExerciseProgram&);
};

// Each program's start up to its first statement, as its body has it.
template <class Variables>
void Start(const ExerciseProgram& program) {
  RunScript<Variables>(program, [](Variables&) {});
}

void StartPieces(const ExerciseProgram& program) {
  InitExerciseModules();
  pieces::PiecesVariables v(RuntimeInit(program.identifier));
  pieces::RegisterPiecesVariables(v);
  RuntimeStart();
}

constexpr std::array<Program, 4> kPrograms = {{{"QUZ1", Start<colouring::ColouringVariables>},
                                               {"QUZ2", Start<word::WordVariables>},
                                               {"QUZ3", Start<dots::DotsVariables>},
                                               {"QUZ4", StartPieces}}};

std::string FileName(const Program& p, size_t part) {
  return kExtensions[part][0] ? std::string(p.identifier) + kExtensions[part] : kStandardNames;
}

std::optional<std::string> Contents(const std::string& name) {
  if (!std::filesystem::exists(fuzz::Folder::Path() / name)) return std::nullopt;
  return fuzz::Folder::Get(name);
}

struct Ending {
  bool normal = false;  // exit code 0 and no error stop
};

Ending Run(const Program& p, const std::vector<std::string>& parameters) {
  ExerciseProgram program;
  program.identifier = p.identifier;
  const int code = fuzz::RunFuzzProgram([&] { p.run(program); }, parameters);
  return {code == 0 && !ErrorStopped()};
}

void CheckNoExportSideFiles(const Program& p) {
  for (const auto& [name, entry] : fuzz::Folder::List())
    if (name.rfind(std::string(p.identifier) + ".$", 0) == 0) fuzz::Fail("the export left " + name + " behind");
}

void CheckOnlyRead(const Program& p, const std::vector<std::optional<std::string>>& parts) {
  for (size_t part : {0, 1, 4}) {
    const std::optional<std::string> now = Contents(FileName(p, part));
    if (parts[part]) fuzz::Check(now == parts[part], "a side file that is only read changed");
    else if (part != 4) fuzz::Check(now == std::string(), "a missing side file was not created empty");
  }
}

void RunExercise(fuzz::Input input) {
  if (input.empty()) return;
  const Program& p = kPrograms[input[0] & 3];
  std::vector<std::string> parameters;
  if (input[0] & 4) parameters.push_back("DIFF");
  if (input[0] & 8) parameters.push_back("load");
  const auto parts = fuzz::SplitParts(input.subspan(1), kExtensions.size());
  fuzz::Folder::Empty();
  for (size_t part = 0; part < parts.size(); ++part)
    if (parts[part]) fuzz::Folder::Put(FileName(p, part), *parts[part]);

  const Ending first = Run(p, parameters);
  CheckNoExportSideFiles(p);
  CheckOnlyRead(p, parts);
  const std::optional<std::string> dtf = Contents(FileName(p, 2));
  if (!first.normal) {
    fuzz::Check(dtf == parts[2], "an error stop changed the .dtf");
    return;
  }
  const std::optional<std::string> ds = Contents(FileName(p, 3));
  fuzz::Check(ds.has_value(), "a normal end left no .ds");
  if (input[0] & 4) {
    const Ending second = Run(p, parameters);
    fuzz::Check(second.normal, "the .dtf the export wrote is refused by the next start");
    CheckNoExportSideFiles(p);
    fuzz::Check(Contents(FileName(p, 2)) == dtf, "the .dtf the export wrote is exported differently the next time");
  }
  fuzz::Folder::Empty();
}

}  // namespace

int main(int argc, char** argv) { return fuzz::PerInputMain(argc, argv, RunExercise); }
