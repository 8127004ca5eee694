#pragma once
// Runs small programs on the script run-time, each on a fresh machine in an empty folder of its
// own (the run time's program fixture: the current directory, and through parameter 0 the
// program's own directory). An exit
// procedure installed before the run-time's handler records what the program left: the mirror
// words, the text screen and the speaker's tones.

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "exercises/runtime/script_runtime.h"
#include "exercises/runtime/state_block.h"
#include "platform/pc/machine.h"
#include "platform/pc/virtual_clock.h"
#include "platform/rtl/exit_chain.h"
#include "platform/rtl/program.h"
#include "platform/rtl/real48.h"
#include "tests/support/program_fixture.h"

namespace exruntime_test {

struct HeardTone {
  bool on = false;
  uint32_t divisor = 0;
  pc::Time at = 0;
};

class RecordingClock : public pc::VirtualClock {
 public:
  explicit RecordingClock(std::vector<HeardTone>* tones) : tones_(tones) {}
  void Tone(pc::Machine& m, bool on, uint32_t divisor) override {
    tones_->push_back({on, divisor, m.Shared().clock.now});
  }

 private:
  std::vector<HeardTone>* tones_;
};

// What the mirror words hold before the program writes them.
constexpr uint16_t kUntouched = 0xBEEF;

struct Ending {
  int exitCode = -1;
  uint16_t mirror = 0;
  uint16_t position = 0;
  std::string screen;  // the 25 text rows, CP866, trailing blanks removed, one '\n' after each
  std::vector<HeardTone> tones;
  bool Shows(const std::string& text) const { return screen.find(text) != std::string::npos; }
};

// A small script's variables, in block order: every kind the exercises use.
struct TestVariables {
  explicit TestVariables(exercise::StateBlock& b)
      : Mark1(b.Place<int16_t>()),
        D(b.Place<int16_t>()),
        M(b.Place<int16_t>()),
        U(b.Place<exercise::Boolean>()),
        E(b.Place<rtl::Real48>()),
        C(b.Place<char>()),
        ST(b.Place<rtl::String255>()),
        XV(b.Place<exercise::ScriptArray<int16_t, 1, 3>>()),
        Mark2(b.Place<int16_t>()) {}

  int16_t& Mark1;        // 0
  int16_t& D;            // 2
  int16_t& M;            // 4
  exercise::Boolean& U;  // 6
  rtl::Real48& E;        // 8 (after one pad byte)
  char& C;               // 14
  rtl::String255& ST;    // 16 (after one pad byte)
  exercise::ScriptArray<int16_t, 1, 3>& XV;  // 272
  int16_t& Mark2;        // 278
};
constexpr uint16_t kTestStateSize = 278;
constexpr const char* kTestProgram = "TESTPROG";

// The start of a script on TestVariables: every module initialisation of the run-time,
// RuntimeInit, the registrations (`__Mark1`, `__Mark2`, then block order) and RuntimeStart.
inline TestVariables StartTestProgram(const char* identifier = kTestProgram) {
  exercise::InitScriptRuntime();
  TestVariables v(exercise::RuntimeInit(identifier));
  exercise::RegisterVar(&v.Mark1, "__Mark1");
  exercise::RegisterVar(&v.Mark2, "__Mark2");
  exercise::RegisterVar(&v.D, "D");
  exercise::RegisterVar(&v.M, "M");
  exercise::RegisterVar(&v.U, "U");
  exercise::RegisterVar(&v.E, "E");
  exercise::RegisterVar(&v.C, "C");
  exercise::RegisterVar(&v.ST, "ST");
  exercise::RegisterVar(&v.XV, "XV");
  exercise::RuntimeStart();
  return v;
}

inline double Value(const rtl::Real48& r) { return rtl::ToDouble(r); }

class RuntimeTest : public rtl_test::ProgramTest {
 protected:
  // The body as a program with these parameters (UTF-8, as from the shell).
  Ending Run(const std::function<void()>& body, const std::vector<std::string>& parameters = {}) {
    Ending ending;
    std::vector<std::string> words{"exercise_runtime_test"};
    words.insert(words.end(), parameters.begin(), parameters.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const auto recorded = [&ending] {
      pc::Machine& m = pc::M();
      ending.mirror = m.PeekW(exercise::kExitCodeMirror);
      ending.position = m.PeekW(exercise::kScriptPosition);
      ending.screen = ScreenText();
    };
    const auto program = [&] {
      pc::M().PokeW(exercise::kExitCodeMirror, kUntouched);
      pc::M().PokeW(exercise::kScriptPosition, kUntouched);
      rtl::ExitProc = recorded;
      body();
    };
    ending.exitCode = rtl::RunProgram(
        int(words.size()), argv.data(), rtl::ProgramInfo{"TEST.EXE"},
        [&ending](const pc::Settings&) { return std::make_unique<RecordingClock>(&ending.tones); }, program);
    return ending;
  }

  static bool Exists(const std::string& name) {
    return std::filesystem::exists(std::filesystem::symlink_status(name));
  }
  // The names in the folder, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Folder())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  static std::string ScreenText() {
    std::string text;
    for (int row = 0; row < 25; ++row) {
      std::string line;
      for (int column = 0; column < 80; ++column)
        line += char(pc::M().Peek(pc::kTextBase + uint32_t(row * 160 + column * 2)));
      line.erase(line.find_last_not_of(' ') + 1);
      text += line + "\n";
    }
    return text;
  }
};

}  // namespace exruntime_test
