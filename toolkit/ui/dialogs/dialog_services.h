#pragma once
// What the dialogs, buttons, menus and other drawing code share: the named colour sets, the
// character set of number fields, the drawing bracket and the small input services around the
// mouse driver and the software cursor.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "toolkit/services/mouse/soft_cursor.h"

namespace toolkit {

// Line or text colour, fill colour, fill pattern, shadow colour.
struct ColourSet {
  uint8_t Colour = 0, Fill = 0, Pattern = 0, Shadow = 0;
  friend bool operator==(const ColourSet&, const ColourSet&) = default;
};
static_assert(sizeof(ColourSet) == 4);

// The twelve colour sets, indexed 1 to 12. They are variables: the player turns the buttons'
// text blue at its start.
struct UiColourTable {
  std::array<ColourSet, 12> sets;
  ColourSet& operator[](int index) { return sets.at(size_t(index - 1)); }
  const ColourSet& operator[](int index) const { return sets.at(size_t(index - 1)); }
};
extern UiColourTable UiColours;

// A set of the 256 character codes: code k is bit k mod 8 of byte k div 8.
struct CharSet {
  std::array<uint8_t, 32> bits{};

  static constexpr CharSet Of(std::initializer_list<std::string_view> ranges);
  static constexpr CharSet All();
  constexpr bool Has(uint8_t c) const { return bits[c / 8] >> (c % 8) & 1; }
  constexpr void Include(uint8_t c) { bits[c / 8] = uint8_t(bits[c / 8] | 1 << (c % 8)); }
};
static_assert(sizeof(CharSet) == 32);

// Each text of two characters is the range from the first to the second; any other text adds
// its characters.
constexpr CharSet CharSet::Of(std::initializer_list<std::string_view> ranges) {
  CharSet set;
  for (const std::string_view r : ranges) {
    if (r.size() == 2) {
      for (int c = uint8_t(r[0]); c <= uint8_t(r[1]); ++c) set.Include(uint8_t(c));
    } else {
      for (const char c : r) set.Include(uint8_t(c));
    }
  }
  return set;
}

constexpr CharSet CharSet::All() {
  CharSet set;
  set.bits.fill(0xFF);
  return set;
}

// The allowed set of numeric edit fields: '+', '-' and the digits.
constexpr CharSet NumberChars = CharSet::Of({"+-", "09"});

// The drawing bracket. BeginDrawing pushes the graphics settings, keeps the caller's viewport
// and gives a full-screen viewport with copy mode, solid thin lines, the default font at size 1
// justified left/top and mouse page 0; EndDrawing gives back what the innermost BeginDrawing
// kept. An EndDrawing without an open bracket rings the bell once and stops the program with
// run-time error 7, the code of the graphics-settings stack's own unbalanced pop.
void BeginDrawing();
void EndDrawing();

// Reads and drops every waiting key; then, with a mouse driver, waits until no button is held.
void FlushInput();
// Driver function 1Dh.
void SetMousePage(uint16_t page);
bool InRange(int32_t x, int32_t lo, int32_t hi);

// The soft cursor while its movement handler is installed: shown; hidden, answering whether it
// was visible (false when the handler is not installed).
void CursorShowIfInstalled();
bool CursorHideIfInstalled();
// Moves the mouse and the soft cursor.
void DialogMoveMouse(int16_t x, int16_t y);
// The driver's raw buttons and position.
void DialogReadMouse(uint16_t& buttons, int16_t& x, int16_t& y);
// Called before every installation of the cursor's movement handler.
void SetCursorInstallHook(std::function<void()> hook);

// Runs draw with the soft cursor off the screen, and shows it again when it was visible.
template <class Draw>
void WithSoftCursorHidden(Draw&& draw) {
  const bool wasVisible = SoftCursorHide();
  draw();
  if (wasVisible) SoftCursorShow();
}

}  // namespace toolkit
