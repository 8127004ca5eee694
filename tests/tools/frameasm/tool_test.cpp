// The frameasm binary: its modes, exit codes and messages.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tools/frameasm/assembler.h"
#include "tools/frameasm/film.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

class FrameasmTool : public ::testing::Test {
 protected:
  // Runs the tool in the test's folder; Stderr() is its standard error.
  int Run(const Args& args) {
    last_ = testsupport::RunTool("frameasm", args, dir_.path());
    return last_.exitCode;
  }
  std::string Path(const char* name) const { return dir_ / name; }
  void Write(const char* name, const std::string& text) const { testsupport::WriteFile(Path(name), text); }
  std::string Read(const char* name) const { return testsupport::ReadFile(Path(name)); }
  const std::string& Stderr() const { return last_.err; }
  static std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

  testsupport::TempDir dir_;
  testsupport::ProgramResult last_;
};

TEST_F(FrameasmTool, WritesFramesSheetsAndFilms) {
  const std::string frame = "origin 5 5\ncolour 4\nrun-branch 1.0 0 0 9 \"Q.EXE\" 75 \"OK.FRM\"\n";
  Write("a.txt", frame);
  ASSERT_EQ(Run({Path("a.txt"), Path("a.frm")}), 0) << Stderr();
  EXPECT_EQ(Read("a.frm"), Text(frameasm::Assemble(frame)));

  const std::string sheet = "sheet\nformula \"X1\"\nend\n";
  Write("s.txt", sheet);
  ASSERT_EQ(Run({"--met", Path("s.txt"), Path("s.met")}), 0) << Stderr();
  EXPECT_EQ(Read("s.met"), Text(frameasm::Assemble(sheet, frameasm::FileKind::Methodology)));

  ASSERT_EQ(Run({"--film", "--last-bytes", "3", Path("f.glb"), "A.FRM", "", "КАДР.FRM"}), 0) << Stderr();
  EXPECT_EQ(Read("f.glb"), Text(frameasm::WriteFilm({"A.FRM", "", "КАДР.FRM"}, {{}, 3})));
}

// A text line's font is looked for beside the frame written, then in each --fonts folder.
TEST_F(FrameasmTool, TextLinesFindTheirFontBesideTheFrameOrInTheFontFolders) {
  const fs::path fonts = fs::path(testsupport::ToolsDir()) / ".." / "fonts";
  const std::string frame = "font \"tiny.chr\"\ntext-height 14\ntext \"AB\" 0 0\n";
  Write("t.txt", frame);
  const std::vector<uint8_t> expected = frameasm::Assemble(frame, frameasm::FileKind::Frame, {{fonts.string()}});

  EXPECT_NE(Run({Path("t.txt"), Path("t.frm")}), 0);
  EXPECT_NE(Stderr().find("line 3: the font tiny.chr is in no font folder"), std::string::npos) << Stderr();
  ASSERT_EQ(Run({"--fonts", "/nonexistent", "--fonts", fonts.string(), Path("t.txt"), Path("t.frm")}), 0) << Stderr();
  EXPECT_EQ(Read("t.frm"), Text(expected));
  fs::remove(Path("t.frm"));
  fs::copy_file(fonts / "tiny.chr", Path("TINY.CHR"));
  ASSERT_EQ(Run({Path("t.txt"), Path("t.frm")}), 0) << Stderr();
  EXPECT_EQ(Read("t.frm"), Text(expected));
}

TEST_F(FrameasmTool, ErrorsNameTheFileAndLineAndWriteNothing) {
  Write("bad.txt", "colour 4\n\nfont \"ä\"\n");
  EXPECT_NE(Run({Path("bad.txt"), Path("bad.frm")}), 0);
  EXPECT_NE(Stderr().find("bad.txt: line 3: the character 'ä' has no CP866 code"), std::string::npos) << Stderr();
  EXPECT_FALSE(fs::exists(Path("bad.frm")));

  EXPECT_NE(Run({"--film", Path("f.glb"), std::string(65, 'N')}), 0);
  EXPECT_FALSE(fs::exists(Path("f.glb")));

  EXPECT_NE(Run({Path("missing.txt"), Path("x.frm")}), 0);
  EXPECT_NE(Stderr().find("cannot read"), std::string::npos);
}

TEST_F(FrameasmTool, WrongCommandLinesPrintTheUsage) {
  const Args cases[] = {{},
                        {"--met", "only-one"},
                        {"--film"},
                        {"--film", "--last-bytes", "x", "out.glb"},
                        {"--bogus", "a", "b"},
                        {"--fonts", "dir", "a.txt"},
                        {"--fonts", "a.txt", "b.frm"}};
  for (const Args& args : cases) {
    const std::string line = ::testing::PrintToString(args);
    EXPECT_NE(Run(args), 0) << line;
    EXPECT_NE(Stderr().find("usage:"), std::string::npos) << line;
  }
}

}  // namespace
