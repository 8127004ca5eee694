/*
 * Feeds faulty texts to the assembler and checks that the error it throws names the right line and
 * says what is wrong. The large table holds one fault a row and runs through a single loop. The
 * second test builds texts that are too long to write out, for limits on the number of formulas,
 * points and figure points. No state passes from one text to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/frameasm/assembler.h"

namespace {

using frameasm::FileKind;

// One faulty text with what its error must say. The kind comes last and has a default, so that
// rows for frames can leave it out.
struct Case {
  std::string text;
  int line;
  std::string message;  // a part of what the error says
  FileKind kind = FileKind::Frame;
};

TEST(Errors, NameTheLineAndTheFault) {
  // One character more than the 80 that the frame-link name may have.
  const std::string long_name(81, 'N');
  const Case cases[] = {
      // names and line counting (blank lines and comments count)
      {"colour 4\n\n# a comment\ncolur 4", 4, "unknown record name 'colur'"},
      {"end", 1, "unknown record name 'end'"},
      {"\"colour\" 4", 1, "a line begins with a record name"},
      // operand counts
      {"colour", 1, "missing operand COLOUR; the form is: colour COLOUR"},
      {"colour 4 5", 1, "too many operands, from '5' on"},
      {"polygon 1 2 3", 1, "missing operand Y"},
      {"figure 1 2 3 4", 1, "three coordinates"},
      {"run-branch 1.0 1 2", 1, "missing operand SIZE; the form is: run-branch SCALE X Y SIZE \"COMMAND\" [CODE \"FRAME\"]..."},
      {"run-branch 1.0 1 2 3 \"C\" 75", 1, "missing operand FRAME"},
      {"window-run-branch 1.0 1 2 3 \"C\" 1 2 3", 1, "missing operand Y2"},
      {"table \"T\" 1 2 3 4", 1, "expected a list [ ... ] of FIELD"},
      {"table \"T\" [1 2", 1, "has no closing ]"},
      {"op", 1, "missing operand OPCODE"},
      {"op -32009", 1, "missing operand COLOUR; the form is: op -32009 COLOUR"},
      {"origin 1", 1, "missing operand Y"},
      // numbers and their ranges
      {"colour 32768", 1, "32768 is out of the range -32768..32767 of COLOUR"},
      {"colour -32769", 1, "out of the range"},
      {"word 0x10000", 1, "out of the range"},
      {"colour four", 1, "'four' is not a number (COLOUR)"},
      {"char 256 0 0", 1, "256 is out of the range 0..255 of CODE"},
      {"run-config 1.0 1 2 3 \"C\" -1", 1, "out of the range 0..255 of RUNMODE"},
      {"run-branch 1.0 1 2 3 \"C\" 300 \"F\"", 1, "out of the range 0..255 of CODE"},
      {"table \"T\" [1] 2147483648 0 0 0", 1, "out of the range"},
      {"scale 1e39", 1, "beyond the range of a Real48"},
      {"text-height x1", 1, "'x1' is not a number (HEIGHT)"},
      {"real hex:0102", 1, "twelve hex digits"},
      {"bytes 123", 1, "is not a run of hex bytes"},
      {"colour 4 length=3", 1, "unknown option length="},
      {"polygon count=x", 1, "'x' is not a number (count=)"},
      {"run-branch 1.0 1 2 3 \"C\" length=40000", 1, "40000 is out of the range -32768..32767 of length="},
      {"cut 31", 1, "only 30 bytes are written so far"},
      // texts
      {"\nfont \"ä.chr\"", 2, "the character 'ä' has no CP866 code"},
      {"font \"\xff\"", 1, "malformed UTF-8"},
      {"font \"trip.chr", 1, "no closing quote"},
      {"font \"a\\q\"", 1, "unknown escape \\q"},
      {"font 300:\"a\"", 1, "stated length"},
      {"font \"" + std::string(65, 'f') + "\"", 1, "has 65 characters, more than 64"},
      {"frame-link 0 0 1 1 \"" + long_name + "\"", 1, "more than 80"},
      {"run-branch 1.0 0 0 0 \"C\" 1 \"" + std::string(68, 'F') + "\"", 1, "more than 67"},
      {"font trip.chr", 1, "expected a quoted text for FILE"},
      {"char \"AB\" 0 0", 1, "more than 1"},
      // record rules
      {"move-image 0 0 0 1 1 5 -32111", 1, "-32111 ends the path"},
      {"spray 1 1 1 -32222 0", 1, "-32222 ends the path"},
      {"figure 0 0 0 edges 1-1", 1, "two different points 1..1"},
      {"figure 0 0 0 1 1 1 edges 1-3", 1, "two different points 1..2"},
      {"figure 0 0 0 edges 1", 1, "is not an edge A-B"},
      {"other -32009 01", 1, "-32009 is no unlisted opcode below -32000"},
      {"other -31999", 1, "no unlisted opcode"},
      {"stop 32100", 1, "32100 does not end the stream"},
      {"stop -32001", 1, "does not end the stream"},
      {"trailing-block 0 f7", 1, "above 246"},
      {"trailing-block 0 01 00 00 00 00 00 00 00 00 00 00 00", 1, "longer than its first byte + 10"},
      // header and structure
      {"colour 4\nversion 3", 2, "the header is written already"},
      {"bytes 00\nno-header", 2, "the header is written already"},
      {"plotter 1.0 0 0 0\n  colour 4\nend", 2, "'colour' has no place in the sheet opened on line 1"},
      {"colour 1\nsheet\nformula \"a\"", 3, "the sheet opened on line 2 has no end"},
      {"sheet\nend 1", 2, "too many operands"},
      {"sheet\naxes 1\nend", 2, "missing operand Y"},
      {"colour 4", 1, "has no place in a .met file", FileKind::Methodology},
      {"version 4", 1, "a .met file has no header", FileKind::Methodology},
  };
  for (const Case& c : cases) {
    try {
      frameasm::Assemble(c.text, c.kind);
      // Reached only when the text was accepted. The failure is not fatal, so the remaining rows
      // still run.
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const frameasm::Error& e) {
      // The text is added to the message because the rows have no names of their own.
      EXPECT_EQ(e.line, c.line) << c.text << "\n" << e.what();
      // Only a part is compared, so a row can name the telling words and leave out the rest of the
      // message.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << "\n" << e.what();
      // The line number is held in the error and also written at the start of its text; the two
      // must agree.
      EXPECT_TRUE(std::string(e.what()).starts_with("line " + std::to_string(c.line) + ": ")) << e.what();
    }
  }
}

TEST(Errors, SheetLimitsWithoutStatedCounts) {
  std::string formulas = "sheet\n", points = "sheet\n";
  for (int i = 0; i < 21; ++i) formulas += "formula \"F\"\n";
  for (int i = 0; i < 101; ++i) points += "point 0 0\n";
  // The expected lines are those of end, 1 + 21 + 1 = 23 and 1 + 101 + 1 = 103: the limits are
  // checked when the sheet closes, not at the first item too many.
  for (const auto& [text, line, message] : {std::tuple{formulas, 23, "at most 20 formulas"},
                                            std::tuple{points, 103, "at most 100 points"}}) {
    try {
      frameasm::Assemble(text + "end\n", FileKind::Methodology);
      ADD_FAILURE() << message;
    } catch (const frameasm::Error& e) {
      EXPECT_EQ(e.line, line);
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
  std::string graph = "figure";
  // A figure with 401 points and no stated count must be refused. Since the whole graph is on one
  // line, the test asks only for the error and not for its line.
  for (int i = 0; i < 401; ++i) graph += " 0 0 0";
  EXPECT_THROW(frameasm::Assemble(graph), frameasm::Error);
}

}  // namespace
