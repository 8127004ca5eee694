/*
 * Follows parent links from the foreground slot upward, collecting captions, then joins them after
 * the system's name.
 */
#include "platform/host/window_title.h"

#include <cstring>
#include <vector>

namespace host {

std::string WindowTitle(const pc::SharedBlock& s) {
  std::vector<std::string> captions;
  uint32_t seen = 0;  // each slot once, whatever the block holds
  for (int slot = s.foreground; slot > 0 && slot < pc::kMaxPrograms && !(seen & (1u << slot));
       slot = s.programs[slot].parent) {
    seen |= 1u << slot;
    const pc::ProgramEntry& program = s.programs[slot];
    if (!program.used) break;
    const char* caption = program.caption;
    // Bounded, since a caption filling its whole array has no terminating zero.
    const size_t length = strnlen(caption, sizeof program.caption);
    // The walk meets children before parents, so each goes in front; empty captions add no
    // separator.
    if (length) captions.emplace(captions.begin(), caption, length);
  }
  std::string title = kWindowName;
  for (size_t i = 0; i < captions.size(); ++i) title += (i == 0 ? " - " : " > ") + captions[i];
  return title;
}

}  // namespace host
