// A parent program for the tests of EXEC: it starts one child through INT 21h 4B00h and writes on
// the host's standard output what it saw.
//
//   exec_parent [OPTION...] PROGRAM [PARAMETER...]
//
// text     sets text mode first, and after the child writes the screen's rows ("row N=...")
// graph    sets the graphics mode first, and after the child draws a box in colour 10 at
//          (100, 100)-(179, 149)
// ticks    counts INT 1Ch while the child runs ("ticks=N"); with "nested" the handler also calls
//          INT 60h (which the child may have hooked)
// clicks   counts left presses in a mouse event handler while the child runs ("clicks=N")
// hook10   hooks INT 10h while the child runs: function 0Fh answers CX = 1234h, DX = 5678h after
//          the BIOS, teletype characters are recorded ("teletype=...", controls as \r, \n, \xNN)
// ctrlc    hooks INT 23h (Ctrl-C) with a handler that counts and returns ("ctrlc=N")
// vectors  compares the vectors and the mouse event handler after the child with those before
//          ("vectors=same" or "vectors=changed")
// wait     at the end reads keys until Esc
//
// Always: "error=N" when the child could not start, else "exit=XXXX" (4Dh's word, hexadecimal).
// The parameters are joined with blanks into the command tail.

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "platform/graph/graph.h"
#include "platform/host/make_monitor.h"
#include "platform/pc/cp866.h"
#include "platform/pc/machine.h"
#include "platform/rtl/dos_services.h"
#include "platform/rtl/parameters.h"
#include "platform/rtl/program.h"

namespace {

const std::set<std::string> kOptions = {"text", "graph", "ticks", "nested", "clicks", "hook10", "ctrlc", "vectors", "wait"};

void Say(const std::string& cp866) {
  std::printf("%s\n", pc::Cp866ToUtf8(cp866).c_str());
  std::fflush(stdout);
}

struct MouseHandler {
  pc::FarPtr handler;
  uint16_t mask;
  bool operator==(const MouseHandler&) const = default;
};

MouseHandler SwapMouseHandler(MouseHandler with) {
  pc::Regs r;
  r.ax = 0x14;
  r.cx = with.mask;
  r.es = pc::SegOf(with.handler);
  r.dx = pc::OffOf(with.handler);
  rtl::Intr(0x33, r);
  return MouseHandler{pc::MakeFar(r.es, r.dx), r.cx};
}

struct Machine {
  pc::FarPtr vectors[256];
  MouseHandler mouse;
  bool operator==(const Machine& o) const {
    for (int i = 0; i < 256; ++i)
      if (vectors[i] != o.vectors[i]) return false;
    return mouse == o.mouse;
  }
};

Machine Look() {
  Machine seen{};
  for (int i = 0; i < 256; ++i) seen.vectors[i] = rtl::GetIntVec(uint8_t(i));
  seen.mouse = SwapMouseHandler({});
  SwapMouseHandler(seen.mouse);
  return seen;
}

// Control characters as \r, \n or \xNN, so that a record stays on its line.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto byte = uint8_t(c);
    if (byte >= ' ') out += c;
    else if (byte == '\r') out += "\\r";
    else if (byte == '\n') out += "\\n";
    else out += "\\x" + std::string(1, "0123456789ABCDEF"[byte >> 4]) + "0123456789ABCDEF"[byte & 15];
  }
  return out;
}

void SetMode(uint8_t mode) {
  pc::Regs r;
  r.al = mode;
  rtl::Intr(0x10, r);
}

void WriteScreenRows() {
  for (int row = 0; row < 25; ++row) {
    std::string text;
    for (int column = 0; column < 80; ++column) text += char(pc::M().Peek(pc::kTextBase + uint32_t(row * 80 + column) * 2));
    text.erase(text.find_last_not_of(' ') + 1);
    if (!text.empty()) Say("row " + std::to_string(row) + "=" + text);
  }
}

void Body() {
  std::set<std::string> options;
  int first = 1;
  for (; first <= rtl::ParamCount() && kOptions.count(rtl::ParamStr(first)); ++first) options.insert(rtl::ParamStr(first));
  const std::string program = rtl::ParamStr(first);
  std::string tail;
  for (int i = first + 1; i <= rtl::ParamCount(); ++i) (tail += ' ') += rtl::ParamStr(i);

  if (options.count("text")) SetMode(0x03);
  int16_t driver = graph::kEgaDriver, mode = graph::kEgaHighMode;
  if (options.count("graph")) graph::InitGraph(driver, mode, "");

  int ticks = 0, clicks = 0, breaks = 0;
  std::string teletype;
  const pc::FarPtr savedTimer = rtl::GetIntVec(0x1C), savedVideo = rtl::GetIntVec(0x10),
                   savedCtrlC = rtl::GetIntVec(0x23);
  const bool nested = options.count("nested");
  if (options.count("ticks"))
    rtl::SetIntVec(0x1C, pc::M().RegisterHandler([&](pc::Regs&) {
                     ++ticks;
                     pc::Regs r;
                     if (nested) pc::M().Call(rtl::GetIntVec(0x60), r);
                   }));
  if (options.count("ctrlc")) rtl::SetIntVec(0x23, pc::M().RegisterHandler([&](pc::Regs&) { ++breaks; }));
  MouseHandler savedMouse{};
  if (options.count("clicks")) {
    pc::Regs reset;
    rtl::Intr(0x33, reset);
    savedMouse = SwapMouseHandler({pc::M().RegisterHandler([&](pc::Regs& r) { clicks += (r.ax & 0x02) != 0; }), 0x02});
  }
  if (options.count("hook10"))
    rtl::SetIntVec(0x10, pc::M().RegisterHandler([&](pc::Regs& r) {
                     const uint8_t function = r.ah;
                     if (function == 0x0E) teletype += char(r.al);
                     pc::M().Call(savedVideo, r);
                     if (function == 0x0F) {
                       r.cx = 0x1234;
                       r.dx = 0x5678;
                     }
                   }));

  const Machine before = Look();
  rtl::Exec(program, tail);
  const Machine after = Look();
  if (rtl::DosError) {
    Say("error=" + std::to_string(rtl::DosError));
  } else {
    char word[8];
    std::snprintf(word, sizeof word, "%04X", rtl::DosExitCode());
    Say(std::string("exit=") + word);
  }

  rtl::SetIntVec(0x10, savedVideo);
  rtl::SetIntVec(0x1C, savedTimer);
  rtl::SetIntVec(0x23, savedCtrlC);
  if (options.count("clicks")) SwapMouseHandler(savedMouse);
  if (options.count("ticks")) Say("ticks=" + std::to_string(ticks));
  if (options.count("clicks")) Say("clicks=" + std::to_string(clicks));
  if (options.count("ctrlc")) Say("ctrlc=" + std::to_string(breaks));
  if (options.count("hook10")) Say("teletype=" + Escaped(teletype));
  if (options.count("vectors")) Say(before == after ? "vectors=same" : "vectors=changed");
  if (options.count("text")) WriteScreenRows();
  if (options.count("graph")) {
    graph::SetFillStyle(graph::kSolidFill, 10);
    graph::Bar(100, 100, 179, 149);
  }
  if (options.count("wait"))
    for (;;) {
      pc::Regs key;
      key.ah = 0x00;
      rtl::Intr(0x16, key);
      if (key.al == 27) break;
    }
}

}  // namespace

int main(int argc, char** argv) {
  return rtl::RunProgram(argc, argv, rtl::ProgramInfo{"EXECPAR.EXE"}, host::MakeMonitor, Body);
}
