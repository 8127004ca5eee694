#include "platform/dos/console.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos/files.h"
#include "platform/dos/guest.h"
#include "platform/dos/process.h"
#include "platform/pc/cp866.h"

namespace dos {
namespace {

constexpr uint8_t kCtrlC = 0x03;
constexpr uint8_t kBell = 0x07;
constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kEscape = 0x1B;
constexpr size_t kLineLimit = 127;   // characters of a cooked line before its CR
constexpr size_t kStringLimit = 0xFFFF;  // 09h: the longest '$'-ended string

void WriteHost(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone: output is lost, as on a screen nobody sees
    text.remove_prefix(size_t(n));
  }
}

void Teletype(pc::Machine& m, uint8_t c) {
  pc::Regs r;
  r.ah = 0x0E;
  r.al = c;
  r.bx = 0x0007;
  m.Intr(0x10, r);
}

void Echo(pc::Machine& m, std::string_view text) { ConsoleWrite(m, 1, text); }

struct Key {
  uint8_t character;
  uint8_t scan;
};

Key ReadKey(pc::Machine& m) {
  pc::Regs r;
  r.ah = 0x00;
  m.Intr(0x16, r);
  return Key{r.al, r.ah};
}

bool KeyWaiting(pc::Machine& m, Key& key) {
  pc::Regs r;
  r.ah = 0x01;
  m.Intr(0x16, r);
  key = Key{r.al, r.ah};
  return !r.Zero();
}

void RaiseCtrlC(pc::Machine& m) {
  Echo(m, "^C\r\n");
  pc::Regs r;
  m.Intr(0x23, r);  // the default handler ends the program; a program's own may return
}

// A character read (01h, 07h, 08h): an extended key gives 0, then its scan code.
uint8_t ReadCharacter(pc::Machine& m, bool checkCtrlC) {
  Process& p = Proc();
  if (p.pendingScan >= 0) {
    const uint8_t scan = uint8_t(p.pendingScan);
    p.pendingScan = -1;
    return scan;
  }
  for (;;) {
    const Key key = ReadKey(m);
    if (checkCtrlC && key.character == kCtrlC) {
      RaiseCtrlC(m);
      continue;
    }
    if (key.character == 0) p.pendingScan = key.scan;
    return key.character;
  }
}

std::string EditLine(pc::Machine& m) {
  std::string line;
  for (;;) {
    const uint8_t c = ReadKey(m).character;
    switch (c) {
      case 0:  // extended keys do not edit a cooked line
        break;
      case kCtrlC:
        RaiseCtrlC(m);
        line.clear();
        break;
      case '\r':
        Echo(m, "\r\n");
        return line + "\r\n";
      case kBackspace:
        if (!line.empty()) {
          line.pop_back();
          Echo(m, "\b \b");
        }
        break;
      case kEscape:
        Echo(m, "\\\r\n");
        line.clear();
        break;
      default:
        if (line.size() >= kLineLimit) {
          Echo(m, "\a");
        } else {
          line += char(c);
          Echo(m, std::string_view(&line.back(), 1));
        }
    }
  }
}

// Standard output as 02h, 06h and 09h write it: to whatever handle 1 is.
void WriteStandardOutput(pc::Machine& m, std::string_view bytes) {
  uint16_t written = 0;
  WriteHandle(m, 1, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), written);
}

}  // namespace

void ConsoleWrite(pc::Machine& m, int stream, std::string_view bytes) {
  Process& p = Proc();
  if (p.child) {
    for (char c : bytes) Teletype(m, uint8_t(c));
    return;
  }
  bool& heldReturn = p.pendingReturn[stream == 2 ? 2 : 1];
  std::string out;
  int bells = 0;
  for (char c : bytes) {
    if (heldReturn) {
      heldReturn = false;
      if (c == '\n') {
        out += '\n';
        continue;
      }
      out += '\r';
    }
    if (c == '\r') {
      heldReturn = true;
      continue;
    }
    if (uint8_t(c) == kBell) ++bells;
    out += pc::Cp866ToUtf8(std::string_view(&c, 1));
  }
  WriteHost(stream == 2 ? 2 : 1, out);
  for (; bells > 0; --bells) Teletype(m, kBell);
}

void FlushConsole() {
  Process& p = Proc();
  for (int stream : {1, 2}) {
    if (!p.pendingReturn[stream]) continue;
    p.pendingReturn[stream] = false;
    WriteHost(stream, "\r");
  }
}

size_t ConsoleRead(pc::Machine& m, uint8_t* out, size_t n) {
  Process& p = Proc();
  if (n == 0) return 0;
  if (p.cookedLine.empty()) p.cookedLine = EditLine(m);
  const size_t count = std::min(n, p.cookedLine.size());
  std::copy_n(p.cookedLine.begin(), count, out);
  p.cookedLine.erase(0, count);
  return count;
}

void ConsoleFunction(pc::Machine& m, pc::Regs& r) {
  Process& p = Proc();
  switch (r.ah) {
    case 0x01:
      r.al = ReadCharacter(m, true);
      if (r.al) WriteStandardOutput(m, std::string_view(reinterpret_cast<const char*>(&r.al), 1));
      break;
    case 0x02:
      WriteStandardOutput(m, std::string_view(reinterpret_cast<const char*>(&r.dl), 1));
      r.al = r.dl;
      break;
    case 0x06: {
      if (r.dl != 0xFF) {
        WriteStandardOutput(m, std::string_view(reinterpret_cast<const char*>(&r.dl), 1));
        r.al = r.dl;
        break;
      }
      Key key{};
      const bool ready = p.pendingScan >= 0 || KeyWaiting(m, key);
      r.SetZero(!ready);
      r.al = ready ? ReadCharacter(m, false) : 0;
      break;
    }
    case 0x07:
    case 0x08:
      r.al = ReadCharacter(m, r.ah == 0x08);
      break;
    case 0x09: {
      std::string text;
      for (size_t i = 0; i < kStringLimit; ++i) {
        const char c = char(m.Peek(pc::Linear(r.ds, uint16_t(r.dx + i))));
        if (c == '$') break;
        text += c;
      }
      WriteStandardOutput(m, text);
      r.al = '$';
      break;
    }
    case 0x0B: {
      Key key{};
      bool ready = p.pendingScan >= 0 || !p.cookedLine.empty() || KeyWaiting(m, key);
      while (ready && p.pendingScan < 0 && p.cookedLine.empty() && key.character == kCtrlC) {
        ReadKey(m);
        RaiseCtrlC(m);
        ready = KeyWaiting(m, key);
      }
      r.al = ready ? 0xFF : 0x00;
      break;
    }
  }
}

}  // namespace dos
