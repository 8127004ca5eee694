#include "platform/dos/parse_name.h"

#include <cstring>
#include <string>

#include "platform/dos/paths.h"
#include "platform/pc/cp866.h"

namespace dos {
namespace {

constexpr uint8_t kSkipSeparator = 0x01, kKeepDrive = 0x02, kKeepName = 0x04, kKeepExtension = 0x08;
constexpr uint8_t kInvalidDriveAnswer = 0xFF;

bool IsBlank(uint8_t c) { return c == ' ' || c == '\t'; }
bool IsSeparator(uint8_t c) { return std::strchr(":.;,=+", c) != nullptr && c != 0; }
bool EndsName(uint8_t c) { return c <= ' ' || (std::strchr(".\"/\\[]:|<>+=;,", c) != nullptr); }

// The text as the parser reads it; after kMostRead bytes it ends, so that memory without a
// terminator is not read round and round.
struct Cursor {
  static constexpr size_t kMostRead = 1024;
  pc::Machine& m;
  uint16_t seg, off;
  size_t read = 0;
  uint8_t Peek() const { return read < kMostRead ? m.Peek(pc::Linear(seg, off)) : 0; }
  void Skip() {
    ++off;
    ++read;
  }
};

// Reads one part of the name into `width` bytes at `fcb`; '*' fills the rest with '?'. False
// when the text holds no such part.
bool ReadPart(Cursor& in, pc::Machine& m, uint32_t fcb, size_t width, bool& wildcards) {
  std::string part;
  bool star = false;
  while (!EndsName(in.Peek())) {
    const uint8_t c = in.Peek();
    in.Skip();
    if (star || part.size() == width) continue;  // the rest of a long part is passed over
    if (c == '*') {
      star = true;
      part.resize(width, '?');
    } else {
      part += char(pc::UpCase866(c));
    }
  }
  if (part.empty()) return false;
  part.resize(width, ' ');
  if (part.find('?') != std::string::npos) wildcards = true;
  for (size_t i = 0; i < width; ++i) m.Poke(fcb + uint32_t(i), uint8_t(part[i]));
  return true;
}

void Blank(pc::Machine& m, uint32_t fcb, size_t width) {
  for (size_t i = 0; i < width; ++i) m.Poke(fcb + uint32_t(i), ' ');
}

}  // namespace

void ParseName(pc::Machine& m, pc::Regs& r) {
  const uint8_t options = r.al;
  const uint32_t fcb = pc::Linear(r.es, r.di);
  Cursor in{m, r.ds, r.si};
  while (IsBlank(in.Peek())) in.Skip();
  if ((options & kSkipSeparator) && IsSeparator(in.Peek())) {
    in.Skip();
    while (IsBlank(in.Peek())) in.Skip();
  }
  bool invalidDrive = false;
  const uint8_t letter = pc::UpCase866(in.Peek());
  if (letter >= 'A' && letter <= 'Z' && m.Peek(pc::Linear(in.seg, uint16_t(in.off + 1))) == ':') {
    invalidDrive = !DriveFolder(m, letter - 'A');
    m.Poke(fcb, uint8_t(letter - 'A' + 1));
    in.Skip();
    in.Skip();
  } else if (!(options & kKeepDrive)) {
    m.Poke(fcb, 0);
  }
  bool wildcards = false;
  if (!ReadPart(in, m, fcb + 1, 8, wildcards) && !(options & kKeepName)) Blank(m, fcb + 1, 8);
  bool extension = false;
  if (in.Peek() == '.') {
    in.Skip();
    extension = ReadPart(in, m, fcb + 9, 3, wildcards);
  }
  if (!extension && !(options & kKeepExtension)) Blank(m, fcb + 9, 3);
  r.si = in.off;
  r.al = invalidDrive ? kInvalidDriveAnswer : wildcards ? 1 : 0;
}

}  // namespace dos
