#include "tests/toolkit/services/children/children_fixture.h"

#include <algorithm>
#include <cstring>
#include <random>

#include "platform/bios/glyphs.h"
#include "platform/pc/machine.h"
#include "platform/rtl/dos_services.h"
#include "platform/rtl/heap.h"
#include "platform/rtl/memory_layout.h"
#include "platform/rtl/vectors.h"

namespace children_test {
namespace {

constexpr uint8_t kDos = 0x21;
constexpr int kCellHeight = 14;

std::string Asciiz(uint16_t seg, uint16_t off) {
  std::string text;
  // The bound ends the loop when no zero byte turns up, and the offset wraps inside the segment as
  // a real-mode pointer does.
  for (uint16_t i = 0; i < 0xFFFF; ++i) {
    const uint8_t c = pc::M().Peek(pc::Linear(seg, uint16_t(off + i)));
    if (!c) break;
    text += char(c);
  }
  return text;
}

ExecCall ReadCall(const pc::Regs& r) {
  pc::Machine& m = pc::M();
  ExecCall call{Asciiz(r.ds, r.dx), {}, 0};
  const uint32_t block = pc::Linear(r.es, r.bx);
  // The first word of EXEC's parameter block is the environment segment; the far pointer to the
  // command tail follows it, offset before segment.
  const uint16_t off = m.PeekW(block + 2), seg = m.PeekW(block + 4);
  call.tailLength = m.Peek(pc::Linear(seg, off));
  // Reading goes by the CR and not by the length byte, so a tail longer than one byte can count
  // still comes back whole.
  for (uint16_t i = 1; i < 0xFFFF; ++i) {
    const uint8_t c = m.Peek(pc::Linear(seg, uint16_t(off + i)));
    if (c == '\r') break;
    call.tail += char(c);
  }
  return call;
}

}  // namespace

FakeChild::FakeChild(std::function<uint16_t(const ExecCall&)> child) : child_(std::move(child)) {
  pc::Machine& m = pc::M();
  previous_ = m.GetIntVec(kDos);
  // The handler keeps a pointer to this object, so the object must stay where it is and outlive
  // its place in the vector table.
  const pc::FarPtr token = m.RegisterHandler([this](pc::Regs& r) {
    if (r.ax == 0x4B00) {
      calls_.push_back(ReadCall(r));
      const uint16_t error = child_ ? child_(calls_.back()) : 0;
      // DOS reports failure by the carry flag with the code in AX; on success AX is left as it
      // came.
      r.SetCarry(error != 0);
      if (error) r.ax = error;
      return;
    }
    if (r.ah == 0x3F || r.ah == 0x40) transfers_.push_back(Transfer{r.ah, r.bx, r.cx});
    // The transfer was recorded above with the size asked for; only the count DOS gets to see is
    // cut.
    if (r.ah == 0x40) r.cx = std::min(r.cx, writeLimit_);
    pc::M().Call(previous_, r);
  });
  m.SetIntVec(kDos, token);
  rtl::TakeOverVectors();
}

FakeChild::~FakeChild() {
  // Puts back what the constructor found, so nested FakeChild objects must go in reverse order of
  // their making. The run time's saved vectors are renewed as well, or they would keep a handler
  // whose object is gone.
  pc::M().SetIntVec(kDos, previous_);
  rtl::TakeOverVectors();
}

std::vector<uint16_t> FakeChild::Transfers(uint8_t function, uint16_t handle) const {
  std::vector<uint16_t> sizes;
  for (const Transfer& t : transfers_)
    if (t.function == function && t.handle == handle) sizes.push_back(t.bytes);
  return sizes;
}

namespace {

char GlyphCharacter(const uint8_t* lines) {
  for (int c = ' '; c <= 0xFF; ++c)
    if (std::memcmp(bios::Glyph8x14(uint8_t(c)), lines, kCellHeight) == 0) return char(c);
  return '?';
}

}  // namespace

char CellCharacter(int column, int row) {
  uint8_t lines[kCellHeight];
  const auto& planes = pc::M().Shared().ega.planes;
  for (int line = 0; line < kCellHeight; ++line) {
    const size_t at = size_t((row * kCellHeight + line) * 80 + column);
    lines[line] = planes[0][at] | planes[1][at] | planes[2][at] | planes[3][at];
    // In a one-colour glyph each plane is either empty or holds the full shape. A plane with only
    // part of the combined bits means a second colour in the cell.
    for (const auto& plane : planes)
      if (plane[at] != 0 && plane[at] != lines[line]) return '?';
  }
  return GlyphCharacter(lines);
}

std::string Lookalikes(const std::string& cp866) {
  std::string shown;
  for (const char c : cp866) shown += GlyphCharacter(bios::Glyph8x14(uint8_t(c)));
  return shown;
}

std::string RowText(int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) text += CellCharacter(column, row);
  return text;
}

std::vector<uint8_t> ImageBytes() {
  const uint32_t start = pc::LinearOf(rtl::ImageStart());
  std::vector<uint8_t> bytes(pc::LinearOf(rtl::HeapPtr()) - start);
  pc::M().ReadBlock(start, bytes.data(), bytes.size());
  return bytes;
}

namespace {

void FillFrom(uint32_t skip, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes = ImageBytes();
  for (uint8_t& b : bytes) b = uint8_t(random());
  // The pattern is made for the whole image and the first skip bytes are dropped here, so a given
  // seed puts the same byte at the same address for either caller.
  pc::M().WriteBlock(pc::LinearOf(rtl::ImageStart()) + skip, bytes.data() + skip, bytes.size() - skip);
}

}  // namespace

void FillImage(uint32_t seed) { FillFrom(0, seed); }

void ChildUsesImage(uint32_t seed) { FillFrom(16, seed); }

std::set<std::string> FilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

pc::Regs Video(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
  pc::Regs r;
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  rtl::Intr(0x10, r);
  return r;
}

void Teletype(const std::string& text) {
  for (const char c : text) Video(uint16_t(0x0E00 | uint8_t(c)), 0x000F);
}

}  // namespace children_test
