// The frameasm binary: its modes, exit codes and messages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "tools/frameasm/assembler.h"
#include "tools/frameasm/film.h"

namespace {

namespace fs = std::filesystem;

// Runs the frameasm binary on small texts written to a temporary folder and checks its status,
// messages and output. A test writes its source with Write, calls Run, then reads the result or
// the captured standard error with Read. Expected bytes come from the assembler and film functions
// called in this process with the same text, so the command line and the library must agree.
class FrameasmTool : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tools = std::getenv("TAVOLIN_TOOLS_DIR");
    ASSERT_NE(tools, nullptr);
    tool_ = fs::path(tools) / "frameasm";
    ASSERT_TRUE(fs::exists(tool_));
    dir_ = fs::temp_directory_path() / ("frameasm-test-" + std::to_string(std::random_device{}()));
    ASSERT_TRUE(fs::create_directory(dir_));
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Runs the tool with arguments already quoted for the shell; its standard error goes to a file.
  int Run(const std::string& args) {
    const std::string command = "'" + tool_.string() + "' " + args + " 2>'" + (dir_ / "stderr").string() + "'";
    // This is the raw wait status, not the exit code, so the tests compare it only with zero.
    return std::system(command.c_str());
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::string Quoted(const char* name) const { return "'" + Path(name) + "'"; }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // tool starts.
  void Write(const char* name, const std::string& text) const { std::ofstream(Path(name), std::ios::binary) << text; }
  // A file that does not exist reads as an empty string.
  std::string Read(const char* name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

  fs::path tool_, dir_;
};

TEST_F(FrameasmTool, WritesFramesSheetsAndFilms) {
  const std::string frame = "origin 5 5\ncolour 4\nrun-branch 1.0 0 0 9 \"Q.EXE\" 75 \"OK.FRM\"\n";
  Write("a.txt", frame);
  ASSERT_EQ(Run(Quoted("a.txt") + " " + Quoted("a.frm")), 0) << Read("stderr");
  EXPECT_EQ(Read("a.frm"), Text(frameasm::Assemble(frame)));

  const std::string sheet = "sheet\nformula \"X1\"\nend\n";
  Write("s.txt", sheet);
  ASSERT_EQ(Run("--met " + Quoted("s.txt") + " " + Quoted("s.met")), 0) << Read("stderr");
  EXPECT_EQ(Read("s.met"), Text(frameasm::Assemble(sheet, frameasm::FileKind::Methodology)));

  // The quoted '' passes an empty record name, which must stay in its place between the two
  // others.
  ASSERT_EQ(Run("--film --last-bytes 3 " + Quoted("f.glb") + " A.FRM '' 'КАДР.FRM'"), 0) << Read("stderr");
  EXPECT_EQ(Read("f.glb"), Text(frameasm::WriteFilm({"A.FRM", "", "КАДР.FRM"}, {{}, 3})));
}

// A text line's font is looked for beside the frame written, then in each --fonts folder.
TEST_F(FrameasmTool, TextLinesFindTheirFontBesideTheFrameOrInTheFontFolders) {
  const fs::path fonts = fs::path(std::getenv("TAVOLIN_TOOLS_DIR")) / ".." / "fonts";
  const std::string frame = "font \"tiny.chr\"\ntext-height 14\ntext \"AB\" 0 0\n";
  Write("t.txt", frame);
  const std::vector<uint8_t> expected = frameasm::Assemble(frame, frameasm::FileKind::Frame, {{fonts.string()}});

  EXPECT_NE(Run(Quoted("t.txt") + " " + Quoted("t.frm")), 0);
  EXPECT_NE(Read("stderr").find("line 3: the font tiny.chr is in no font folder"), std::string::npos) << Read("stderr");
  // The first folder does not exist, so success shows that the search goes on to the next one.
  ASSERT_EQ(Run("--fonts /nonexistent --fonts '" + fonts.string() + "' " + Quoted("t.txt") + " " + Quoted("t.frm")), 0)
      << Read("stderr");
  EXPECT_EQ(Read("t.frm"), Text(expected));
  // Without this the last comparison could pass on the output of the previous run.
  fs::remove(Path("t.frm"));
  // The copy is in capitals while the frame says tiny.chr, so on a case-sensitive file system the
  // lookup has to bridge the case.
  fs::copy_file(fonts / "tiny.chr", Path("TINY.CHR"));
  ASSERT_EQ(Run(Quoted("t.txt") + " " + Quoted("t.frm")), 0) << Read("stderr");
  EXPECT_EQ(Read("t.frm"), Text(expected));
}

TEST_F(FrameasmTool, ErrorsNameTheFileAndLineAndWriteNothing) {
  Write("bad.txt", "colour 4\n\nfont \"ä\"\n");
  EXPECT_NE(Run(Quoted("bad.txt") + " " + Quoted("bad.frm")), 0);
  EXPECT_NE(Read("stderr").find("bad.txt: line 3: the character 'ä' has no CP866 code"), std::string::npos)
      << Read("stderr");
  EXPECT_FALSE(fs::exists(Path("bad.frm")));

  EXPECT_NE(Run("--film " + Quoted("f.glb") + " " + std::string(65, 'N')), 0);
  EXPECT_FALSE(fs::exists(Path("f.glb")));

  EXPECT_NE(Run(Quoted("missing.txt") + " " + Quoted("x.frm")), 0);
  EXPECT_NE(Read("stderr").find("cannot read"), std::string::npos);
}

TEST_F(FrameasmTool, WrongCommandLinesPrintTheUsage) {
  // In "--fonts a.txt b.frm" the option takes a.txt as its folder, which leaves one file name
  // where two are needed.
  for (const std::string args : {"", "--met only-one", "--film", "--film --last-bytes x out.glb", "--bogus a b",
                                 "--fonts dir a.txt", "--fonts a.txt b.frm"}) {
    EXPECT_NE(Run(args), 0) << args;
    EXPECT_NE(Read("stderr").find("usage:"), std::string::npos) << args;
  }
}

}  // namespace
