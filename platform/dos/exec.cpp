/*
 * Runs another program for the caller and waits for its end. Exec reads the name and parameter
 * block from guest memory, looks the program up, builds its arguments in UTF-8 and hands them to
 * RunChild; the exit word is stored only when the child could be run.
 */
#include "platform/dos/exec.h"

#include <string>
#include <vector>

#include "platform/dos/child_process.h"
#include "platform/dos/dos.h"
#include "platform/dos/guest.h"
#include "platform/dos/paths.h"
#include "platform/dos/program_lookup.h"
#include "platform/pc/cp866.h"

namespace dos {
namespace {

constexpr uint8_t kCr = '\r';

std::string CommandTail(pc::Machine& m, uint16_t blockSeg, uint16_t blockOff) {
  const uint16_t off = m.PeekW(pc::Linear(blockSeg, uint16_t(blockOff + 2)));
  const uint16_t seg = m.PeekW(pc::Linear(blockSeg, uint16_t(blockOff + 4)));
  std::string text;
  // Counting starts at 1 to step over the length byte, and the offset wraps within the segment.
  for (uint32_t i = 1; i <= 0xFFFF; ++i) {
    const uint8_t c = m.Peek(pc::Linear(seg, uint16_t(off + i)));
    if (c == kCr) return text;
    text += char(c);
  }
  return text.substr(0, m.Peek(pc::Linear(seg, off)));
}

// Parameters are separated by blanks, tabs and the other control characters.
std::vector<std::string> Words(const std::string& tail) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : tail) {
    if (uint8_t(c) <= ' ') {
      // A run of separators yields no empty words: "/C  DIR" gives "/C" and "DIR". The clear puts
      // the moved-from string back into a known state.
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

}  // namespace

void Exec(pc::Machine& m, pc::Regs& r) {
  if (r.al != 0x00) return Fail(r, kInvalidFunction);
  const auto name = ReadAsciiz(m, r.ds, r.dx, kMaxDosPath);
  if (!name || name->empty()) return Fail(r, kFileNotFound);
  const auto program = LookUpProgram(m, *name);
  if (!program) return Fail(r, kFileNotFound);
  // A program of ours learns the name it was started by as its parameter 0; a foreign one runs
  // as itself.
  std::vector<std::string> argv{program->attaches ? pc::Cp866ToUtf8(*name) : program->hostPath};
  for (const std::string& word : Words(CommandTail(m, r.es, r.bx))) argv.push_back(pc::Cp866ToUtf8(word));
  const ChildResult result = RunChild(m, *program, argv);
  // On failure the exit code of an earlier child stays in place.
  if (result.error) return Fail(r, result.error);
  SetChildExitCode(result.exitWord);
}

}  // namespace dos
