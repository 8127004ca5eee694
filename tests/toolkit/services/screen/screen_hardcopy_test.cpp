#include "toolkit/services/screen/screen_hardcopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "platform/rtl/io_result.h"
#include "tests/support/disk_full.h"
#include "tests/support/input_fixture.h"
#include "toolkit/services/files/temp_names.h"

namespace {

using namespace toolkit;
namespace fs = std::filesystem;

struct Dot {
  int x, y, colour;
};
using Picture = std::vector<Dot>;

const std::string kJobStart("\x1B\x41\x08\x0D", 4);

// One printer line as the printer receives it.
std::string Line(const std::vector<uint8_t>& bytes) {
  std::string s("\x1B\x2A\x06", 3);
  s += char(bytes.size() & 0xFF);
  s += char(bytes.size() >> 8);
  s.append(bytes.begin(), bytes.end());
  return s + "\r\n";
}

std::string Job(const std::vector<std::vector<uint8_t>>& lines) {
  std::string s = kJobStart;
  for (const auto& l : lines) s += Line(l);
  return s;
}

void Draw(const Picture& picture) {
  graph::ClearDevice();
  for (const Dot& d : picture) graph::PutPixel(d.x, d.y, uint16_t(d.colour));
}

std::unique_ptr<ScreenHardcopy> Make(bool outline) {
  if (outline) return std::make_unique<OutlineHardcopy>();
  return std::make_unique<DitherHardcopy>();
}

// Every pixel of a width x rows block in one colour.
Picture Block(int width, int rows, int colour) {
  Picture p;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < width; ++x) p.push_back({x, y, colour});
  return p;
}

struct ScreenHardcopyTest : input_test::InputTest {
  // What the printer received for one strip of the picture, width x rows pixels.
  std::string Printed(bool outline, const Picture& picture, int width, int rows) {
    EXPECT_EQ(RunGraphics([&] {
                Draw(picture);
                auto hardcopy = Make(outline);
                hardcopy->CaptureStrip(int16_t(width), int16_t(rows));
                hardcopy->Print();
              }),
              0);
    return HostFile("lpt1.prn");
  }

  // Files left in the folder, the printer's output aside.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Folder()))
      if (e.path().filename() != "lpt1.prn") names.push_back(e.path().filename().string());
    return names;
  }
};

TEST_F(ScreenHardcopyTest, PrintsTheRowsOfEachStyle) {
  struct Case {
    const char* name;
    bool outline;
    Picture picture;
    int width, rows;
    std::vector<std::vector<uint8_t>> lines;
  };
  const Case cases[] = {
      {"colour 15 prints at every dot", false, Block(4, 16, 15), 4, 16, {{0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}}},
      // Threshold 1 stands at (x mod 4, n) = (0, 0) and (2, 2); row k of a line has n = (7 - k) mod 4.
      {"colour 1 prints where the threshold is 1", false, Block(4, 8, 1), 4, 8, {{0x11, 0x00, 0x44, 0x00}}},
      {"colour 0 prints nothing", false, Block(2, 8, 0), 2, 8, {{0x00, 0x00}}},
      {"20 rows: the last line's top pins carry rows 16 to 19 in order", false,
       {{0, 16, 15}, {1, 19, 15}, {0, 0, 15}}, 2, 20, {{0x80, 0x00}, {0x00, 0x00}, {0x80, 0x10}}},
      {"a remaining row takes the threshold of its place in the band", false, Block(4, 2, 1), 4, 2,
       {{0x40, 0x00, 0x00, 0x00}}},
      {"fewer rows than a line prints one line", false, {{1, 0, 15}}, 2, 1, {{0x00, 0x80}}},
      {"no rows print no line", false, {}, 2, 0, {}},
      // An isolated pixel of row 1 lands on bits 5 (upper dots) and 4 (lower dots).
      {"an isolated pixel prints its four dots", true, {{2, 1, 5}}, 6, 8,
       {{0, 0, 0, 0, 0x30, 0x30, 0, 0, 0, 0, 0, 0}, std::vector<uint8_t>(12, 0)}},
      {"in the last column only its left dots", true, {{2, 1, 5}}, 3, 4, {{0, 0, 0, 0, 0x30, 0}}},
      {"10 rows: rows 8 and 9 on the top four pins", true, {{1, 8, 5}, {1, 9, 7}}, 3, 10,
       {std::vector<uint8_t>(6, 0), std::vector<uint8_t>(6, 0), {0, 0, 0xE0, 0xE0, 0, 0}}},
      // A filled block: its left and right columns, its top and bottom rows; nothing inside, and
      // no right dots in the last column nor a lowest dot in the last row.
      {"a block prints its border", true, Block(3, 4, 9), 3, 4, {{0xFE, 0x82, 0x82, 0x82, 0xFE, 0x00}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Folder() / "lpt1.prn");
    EXPECT_EQ(Printed(c.outline, c.picture, c.width, c.rows), Job(c.lines));
    EXPECT_TRUE(Leftovers().empty());
  }
}

TEST_F(ScreenHardcopyTest, BandsAndStripsMakeOnePicture) {
  EXPECT_EQ(RunGraphics([] {
              DitherHardcopy hardcopy;
              Draw({{5, 0, 15}});
              hardcopy.CaptureStrip(640, 8);
              Draw({{6, 7, 15}});
              hardcopy.AppendStrip(640, 8);  // rows 8 to 15 below the first band
              Draw({{1, 0, 15}, {0, 7, 15}});
              hardcopy.CaptureStrip(2, 8);
              Draw({{1, 1, 15}});
              hardcopy.AppendStrip(2, 8);
              hardcopy.Print();
            }),
            0);
  std::vector<uint8_t> first(642, 0), second(642, 0);
  first[5] = 0x80;
  second[6] = 0x01;
  first[641] = 0x80;
  first[640] = 0x01;
  second[641] = 0x40;
  EXPECT_EQ(HostFile("lpt1.prn"), Job({first, second}));
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(ScreenHardcopyTest, StripsThatDoNotMatchEndTheMerge) {
  // Two strips narrower than 640: the first ends within its first merged row.
  EXPECT_EQ(RunGraphics([] {
              OutlineHardcopy hardcopy;
              Draw(Block(4, 8, 3));
              hardcopy.CaptureStrip(4, 8);
              hardcopy.CaptureStrip(4, 8);
              hardcopy.CaptureStrip(4, 8);  // a third strip is not taken
              hardcopy.AppendStrip(4, 8);
              hardcopy.Print();
            }),
            0);
  EXPECT_EQ(HostFile("lpt1.prn"), kJobStart);
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(ScreenHardcopyTest, NeverWritesThroughANameThatIsThere) {
  // The generator is never seeded: a program draws the same temporary names every run.
  std::string base;
  EXPECT_EQ(Run([&] { base = MakeTempBaseName(); }), 0);
  std::ofstream(Folder() / "victim") << "keep";
  fs::create_symlink("victim", Folder() / (base + ".P"));
  EXPECT_EQ(RunGraphics([] {
              DitherHardcopy hardcopy;
              Draw(Block(4, 8, 15));
              hardcopy.CaptureStrip(4, 8);
              hardcopy.Print();
            }),
            0);
  EXPECT_EQ(HostFile("victim"), "keep");
  EXPECT_TRUE(fs::is_symlink(Folder() / (base + ".P")));
  EXPECT_EQ(HostFile("lpt1.prn"), kJobStart);  // no printer lines could be made
  EXPECT_EQ(Leftovers().size(), 2u);           // the victim and the planted link
}

TEST_F(ScreenHardcopyTest, ALineFileCutShortSendsItsWholeLines) {
  // The disk fills while the printer lines are written: 450 bytes hold four lines of 100.
  EXPECT_EQ(RunGraphics([] {
              DitherHardcopy hardcopy;
              Draw(Block(100, 64, 15));
              hardcopy.CaptureStrip(100, 64);
              testsupport::DiskFullBeyond full(450);
              hardcopy.Print();
            }),
            0);
  EXPECT_EQ(HostFile("lpt1.prn"), Job(std::vector<std::vector<uint8_t>>(4, std::vector<uint8_t>(100, 0xFF))));
  EXPECT_TRUE(Leftovers().empty());
}

TEST_F(ScreenHardcopyTest, AnAbandonedPrintoutLeavesNoFile) {
  EXPECT_EQ(RunGraphics([this] {
              auto hardcopy = std::make_unique<OutlineHardcopy>();
              Draw(Block(8, 8, 15));
              hardcopy->CaptureStrip(8, 8);
              hardcopy->CaptureStrip(8, 8);
              EXPECT_EQ(Leftovers().size(), 2u);
              hardcopy.reset();
            }),
            0);
  EXPECT_TRUE(Leftovers().empty());
  EXPECT_FALSE(fs::exists(Folder() / "lpt1.prn"));
}

TEST_F(ScreenHardcopyTest, PrinterStatusFromTheStatusPort) {
  struct Case {
    uint8_t port;
    PrinterStatus status;
  };
  const Case cases[] = {
      {0xDF, kPrinterReady},   {0x88, kPrinterReady},    {0xA8, kPrinterPaperOut}, {0x20, kPrinterPaperOut},
      {0x08, kPrinterNotReady}, {0x80, kPrinterNotReady}, {0xD7, kPrinterNotReady},
  };
  EXPECT_EQ(Run([&] {
              EXPECT_EQ(GetPrinterStatus(), kPrinterReady);  // the machine's own printer
              for (const Case& c : cases) {
                input_test::FixedPort port(c.port);
                pc::M().MapPorts(0x379, 0x379, &port);
                EXPECT_EQ(GetPrinterStatus(), c.status) << int(c.port);
              }
            }),
            0);
}

TEST_F(ScreenHardcopyTest, APrinterThatFailsLeavesItsErrorAndTheFilesGo) {
  Setting("TAVOLIN_PRINTER", "file:" + (Folder() / "missing" / "lpt1.prn").string());
  EXPECT_EQ(RunGraphics([] {
              OutlineHardcopy hardcopy;
              Draw(Block(8, 8, 15));
              hardcopy.CaptureStrip(8, 8);
              hardcopy.Print();
              EXPECT_EQ(rtl::IOResult(), 160);
              EXPECT_EQ(GetPrinterStatus(), kPrinterNotReady);
            }),
            0);
  EXPECT_TRUE(Leftovers().empty());
}

}  // namespace
