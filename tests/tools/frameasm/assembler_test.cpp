/*
 * Assembles short frame and sheet texts and compares the result with bytes written out in hex.
 * Frame records mostly go through Stream, which drops the 30-byte header, while header, malformed
 * and sheet tests look at the whole output. Words are little-endian, and reals take six bytes with
 * the exponent first. The tests share constants but no state; those that need fonts or the
 * reference document find them through environment variables.
 */
#include "tools/frameasm/assembler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/tools/frameasm/hex.h"
#include "tools/frameasm/records.h"

namespace {

using frameasm::Assemble;
using frameasm::FileKind;

// The fields in order: version 4, origin 0 0, scale 1.0, oblique angle 30, oblique factor 0.3 and
// ten reserved bytes, 2 + 4 + 6 + 2 + 6 + 10 = 30 in all. A real's first byte is its exponent plus
// 129: 7Fh gives 2^-2, times 1.2 is 0.3.
constexpr std::string_view kDefaultHeader =
    "04 00  00 00  00 00  81 00 00 00 00 00  1e 00  7f 9a 99 99 99 19  00 00 00 00 00 00 00 00 00 00";
// The 12 bytes that the run, melody and plotter records among others start with: SCALE as a real,
// then X, Y and SIZE as words.
constexpr std::string_view kBase = "81 00 00 00 00 00  01 00 02 00 03 00";  // 1.0 1 2 3

// The command stream of a frame text: what follows the header.
std::vector<uint8_t> Stream(std::string_view text) {
  const auto bytes = Assemble(text);
  EXPECT_GE(bytes.size(), 30u);
  // The check above cannot be fatal in a function that returns a value, so min() keeps the
  // iterator inside a short result. The fixed 30 also means that texts with no-header must not
  // come through here.
  return {bytes.begin() + std::min<size_t>(30, bytes.size()), bytes.end()};
}

TEST(FrameHeader, DefaultsAndFields) {
  // The header is written even when no record follows.
  EXPECT_EQ(Assemble(""), Hex(kDefaultHeader));
  EXPECT_EQ(Assemble("# nothing but a comment\n\n"), Hex(kDefaultHeader));
  // Scale 2.5 is 2 * 1.25, hence exponent 82h and 20h in the top mantissa byte. The hex: form puts
  // its six bytes in unchanged, and reserved bytes may be grouped freely: the four given are
  // filled up to ten with zeros.
  const char* text =
      "version 3\n"
      "origin 100 -50\n"
      "scale 2.5\n"
      "oblique-angle 45\n"
      "oblique-factor hex:0102030405ff\n"
      "reserved 01 02 0304\n";
  EXPECT_EQ(Assemble(text), Hex("03 00  64 00  ce ff  82 00 00 00 00 20  2d 00  01 02 03 04 05 ff"
                                "  01 02 03 04 00 00 00 00 00 00"));
}

// One line a record, in opcode table order, with the bytes it must give after the header.
TEST(Records, EveryKindWritesItsLayout) {
  struct Case {
    std::string line;
    std::string bytes;
  };
  // A std::string, because a string_view cannot be joined to the literals with +.
  const std::string base(kBase);
  // A character record has no separate opcode: its first word is 32000 plus the code, so A gives
  // 32065 = 7D41h. Listed opcodes are negative words, such as -32009 = 82F7h for colour. The paths
  // of move-image and spray end with the words -32111 (91 82) and -32222 (22 82), even when the
  // path is empty. The op lines reach the same layouts by number, in decimal or hex.
  const Case cases[] = {
      {"char \"A\" 10 20", "41 7d 0a 00 14 00"},
      {"char \"Б\" 1 2", "81 7d 01 00 02 00"},
      {"char 255 1 2", "ff 7d 01 00 02 00"},
      {"flood-fill 1 2 15", "fb 82 01 00 02 00 0f 00"},
      {"move-region 1 2 3 4 5 6", "fa 82 01 00 02 00 03 00 04 00 05 00 06 00"},
      {"move-image 5 0 0 9 9 1 2", "f9 82 05 00 00 00 00 00 09 00 09 00 01 00 02 00 91 82"},
      {"move-image 1 0 0 9 9", "f9 82 01 00 00 00 00 00 09 00 09 00 91 82"},
      {"rotate-region 1 2 3 4 5 6 90", "f8 82 01 00 02 00 03 00 04 00 05 00 06 00 87 00 00 00 00 34"},
      {"colour 4", "f7 82 04 00"},
      {"background 3", "f6 82 03 00"},
      {"line-style 2 3", "f5 82 02 00 03 00"},
      {"fill-pattern 16", "f4 82 10 00"},
      {"text-height 20", "f3 82 85 00 00 00 00 20"},
      {"pause 1", "f2 82 01 00"},
      {"melody 1.0 1 2 3 \"M.MEL\"", "f0 82" + base + "05 4d 2e 4d 45 4c"},
      {"animate-figure 1 2 3 4 0 0 0 1 1 1 5 6 7 8",
       "e2 82 01 00 02 00 03 00 04 00  000000000000 000000000000 000000000000"
       "  810000000000 810000000000 810000000000  05 00 06 00 07 00 08 00"},
      {"sound 2.0 -1 0 20 \"S\"", "d7 82 82 00 00 00 00 00 ff ff 00 00 14 00 01 53"},
      {"picture \"P.PCX\" 10 20 0.5", "d6 82 05 50 2e 50 43 58 0a 00 14 00 80 00 00 00 00 00"},
      {"unused-43 7", "d5 82 07 00"},
      {"unused-44 -1", "d4 82 ff ff"},
      {"fill-quad 1 2 3 4 5 6 7 8", "d3 82 01 00 02 00 03 00 04 00 05 00 06 00 07 00 08 00"},
      {"erase-quad 1 2 3 4 5 6 7 8", "d2 82 01 00 02 00 03 00 04 00 05 00 06 00 07 00 08 00"},
      {"figure", "9c 82 00 00 00"},
      {"figure 1 2 3 4 5 6 edges 2-1", "9c 82 02 00 40 01 00 02 00 03 00 04 00 05 00 06 00"},
      {"window-run 1.0 1 2 3 4 5 6 7 \"C\"", "38 82" + base + "04 00 05 00 06 00 07 00 01 43"},
      {"frame-link 1 2 3 4 \"F\"", "d4 81 01 00 02 00 03 00 04 00 01 46"},
      {"font \"trip.chr\"", "70 81 08 74 72 69 70 2e 63 68 72"},
      {"delay 500", "6e 81 f4 01"},
      {"polygon 1 2 3 4 5 6", "6d 81 03 00 01 00 02 00 03 00 04 00 05 00 06 00"},
      {"polygon", "6d 81 00 00"},
      {"run 1.0 1 2 3 \"C\"", "6c 81" + base + "01 43"},
      {"spray 40 1 4 10 20", "6a 81 28 00 01 00 04 00 0a 00 14 00 22 82"},
      {"text-file 1 2 3 4 \"T.TXT\"", "68 81 01 00 02 00 03 00 04 00 05 54 2e 54 58 54"},
      {"picture-effect \"P\" 1 2 1.0 3 7", "67 81 01 50 01 00 02 00 81 00 00 00 00 00 03 00 07 00"},
      {"morph 10 2", "66 81 0a 00 02 00"},
      {"table \"T\" [0 2] 1 -1 5 6", "65 81 01 54 02 00 00 02 01 00 00 00 ff ff ff ff 05 00 06 00"},
      {"window-run-branch 1.0 1 2 3 \"C\" 4 5 6 7 75 \"A\"",
       "63 81 19 00" + base + "01 43 04 00 05 00 06 00 07 00 4b 01 41"},
      {"run-config 1.0 1 2 3 \"C\" 0", "62 81" + base + "01 43 00"},
      {"other -32500 01 02", "0c 81 02 00 01 02"},
      {"other -32001", "ff 82 00 00"},
      {"stop", "00 83"},
      {"stop 5", "05 00"},
      {"op -32009 4", "f7 82 04 00"},
      {"op 0x82F7 4", "f7 82 04 00"},
      {"op 32065 10 20", "41 7d 0a 00 14 00"},
      {"op -32500 ab", "0c 81 01 00 ab"},
      {"op 0", "00 00"},
      {"op -32412 1.0 1 2 3 \"C\"", "64 81 0e 00" + base + "01 43"},
  };
  // Each line is assembled as a text of its own, so no case depends on the font or height set by
  // another.
  for (const Case& c : cases) EXPECT_EQ(Stream(c.line), Hex(c.bytes)) << c.line;
}

TEST(Records, CharacterTextsTurnIntoCp866) {
  // The leading 0Ah counts characters after conversion and after the escapes, ten here, not the
  // longer UTF-8 form. The line writes a length byte and its text without an opcode.
  EXPECT_EQ(Stream("string \"Кадр №1\\x01\\\"\\\\\""), Hex("0a 8a a0 a4 e0 20 fc 31 01 22 5c"));
}

// A text line places one character record a glyph by the widths of the font in force (tiny.chr:
// space 6, A 10, B 12, I 4 units; 14 units from its top to its descender).
TEST(StrokedText, OneCharacterRecordAGlyphAtTheFontsWidths) {
  // The first folder does not exist, so the fonts are found only if the search goes on to the
  // second.
  const frameasm::AssembleOptions fonts{{"/nonexistent", std::string(std::getenv("TAVOLIN_TOOLS_DIR")) + "/../fonts"}};
  struct Case {
    std::string text;
    std::string same;  // the same records written by hand
  };
  const Case cases[] = {
      {"font \"tiny.chr\"\ntext-height 14\ntext \"AB I\" 100 50\n",
       "font \"tiny.chr\"\ntext-height 14\nchar \"A\" 100 50\nchar \"B\" 110 50\nchar \"I\" 128 50\n"},
      {"font \"TINY\"\ntext-height 28\ntext \"AB I\" 100 50\n",  // found without regard to case, .chr added
       "font \"TINY\"\ntext-height 28\nchar \"A\" 100 50\nchar \"B\" 120 50\nchar \"I\" 156 50\n"},
      {"font \"tiny.chr\"\ntext-height 7\ntext \"BA\" -10 0\ntext \"\" 0 0\n",  // half units, rounded
       "font \"tiny.chr\"\ntext-height 7\nchar \"B\" -10 0\nchar \"A\" -4 0\n"},
      {"font \"tiny.chr\"\ntext-height 14\nfont \"trip.chr\"\nfont \"tiny.chr\"\ntext \"A\" 1 2\n",  // the last font
       "font \"tiny.chr\"\ntext-height 14\nfont \"trip.chr\"\nfont \"tiny.chr\"\nchar \"A\" 1 2\n"},
  };
  // The handwritten side gets no font folder: char records carry their positions, so no widths
  // have to be looked up.
  for (const Case& c : cases) EXPECT_EQ(Assemble(c.text, FileKind::Frame, fonts), Assemble(c.same)) << c.text;

  const std::string tiny = "font \"tiny.chr\"\n";
  // These must throw rather than leave out a glyph or guess its width. Besides glyphs the font
  // lacks, they cover a position running beyond a 16-bit word, fonts with no file to measure by
  // and a missing coordinate.
  for (const std::string& wrong : {tiny + "text \"#\" 0 0\n",   // a glyph of width 0
                                   tiny + "text \"Z\" 0 0\n",   // beyond the font's glyphs
                                   tiny + "text \"A\" 32767 0\ntext \"AA\" 32760 0\n",
                                   std::string("font \"none.chr\"\ntext \"A\" 0 0\n"),
                                   std::string("font \"DEFAULT.CHR\"\ntext \"A\" 0 0\n"),
                                   tiny + "text \"A\" 0\n"})
    EXPECT_THROW(Assemble(wrong, FileKind::Frame, fonts), frameasm::Error) << wrong;
  EXPECT_THROW(Assemble(tiny + "text \"A\" 0 0\n"), frameasm::Error);  // no font folder
}

TEST(Records, BranchObjectsComputeTheirLengthWord) {
  // 12 base bytes + 1 + 8 command + (2 + 6) for each of the two entries = 37.
  EXPECT_EQ(Stream("run-branch 1.0 1 2 3 \"QUZ1.EXE\" 75 \"OK.FRM\" 80 \"NO.FRM\""),
            Hex("64 81 25 00" + std::string(kBase) + "08 51 55 5a 31 2e 45 58 45  4b 06 4f 4b 2e 46 52 4d"
                                                     "  50 06 4e 4f 2e 46 52 4d"));
  // Without entries the length is 13 + n, or 21 + n for the window type.
  EXPECT_EQ(Stream("run-branch 1.0 1 2 3 \"AB\"")[2], 15);
  // The four window words add 8 bytes: 21 + 2 = 23. Index 2 is the low byte of the length word,
  // which is enough while the length stays below 256.
  EXPECT_EQ(Stream("window-run-branch 1.0 1 2 3 \"AB\" 0 0 0 0")[2], 23);
  // A stated length byte counts the bytes actually written.
  EXPECT_EQ(Stream("run-branch 1.0 1 2 3 9:\"AB\" 1 \"F\"")[2], 12 + 3 + 3);
}

TEST(Records, PointGraphEdgeBits) {
  // The pair (a, b), a > b, is bit (a-1)(a-2)/2 + b, counted from bit 7 of byte 0.
  const auto triangle = Stream("figure 0 0 0 1 0 0 0 1 0 edges 1-2 2-3 3-1");
  // The pairs (2,1), (3,1) and (3,2) are bits 1, 2 and 3, so the masks 40h, 20h and 10h add up to
  // 70h. Bit 0 stays clear. An edge given as 1-2 or as 2-1 sets the same bit.
  EXPECT_EQ(std::vector<uint8_t>(triangle.begin(), triangle.begin() + 5), Hex("9c 82 03 00 70"));
  // Five bytes for the opcode, the point count and one edge byte, then three points of three
  // words.
  EXPECT_EQ(triangle.size(), 5u + 18);
  // Seven points: 7 * 6 / 16 + 1 = 3 edge bytes; the pair (7, 6) is bit 21: byte 2, mask 04h.
  std::string seven = "figure";
  for (int i = 0; i < 7; ++i) seven += " 0 0 0";
  const auto graph = Stream(seven + " edges 6-7");
  // Skips the opcode and takes the count word with the three edge bytes.
  EXPECT_EQ(std::vector<uint8_t>(graph.begin() + 2, graph.begin() + 7), Hex("07 00 00 00 04"));
}

TEST(Records, TrailingBlockPadsItsText) {
  // After the opcode come a zero count, a length word and the text. The length is the text's first
  // byte plus 10, so an empty text still takes ten zero bytes.
  EXPECT_EQ(Stream("trailing-block 0"), Hex("6f 81 00 00 0a 00 00 00 00 00 00 00 00 00 00 00"));
  const auto block = Stream("trailing-block 3 14 aa");
  // The opcode, the count, three blocks of 182 bytes, the length word and the text. The first text
  // byte 14h is 20, and 20 + 10 = 30 = 1Eh. Fatal, because fixed offsets are read below.
  ASSERT_EQ(block.size(), 2u + 2 + 3 * 182 + 2 + 30);
  EXPECT_EQ(block[2], 3);
  // Samples the first byte of blocks 1 and 2 and the last byte of block 3; each must hold its
  // block's number, counted from 1.
  EXPECT_EQ(block[4], 1);
  EXPECT_EQ(block[4 + 182], 2);
  EXPECT_EQ(block[4 + 3 * 182 - 1], 3);
  EXPECT_EQ(std::vector<uint8_t>(block.begin() + 4 + 3 * 182, block.begin() + 4 + 3 * 182 + 5),
            Hex("1e 00 14 aa 00"));
}

TEST(Sheet, DefaultSheetIs29Bytes) {
  // Nine bytes of identifier with its length, four words for the two counts and the axes, and two
  // reals: 9 + 8 + 12 = 29. The default reals are 617 and 275.
  EXPECT_EQ(Assemble("sheet\nend\n", FileKind::Methodology),
            Hex("08 56 65 7a 65 7a 65 49 44  00 00 00 00 00 00 00 00  8a 00 00 00 40 1a  89 00 00 00 80 09"));
}

TEST(Sheet, FormulasPointsAxesAndScales) {
  const auto met = Assemble(
      "sheet\n"
      "  axes 100 -5\n"
      "  max 10 0.5\n"
      "  formula \"X1+Y1\"\n"
      "  formula \"SIN(X1)\"\n"
      "  point 1.5 -1\n"
      "end\n",
      FileKind::Methodology);
  // Two formulas of 5 and 7 characters and one point: 29 + 6 + 8 + 12 bytes.
  ASSERT_EQ(met.size(), 55u);
  // The words are two formulas, one point and the axes 100 and -5; the reals are the maxima 10 and
  // 0.5.
  EXPECT_EQ(std::vector<uint8_t>(met.begin() + 9, met.begin() + 29),
            Hex("02 00 01 00 64 00 fb ff  84 00 00 00 00 20  80 00 00 00 00 00"));
  EXPECT_EQ(std::vector<uint8_t>(met.begin() + 29, met.begin() + 35), Hex("05 58 31 2b 59 31"));
  // The point starts after both formulas, at 29 + 6 + 8 = 43. Its reals 1.5 and -1 show the sign
  // in the top bit of the last byte.
  EXPECT_EQ(std::vector<uint8_t>(met.begin() + 43, met.end()), Hex("81 00 00 00 00 40  81 00 00 00 00 80"));
}

TEST(Sheet, PlotterObjectEmbedsItsSheet) {
  // The plotter line opens the sheet itself and end closes it; the colour line after it shows that
  // ordinary records go on from there.
  const auto stream = Stream(
      "plotter 1.0 1 2 3\n"
      "  formula \"X1\"\n"
      "end\n"
      "colour 4\n");
  // Taking the expected part from a separate sheet ties both forms to one layout.
  const auto sheet = Assemble("sheet\nformula \"X1\"\nend", FileKind::Methodology);
  EXPECT_EQ(stream, Concat(Concat(Hex("ec 82" + std::string(kBase)), sheet), Hex("f7 82 04 00")));
}

TEST(Malformed, RawItemsCutsAndStatedValues) {
  const std::vector<uint8_t> header = Hex(kDefaultHeader);
  struct Case {
    const char* name;
    std::string text;
    std::vector<uint8_t> bytes;
  };
  // A stated count or length changes only its own field, while the data follows as given. So
  // count=401 writes 91 01 but keeps one edge byte and one point. A cut takes bytes off the end of
  // the output so far and can reach into the header: 30 - 10 leaves 20.
  const Case cases[] = {
      {"stray byte", "colour 4\nbytes 07\ncolour 5", Concat(header, Hex("f7 82 04 00 07 f7 82 05 00"))},
      {"record cut short", "polygon 1 2 3 4\ncut 3", Concat(header, Hex("6d 81 02 00 01 00 02 00 03"))},
      {"truncated header", "cut 10", {header.begin(), header.begin() + 20}},
      {"no header", "no-header\nbytes 04 00 05", Hex("04 00 05")},
      {"raw words and reals", "no-header\nword -32000 0xffff 1\nreal 1 hex:0102030405ff",
       Hex("00 83 ff ff 01 00 81 00 00 00 00 00 01 02 03 04 05 ff")},
      {"wrong length word", "no-header\nrun-branch 1.0 1 2 3 \"C\" length=-1", Hex("64 81 ff ff" + std::string(kBase) + "01 43")},
      {"stated string length", "no-header\nrun 1.0 1 2 3 90:\"SHORT\"",
       Hex("6c 81" + std::string(kBase) + "5a 53 48 4f 52 54")},
      {"string over its capacity", "no-header\nfont 70:\"A\"", Hex("70 81 46 41")},
      {"unlisted record with a wrong length", "no-header\nother -32500 01 length=-2", Hex("0c 81 fe ff 01")},
      {"point count beyond the points", "no-header\nfigure 1 2 3 count=401", Hex("9c 82 91 01 00 01 00 02 00 03 00")},
      {"polygon count", "no-header\npolygon 1 1 count=0", Hex("6d 81 00 00 01 00 01 00")},
      {"table field count", "no-header\ntable \"T\" [7] 0 0 0 0 count=-1",
       Hex("65 81 01 54 ff ff 07 00 00 00 00 00 00 00 00 00 00 00 00")},
      {"trailing block counts", "no-header\ntrailing-block 0 05 06 count=5 length=300", Hex("6f 81 05 00 2c 01 05 06")},
  };
  for (const Case& c : cases) EXPECT_EQ(Assemble(c.text), c.bytes) << c.name;
}

TEST(Malformed, SheetCountsAndIdentifier) {
  const auto met = Assemble("sheet\nid \"Other\"\nformula-count 21\npoint-count -1\nformula \"A\"\nend\n",
                            FileKind::Methodology);
  // The stated counts 21 and -1 go in as 15 00 and FF FF though the sheet has one formula and no
  // point; that formula is still written at the end.
  EXPECT_EQ(std::vector<uint8_t>(met.begin(), met.begin() + 10), Hex("05 4f 74 68 65 72 15 00 ff ff"));
  EXPECT_EQ(std::vector<uint8_t>(met.end() - 2, met.end()), Hex("01 41"));
  // With their counts stated, more formulas than a sheet holds are written.
  std::string many = "sheet\nformula-count 21\n";
  for (int i = 0; i < 21; ++i) many += "formula \"F\"\n";
  // A one-letter formula takes its length byte and the letter, so 21 of them add 42 bytes.
  EXPECT_EQ(Assemble(many + "end", FileKind::Methodology).size(), 29u + 21 * 2);
}

// Returns an empty text when the file cannot be opened, which the caller checks for.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The reference document lists every record, and its examples assemble.
TEST(Documentation, NamesEveryRecordAndItsExamplesAssemble) {
  const char* source = std::getenv("TAVOLIN_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const std::string doc = ReadFile(std::string(source) + "/docs/frame-assembler.md");
  ASSERT_FALSE(doc.empty());
  std::vector<std::string_view> names = frameasm::RecordNames();
  names.push_back("text");  // the line that writes a record a glyph
  // Looks for the name as a whole table cell, so a mention in running prose does not count.
  for (std::string_view name : names) EXPECT_NE(doc.find("| `" + std::string(name) + "` |"), std::string::npos) << name;
  const frameasm::AssembleOptions fonts{{std::string(std::getenv("TAVOLIN_TOOLS_DIR")) + "/../fonts"}};
  // Blocks fenced without a language are texts, or command lines starting with frameasm.
  size_t examples = 0;
  std::istringstream lines(doc);
  std::string line, block;
  bool inside = false, text = false;
  while (std::getline(lines, line)) {
    // A fence line closes or opens a block; other lines are gathered until the next fence, prose
    // between blocks included.
    if (!line.starts_with("```")) {
      block += line + "\n";
      continue;
    }
    // A closing fence looks the same as an opening one without a language, so text alone may also
    // be true for prose. Only together with inside does it mean that a text block has just ended.
    if (inside && text && !block.starts_with("frameasm ")) {
      const FileKind kind = block.starts_with("sheet") ? FileKind::Methodology : FileKind::Frame;
      EXPECT_NO_THROW(Assemble(block, kind, fonts)) << block;
      ++examples;
    }
    text = line == "```";
    inside = !inside;
    // Cleared at either kind of fence, so prose gathered outside never becomes part of an example.
    block.clear();
  }
  // Keeps the test from passing without having assembled anything, for instance if the fences in
  // the document changed.
  EXPECT_GE(examples, 10u);
}

}  // namespace
