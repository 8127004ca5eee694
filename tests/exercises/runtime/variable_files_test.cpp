// The exercise variable files: the ".dtf" import and export, the ".ds" state file, the side
// files ".v" and ".nv", and what each failure leaves on disk.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "exercises/runtime/value_exchange.h"
#include "exercises/runtime/variable_files.h"
#include "platform/pc/cp866.h"
#include "platform/rtl/dos_services.h"
#include "platform/rtl/io_result.h"
#include "platform/rtl/real48.h"
#include "tests/exercises/runtime/runtime_fixture.h"
#include "tests/exercises/variable_records.h"
#include "tests/support/disk_full.h"
#include "tests/support/owner_permissions.h"

namespace exruntime_test {
namespace {

using exercise::ScalarKind;
using testsupport::DiskFullBeyond;

// A ".dtf" that the import passes over (blank lines), so that the export's effect on it shows.
constexpr const char* kOldDtf = "\r\n \r\n";

class VariableFiles : public RuntimeTest {
 protected:
  // Runs the test program to its normal end; `started` tells whether its body was reached.
  Ending RunStarted(const std::vector<std::string>& parameters,
                    const std::function<void(TestVariables&)>& body = {}) {
    started = false;
    return Run(
        [&] {
          TestVariables v = StartTestProgram();
          started = true;
          if (body) body(v);
        },
        parameters);
  }
  bool started = false;
};

TEST_F(VariableFiles, DtfValuesRoundTripThroughImportAndExport) {
  PutHostFile("TESTPROG.v", VariableList({{"D", 1, 1}, {"M", 1, 0}, {"E", 1, 1}, {"U", 1, 1}, {"XV", 1, 1}, {"C", 1, 1}}));
  PutHostFile("TESTPROG.dtf", "D\r\n 7\r\nE\r\n-2.5\r\nU\r\n1\r\nXV\r\n3E2\r\nC\r\n65\r\nM\r\n9\r\n");
  int16_t d = 0, m = 0, xv1 = 0, xv2 = 1;
  double e = 0;
  bool u = false;
  char c = 0;
  RunStarted({"DIFF"}, [&](TestVariables& v) {
    d = v.D, m = v.M, e = Value(v.E), u = v.U, xv1 = v.XV[1], xv2 = v.XV[2], c = v.C;
  });
  ASSERT_TRUE(started);
  EXPECT_EQ(d, 7);
  EXPECT_EQ(m, 9);
  EXPECT_EQ(e, -2.5);
  EXPECT_TRUE(u);
  EXPECT_EQ(xv1, 300);
  EXPECT_EQ(xv2, 0);  // an array exchanges its first element only
  EXPECT_EQ(c, 'A');
  const std::string exported =
      "D\r\n 7.0000000000E+00\r\n"
      "E\r\n-2.5000000000E+00\r\n"
      "U\r\n 1.0000000000E+00\r\n"
      "XV\r\n 3.0000000000E+02\r\n"
      "C\r\n 6.5000000000E+01\r\n";
  EXPECT_EQ(HostFile("TESTPROG.dtf"), exported);

  // Read back by the next run, and written again the same.
  RunStarted({"x", "diff"}, [&](TestVariables& v) { d = v.D, e = Value(v.E), xv1 = v.XV[1], c = v.C; });
  EXPECT_EQ(d, 7);
  EXPECT_EQ(e, -2.5);
  EXPECT_EQ(xv1, 300);
  EXPECT_EQ(c, 'A');
  EXPECT_EQ(HostFile("TESTPROG.dtf"), exported);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"TESTPROG.ds", "TESTPROG.dtf", "TESTPROG.nv", "TESTPROG.v"}));
}

TEST_F(VariableFiles, ExportWritesOnlyRecordsWithBothFlagsInFileOrder) {
  PutHostFile("TESTPROG.v", VariableList({{"U", 1, 1}, {"D", 0, 1}, {"E", 1, 0}, {"M", 2, 1}, {"D", 1, 1}}));
  RunStarted({"DIFF"}, [](TestVariables& v) { v.D = 3; });
  EXPECT_EQ(HostFile("TESTPROG.dtf"), "U\r\n 0.0000000000E+00\r\nD\r\n 3.0000000000E+00\r\n");
}

TEST_F(VariableFiles, WithoutADtfTheStartIsSilentAndTheEndCreatesOne) {
  struct Case {
    std::vector<ListedName> listed;
    std::string expected;
  };
  const Case cases[] = {
      {{{"D", 1, 1}}, "D\r\n 0.0000000000E+00\r\n"},
      {{{"D", 1, 0}}, ""},  // nothing flagged: an empty file
  };
  for (const Case& c : cases) {
    std::filesystem::remove("TESTPROG.dtf");
    PutHostFile("TESTPROG.v", VariableList(c.listed));
    const Ending end = RunStarted({"DIFF"});
    EXPECT_TRUE(started);
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_TRUE(Exists("TESTPROG.dtf"));
    EXPECT_EQ(HostFile("TESTPROG.dtf"), c.expected);
  }
}

TEST_F(VariableFiles, WithoutDiffNothingIsImportedOrExported) {
  PutHostFile("TESTPROG.v", VariableList({{"D", 1, 1}}));
  PutHostFile("TESTPROG.dtf", "D\r\n5\r\n");
  int16_t d = -1;
  RunStarted({"load"}, [&](TestVariables& v) { d = v.D; });
  EXPECT_EQ(d, 0);
  EXPECT_EQ(HostFile("TESTPROG.dtf"), "D\r\n5\r\n");
}

TEST_F(VariableFiles, ImportIsLenientWithBlanksCaseBlankLinesAndTheEndByte) {
  PutHostFile("TESTPROG.v", VariableList({{"D", 1, 0}, {"E", 1, 0}}));
  // A small d, trailing blanks after names, blanks around values, blank lines between and after
  // the pairs, a bare LF; after the end byte a name that would stop the program.
  PutHostFile("TESTPROG.dtf", "d   \r\n   12  \r\n\r\n\r\nE\t\r\n 1.5e1\n\r\n\x1AQ\r\n1\r\n");
  int16_t d = 0;
  double e = 0;
  const Ending end = RunStarted({"DIFF"}, [&](TestVariables& v) { d = v.D, e = Value(v.E); });
  EXPECT_TRUE(started) << end.screen;
  EXPECT_EQ(d, 12);
  EXPECT_EQ(e, 15.0);
}

// Every message of the import is an error stop: exit code 0, and nothing saved even with "DIFF"
// and "save" (the ".dtf" keeps the text that stopped it, the state file stays empty).
TEST_F(VariableFiles, ImportMessagesStopWithoutSaving) {
  struct Case {
    std::vector<ListedName> listed;
    std::string dtf;
    std::string message;
  };
  const Case cases[] = {
      {{{"D", 1, 1}}, "Q\r\n1\r\n", "Cannot found variable Q in program!"},
      {{{"D", 1, 1}}, "D\r\nabc\r\n", "Error by converting variable D!"},
      {{{"D", 1, 1}}, "D\r\n\r\n", "Error by converting variable D!"},
      {{{"D", 1, 1}, {"E", 1, 1}}, "D\r\n5\r\nE\r\n", "Error by converting variable E!"},  // odd line count
      {{{"d", 1, 1}}, "d\r\n1\r\n", "Cannot found variable D in program!"},             // listed in small letters
      {{{"D", 1, 1}}, "D\r\n1E5\r\n", "Error by converting variable D!"},                // beyond int16
      {{{"U", 1, 1}}, "U\r\n2\r\n", "Error by converting variable U!"},                  // not a boolean
      {{{"ST", 1, 1}}, "ST\r\n1\r\n", "Error by converting variable ST!"},               // a string
      {{{"Q", 1, 1}}, "Q\r\n1\r\n", "Internal Error - bad address in AddrL"},             // listed, not registered
  };
  for (const Case& c : cases) {
    std::filesystem::remove("TESTPROG.ds");
    PutHostFile("TESTPROG.v", VariableList(c.listed));
    PutHostFile("TESTPROG.dtf", c.dtf);
    const Ending end = RunStarted({"g", "DIFF,save"});
    EXPECT_FALSE(started) << c.dtf;
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(end.mirror, 0);
    EXPECT_TRUE(end.Shows(c.message)) << c.message << "\n" << end.screen;
    EXPECT_EQ(HostFile("TESTPROG.dtf"), c.dtf);
    EXPECT_EQ(HostFile("TESTPROG.ds"), "");
  }
}

// A value is stored converted to the variable's kind and never beyond its width.
TEST(ValueExchange, NumbersAreConvertedToTheVariableOrRefused) {
  struct Case {
    ScalarKind kind;
    double value;
    bool stored;
    std::vector<uint8_t> bytes;  // the variable's bytes afterwards
  };
  const Case cases[] = {
      {ScalarKind::Int16, 2.5, true, {3, 0}},
      {ScalarKind::Int16, -2.5, true, {0xFD, 0xFF}},
      {ScalarKind::Int16, 32767.4, true, {0xFF, 0x7F}},
      {ScalarKind::Int16, 32767.5, false, {0xAA, 0xAA}},
      {ScalarKind::Int16, -32768, true, {0x00, 0x80}},
      {ScalarKind::Int16, -32768.5, false, {0xAA, 0xAA}},
      {ScalarKind::Int16, 1e30, false, {0xAA, 0xAA}},
      {ScalarKind::Boolean, 1, true, {1}},
      {ScalarKind::Boolean, 0.4, true, {0}},
      {ScalarKind::Boolean, 2, false, {0xAA}},
      {ScalarKind::Char, 255, true, {0xFF}},
      {ScalarKind::Char, 256, false, {0xAA}},
      {ScalarKind::Char, -1, false, {0xAA}},
      {ScalarKind::String, 1, false, std::vector<uint8_t>(256, 0xAA)},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> memory(300, 0xAA);
    const bool stored = exercise::StoreNumber(memory.data() + 8, c.kind, rtl::ToReal48(c.value));
    EXPECT_EQ(stored, c.stored) << c.value;
    EXPECT_EQ(std::vector<uint8_t>(memory.begin() + 8, memory.begin() + 8 + long(c.bytes.size())), c.bytes)
        << c.value;
    // Nothing before or after the variable changed.
    for (size_t i = 0; i < memory.size(); ++i)
      if (i < 8 || i >= 8 + c.bytes.size()) {
        ASSERT_EQ(memory[i], 0xAA) << c.value << " at " << i;
      }
  }
  std::vector<uint8_t> real(6, 0);
  EXPECT_TRUE(exercise::StoreNumber(real.data(), ScalarKind::Real48, rtl::ToReal48(-0.75)));
  EXPECT_EQ(exercise::ReadNumber(real.data(), ScalarKind::Real48), -0.75);
  EXPECT_FALSE(exercise::ReadNumber(real.data(), ScalarKind::String).has_value());
}

// Every failure of the export leaves the old ".dtf" as it was, and no side file behind.
TEST_F(VariableFiles, ExportFailuresLeaveTheOldDtf) {
  struct Case {
    std::vector<ListedName> listed;
    std::string message;
  };
  const Case cases[] = {
      {{{"D", 1, 1}, {"Q", 1, 1}}, "Internal Error - bad address in AddrL"},
      {{{"d", 1, 1}}, "Internal Error - bad address in AddrL"},
      {{{"D", 1, 1}, {"ST", 1, 1}}, "Error by converting variable ST!"},
  };
  for (const Case& c : cases) {
    PutHostFile("TESTPROG.v", VariableList(c.listed));
    PutHostFile("TESTPROG.dtf", kOldDtf);
    const Ending end = RunStarted({"DIFF"});
    EXPECT_TRUE(started);
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_TRUE(end.Shows(c.message)) << c.message << "\n" << end.screen;
    EXPECT_EQ(HostFile("TESTPROG.dtf"), kOldDtf);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"TESTPROG.ds", "TESTPROG.dtf", "TESTPROG.nv", "TESTPROG.v"}));
  }
}

// An export that DOS does not let replace the ".dtf", or that finds no room for the new one,
// stops with the run-time error of the refusal and leaves the folder as it was.
TEST_F(VariableFiles, ExportThatCannotReplaceTheDtfStopsAndKeepsTheOld) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void()> prepare;             // on the host, after the program's own files
    std::function<void(TestVariables&)> body;  // inside the program, before the export
    int exitCode;
    rlim_t diskFullBeyond = RLIM_INFINITY;     // from the body to the program's end
  };
  const auto oldDtf = [] { PutHostFile("TESTPROG.dtf", kOldDtf); };
  const Case cases[] = {
      {"a read-only .dtf", [&] { oldDtf(), fs::permissions("TESTPROG.dtf", fs::perms::owner_read); }, {}, 5},
      {"a hidden .dtf", oldDtf, [](TestVariables&) { rtl::SetFAttr("TESTPROG.dtf", rtl::kHidden); }, 5},
      {"a directory of the name", [] { fs::create_directory("TESTPROG.dtf"); }, {}, 5},
      {"a folder that takes no new file", [] { fs::permissions(".", fs::perms(0555)); }, {}, 5},
      {"a full disk", oldDtf, {}, rtl::kDiskWriteError, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
    PutHostFile("TESTPROG.v", VariableList({{"D", 1, 1}}));
    for (const char* made : {"TESTPROG.nv", "TESTPROG.ds"}) PutHostFile(made, "");
    c.prepare();
    const std::vector<std::string> entries = Entries();
    Ending end;
    {
      testsupport::OwnerPermissionsOnly asAUser;
      std::optional<DiskFullBeyond> full;
      end = RunStarted({"DIFF"}, [&](TestVariables& v) {
        v.D = 1;
        if (c.body) c.body(v);
        if (c.diskFullBeyond != RLIM_INFINITY) full.emplace(c.diskFullBeyond);
      });
    }
    EXPECT_EQ(end.exitCode, c.exitCode) << end.screen;
    EXPECT_EQ(Entries(), entries);
    if (fs::is_regular_file("TESTPROG.dtf")) {
      EXPECT_EQ(HostFile("TESTPROG.dtf"), kOldDtf);
    }
    fs::permissions(".", fs::perms::owner_all);
    if (fs::exists("TESTPROG.dtf")) fs::permissions("TESTPROG.dtf", fs::perms::owner_all);
  }
}

TEST_F(VariableFiles, ExportReplacesTheFileALinkLeadsTo) {
  PutHostFile("TESTPROG.v", VariableList({{"D", 1, 1}}));
  PutHostFile("victim", kOldDtf);
  std::filesystem::create_symlink("victim", "TESTPROG.dtf");
  RunStarted({"DIFF"}, [](TestVariables& v) { v.D = 1; });
  EXPECT_TRUE(std::filesystem::is_symlink("TESTPROG.dtf"));
  EXPECT_EQ(HostFile("victim"), "D\r\n 1.0000000000E+00\r\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"TESTPROG.ds", "TESTPROG.dtf", "TESTPROG.nv", "TESTPROG.v", "victim"}));
}

TEST_F(VariableFiles, SideFilesAreReadNeverTruncatedAndCreatedWhenMissing) {
  const std::string list = VariableList({{"D", 1, 1}, {"E", 0, 0}});
  PutHostFile("TESTPROG.v", list);
  PutHostFile("TESTPROG.nv", "EXTRA\r\nNAMES\r\n");
  PutHostFile("standart.vo", " d \r\nX\r\n");
  uint16_t count = 0;
  RunStarted({}, [&](TestVariables&) { count = exercise::ListedNames().NameCount(); });
  EXPECT_EQ(count, 2);
  EXPECT_EQ(HostFile("TESTPROG.v"), list);
  EXPECT_EQ(HostFile("TESTPROG.nv"), "EXTRA\r\nNAMES\r\n");
  EXPECT_EQ(HostFile("standart.vo"), " d \r\nX\r\n");

  std::filesystem::remove("TESTPROG.v");
  std::filesystem::remove("TESTPROG.nv");
  std::filesystem::remove("standart.vo");
  RunStarted({});
  EXPECT_EQ(HostFile("TESTPROG.v"), "");
  EXPECT_EQ(HostFile("TESTPROG.nv"), "");
  EXPECT_FALSE(Exists("standart.vo"));
}

TEST_F(VariableFiles, SideFilesThatCannotBeOpenedOrCreatedLeaveNoNames) {
  std::filesystem::create_directory("TESTPROG.v");
  std::filesystem::create_directory("TESTPROG.nv");
  uint16_t count = 1;
  const Ending end = RunStarted({}, [&](TestVariables&) { count = exercise::ListedNames().NameCount(); });
  EXPECT_TRUE(started) << end.screen;
  EXPECT_EQ(count, 0);
}

TEST_F(VariableFiles, VariableListRecordsAreWholeOrIgnored) {
  struct Case {
    std::string bytes;
    std::vector<std::string> names;
  };
  const std::string two = VariableList({{"D", 1, 1}, {"E", 1, 1}});
  const std::string longName(131, 'N');
  const Case cases[] = {
      {two, {"D", "E"}},                                    // 330 bytes
      {two.substr(0, 200), {"D"}},                          // a short last record
      {VariableList({{longName, 0, 0, 200}}), {longName}},  // a stored length above 131
      {"", {}},
  };
  for (const Case& c : cases) {
    PutHostFile("TESTPROG.v", c.bytes);
    std::vector<std::string> names;
    RunStarted({}, [&](TestVariables&) {
      for (uint16_t i = 1; i <= exercise::ListedNames().NameCount(); ++i)
        names.push_back(exercise::ListedNames().NameAt(i));
    });
    EXPECT_TRUE(started) << c.bytes.size();
    EXPECT_EQ(names, c.names) << c.bytes.size();
    EXPECT_EQ(HostFile("TESTPROG.v"), c.bytes);
  }
}

TEST_F(VariableFiles, StateBlockRoundTripsThroughTheStateFile) {
  RunStarted({"load"});  // no ".ds": created empty, nothing loaded
  EXPECT_EQ(HostFile("TESTPROG.ds"), "");

  RunStarted({"save"}, [](TestVariables& v) {
    v.D = 0x0102;
    v.U = true;
    v.E = rtl::ToReal48(0.5);
    v.ST = pc::Utf8ToCp866("ГНОМ");
    v.XV[3] = -2;
  });
  const std::string saved = HostFile("TESTPROG.ds");
  ASSERT_EQ(saved.size(), kTestStateSize);
  EXPECT_EQ(saved.substr(0, 8), std::string("\0\0\x02\x01\0\0\x01\0", 8));
  EXPECT_EQ(saved.substr(16, 5), "\x04\x83\x8D\x8E\x8C");
  EXPECT_EQ(saved.substr(276, 2), "\xFE\xFF");

  int16_t d = 0, xv3 = 0;
  bool u = false;
  double e = 0;
  std::string st;
  RunStarted({"LOAD"}, [&](TestVariables& v) { d = v.D, u = v.U, e = Value(v.E), st = v.ST.str(), xv3 = v.XV[3]; });
  EXPECT_EQ(d, 0x0102);
  EXPECT_TRUE(u);
  EXPECT_EQ(e, 0.5);
  EXPECT_EQ(st, "\x83\x8D\x8E\x8C");
  EXPECT_EQ(xv3, -2);
}

// The save puts the block over the file's first record and keeps what follows it, as a write
// of that record would; a file the program may not write stays as it was, silently.
TEST_F(VariableFiles, StateSaveReplacesTheFirstRecordOnly) {
  namespace fs = std::filesystem;
  const std::string block = [] {
    std::string b(kTestStateSize, '\0');
    b[2] = 7;  // D
    return b;
  }();
  const std::string longer = std::string(kTestStateSize, 'x') + "another layout's rest";
  const struct {
    const char* what;
    std::string before;
    fs::perms bits;
    std::string after;
  } cases[] = {
      {"a longer file", longer, fs::perms(0640), block + "another layout's rest"},
      {"a shorter file", "short", fs::perms(0600), block},
      {"a read-only file", longer, fs::perms(0444), longer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutHostFile("TESTPROG.ds", c.before);
    fs::permissions("TESTPROG.ds", c.bits);
    const Ending end = RunStarted({"save"}, [](TestVariables& v) { v.D = 7; });
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(HostFile("TESTPROG.ds"), c.after);
    EXPECT_EQ(fs::status("TESTPROG.ds").permissions(), c.bits);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"TESTPROG.ds", "TESTPROG.nv", "TESTPROG.v"}));
    fs::permissions("TESTPROG.ds", fs::perms::owner_all);
  }
}

TEST_F(VariableFiles, ShortStateFileLoadsOnlyTheBytesItHoldsOverImportedValues) {
  PutHostFile("TESTPROG.v", VariableList({{"D", 1, 0}, {"M", 1, 0}}));
  PutHostFile("TESTPROG.dtf", "D\r\n5\r\nM\r\n9\r\n");
  PutHostFile("TESTPROG.ds", std::string("\0\0\x03\x00", 4));
  int16_t d = 0, m = 0;
  RunStarted({"diffload"}, [&](TestVariables& v) { d = v.D, m = v.M; });
  EXPECT_EQ(d, 3);
  EXPECT_EQ(m, 9);
}

TEST_F(VariableFiles, SaveStateFileDoesNothingUnlessTheStateFileWasOpened) {
  Run(
      [] {
        exercise::InitScriptRuntime();
        TestVariables v(exercise::RuntimeInit(kTestProgram));
        exercise::RegisterVar(&v.Mark1, "__Mark1");
        exercise::RegisterVar(&v.Mark2, "__Mark2");
        exercise::SaveStateFile();
      },
      {"save"});
  EXPECT_FALSE(Exists("TESTPROG.ds"));
}

}  // namespace
}  // namespace exruntime_test
