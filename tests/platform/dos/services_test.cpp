// Date and time, vectors, version, ending, the exit code of a child, parsing names into FCBs.

#include "platform/pc/terminate.h"
#include "tests/platform/dos/dos_fixture.h"

namespace {

using dostest::DosMachine;
using dostest::ErrorOf;

using Services = DosMachine;

// Checks the smaller DOS services: date and time, interrupt vectors, version, program end and the
// parsing of names into FCBs. Each test fills a Regs, passes it to Int21 and compares the
// registers that come back, or the memory the call wrote. Time is the machine's own, so Delay and
// the time reads move it by exact amounts. Date and Clock gather the answers so that one
// comparison covers all their fields.
struct Date {
  int year, month, day, weekday;
  bool operator==(const Date&) const = default;
};
struct Clock {
  int hour, minute, second, hundredths;
  bool operator==(const Clock&) const = default;
};

class DateTime : public DosMachine {
 protected:
  void StartAt(int year, int month, int day, int hour, int minute, int second) {
    // The start time is set before Start, which brings up the machine with it.
    settings.start = pc::DateTime{year, month, day, hour, minute, second};
    Start();
  }
  Date GetDate() {
    pc::Regs r;
    r.ah = 0x2A;
    r = Int21(r);
    return Date{r.cx, r.dh, r.dl, r.al};
  }
  // 2Bh (CX year, DH month, DL day) or 2Dh (CH hour, CL minute, DH second, DL hundredths).
  uint8_t Set(uint8_t ah, uint16_t cx, uint8_t dh, uint8_t dl) {
    pc::Regs r;
    r.ah = ah;
    r.cx = cx;
    r.dh = dh;
    r.dl = dl;
    // AL is 0 when the value was taken and FFh when it was refused.
    return Int21(r).al;
  }
  Clock GetTime() {
    pc::Regs r;
    r.ah = 0x2C;
    r = Int21(r);
    return Clock{r.ch, r.cl, r.dh, r.dl};
  }
};

TEST_F(DateTime, FromTheStartSettingAndTheMachinesTime) {
  StartAt(1995, 9, 1, 9, 0, 0);
  EXPECT_EQ(GetDate(), (Date{1995, 9, 1, 5}));  // a Friday
  EXPECT_EQ(GetTime(), (Clock{9, 0, 0, 0}));
  m->Delay(1499);
  // 1 ms from the first read and 1499 from the delay make 1.50 seconds.
  EXPECT_EQ(GetTime(), (Clock{9, 0, 1, 50}));  // the read before let 1 ms pass
  const pc::Time before = m->Now();
  GetTime();
  // Because each read costs time, a program that polls the clock sees it move on.
  EXPECT_EQ(m->Now() - before, pc::FromMs(1));

  StartAt(1999, 12, 31, 23, 59, 59);
  EXPECT_EQ(GetTime(), (Clock{23, 59, 59, 0}));
  m->Delay(1000);
  // The 1 ms of the read and the delay end just past midnight, which carries into day, month and
  // year; 6 is Saturday.
  EXPECT_EQ(GetDate(), (Date{2000, 1, 1, 6}));
  EXPECT_EQ(GetTime(), (Clock{0, 0, 0, 0}));
}

TEST_F(DateTime, SettingTheDateAndTime) {
  StartAt(1995, 9, 1, 9, 0, 0);
  // CX packs the hour in its high byte and the minute in its low byte.
  EXPECT_EQ(Set(0x2D, 12 << 8 | 34, 56, 78), 0);
  EXPECT_EQ(GetTime(), (Clock{12, 34, 56, 78}));
  EXPECT_EQ(Set(0x2B, 2000, 2, 29), 0);
  EXPECT_EQ(GetDate(), (Date{2000, 2, 29, 2}));
  EXPECT_EQ(GetTime().hour, 12);

  const struct {
    uint8_t ah;
    uint16_t cx;
    uint8_t dh, dl;
  } refused[] = {{0x2B, 1999, 2, 29}, {0x2B, 1979, 1, 1}, {0x2B, 2000, 13, 1}, {0x2B, 2000, 4, 31},
                 {0x2D, 24 << 8, 0, 0}, {0x2D, 60, 0, 0}, {0x2D, 0, 60, 0}, {0x2D, 0, 0, 100}};
  // Each row has one field out of range: 1999 has no 29 February, DOS dates begin in 1980, and 60
  // in CX is minute 60 of hour 0.
  for (const auto& c : refused) EXPECT_EQ(Set(c.ah, c.cx, c.dh, c.dl), 0xFF) << int(c.ah) << " " << c.cx;
  EXPECT_EQ(GetDate(), (Date{2000, 2, 29, 2}));
}

TEST_F(Services, VectorsVersionAndUnknownFunctions) {
  pc::Regs r;
  r.ah = 0x25;
  r.al = 0xFF;
  r.ds = 0x1234;
  r.dx = 0x5678;
  Int21(r);
  EXPECT_EQ(m->GetIntVec(0xFF), pc::MakeFar(0x1234, 0x5678));
  r = pc::Regs();
  r.ax = 0x3521;
  r = Int21(r);
  EXPECT_EQ(pc::MakeFar(r.es, r.bx), m->GetIntVec(0x21));
  // Vector 21h leads to the machine's own handler, not to program code.
  EXPECT_TRUE(m->IsMachineToken(pc::MakeFar(r.es, r.bx)));
  r = pc::Regs();
  r.ah = 0x30;
  EXPECT_EQ(Int21(r).al, 5);
  r = pc::Regs();
  r.ah = 0x99;
  EXPECT_EQ(ErrorOf(Int21(r)), 1);
}

TEST_F(Services, TerminateAndTheExitCodeOfAChild) {
  pc::Regs r;
  r.ax = 0x4C4B;
  // The end of a program arrives as an exception, which leaves Int21 without an answer.
  try {
    Int21(r);
    FAIL() << "4Ch ends the program";
  } catch (const pc::ProgramTerminate& t) {
    EXPECT_EQ(t.code, 0x4B);
    EXPECT_EQ(t.type, 0);
  }
  // The low byte is the exit code, 50h, and the high byte the way the child ended, 0.
  dos::SetChildExitCode(0x0050);
  r = pc::Regs();
  r.ah = 0x4D;
  EXPECT_EQ(Int21(r).ax, 0x0050);
  r.ah = 0x4D;
  EXPECT_EQ(Int21(r).ax, 0);  // answered once
  // Starting another program is not available yet: the program is not found.
  EXPECT_EQ(ErrorOf(Named(0x4B00, "C:\\QUZ1.EXE")), 2);
}

TEST_F(Services, ParseNamesIntoFcbs) {
  constexpr uint16_t kFcbSeg = 0x6000;
  // Option bit 0 skips leading separators. " quz1.exe 3" uses 9 characters, the space and the
  // name, and stops at the next space. Answer 1 reports wildcards and FFh a drive that is not
  // there, though the FCB is filled in all the same. Long parts are cut to 8 and 3, yet all 17
  // characters before the comma are consumed. A backslash ends the name at once.
  const struct {
    std::string text;
    uint8_t options;
    uint8_t answer;
    std::string fcb;  // drive, name, extension
    size_t consumed;
  } cases[] = {
      {" quz1.exe 3", 0x01, 0, std::string("\0QUZ1    EXE", 12), 9},
      {";c:*.t?", 0x01, 1, std::string("\x03????????T? ", 12), 7},
      {"a:x", 0x00, 0xFF, std::string("\x01X          ", 12), 3},
      {"verylongname.text,", 0x00, 0, std::string("\0VERYLONGTEX", 12), 17},
      {"", 0x00, 0, std::string("\0           ", 12), 0},
      {"\\films\\f.glb", 0x00, 0, std::string("\0           ", 12), 0},
  };
  for (const auto& c : cases) {
    PutName(kNameSeg, c.text);
    pc::Regs r;
    r.ah = 0x29;
    r.al = c.options;
    r.ds = kNameSeg;
    r.si = 0;
    r.es = kFcbSeg;
    r.di = 0;
    r = Int21(r);
    EXPECT_EQ(r.al, c.answer) << c.text;
    EXPECT_EQ(r.si, c.consumed) << c.text;
    std::string fcb(12, '\0');
    m->ReadBlock(pc::Linear(kFcbSeg, 0), fcb.data(), fcb.size());
    EXPECT_EQ(fcb, c.fcb) << c.text;
  }
  // A text without any terminator is not read round its segment for ever.
  const std::string endless(0x10000, 'A');
  m->WriteBlock(pc::Linear(kNameSeg, 0), endless.data(), endless.size());
  pc::Regs r;
  r.ah = 0x29;
  r.ds = kNameSeg;
  r.es = kFcbSeg;
  Int21(r);
}

}  // namespace
