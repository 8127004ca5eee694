#pragma once
// The show's own modal dialogs (the help screen, the error box, the missing-frame question): a
// centred window with a double frame, white on cyan, lines of text in yellow and push buttons
// in blue on white with a dark grey shadow, each putting its key when pressed.

#include <cstdint>
#include <span>
#include <string_view>

namespace player {

struct DialogLine {
  int16_t x, y;  // relative to the window
  std::string_view text;
};

struct DialogButton {
  int16_t x, y;
  std::string_view caption;
  uint16_t key;  // scan << 8 | character
};

// Runs the dialog until Enter or Esc ends it; that key (13 or 27).
uint8_t RunShowDialog(std::string_view title, std::string_view footer, std::span<const DialogLine> lines,
                      std::span<const DialogButton> buttons);

}  // namespace player
