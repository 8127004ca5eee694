#include "platform/printer/printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/pc/virtual_clock.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The first parallel port as programs drive it: data, status and control ports, and the BIOS
// printer service INT 17h.
constexpr uint16_t kDataPort = 0x378, kStatusPort = 0x379, kControlPort = 0x37A;
constexpr uint8_t kPrinterService = 0x17;
// The status: DFh ready (not busy, paper in, selected, no error), D7h the error line active.
constexpr uint8_t kReady = 0xDF, kError = 0xD7;

struct PrinterTest : ::testing::Test {
  testsupport::TempDir folder;
  const fs::path dir{folder.path()};
  pc::VirtualClock clock;
  std::unique_ptr<pc::Machine> m;

  void TearDown() override {
    if (m) printer::Close(*m);
    m.reset();
  }

  void Start(pc::PrinterTarget target) {
    if (m) printer::Close(*m);
    m.reset();
    pc::Settings settings;
    settings.printer = std::move(target);
    m = pc::Machine::Create(settings, &clock);
    printer::Install(*m);
  }
  static pc::PrinterTarget File(const std::string& path) { return {false, path, {}}; }
  static pc::PrinterTarget Command(std::vector<std::string> argv) { return {true, "", std::move(argv)}; }

  // As a program drives the port: the byte on the data lines, then a strobe pulse.
  void Strobe(uint8_t byte) {
    m->Out(kDataPort, byte);
    m->Out(kControlPort, 0x0D);
    m->Out(kControlPort, 0x0C);
  }
  pc::Regs Bios(uint8_t function, uint8_t al = 0) {
    pc::Regs r;
    r.ah = function;
    r.al = al;
    m->Intr(kPrinterService, r);
    return r;
  }
};

TEST_F(PrinterTest, BytesAreAppendedToTheFile) {
  const fs::path out = dir / "out.prn";
  std::ofstream(out) << "old\n";
  Start(File(out.string()));
  EXPECT_EQ(m->In(kStatusPort), kReady);
  Strobe('A');
  Strobe(0x00);
  Strobe(0xFF);
  EXPECT_EQ(Bios(0x00, 'C').ah, 0x90);
  printer::Close(*m);
  EXPECT_EQ(testsupport::ReadFile(out), std::string("old\nA\0\xFF" "C", 8));
  Start(File(out.string()));  // the next program goes on where this one ended
  Strobe('D');
  printer::Close(*m);
  EXPECT_EQ(testsupport::ReadFile(out), std::string("old\nA\0\xFF" "CD", 9));
}

TEST_F(PrinterTest, RelativePathIsTakenFromTheCurrentDirectory) {
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  Start(File("lpt1.prn"));
  Strobe('x');
  printer::Close(*m);
  fs::current_path(before);
  EXPECT_EQ(testsupport::ReadFile(dir / "lpt1.prn"), "x");
}

TEST_F(PrinterTest, OnlyTheRisingStrobeEdgePrints) {
  const fs::path out = dir / "out.prn";
  Start(File(out.string()));
  m->Out(kDataPort, 'a');
  m->Out(kControlPort, 0x01);
  m->Out(kControlPort, 0x01);  // still held: no second byte
  m->Out(kControlPort, 0x00);
  m->Out(kDataPort, 'b');  // data without a strobe
  EXPECT_EQ(m->In(kDataPort), 'b');
  printer::Close(*m);
  EXPECT_EQ(testsupport::ReadFile(out), "a");
}

TEST_F(PrinterTest, BytesReachAProgramStartedWithoutAShell) {
  const fs::path out = dir / "from-program.prn";
  Start(Command({"dd", "of=" + out.string(), "status=none"}));
  for (char c : std::string("ESC*\x1b*")) Strobe(uint8_t(c));
  Bios(0x00, '\n');
  printer::Close(*m);  // ends the program's input and waits for it
  EXPECT_EQ(testsupport::ReadFile(out), "ESC*\x1b*\n");
}

TEST_F(PrinterTest, TargetsThatFailReportAnErrorAndDropTheBytes) {
  struct {
    const char* what;
    pc::PrinterTarget target;
  } cases[] = {
      {"file in a missing folder", File((dir / "missing" / "out.prn").string())},
      {"program that does not exist", Command({(dir / "no-such-program").string()})},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.target);
    EXPECT_EQ(Bios(0x02).ah, 0x90);  // nothing tried yet
    Strobe('a');
    EXPECT_EQ(m->In(kStatusPort), kError);
    EXPECT_EQ(Bios(0x00, 'b').ah & 0x08, 0x08);  // the I/O error bit
  }
}

TEST_F(PrinterTest, ProgramThatStopsReadingDoesNotEndUs) {
  Start(Command({"true"}));
  // More than a pipe holds: the writes meet the closed pipe.
  for (int i = 0; i < 70000 && m->In(kStatusPort) == kReady; ++i) Strobe('z');
  EXPECT_EQ(m->In(kStatusPort), kError);
}

}  // namespace
