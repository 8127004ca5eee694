#pragma once
// The window monitor (SDL2) of the program started from the shell: it owns the window, keeps
// presenting the visible picture and feeding input while children run, and plays the speaker.
//
// - Opening: only on a display the environment names (DISPLAY: X11, WAYLAND_DISPLAY: Wayland,
//   or the drivers SDL_VIDEODRIVER names), never on SDL's offscreen or dummy drivers, which show
//   nothing. SDL is loaded only now (sdl_library.h).
// - Renderer (TAVOLIN_RENDERER): by default SDL's software renderer where GL would run on a
//   software rasteriser (window_devices.h), a GPU renderer where the display has one.
// - Picture: 640x350 shown at 4:3 (1280x960 at first), resizable, fitted or in whole-number
//   factors (TAVOLIN_SCALE, picture_place.h) between black bars. Each frame is turned into pixels
//   through the 16 palette colours and uploaded to a streaming texture. It is presented at most
//   60 times a second, and only when the screen's generation (which the mouse pointer moves
//   too), the text cursor or a blink phase changed, or the window needs it. Text mode blinks the
//   cursor (267 ms on, 267 ms off) and the characters with the blink bit (533 ms each way).
// - Title: the programs on the machine by their captions (window_title.h).
// - Keys: characters come from the host's text input, with the scan code of the key-down they
//   follow, or of the character's place on the layouts when no key-down came (Cyrillic: the
//   Russian layout); a key-down whose text never comes gives nothing. Keys without a character
//   (Enter, the function and cursor keys, the keypad per NumLock at 0040:0017) and every key
//   with Ctrl or Alt are composed from the key-down alone; modifier keys become modifier events;
//   Ctrl+Pause is Ctrl-Break. The window's own keys never reach the programs: Alt+Enter toggles
//   fullscreen, F12 writes a screenshot (tavolin-NNN.png in TAVOLIN_SHOTS, shot.h).
// - Pointer: window coordinates in the 640x350 screen (motion is merged within one pump).
// - Closing the window ends every program on the machine with exit code 0.
// - Speaker: a square wave at 1193182 / divisor Hz, following the shared speaker state (so a
//   child's tones sound too), when the host has a sound device; otherwise, or when the device
//   cannot open, the machine is silent.

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/host/real_clock.h"
#include "platform/host/window_title.h"
#include "platform/pc/settings.h"

namespace host {

// No window can open here; what() says why.
struct WindowUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class WindowMonitor : public RealClock {
 public:
  // Throws WindowUnavailable when no window can be opened.
  explicit WindowMonitor(const pc::Settings& settings, const std::string& title = kWindowName);
  ~WindowMonitor() override;

  void Service(pc::Machine& m) override;
  void Tone(pc::Machine& m, bool on, uint32_t divisor) override;

 protected:
  bool Pump(pc::Machine& m) override;
  // Waits on the window's events, so that input ends the rest at once; the window wakes by
  // itself only for a present the screen is owed or a blink phase of text mode turning over
  // (else after a second at most).
  void Rest(int64_t ns) override;
  int64_t RestStepNs(pc::Machine& m) override;
  pc::Time IdleRestLimit() const override;

 private:
  struct Sdl;
  std::unique_ptr<Sdl> sdl_;
};

}  // namespace host
