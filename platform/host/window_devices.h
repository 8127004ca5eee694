#pragma once
// What the host offers the window, found out cheaply before SDL is asked for it: the video
// drivers that can show a window here, whether GL would be drawn by the processor, and the sound
// device.

#include <optional>
#include <string>
#include <vector>

#include "platform/host/sdl_library.h"

namespace host {

// The SDL video drivers to try, in order: none when SDL_VIDEODRIVER names drivers itself (SDL
// reads it; the driver it chose is checked after), else x11 for DISPLAY and wayland for
// WAYLAND_DISPLAY. Empty with `none` saying why when no display is named at all, or when
// SDL_VIDEODRIVER names only drivers that show nothing.
struct VideoDrivers {
  bool fromEnvironment = false;
  std::vector<std::string> names;
  std::string none;
};
VideoDrivers VideoDriversToTry();

// SDL's drivers that show nothing: the window never runs on them.
bool ShowsNothing(const char* videoDriver);

// GL would run on a software rasteriser: LIBGL_ALWAYS_SOFTWARE is set; or the X server offers no
// direct rendering (neither DRI3 nor DRI2: a virtual display, a virtual GPU); or, under Wayland,
// there is no GPU render node to open. Asked of the display through its client library, which
// SDL has loaded: one round trip.
bool GlInSoftware(const SdlLibrary& sdl, const std::string& videoDriver);

// The SDL audio driver to open: "" when SDL_AUDIODRIVER chooses, else a sound server's (its
// socket is there) or ALSA's when a playback device exists; none when the host has no sound
// device, so that SDL's sound libraries are not started only to complain.
std::optional<std::string> AudioDriverToOpen();

}  // namespace host
