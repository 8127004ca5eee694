#pragma once
// An exercise program run as the program tests run it: headless in a folder of its own, driven
// by an input script, its shots written into the folder and its tones into the folder's
// "sound.log". Run by the exercise probe (the program of tests/support/exercise_probe.cpp), an
// exercise also reports at its end the mirror words, the script position and the whole variable
// block, which this reads back.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

struct ExerciseRun {
  ProgramResult result;
  // From the probe.
  uint16_t mirror = 0;
  int line = -1, column = -1;  // the script position
  std::string block;           // the variable block's bytes
  // A 16-bit variable at the offset in the block.
  int16_t Word(size_t offset) const;
  // A string variable: its length byte and characters.
  std::string Text(size_t offset) const;
};

// The program at `program` with these parameters, as RunScripted runs it in the folder, with the
// sound log dir/sound.log unless env names another.
ExerciseRun RunExerciseProgram(const std::string& program, const TempDir& dir,
                               const std::vector<std::string>& parameters, const std::string& script,
                               std::map<std::string, std::string> env = {});

// The exercise `name` ("quz1" .. "quz4") run by the probe at `probe`.
ExerciseRun RunExerciseProbe(const std::string& probe, const std::string& name, const TempDir& dir,
                             const std::vector<std::string>& parameters, const std::string& script,
                             std::map<std::string, std::string> env = {});

}  // namespace testsupport
