// The fontmaker binary: its commands, exit codes and messages.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/fontmaker/chr_reader.h"
#include "tools/fontmaker/chr_file.h"
#include "tools/fontmaker/description.h"
#include "tools/fontmaker/faces.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so files written by one test are not seen by the
// next. Within a test the folder is shared by its runs.
class FontmakerTool : public ::testing::Test {
 protected:
  // Runs the tool in the test's folder; Stderr() is its standard error.
  int Run(const Args& args) {
    // The result replaces that of the run before, so Stderr() has to be read before the next Run.
    last_ = testsupport::RunTool("fontmaker", args, dir_.path());
    return last_.exitCode;
  }
  std::string Path(const char* name) const { return dir_ / name; }
  const std::string& Stderr() const { return last_.err; }

  testsupport::TempDir dir_;
  testsupport::ProgramResult last_;
};

TEST_F(FontmakerTool, WritesFacesAndDescribedFonts) {
  // Fatal, since without a successful run there is no output file to compare.
  ASSERT_EQ(Run({"face", "litt", HERSHEY_DIR, Path("litt.chr")}), 0) << Stderr();
  EXPECT_EQ(chr_reader::ReadFile(Path("litt.chr")), fontmaker::EncodeChr(fontmaker::MakeFace("litt", HERSHEY_DIR)));

  // The option and its kind come before the ordinary command. The expected bytes are made by
  // applying the same malformation in this process to the correctly encoded font.
  ASSERT_EQ(Run({"--malformed", "count", "text", TINY_FONT, Path("bad.chr")}), 0) << Stderr();
  EXPECT_EQ(chr_reader::ReadFile(Path("bad.chr")),
            fontmaker::Malform(fontmaker::EncodeChr(fontmaker::ReadDescriptionFile(TINY_FONT)),
                               fontmaker::Malformation::CountPastFile));
}

TEST_F(FontmakerTool, WrongCommandLinesShowTheUsage) {
  // In order: no command, too few operands, one operand too many, an option without its kind, an
  // unknown kind, an unknown command.
  const Args cases[] = {{}, {"face", "trip"}, {"text", "a", "b", "c"}, {"--malformed"},
                        {"--malformed", "odd", "text", "a", "b"}, {"draw", "a", "b"}};
  for (const Args& args : cases) {
    const std::string line = ::testing::PrintToString(args);
    // Exit code 2 is for a wrong command line; a well-formed command that fails gives 1, as the
    // next test expects.
    EXPECT_EQ(Run(args), 2) << line;
    EXPECT_NE(Stderr().find("usage:"), std::string::npos) << line;
  }
}

TEST_F(FontmakerTool, FailuresSayWhatAndWriteNothing) {
  struct Case {
    Args args;
    const char* message;
  };
  // Three of the cases name this same file and nothing deletes it between runs, so a file left by
  // one case would also fail the checks after it.
  const std::string out = Path("out.chr");
  const Case cases[] = {
      {{"face", "goth", HERSHEY_DIR, out}, "fontmaker: no face named goth"},
      {{"face", "trip", Path("none"), out}, "fontmaker: cannot open"},
      {{"text", Path("none.txt"), out}, "fontmaker: cannot open"},
      {{"text", TINY_FONT, Path("no/such/dir/x.chr")}, "fontmaker: cannot write"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), 1) << ::testing::PrintToString(c.args);
    EXPECT_NE(Stderr().find(c.message), std::string::npos) << Stderr();
    EXPECT_FALSE(fs::exists(out));
  }
}

}  // namespace
