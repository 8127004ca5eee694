// The script run-time: the variable block and its registry, AddrL, the option words, the exit
// handler (beep or save, the mirror word), the script position and the command line.

#include <gtest/gtest.h>

#include "exercises/runtime/error_stop.h"
#include "exercises/runtime/variable_files.h"
#include "platform/pc/cp866.h"
#include "platform/rtl/run_error.h"
#include "tests/exercises/runtime/runtime_fixture.h"
#include "tests/exercises/variable_records.h"

namespace exruntime_test {
namespace {

using exercise::Boolean;
using exercise::ScriptArray;
using exercise::StateBlock;
using rtl::Real48;
using rtl::String255;

// Checks the script run-time from the layout of a script's variables up to what a finished program
// leaves behind. The block and name-list tests work on plain objects; the others pass a body to
// Run, which executes it as a whole program on a fresh machine and returns the exit code, mirror
// words, screen and tones. Values needed from inside the program are copied into locals of the
// test. Runs within one test share its folder, so files put there beforehand are the program's
// input, and files read afterwards show whether its ending saved.
struct Placed {
  uint16_t offset;
  exercise::VariableType type;
};

// Places one T at the next free spot and works out its offset from the address it got. Each
// instantiation has the same signature, so variables of different types fit in one table of
// function pointers.
template <class T>
Placed PlaceAs(StateBlock& block) {
  return {block.OffsetOf(&block.Place<T>()), exercise::TypeOf<T>()};
}

// One row of the expected layout. The offset is the expected value only; the real one comes from
// calling place, so rows must stay in block order.
struct Declared {
  const char* name;
  Placed (*place)(StateBlock&);
  uint16_t offset;
};

// The pieces exercise's variables in block order, with the offsets of their table.
const Declared kPiecesVariables[] = {
    {"__Mark1", PlaceAs<int16_t>, 0},
    {"D", PlaceAs<int16_t>, 2},
    {"M", PlaceAs<int16_t>, 4},
    {"B", PlaceAs<int16_t>, 6},
    {"X", PlaceAs<int16_t>, 8},
    {"Y", PlaceAs<int16_t>, 10},
    {"CL", PlaceAs<int16_t>, 12},
    {"I", PlaceAs<int16_t>, 14},
    {"N", PlaceAs<int16_t>, 16},
    {"E", PlaceAs<Real48>, 18},
    {"CF", PlaceAs<int16_t>, 24},
    {"CT", PlaceAs<int16_t>, 26},
    {"CZ", PlaceAs<int16_t>, 28},
    {"CR", PlaceAs<int16_t>, 30},
    {"CB", PlaceAs<int16_t>, 32},
    {"K", PlaceAs<int16_t>, 34},
    {"F", PlaceAs<int16_t>, 36},
    {"J", PlaceAs<int16_t>, 38},
    {"C", PlaceAs<ScriptArray<int16_t, 0, 10>>, 40},
    {"EZ", PlaceAs<int16_t>, 62},
    {"XA", PlaceAs<ScriptArray<int16_t, 0, 10>>, 64},
    {"YA", PlaceAs<ScriptArray<int16_t, 0, 10>>, 86},
    {"L1", PlaceAs<Real48>, 108},
    {"L2", PlaceAs<Real48>, 114},
    {"L3", PlaceAs<Real48>, 120},
    {"C1", PlaceAs<Real48>, 126},
    {"C2", PlaceAs<Real48>, 132},
    {"CS", PlaceAs<int16_t>, 138},
    {"H", PlaceAs<int16_t>, 140},
    {"HN", PlaceAs<int16_t>, 142},
    {"CLT", PlaceAs<int16_t>, 144},
    {"ST1", PlaceAs<String255>, 146},
    {"R", PlaceAs<Real48>, 402},
    {"S", PlaceAs<Real48>, 408},
    {"ST", PlaceAs<String255>, 414},
    {"W", PlaceAs<int16_t>, 670},
    {"BOOL", PlaceAs<Boolean>, 672},
    {"W1", PlaceAs<int16_t>, 674},
    {"W2", PlaceAs<int16_t>, 676},
    {"V", PlaceAs<String255>, 678},
    {"U1", PlaceAs<Boolean>, 934},
    {"U2", PlaceAs<Boolean>, 935},
    {"U3", PlaceAs<Boolean>, 936},
    {"U4", PlaceAs<Boolean>, 937},
    {"U", PlaceAs<Boolean>, 938},
    {"PTH", PlaceAs<String255>, 940},
    {"CX", PlaceAs<int16_t>, 1196},
    {"CY", PlaceAs<int16_t>, 1198},
    {"U5", PlaceAs<Boolean>, 1200},
    {"U6", PlaceAs<Boolean>, 1201},
    {"U7", PlaceAs<Boolean>, 1202},
    {"U8", PlaceAs<Boolean>, 1203},
    {"U9", PlaceAs<Boolean>, 1204},
    {"P1", PlaceAs<Boolean>, 1205},
    {"P2", PlaceAs<Boolean>, 1206},
    {"P3", PlaceAs<Boolean>, 1207},
    {"P4", PlaceAs<Boolean>, 1208},
    {"P5", PlaceAs<Boolean>, 1209},
    {"P6", PlaceAs<Boolean>, 1210},
    {"T1", PlaceAs<Boolean>, 1211},
    {"T2", PlaceAs<Boolean>, 1212},
    {"T3", PlaceAs<Boolean>, 1213},
    {"T4", PlaceAs<Boolean>, 1214},
    {"T5", PlaceAs<Boolean>, 1215},
    {"T6", PlaceAs<Boolean>, 1216},
    {"XV", PlaceAs<ScriptArray<int16_t, 0, 22>>, 1218},
    {"YV", PlaceAs<ScriptArray<int16_t, 0, 22>>, 1264},
    {"__Mark2", PlaceAs<int16_t>, 1310},
};

// Placement order alone decides the offsets. Booleans pack byte by byte (U1 to U at 934 to 938),
// while wider kinds start on even offsets: U ends at 939, so PTH starts at 940 after one pad byte.
// A string takes 256 bytes, which brings ST1 from 146 to R at 402.
TEST(StateBlock, PiecesExerciseLayoutHasTheStoredOffsetsAndPads) {
  StateBlock block;
  for (const Declared& d : kPiecesVariables) EXPECT_EQ(d.place(block).offset, d.offset) << d.name;
  // The last variable sits at 1310 and takes two bytes.
  EXPECT_EQ(block.Used(), 1312u);
}

// Indexes 1 to 90 make 90 elements of two bytes, 180 in all, with no room spent on an index 0.
// Index 1 is therefore the first stored element and 90 the last.
TEST(StateBlock, ArraysKeepTheirIndexRange) {
  StateBlock block;
  auto& xv = block.Place<ScriptArray<int16_t, 1, 90>>();
  EXPECT_EQ(sizeof xv, 180u);
  xv[1] = 7;
  xv[90] = 9;
  EXPECT_EQ(xv.elements.front(), 7);
  EXPECT_EQ(xv.elements.back(), 9);
  EXPECT_TRUE(xv.Contains(90));
  EXPECT_FALSE(xv.Contains(0));
  EXPECT_FALSE(xv.Contains(91));
}

class Runtime : public RuntimeTest {};

// Placing and registering are separate steps: the variables are placed in block order but
// registered in another, and the registry must follow the second.
TEST_F(Runtime, RegistrationOrderIsTheRegistryOrder) {
  std::vector<std::string> names;
  std::vector<uint16_t> offsets;
  Run([&] {
    exercise::InitScriptRuntime();
    StateBlock& block = exercise::RuntimeInit("QUZ4");
    std::vector<Placed> placed;
    for (const Declared& d : kPiecesVariables) placed.push_back(d.place(block));
    // Registers by table row, using the offset the variable really received rather than the
    // expected one.
    const auto registerAt = [&](size_t i) {
      exercise::RegisterVariable(block.Bytes(placed[i].offset), placed[i].type, kPiecesVariables[i].name);
    };
    // `__Mark2` second, then the block order.
    registerAt(0);
    registerAt(placed.size() - 1);
    // Starts after `__Mark1` and stops before the last row, `__Mark2`, since both are already
    // registered.
    for (size_t i = 1; i + 1 < placed.size(); ++i) registerAt(i);
    // The registry is copied out while the program still runs; the checks come after its end.
    for (const auto& entry : exercise::VariableRegistry()) {
      names.push_back(entry.Name);
      offsets.push_back(entry.Address);
    }
    exercise::RuntimeStart();
  });
  ASSERT_EQ(names.size(), std::size(kPiecesVariables));
  EXPECT_EQ(names[0], "__Mark1");
  EXPECT_EQ(names[1], "__Mark2");
  EXPECT_EQ(offsets[1], 1310);
  // With `__Mark2` moved to position 1, every later name is one place behind its table row:
  // registry entry 2 is D, row 1 of the table.
  for (size_t i = 2; i < names.size(); ++i) {
    EXPECT_EQ(names[i], kPiecesVariables[i - 1].name);
    EXPECT_EQ(offsets[i], kPiecesVariables[i - 1].offset) << names[i];
  }
  // The state file was created empty, with the block's size as its record size.
  EXPECT_TRUE(Exists("QUZ4.ds"));
  EXPECT_EQ(HostFile("QUZ4.ds"), "");
}

// D is first registered at offset 2 and then at 4, M's place, so 4 shows that the later entry
// wins. U keeps its offset 6.
TEST_F(Runtime, AddrLFindsTheLastRegistrationOfExactlyThatName) {
  uint16_t found = 0, other = 0;
  Run([&] {
    TestVariables v = StartTestProgram();
    exercise::RegisterVar(&v.M, "D");  // D again, now at M's place
    found = exercise::AddrL("D")->Address;
    other = exercise::AddrL("U")->Address;
  });
  EXPECT_EQ(found, 4);
  EXPECT_EQ(other, 6);
}

// Names are compared with their case. DIFF and the flagged D make a normal end rewrite the ".dtf",
// so the unchanged text shows that the stop skipped the export, which would have written "
// 5.0000000000E+00".
TEST_F(Runtime, AddrLOfAnUnknownNameIsAnErrorStop) {
  PutHostFile("TESTPROG.v", VariableList({{"D", 1, 1}}));
  PutHostFile("TESTPROG.dtf", "D\r\n5\r\n");
  bool after = false;
  const Ending end = Run(
      [&] {
        StartTestProgram();
        exercise::AddrL("d");  // only D is registered
        after = true;
      },
      {"DIFF"});
  // An error stop ends with code 0 like a normal end, so the message and the untouched file are
  // what tell them apart.
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_FALSE(after);
  EXPECT_TRUE(end.Shows("Internal Error - bad address in AddrL")) << end.screen;
  EXPECT_EQ(end.mirror, 0);
  EXPECT_TRUE(end.tones.empty());
  // An error stop saves nothing: the ".dtf" keeps its text.
  EXPECT_EQ(HostFile("TESTPROG.dtf"), "D\r\n5\r\n");
}

// A word counts wherever it stands inside the last parameter and in either case, so "DiffLoadSave"
// gives all three. Earlier parameters do not count: in "DIFF" "save" only save is found.
TEST_F(Runtime, OptionWordsAreFoundInTheLastParameterOnly) {
  struct Case {
    std::vector<std::string> parameters;
    bool diff, load, save;
  };
  // A parameter is cut to 255 characters, so only "sav" remains of the word here. Dropping one
  // leading x, as the last case does, makes the whole word fit.
  const std::string longParameter = std::string(252, 'x') + "save";  // "e" is the 256th byte
  const Case cases[] = {
      {{"g", "diff"}, true, false, false},
      {{"g", "DIFF", "save"}, false, false, true},
      {{"g", "xLOADx"}, false, true, false},
      {{"DIFF"}, true, false, false},
      {{}, false, false, false},
      {{"5", "DiffLoadSave"}, true, true, true},
      {{"g", "diff", ""}, true, false, false},  // an empty argument is no parameter
      {{""}, false, false, false},
      {{"g", longParameter}, false, false, false},
      {{"g", longParameter.substr(1)}, false, false, true},
  };
  for (const Case& c : cases) {
    bool diff = false, load = false, save = false;
    Run(
        [&] {
          exercise::InitScriptRuntime();
          exercise::RuntimeInit("TESTPROG");
          diff = exercise::ParamPresent("DIFF");
          load = exercise::ParamPresent("load");
          save = exercise::ParamPresent("save");
        },
        c.parameters);
    // Keeps the failure text short for the parameters of 255 and 256 characters.
    const std::string what = c.parameters.empty() ? "(none)" : c.parameters.back().substr(0, 20);
    EXPECT_EQ(diff, c.diff) << what;
    EXPECT_EQ(load, c.load) << what;
    EXPECT_EQ(save, c.save) << what;
  }
}

// Empty arguments are dropped before numbering, so four arguments leave two parameters. The UTF-8
// word becomes four CP866 bytes, 300 letters are cut to 255, and a number past the count gives an
// empty string.
TEST_F(Runtime, ScriptParametersAreCp866StringsWithoutEmptyOnes) {
  int count = 0;
  std::string first, second, third;
  Run(
      [&] {
        count = exercise::ScriptParamCount();
        first = exercise::ScriptParam(1);
        second = exercise::ScriptParam(2);
        third = exercise::ScriptParam(3);
      },
      {"", "ГНОМ", "", std::string(300, 'a')});
  EXPECT_EQ(count, 2);
  EXPECT_EQ(first, "\x83\x8D\x8E\x8C");
  EXPECT_EQ(second, std::string(255, 'a'));
  EXPECT_EQ(third, "");
}

// The cut applies to the file names too: of the ten characters of "QUIZPROG10" the first eight
// name the side files and the state file.
TEST_F(Runtime, ProgNameIsCutToEightCharactersAndNamesTheFiles) {
  std::string name;
  Run([&] {
    StartTestProgram("QUIZPROG10");
    name = exercise::ProgName();
  });
  EXPECT_EQ(name, "QUIZPROG");
  EXPECT_TRUE(Exists("QUIZPROG.v"));
  EXPECT_TRUE(Exists("QUIZPROG.nv"));
  EXPECT_TRUE(Exists("QUIZPROG.ds"));
}

// The program first switches to graphics mode 0x10, so the mode 3 read from the BIOS data byte at
// 0x449 must come from the start itself.
TEST_F(Runtime, StartEndsInTextMode) {
  uint8_t mode = 0;
  Run([&] {
    pc::Regs r;
    r.ax = 0x0010;
    pc::M().Intr(0x10, r);
    StartTestProgram();
    mode = pc::M().Peek(0x449);
  });
  EXPECT_EQ(mode, 3);
}

TEST_F(Runtime, ScriptPositionIsColumnTimes256PlusLine) {
  const Ending end = Run([] {
    StartTestProgram();
    exercise::SetScriptPosition(31, 5);
  });
  EXPECT_EQ(end.position, 5 * 256 + 31);
}

// The exit handler at every kind of end: a code above 0 beeps and saves nothing, a normal end
// saves; the mirror always holds the code.
TEST_F(Runtime, ExitCodesAboveZeroBeepAndSaveNothing) {
  struct Case {
    std::function<void()> end;
    int code;
  };
  const Case cases[] = {
      {[] { rtl::Halt(75); }, 75},
      {[] { rtl::Halt(80); }, 80},
      {[] { rtl::RunError(203); }, 203},
  };
  for (const Case& c : cases) {
    PutHostFile("TESTPROG.v", VariableList({{"D", 1, 1}}));
    PutHostFile("TESTPROG.dtf", "D\r\n4\r\n");
    // The cases share one folder; removing the file makes each start create its own empty one.
    std::filesystem::remove("TESTPROG.ds");
    const Ending end = Run(
        [&] {
          TestVariables v = StartTestProgram();
          // Differs from the imported 4, so an export would show in the ".dtf".
          v.D = 12;
          c.end();
        },
        {"1", "DIFF+save"});
    EXPECT_EQ(end.exitCode, c.code);
    EXPECT_EQ(end.mirror, c.code);
    // One beep is two calls of the clock: tone on, then tone off.
    ASSERT_EQ(end.tones.size(), 2u) << c.code;
    EXPECT_TRUE(end.tones[0].on);
    // The timer runs at about 1193182 Hz, and divided by 1000 Hz that gives 1193.
    EXPECT_EQ(end.tones[0].divisor, 1193u);  // 1000 Hz
    EXPECT_FALSE(end.tones[1].on);
    EXPECT_EQ(end.tones[1].at - end.tones[0].at, pc::FromMs(300));
    EXPECT_EQ(HostFile("TESTPROG.dtf"), "D\r\n4\r\n");
    EXPECT_EQ(HostFile("TESTPROG.ds"), "");
  }
}

// The counterpart of the beeping ends, with the same option words: both files are written and the
// speaker stays quiet.
TEST_F(Runtime, NormalEndSavesSilentlyAndMirrorsZero) {
  PutHostFile("TESTPROG.v", VariableList({{"D", 1, 1}}));
  const Ending end = Run(
      [&] {
        TestVariables v = StartTestProgram();
        v.D = 12;
      },
      {"1", "DIFF+save"});
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(end.mirror, 0);
  EXPECT_TRUE(end.tones.empty());
  EXPECT_EQ(HostFile("TESTPROG.dtf"), "D\r\n 1.2000000000E+01\r\n");
  // 278 bytes run from `__Mark1` at 0 up to `__Mark2` at 278, which is itself not saved.
  EXPECT_EQ(HostFile("TESTPROG.ds").size(), kTestStateSize);
}

// Leaving through Halt instead of returning from the body still exports, as long as the code is 0
// and no error stop is involved.
TEST_F(Runtime, HaltZeroFromOutsideTheStepsIsANormalEnd) {
  PutHostFile("TESTPROG.v", VariableList({{"D", 1, 1}}));
  const Ending end = Run(
      [&] {
        TestVariables v = StartTestProgram();
        v.D = -3;
        rtl::Halt(0);  // as when the window closes
      },
      {"DIFF"});
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(HostFile("TESTPROG.dtf"), "D\r\n-3.0000000000E+00\r\n");
}

// The export reads the variable list again at the end, so removing it makes the exit handler
// itself stop. The mirror word is written after the save and so keeps its preset value here.
TEST_F(Runtime, AStopInsideTheExitSaveLeavesTheMirrorAndRunsTheOtherExitProcedures) {
  PutHostFile("TESTPROG.dtf", "\r\n");
  const Ending end = Run(
      [&] {
        StartTestProgram();
        std::filesystem::remove("TESTPROG.v");  // gone by the time of the export
      },
      {"DIFF"});
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_TRUE(end.Shows(pc::Utf8ToCp866("Ошибка! Не найден файл переменных TESTPROG.v !"))) << end.screen;
  EXPECT_EQ(end.mirror, kUntouched);  // the recording exit procedure ran after the stop
  EXPECT_EQ(HostFile("TESTPROG.dtf"), "\r\n");
}

// Both saves are asked for and D is listed for export, yet no ".dtf" appears and the state file
// stays as the start created it, empty.
TEST_F(Runtime, AnErrorStopSavesNothing) {
  PutHostFile("TESTPROG.v", VariableList({{"D", 1, 1}}));
  const Ending end = Run(
      [&] {
        StartTestProgram();
        exercise::ErrorStop();
      },
      {"diffsave"});
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(end.mirror, 0);
  EXPECT_FALSE(Exists("TESTPROG.dtf"));
  EXPECT_EQ(HostFile("TESTPROG.ds"), "");
}

// Positions 0 and 1 both give the first name, and a position past the end, or any in an empty
// list, gives an empty string instead of failing. Holds compares with case.
TEST(NameList, PositionsCountFromOneAndZeroMeansTheFirst) {
  exercise::NameList list;
  EXPECT_EQ(list.NameAt(0), "");
  EXPECT_EQ(list.NameAt(1), "");
  list.AppendName("D");
  list.AppendName("E");
  EXPECT_EQ(list.NameCount(), 2);
  EXPECT_EQ(list.NameAt(0), "D");
  EXPECT_EQ(list.NameAt(1), "D");
  EXPECT_EQ(list.NameAt(2), "E");
  EXPECT_EQ(list.NameAt(3), "");
  EXPECT_TRUE(list.Holds("E"));
  EXPECT_FALSE(list.Holds("e"));
}

}  // namespace
}  // namespace exruntime_test
