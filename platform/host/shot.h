#pragma once
// Screenshots: the visible picture as a PNG file, 640x350 RGB, one pixel per EGA pixel, text
// mode in the "on" halves of its blink cycles. The file holds no time stamp, so identical
// screens give byte-identical files.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/screen.h"

namespace host {

// Three bytes a pixel, rows top down.
std::vector<uint8_t> RenderRgb(const pc::SharedBlock& s, BlinkPhase phase);

// Writes rgb (width x height, three bytes a pixel) as the whole new file at path
// (pc::WholeFile): a file there is replaced in one step; a symbolic link there is refused, never
// written through. On failure path holds what it held, and error says why.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height,
              std::string& error);

bool WriteShot(const pc::SharedBlock& s, const std::string& path, std::string& error);

// The screenshot taken in the window: the first of NAME-001.png .. NAME-999.png not yet in the
// folder, created new (never replacing a file, never through a symbolic link). The path written,
// or none and `error` names the file and the reason.
constexpr int kMaxNumberedShots = 999;
std::optional<std::string> WriteNumberedShot(const pc::SharedBlock& s, const std::string& folder,
                                             const std::string& name, std::string& error);

}  // namespace host
