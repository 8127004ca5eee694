// A small child program on this platform, for the tests of programs that start children: it sets
// the graphics mode, draws a box in colour 12 at (400, 100)-(479, 149) and the line "CHILD" at
// the top left through DOS, reads keys until Enter (echoing each through DOS), and ends with the
// exit code it is told.
//
//   exec_child CODE [report] [hook] [int60] [temp] [kill | interrupt | error] [line]
//
// report     writes to the host's standard output what it was started with ("path0=...",
//            "params=N|p1|p2...", "clock=window" or "clock=headless" for its monitor), what
//            INT 10h function 0Fh answered ("mode=M cx=C dx=D") and the keys it read ("keys=...")
// hook       takes INT 1Ch and the mouse driver's event handler and leaves them so at its end
// int60      takes INT 60h with a handler that counts its calls ("int60=N" at the end)
// temp       makes the temporary file CHILD.TMP in its current directory, to be erased at its end
// kill       ends by SIGKILL after drawing; interrupt: by SIGINT; error: by run-time error 201
// line       reads one line through DOS (standard input) instead of the keys ("line=..."), so
//            that Ctrl-C raises INT 23h

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/graph/graph.h"
#include "platform/host/make_monitor.h"
#include "platform/pc/cp866.h"
#include "platform/pc/machine.h"
#include "platform/rtl/dos_services.h"
#include "platform/rtl/files.h"
#include "platform/rtl/numbers.h"
#include "platform/rtl/parameters.h"
#include "platform/rtl/program.h"
#include "platform/rtl/run_error.h"
#include "platform/rtl/text_file.h"

namespace {

bool Asked(const std::string& word) {
  for (int i = 2; i <= rtl::ParamCount(); ++i)
    if (rtl::ParamStr(i) == word) return true;
  return false;
}

void Report(const std::string& cp866) {
  std::printf("%s\n", pc::Cp866ToUtf8(cp866).c_str());
  std::fflush(stdout);
}

void Hook() {
  rtl::SetIntVec(0x1C, pc::M().RegisterHandler([](pc::Regs&) {}));
  pc::Regs r;
  r.ax = 0x0C;
  r.cx = 0x1F;
  const pc::FarPtr handler = pc::M().RegisterHandler([](pc::Regs&) {});
  r.es = pc::SegOf(handler);
  r.dx = pc::OffOf(handler);
  rtl::Intr(0x33, r);
}

std::string Hex(uint16_t v) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", v);
  return text;
}

void Body() {
  int16_t code = 0;
  rtl::Val(rtl::ParamStr(1), code);
  const bool report = Asked("report");
  if (report) {
    std::string params = "params=";
    params += std::to_string(rtl::ParamCount());
    for (int i = 1; i <= rtl::ParamCount(); ++i) (params += '|') += rtl::ParamStr(i);
    Report("path0=" + rtl::ParamStr(0));
    Report(params);
    Report(std::string("clock=") + (pc::M().GetMonitor().Headless() ? "headless" : "window"));
  }

  int16_t driver = graph::kEgaDriver, mode = graph::kEgaHighMode;
  graph::InitGraph(driver, mode, "");
  graph::SetFillStyle(graph::kSolidFill, 12);
  graph::Bar(400, 100, 479, 149);
  rtl::WriteLn(rtl::Output(), "CHILD");

  pc::Regs r;
  r.ah = 0x0F;
  rtl::Intr(0x10, r);
  if (report) Report("mode=" + Hex(r.al) + " cx=" + Hex(r.cx) + " dx=" + Hex(r.dx));
  if (Asked("hook")) Hook();
  int calls60 = 0;
  if (Asked("int60")) rtl::SetIntVec(0x60, pc::M().RegisterHandler([&](pc::Regs&) { ++calls60; }));
  if (Asked("temp")) {
    rtl::File temporary;
    rtl::Assign(temporary, "CHILD.TMP");
    rtl::Rewrite(temporary, 1);
    rtl::Close(temporary);
    rtl::EraseAtEnd("CHILD.TMP");
  }
  if (Asked("kill")) std::raise(SIGKILL);
  if (Asked("error")) rtl::RunError(201);
  if (Asked("interrupt")) std::raise(SIGINT);

  if (Asked("line")) {
    std::string line;
    rtl::ReadLn(rtl::Input(), line);
    if (report) Report("line=" + line);
    rtl::Halt(uint8_t(code));
  }
  std::string keys;
  for (;;) {
    pc::Regs key;
    key.ah = 0x00;
    rtl::Intr(0x16, key);
    if (key.al == '\r') break;
    keys += char(key.al);
    rtl::Write(rtl::Output(), std::string(1, char(key.al)));
  }
  if (report) Report("keys=" + keys);
  if (report && Asked("int60")) Report("int60=" + std::to_string(calls60));
  rtl::Halt(uint8_t(code));
}

}  // namespace

int main(int argc, char** argv) {
  return rtl::RunProgram(argc, argv, rtl::ProgramInfo{"EXECCHLD.EXE"}, host::MakeMonitor, Body);
}
