#pragma once
// The frame assembler: the text form of a frame (or of a plotter sheet alone) turned into the
// bytes of its file. docs/frame-assembler.md describes the text form.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/frameasm/tokens.h"

namespace frameasm {

enum class FileKind {
  Frame,        // a 30-byte header, then the command stream
  Methodology,  // a ".met" file: a plotter sheet, no header, no frame records
};

struct AssembleOptions {
  // Where a `text` line finds the stroked font of the frame, in this order.
  std::vector<std::string> font_folders;
};

// Throws Error, naming the line, for text that does not assemble.
std::vector<uint8_t> Assemble(std::string_view text, FileKind kind = FileKind::Frame,
                              const AssembleOptions& options = {});

}  // namespace frameasm
