/*
 * Tests the video services of INT 10h in text mode 3 and graphics mode 10h. A test sets mode and
 * cursor by calls, writes through the services, and then looks at the text cells, the EGA planes
 * and registers or the BIOS data area. The machine starts in mode 3, so graphics tests set mode
 * 10h first. The order of calls matters, since the cursor, the active page and the screen contents
 * carry over from one call to the next until a mode set clears them.
 */
#include <string>
#include <tuple>
#include <vector>

#include "platform/bios/glyphs.h"
#include "tests/platform/bios/bios_fixture.h"

namespace {

struct VideoTest : BiosTest {
  // The service takes the page in BH, the row in DH and the column in DL.
  void GotoXY(uint8_t column, uint8_t row, uint8_t page = 0) {
    Video(0x0200, uint16_t(page << 8), 0, uint16_t(row << 8 | column));
  }
  // Teletype output, one call a character. The colour goes in BL and counts only in graphics
  // modes.
  void Print(const std::string& text, uint8_t colour = 0) {
    for (char c : text) Video(uint16_t(0x0E00 | uint8_t(c)), colour);
  }
  bios::CursorPosition Where() { return bios::Cursor(s, 0); }
  // A text cell is two bytes, character then attribute, so character c of a row lies at (row * 80
  // + c) * 2. A run past column 79 goes on into the next row.
  std::string TextRow(int row, int from = 0, int n = 80) {
    std::string out;
    for (int c = from; c < from + n; ++c) out += char(s.text[(row * 80 + c) * 2]);
    return out;
  }
  uint8_t Attr(int column, int row) { return s.text[(row * 80 + column) * 2 + 1]; }
  // The 14 plane bytes of a graphics cell on page 0.
  std::vector<uint8_t> Cell(int plane, int column, int row) {
    std::vector<uint8_t> out;
    // A graphics row is 80 bytes wide and a character 14 rows high: row 2, column 3 starts at byte
    // 2 * 14 * 80 + 3 = 2243 of its plane.
    for (int line = 0; line < 14; ++line) out.push_back(s.ega.planes[plane][(row * 14 + line) * 80 + column]);
    return out;
  }
  std::vector<uint8_t> Glyph(uint8_t c) { return {bios::Glyph8x14(c), bios::Glyph8x14(c) + 14}; }
  const std::vector<uint8_t> kBlank = std::vector<uint8_t>(14, 0);
};

// At the addresses programs read them from.
TEST_F(VideoTest, DataAreaAsTheMachineStarts) {
  // The mask picks out the bits under test, such as the two display bits of the equipment word.
  const struct {
    const char* what;
    uint32_t address;
    bool word;
    uint16_t mask, value;
  } cases[] = {
      {"first printer port", 0x408, true, 0xFFFF, 0x378},
      {"display in the equipment word: EGA", 0x410, true, 0x0030, 0x00},
      {"memory in KB", 0x413, true, 0xFFFF, 640},
      {"shift flags: Num Lock on", 0x417, false, 0xFF, 0x20},
      {"keyboard buffer head", 0x41A, true, 0xFFFF, 0x1E},
      {"keyboard buffer tail", 0x41C, true, 0xFFFF, 0x1E},
      {"video mode", 0x449, false, 0xFF, 3},
      {"columns", 0x44A, true, 0xFFFF, 80},
      {"page size", 0x44C, true, 0xFFFF, 0x1000},
      {"page start", 0x44E, true, 0xFFFF, 0},
      {"cursor of page 0", 0x450, true, 0xFFFF, 0},
      {"cursor lines", 0x460, true, 0xFFFF, 0x0607},
      {"active page", 0x462, false, 0xFF, 0},
      {"CRT controller port", 0x463, true, 0xFFFF, 0x3D4},
      {"rows less one", 0x484, false, 0xFF, 24},
      {"character height", 0x485, true, 0xFFFF, 14},
  };
  for (const auto& c : cases)
    EXPECT_EQ((c.word ? Word(c.address) : m->Peek(c.address)) & c.mask, c.value) << c.what;
  EXPECT_EQ(s.text[0], ' ');
  EXPECT_EQ(s.text[1], 0x07);
}

TEST_F(VideoTest, ModeSetClearsVideoMemoryAndResetsThePalette) {
  // Text, planes, palette and cursor are all changed first, so that the mode set has something to
  // undo.
  s.text[0] = 'X';
  s.ega.planes[2][100] = 0xFF;
  s.ega.palette[1] = 0x3F;
  GotoXY(5, 5);
  Video(0x0010);
  EXPECT_EQ(s.ega.planes[2][100], 0);
  EXPECT_EQ(s.text[0], ' ');
  EXPECT_EQ(s.ega.palette[1], 0x01);
  EXPECT_EQ(Word(bios::kCursorPositions), 0);
  pc::Regs r = Video(0x0F00);
  EXPECT_EQ(r.al, 0x10);
  EXPECT_EQ(r.ah, 80);
  EXPECT_EQ(r.bh, 0);
  // Bit 7 keeps video memory and is reported by the next get-mode.
  s.ega.planes[2][100] = 0xFF;
  // 90h is mode 10h with bit 7 set.
  Video(0x0090);
  EXPECT_EQ(s.ega.planes[2][100], 0xFF);
  EXPECT_EQ(Video(0x0F00).al, 0x90);
  Video(0x0003);
  EXPECT_EQ(s.ega.planes[2][100], 0);
  EXPECT_EQ(Video(0x0F00).al, 0x03);
  // A mode this adapter does not offer changes nothing.
  Video(0x0013);
  EXPECT_EQ(Video(0x0F00).al, 0x03);
}

TEST_F(VideoTest, CursorPositionPerPageAndShape) {
  GotoXY(7, 3, 0);
  GotoXY(9, 4, 2);
  pc::Regs r = Video(0x0300, 0x0000);
  EXPECT_EQ(r.dx, 0x0307);
  EXPECT_EQ(r.cx, 0x0607);
  EXPECT_EQ(Video(0x0300, 0x0200).dx, 0x0409);
  // The data area keeps one word for each page, row in the high byte, so page 2 lies 4 bytes in.
  EXPECT_EQ(Word(bios::kCursorPositions + 4), 0x0409);
  // The CRTC's cursor follows the active page.
  EXPECT_EQ(s.ega.crtc[0x0E] << 8 | s.ega.crtc[0x0F], 3 * 80 + 7);
  Video(0x0100, 0, 0x0007);
  EXPECT_EQ(s.bios.cursorStart, 0);
  EXPECT_EQ(s.bios.cursorEnd, 13);
  EXPECT_EQ(Video(0x0300).cx, 0x0007);
  Video(0x0100, 0, 0x2000);
  EXPECT_EQ(s.bios.cursorStart, 0x20);  // hidden
}

TEST_F(VideoTest, TextTeletypeWritesKeepsAttributesAndMovesTheCursor) {
  s.text[1] = 0x1E;
  Print("Hi");
  EXPECT_EQ(TextRow(0, 0, 3), "Hi ");
  EXPECT_EQ(Attr(0, 0), 0x1E);  // the cell keeps its attribute
  EXPECT_EQ(Where().column, 2);
  // Backspace moves the cursor without erasing: from column 2 back to 0, where X replaces the H
  // and the i stays.
  Print("\b\bX\r\n");
  EXPECT_EQ(TextRow(0, 0, 2), "Xi");
  EXPECT_EQ(Where().column, 0);
  EXPECT_EQ(Where().row, 1);
  Print("\b");  // at the left edge nothing happens
  EXPECT_EQ(Where().column, 0);
  // From the start of row 1, 80 characters fill the row and the last one lands in row 2.
  Print(std::string(81, 'w'));  // runs on at the start of the next row
  EXPECT_EQ(TextRow(2, 0, 2), "w ");
  EXPECT_EQ(Where().column, 1);
  EXPECT_EQ(Where().row, 2);
}

TEST_F(VideoTest, TextTeletypeScrollsAtTheBottomWithTheCursorCellsAttribute) {
  GotoXY(0, 24);
  // A different attribute at the start of the bottom row shows which cell the new line takes its
  // colour from; it must move up with its row to row 23.
  s.text[(24 * 80) * 2 + 1] = 0x4F;
  Print("last");
  GotoXY(0, 0);
  Print("first");
  GotoXY(10, 24);
  // A line feed alone keeps the column. The cursor stands in cell (10, 24), whose attribute is
  // still 07h.
  Print("\n");
  EXPECT_EQ(TextRow(23, 0, 4), "last");
  EXPECT_EQ(TextRow(24, 0, 4), "    ");
  EXPECT_EQ(TextRow(0, 0, 5), "     ");  // moved out
  EXPECT_EQ(Attr(10, 24), 0x07);         // the attribute of cell (10, 24)
  EXPECT_EQ(Attr(0, 23), 0x4F);
  EXPECT_EQ(Where().row, 24);
  EXPECT_EQ(Where().column, 10);
}

TEST_F(VideoTest, GraphicsTeletypeDrawsTheGlyphInTheColourOnly) {
  Video(0x0010);
  GotoXY(3, 2);
  Print("A", 0x0C);  // planes 2 and 3
  EXPECT_EQ(Cell(0, 3, 2), kBlank);
  EXPECT_EQ(Cell(1, 3, 2), kBlank);
  EXPECT_EQ(Cell(2, 3, 2), Glyph('A'));
  EXPECT_EQ(Cell(3, 3, 2), Glyph('A'));
  EXPECT_EQ(Where().column, 4);
  // Without XOR a character replaces the whole cell: its background is colour 0.
  GotoXY(3, 2);
  // Colour 1 sets plane 0 alone, so the letter left in planes 2 and 3 must be cleared.
  Print("\xDB", 0x01);  // full block
  EXPECT_EQ(Cell(0, 3, 2), Glyph(0xDB));
  EXPECT_EQ(Cell(2, 3, 2), kBlank);
}

TEST_F(VideoTest, GraphicsXorTwiceRestoresThePicture) {
  Video(0x0010);
  // A varied background shows a change in any byte; 28000 is 25 rows of 14 lines of 80 bytes. Only
  // plane 1 is filled, since the colour used below is 2.
  for (int i = 0; i < 14 * 80 * 25; ++i) s.ega.planes[1][i] = uint8_t(i * 37);
  const std::vector<uint8_t> before(s.ega.planes[1], s.ega.planes[1] + 28000);
  GotoXY(40, 12);
  // Bit 7 of the colour asks for XOR, so the same character drawn again at the same place takes
  // itself away.
  Print("\x8F", 0x82);
  EXPECT_NE(std::vector<uint8_t>(s.ega.planes[1], s.ega.planes[1] + 28000), before);
  GotoXY(40, 12);
  Print("\x8F", 0x82);
  EXPECT_EQ(std::vector<uint8_t>(s.ega.planes[1], s.ega.planes[1] + 28000), before);
}

TEST_F(VideoTest, GraphicsTeletypeScrollsAtTheBottom) {
  Video(0x0010);
  GotoXY(0, 0);
  Print("T", 0x0F);
  GotoXY(5, 24);
  Print("B", 0x0F);
  Print("\r\n", 0x0F);
  // The scroll is one text row, 14 pixel lines, so the B moves from row 24 to row 23 in every
  // plane it was drawn in.
  EXPECT_EQ(Cell(0, 5, 23), Glyph('B'));
  EXPECT_EQ(Cell(3, 5, 23), Glyph('B'));
  EXPECT_EQ(Cell(0, 5, 24), kBlank);
  EXPECT_EQ(Cell(0, 0, 0), kBlank);  // the top row moved out
  EXPECT_EQ(Where().row, 24);
  EXPECT_EQ(Where().column, 0);
}

TEST_F(VideoTest, WriteCharacterWithCountDoesNotMoveTheCursor) {
  // Graphics: a row of glyphs stops at the right edge.
  Video(0x0010);
  GotoXY(78, 3);
  // Five are asked for and two fit, in columns 78 and 79; row 4 must stay empty.
  Video(0x0A00 | 'Z', 0x0001, 5);
  EXPECT_EQ(Cell(0, 78, 3), Glyph('Z'));
  EXPECT_EQ(Cell(0, 79, 3), Glyph('Z'));
  EXPECT_EQ(Cell(0, 0, 4), kBlank);
  EXPECT_EQ(Where().column, 78);
  // Text: 09h writes the attribute too and runs on into the next row; 0Ah keeps it.
  Video(0x0003);
  GotoXY(79, 3);
  // One Q ends row 3 and two begin row 4.
  Video(0x0900 | 'Q', 0x0031, 3);
  EXPECT_EQ(TextRow(3, 79, 1) + TextRow(4, 0, 3), "QQQ ");
  EXPECT_EQ(Attr(1, 4), 0x31);
  // The 77h in BL must be ignored.
  Video(0x0A00 | 'R', 0x0077, 1);
  EXPECT_EQ(TextRow(3, 79, 1), "R");
  EXPECT_EQ(Attr(79, 3), 0x31);
  pc::Regs r = Video(0x0800);
  EXPECT_EQ(r.al, 'R');
  EXPECT_EQ(r.ah, 0x31);
}

TEST_F(VideoTest, ScrollWindowTouchesNothingOutside) {
  // Each row gets its own letter, A for row 0 up to Y for row 24, so a moved row can be told by
  // its letter.
  for (int cell = 0; cell < 80 * 25; ++cell) s.text[cell * 2] = uint8_t('A' + cell / 80);
  // Window (10, 5)..(29, 9) up one line, the new line in attribute 17h.
  Video(0x0601, 0x1700, 0x050A, 0x091D);
  // Row 5 held F and now shows row 6's G. Row 9 is the new empty line, and the cells on either
  // side of the window, columns 9 and 30, keep their F.
  EXPECT_EQ(TextRow(5, 10, 20), std::string(20, 'G'));
  EXPECT_EQ(TextRow(8, 10, 20), std::string(20, 'J'));
  EXPECT_EQ(TextRow(9, 10, 20), std::string(20, ' '));
  EXPECT_EQ(Attr(10, 9), 0x17);
  EXPECT_EQ(TextRow(5, 9, 1) + TextRow(5, 30, 1), "FF");
  EXPECT_EQ(TextRow(10, 10, 20), std::string(20, 'K'));
  // Down two lines; AL = 0 clears the whole window.
  Video(0x0702, 0x0700, 0x050A, 0x091D);
  // The window held G to J in rows 5 to 8. Two lines down, the G of row 5 arrives in row 7 and
  // rows 5 and 6 are cleared.
  EXPECT_EQ(TextRow(7, 10, 1) + TextRow(5, 10, 1), "G ");
  // The corner 184Fh is row 24, column 79: the whole screen.
  Video(0x0600, 0x0700, 0x0000, 0x184F);
  EXPECT_EQ(TextRow(24), std::string(80, ' '));
  // Graphics: rows of 14 pixels, the fill in colour BH.
  Video(0x0010);
  GotoXY(2, 1);
  Print("M", 0x03);
  Video(0x0601, 0x0400, 0x0102, 0x0203);  // window (2, 1)..(3, 2)
  // The M moved out at the top. The new bottom row is filled in colour 4, which is plane 2 alone,
  // and column 4 lies outside the window.
  EXPECT_EQ(Cell(0, 2, 1), std::vector<uint8_t>(14, 0x00));
  EXPECT_EQ(Cell(2, 2, 2), std::vector<uint8_t>(14, 0xFF));
  EXPECT_EQ(Cell(2, 4, 2), kBlank);
  // Now the empty row 1 moves down over the filled row 2.
  Video(0x0701, 0x0000, 0x0102, 0x0203);
  EXPECT_EQ(Cell(2, 2, 2), kBlank);
}

TEST_F(VideoTest, ActivePageMovesTheStartAddress) {
  Video(0x0010);
  Video(0x0501);
  EXPECT_EQ(ega::VisiblePageOffset(s.ega), ega::kPage1);
  EXPECT_EQ(Word(bios::kPageStart), 0x8000);
  EXPECT_EQ(Video(0x0F00).bh, 1);
  Print("P", 0x0F);  // the teletype writes on the active page
  // Page 1 has its own cursor, still at its first cell after the mode set, so the glyph's top row
  // is the page's first byte.
  EXPECT_EQ(s.ega.planes[0][0x8000], bios::Glyph8x14('P')[0]);
  Video(0x0502);  // there is no page 2 in mode 10h
  EXPECT_EQ(Video(0x0F00).bh, 1);
  Video(0x0003);
  Video(0x0502);
  // Text page 2 starts at byte 2 * 1000h = 2000h. The CRTC counts cells of two bytes, hence 1000h
  // there, while the data area holds the byte offset.
  EXPECT_EQ(ega::VisiblePageOffset(s.ega), 0x1000);  // cells in text mode
  EXPECT_EQ(Word(bios::kPageStart), 0x2000);
}

TEST_F(VideoTest, PaletteServices) {
  Video(0x0010);
  Video(0x1000, 0x2A05);  // register 5 := 2Ah
  EXPECT_EQ(s.ega.palette[5], 0x2A);
  Video(0x1001, 0x0900);
  EXPECT_EQ(s.ega.overscan, 0x09);
  // Service 02h takes sixteen palette registers and then the overscan: entry 15 is 3Fh - 0Fh = 30h
  // and entry 16 is 2Fh.
  uint8_t table[17];
  for (int i = 0; i < 17; ++i) table[i] = uint8_t(0x3F - i);
  m->WriteBlock(0x7000, table, sizeof table);
  pc::Regs r;
  r.ax = 0x1002;
  // ES:DX = 0700:0000 is the linear address 7000h where the table was written.
  r.es = 0x0700;
  r.dx = 0x0000;
  m->Intr(0x10, r);
  EXPECT_EQ(s.ega.palette[0], 0x3F);
  EXPECT_EQ(s.ega.palette[15], 0x30);
  EXPECT_EQ(s.ega.overscan, 0x2F);
  Video(0x0003);
  // Bit 3 selects blinking for attribute bit 7; mode 3 starts with it on, and service 03h with BL
  // = 0 turns it off.
  EXPECT_EQ(s.ega.attrMode & 0x08, 0x08);
  Video(0x1003, 0x0000);
  EXPECT_EQ(s.ega.attrMode & 0x08, 0x00);
}

TEST_F(VideoTest, EgaInformation) {
  // BL = 10h asks for the adapter's information: BH = 0 means a colour mode and BL = 3 means 256
  // KB of video memory.
  const pc::Regs r = Video(0x1200, 0x0010);
  EXPECT_EQ(r.bh, 0);
  EXPECT_EQ(r.bl, 3);
  EXPECT_EQ(r.cl, 9);
}

// Port writes as the speaker would see them, with the machine time.
struct RecordingPorts : pc::PortDevice {
  // Must be set before the first write, because Out reads the time from it.
  pc::Machine* m = nullptr;
  // Written values are kept here and given back by In, so code that reads port 61h, changes some
  // bits and writes it again sees its own last value.
  uint8_t port61 = 0x30;
  std::vector<std::tuple<uint64_t, uint16_t, uint8_t>> writes;
  uint8_t In(uint16_t) override { return port61; }
  void Out(uint16_t port, uint8_t value) override {
    if (port == 0x61) port61 = value;
    writes.emplace_back(pc::ToMs(m->Now()), port, value);
  }
};

TEST_F(VideoTest, BellSoundsTheSpeakerThroughTheTimer) {
  RecordingPorts ports;
  ports.m = m.get();
  m->MapPorts(0x42, 0x43, &ports);
  m->MapPorts(0x61, 0x61, &ports);
  GotoXY(4, 4);
  Print("\a");
  using W = std::tuple<uint64_t, uint16_t, uint8_t>;
  // The timer gets its mode and then the divisor, low byte first: 0533h = 1331. Setting the two
  // low bits of port 61h turns 30h into 33h and starts the sound; 333 ms later the old value is
  // put back.
  EXPECT_EQ(ports.writes, (std::vector<W>{{0, 0x43, 0xB6},
                                          {0, 0x42, 0x33},
                                          {0, 0x42, 0x05},  // 1331: 896 Hz
                                          {0, 0x61, 0x33},
                                          {333, 0x61, 0x30}}));
  // The bell takes no cell and leaves the cursor where it was.
  EXPECT_EQ(Where().column, 4);
  EXPECT_EQ(TextRow(4, 4, 1), " ");
}

}  // namespace
