// The console: standard output to the host terminal or through INT 10h teletype, cooked input
// from the keyboard through INT 16h, Ctrl-C.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <deque>

#include "platform/dos/program_edges.h"
#include "platform/pc/terminate.h"
#include "platform/pc/cp866.h"
#include "tests/platform/dos/dos_fixture.h"

namespace {

using dostest::DosMachine;
using dostest::ErrorOf;

constexpr uint16_t kEnter = 0x1C0D, kBackspace = 0x0E08, kEscape = 0x011B, kCtrlC = 0x2E03, kUp = 0x4800;

uint16_t Key(char c) { return uint16_t(uint8_t(c)); }

class Console : public DosMachine {
 protected:
  void SetUp() override {
    DosMachine::SetUp();
    // A keyboard that hands out the queued keys, and a screen that records teletype calls.
    m->SetIntVec(0x16, m->RegisterHandler([this](pc::Regs& r) {
      if (r.ah == 0x01) {
        r.SetZero(keys.empty());
        if (!keys.empty()) r.ax = keys.front();
      } else if (r.ah == 0x00) {
        ASSERT_FALSE(keys.empty()) << "a read waits for a key that never comes";
        r.ax = keys.front();
        keys.pop_front();
      }
    }));
    m->SetIntVec(0x10, m->RegisterHandler([this](pc::Regs& r) {
      if (r.ah == 0x0E) {
        screen += char(r.al);
        EXPECT_EQ(r.bx, 0x0007);
      }
    }));
  }
  void StartAsChild() { dos::StartProgram(*m, {"quz1"}, "QUZ1.EXE", dos::StartOptions{true, "C:\\QUZ1.EXE"}); }
  void Type(std::string_view text) {
    for (char c : text) keys.push_back(Key(c));
  }
  pc::Regs Function(uint8_t ah, uint8_t dl = 0) {
    pc::Regs r;
    r.ah = ah;
    r.dl = dl;
    return Int21(r);
  }

  std::deque<uint16_t> keys;
  std::string screen;
};

TEST_F(Console, AChildsOutputGoesThroughTheTeletype) {
  StartAsChild();
  EXPECT_EQ(Write(1, "AB\r\n\a").ax, 5);
  EXPECT_EQ(Write(2, "E").ax, 1);
  Function(0x02, 'x');
  PutName(kNameSeg, "dollar$ not this");
  pc::Regs r;
  r.ah = 0x09;
  r.ds = kNameSeg;
  Int21(r);
  EXPECT_EQ(screen, "AB\r\n\aExdollar");
}

TEST_F(Console, TheShellProgramsOutputGoesToTheHostTerminal) {
  dostest::HostDirectory here(root.path);
  dos::StartProgram(*m, {"tavolin"}, "TAVOLIN.EXE");
  const std::string file = Host("stdout.txt");
  fflush(stdout);
  const int saved = dup(1);
  const int out = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(out, 0);
  dup2(out, 1);
  close(out);
  Write(1, pc::Utf8ToCp866("Привет\r\nA\rB\x07\r"));
  Write(1, "\nC\r");
  dos::EndProgram(*m);
  dup2(saved, 1);
  close(saved);
  EXPECT_EQ(Slurp("stdout.txt"), "Привет\nA\rB\a\nC\r");
  EXPECT_EQ(screen, "\a");  // the bell also sounds the teletype's tone
}

TEST_F(Console, Handle0ReadsAnEditedLine) {
  StartAsChild();
  Type("ab");
  keys.push_back(kBackspace);
  keys.push_back(kUp);  // extended keys do not edit
  Type("c");
  keys.push_back(kEnter);
  EXPECT_EQ(Read(0, 2), "ac");
  EXPECT_EQ(Read(0, 10), "\r\n");
  EXPECT_EQ(screen, "ab\b \bc\r\n");

  screen.clear();
  Type("x");
  keys.push_back(kEscape);  // starts the line again
  Type("yz");
  keys.push_back(kEnter);
  EXPECT_EQ(Read(0, 10), "yz\r\n");
  EXPECT_EQ(screen, "x\\\r\nyz\r\n");
}

TEST_F(Console, ALineHoldsAtMost127Characters) {
  StartAsChild();
  Type(std::string(130, 'q'));
  keys.push_back(kEnter);
  EXPECT_EQ(Read(0, 200), std::string(127, 'q') + "\r\n");
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '\a'), 3);
}

TEST_F(Console, CtrlCEndsTheProgramWithTerminationType1) {
  StartAsChild();
  keys.push_back(kCtrlC);
  try {
    Read(0, 10);
    FAIL() << "Ctrl-C should end the program";
  } catch (const pc::ProgramTerminate& t) {
    EXPECT_EQ(t.type, 1);
  }
  EXPECT_EQ(screen, "^C\r\n");
}

TEST_F(Console, AProgramsOwnCtrlCHandlerLetsTheReadGoOn) {
  StartAsChild();
  int breaks = 0;
  m->SetIntVec(0x23, m->RegisterHandler([&](pc::Regs&) { ++breaks; }));
  Type("a");
  keys.push_back(kCtrlC);
  Type("b");
  keys.push_back(kEnter);
  EXPECT_EQ(Read(0, 10), "b\r\n");
  EXPECT_EQ(breaks, 1);
  keys.push_back(kCtrlC);
  Type("k");
  EXPECT_EQ(Function(0x08).al, 'k');  // 08h checks for Ctrl-C
  EXPECT_EQ(breaks, 2);
  keys.push_back(kCtrlC);
  EXPECT_EQ(Function(0x07).al, 3);  // 07h does not
  EXPECT_EQ(breaks, 2);
}

TEST_F(Console, CharacterFunctions) {
  StartAsChild();
  keys.push_back(kUp);
  EXPECT_EQ(Function(0x07).al, 0);  // an extended key: 0, then its scan code
  EXPECT_EQ(Function(0x0B).al, 0xFF);
  EXPECT_EQ(Function(0x07).al, 0x48);
  EXPECT_EQ(Function(0x0B).al, 0x00);
  pc::Regs r = Function(0x06, 0xFF);
  EXPECT_TRUE(r.Zero());
  EXPECT_EQ(r.al, 0);
  Type("z");
  r = Function(0x06, 0xFF);
  EXPECT_FALSE(r.Zero());
  EXPECT_EQ(r.al, 'z');
  Type("e");
  EXPECT_EQ(Function(0x01).al, 'e');
  EXPECT_EQ(screen, "e");  // 01h echoes
  Function(0x06, 'o');
  EXPECT_EQ(screen, "eo");
}

}  // namespace
