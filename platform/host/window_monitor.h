#pragma once
// The window monitor (SDL2) of the program started from the shell: it owns the window, keeps
// presenting the visible picture and feeding input while children run, and plays the speaker.
//
// - Picture: 640x350 shown at 4:3 (1280x960 at first), resizable; each frame is turned into
//   ARGB8888 through the 16 palette colours and uploaded to a streaming texture. It is presented
//   at most 60 times a second, when the screen's generation, the text cursor or a blink phase
//   changed, or the window needs it. Text mode blinks the cursor (267 ms on, 267 ms off) and the
//   characters with the blink bit (533 ms each way).
// - Keys: characters come from the host's text input, with the scan code of the key-down they
//   follow, or of the character's place on the layouts when no key-down came (Cyrillic: the
//   Russian layout); a key-down whose text never comes gives nothing. Keys without a character
//   (Enter, the function and cursor keys, the keypad per NumLock at 0040:0017) and every key
//   with Ctrl or Alt are composed from the key-down alone; modifier keys become modifier events;
//   Ctrl+Pause is Ctrl-Break.
// - Pointer: window coordinates in the 640x350 screen (motion is merged within one pump).
// - Closing the window ends every program on the machine with exit code 0.
// - Speaker: a square wave at 1193182 / divisor Hz, following the shared speaker state (so a
//   child's tones sound too). Audio that cannot open leaves the machine silent, not failing.

#include <memory>
#include <string>

#include "platform/host/real_clock.h"
#include "platform/pc/settings.h"

namespace host {

class WindowMonitor : public RealClock {
 public:
  // Throws std::runtime_error when no window can be opened.
  explicit WindowMonitor(const pc::Settings& settings, const std::string& title = "Tavolin");
  ~WindowMonitor() override;

  void Service(pc::Machine& m) override;
  void Tone(pc::Machine& m, bool on, uint32_t divisor) override;

 protected:
  bool Pump(pc::Machine& m) override;

 private:
  struct Sdl;
  std::unique_ptr<Sdl> sdl_;
};

}  // namespace host
