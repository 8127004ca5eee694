// The fontmaker binary: its commands, exit codes and messages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "tests/fontmaker/chr_reader.h"
#include "tools/fontmaker/chr_file.h"
#include "tools/fontmaker/description.h"
#include "tools/fontmaker/faces.h"

namespace {

namespace fs = std::filesystem;

// Runs the built fontmaker binary through the shell and checks its exit code, its standard error
// and the files it writes. SetUp finds the binary by way of TAVOLIN_TOOLS_DIR and makes a new
// temporary folder for each test; output files and captured messages go there, and TearDown
// removes it. The expected bytes come from calling the fontmaker library in this process, so the
// tests compare the tool with the library.
class FontmakerTool : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tools = std::getenv("TAVOLIN_TOOLS_DIR");
    ASSERT_NE(tools, nullptr);
    tool_ = fs::path(tools) / "fontmaker";
    ASSERT_TRUE(fs::exists(tool_));
    dir_ = fs::temp_directory_path() / ("fontmaker-test-" + std::to_string(std::random_device{}()));
    ASSERT_TRUE(fs::create_directory(dir_));
  }
  void TearDown() override {
    // TearDown also runs after a failed SetUp; the error code keeps a failed removal from
    // throwing.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Runs the tool with arguments already quoted for the shell; its standard error goes to a file.
  int Run(const std::string& args) {
    // The redirection truncates the file, so Stderr() gives the messages of the latest run only.
    const std::string command = "'" + tool_.string() + "' " + args + " 2>'" + (dir_ / "stderr").string() + "'";
    const int status = std::system(command.c_str());
    // A tool ended by a signal gives -1, which no test expects as an exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::string Quoted(const std::string& path) const { return "'" + path + "'"; }
  std::string Stderr() const {
    std::ifstream in(dir_ / "stderr");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path tool_, dir_;
};

TEST_F(FontmakerTool, WritesFacesAndDescribedFonts) {
  ASSERT_EQ(Run("face litt " + Quoted(HERSHEY_DIR) + " " + Quoted(Path("litt.chr"))), 0) << Stderr();
  EXPECT_EQ(chr_reader::ReadFile(Path("litt.chr")), fontmaker::EncodeChr(fontmaker::MakeFace("litt", HERSHEY_DIR)));

  // Writing a deliberately malformed font counts as success, hence exit code 0.
  ASSERT_EQ(Run("--malformed count text " + Quoted(TINY_FONT) + " " + Quoted(Path("bad.chr"))), 0) << Stderr();
  EXPECT_EQ(chr_reader::ReadFile(Path("bad.chr")),
            fontmaker::Malform(fontmaker::EncodeChr(fontmaker::ReadDescriptionFile(TINY_FONT)),
                               fontmaker::Malformation::CountPastFile));
}

TEST_F(FontmakerTool, WrongCommandLinesShowTheUsage) {
  // Exit code 2 means a wrong command line; a well-formed command that fails gives 1.
  for (const std::string args : {"", "face trip", "text a b c", "--malformed", "--malformed odd text a b", "draw a b"}) {
    EXPECT_EQ(Run(args), 2) << args;
    EXPECT_NE(Stderr().find("usage:"), std::string::npos) << args;
  }
}

TEST_F(FontmakerTool, FailuresSayWhatAndWriteNothing) {
  struct Case {
    std::string args;
    const char* message;
  };
  const std::string out = Quoted(Path("out.chr"));
  // In turn: an unknown face, a missing stroke folder, a missing description and an output folder
  // that does not exist.
  const Case cases[] = {
      {"face goth " + Quoted(HERSHEY_DIR) + " " + out, "fontmaker: no face named goth"},
      {"face trip " + Quoted(Path("none")) + " " + out, "fontmaker: cannot open"},
      {"text " + Quoted(Path("none.txt")) + " " + out, "fontmaker: cannot open"},
      {"text " + Quoted(TINY_FONT) + " " + Quoted(Path("no/such/dir/x.chr")), "fontmaker: cannot write"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), 1) << c.args;
    EXPECT_NE(Stderr().find(c.message), std::string::npos) << Stderr();
    EXPECT_FALSE(fs::exists(Path("out.chr")));
  }
}

}  // namespace
