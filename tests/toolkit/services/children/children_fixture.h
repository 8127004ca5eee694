#pragma once
// Helpers of the tests of child programs. Bodies run as programs (InputTest of
// tests/support/input_fixture.h: a fresh machine with every device, drive C mapped to the test's
// own folder, the EGA graphics mode).
//
// A FakeChild stands in for DOS's EXEC: while it lives, INT 21h AX=4B00h reaches it with what a
// child would be started with, and it answers as a child would have (run, or DOS's error);
// every other DOS call goes on to DOS. It takes its place among the vectors the run time saved
// at start, so that the exchange of vectors around a child keeps it in place.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/pc/far_ptr.h"
#include "tests/support/input_fixture.h"

namespace children_test {

using ChildrenTest = input_test::InputTest;

struct ExecCall {
  std::string program;  // DS:DX
  std::string tail;     // the command tail up to its CR
  uint8_t tailLength;   // the tail's length byte
};

class FakeChild {
 public:
  // The child: what it does while it "runs"; it answers 0 when it ran, else DOS's error.
  explicit FakeChild(std::function<uint16_t(const ExecCall&)> child = {});
  ~FakeChild();
  FakeChild(const FakeChild&) = delete;
  FakeChild& operator=(const FakeChild&) = delete;

  const std::vector<ExecCall>& Calls() const { return calls_; }
  // CX of every DOS read (3Fh) or write (40h) on this handle, in order.
  std::vector<uint16_t> Transfers(uint8_t function, uint16_t handle) const;
  // From now on DOS writes at most this many bytes a call, as on a disk that is full.
  void LimitWrites(uint16_t bytes) { writeLimit_ = bytes; }

 private:
  struct Transfer {
    uint8_t function;
    uint16_t handle, bytes;
  };
  std::function<uint16_t(const ExecCall&)> child_;
  std::vector<ExecCall> calls_;
  std::vector<Transfer> transfers_;
  pc::FarPtr previous_ = 0;
  uint16_t writeLimit_ = 0xFFFF;
};

// The character drawn in a text cell of the visible page in one colour on colour 0: the first
// CP866 code from 20h up with that glyph (' ' for an empty cell, '?' for anything else).
char CellCharacter(int column, int row);
// The cells first..last of a row.
std::string RowText(int row, int first, int last);
// CP866 text as CellCharacter reads it back: each character as the first code of its glyph (a
// Cyrillic letter that looks like a Latin one reads as the Latin one).
std::string Lookalikes(const std::string& cp866);

// The bytes of the arena from ImageStart up to the heap's top.
std::vector<uint8_t> ImageBytes();
// Fills them with a pattern of this seed.
void FillImage(uint32_t seed);
// What a child does to them: a pattern everywhere but in the first paragraph, where DOS keeps the
// control record of the memory it gave the child.
void ChildUsesImage(uint32_t seed);

// The names of the files in a host folder.
std::set<std::string> FilesIn(const std::filesystem::path& folder);

// INT 10h with these registers.
pc::Regs Video(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0);
// Text through the teletype (INT 10h 0Eh) in colour 15.
void Teletype(const std::string& text);

}  // namespace children_test
