/*
 * Runs an exercise program through RunScripted and parses its output into an ExerciseRun. The
 * probe variant only adds the exercise's name to the environment, and report lines that are absent
 * leave their fields at the defaults.
 */
#include "tests/support/exercise_run.h"

#include <cstdio>

namespace testsupport {
namespace {

// The probe's report: "mirror N", "position LINE/COLUMN" and "block HEX..." lines.
ExerciseRun Parsed(const ProgramResult& result) {
  ExerciseRun run;
  run.result = result;
  const std::string& out = result.out;
  if (const size_t at = out.find("mirror "); at != std::string::npos) run.mirror = uint16_t(std::stoi(out.substr(at + 7)));
  if (const size_t at = out.find("position "); at != std::string::npos)
    std::sscanf(out.c_str() + at, "position %d/%d", &run.line, &run.column);
  // Two hex digits make one byte: "0241" becomes the bytes 02 and 41.
  if (const size_t at = out.find("block "); at != std::string::npos)
    for (size_t i = at + 6; i + 1 < out.size() && out[i] != '\n'; i += 2)
      run.block += char(std::stoi(out.substr(i, 2), nullptr, 16));
  return run;
}

}  // namespace

int16_t ExerciseRun::Word(size_t offset) const {
  // Low byte first: bytes 34 12 (hex) give 0x1234. Without the uint8_t casts a byte from 0x80 up
  // could sign-extend over the other.
  return int16_t(uint8_t(block.at(offset)) | uint8_t(block.at(offset + 1)) << 8);
}

// Bytes 02 41 42 give "AB"; an offset past the block throws.
std::string ExerciseRun::Text(size_t offset) const { return block.substr(offset + 1, uint8_t(block.at(offset))); }

ExerciseRun RunExerciseProgram(const std::string& program, const TempDir& dir,
                               const std::vector<std::string>& parameters, const std::string& script,
                               std::map<std::string, std::string> env) {
  // emplace keeps an entry the caller already set.
  env.emplace("TAVOLIN_SOUND_LOG", dir / "sound.log");
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), parameters.begin(), parameters.end());
  return Parsed(RunScripted(argv, dir.path(), script, std::move(env)));
}

ExerciseRun RunExerciseProbe(const std::string& probe, const std::string& name, const TempDir& dir,
                             const std::vector<std::string>& parameters, const std::string& script,
                             std::map<std::string, std::string> env) {
  // Assignment replaces any value from the caller's env.
  env["QUZ_PROBE_PROGRAM"] = name;
  return RunExerciseProgram(probe, dir, parameters, script, std::move(env));
}

}  // namespace testsupport
