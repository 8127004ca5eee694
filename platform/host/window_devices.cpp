/*
 * Answers questions about the host from environment variables, sockets, device files and, for X11,
 * the display's own client library. The window code asks for the video drivers before SDL is
 * loaded, then, once a driver runs, whether GL is worth starting, and last which audio driver to
 * open. Nothing is remembered between calls.
 */
#include "platform/host/window_devices.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace host {
namespace {

// A variable set to nothing counts as not set.
const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// A folder holds an entry whose name starts with `prefix` and ends with `suffix`.
bool HasEntry(const char* folder, const char* prefix, const char* suffix) {
  DIR* dir = opendir(folder);
  if (!dir) return false;
  bool found = false;
  while (const dirent* e = readdir(dir)) {
    // The length test keeps prefix and suffix from overlapping. For "pcmC" and "p", pcmC0D0p
    // matches (8 characters, at least 5 needed), while pcmC0D0c fails on its last letter.
    const size_t length = std::strlen(e->d_name), p = std::strlen(prefix), s = std::strlen(suffix);
    if (length >= p + s && std::strncmp(e->d_name, prefix, p) == 0 && std::strcmp(e->d_name + length - s, suffix) == 0) {
      found = true;
      break;
    }
  }
  closedir(dir);
  return found;
}

// Opening, not just finding, the node also tests that this user may use it; one that opens is
// enough.
bool RenderNodeOpens() {
  for (int n = 128; n < 136; ++n) {
    const int fd = open(("/dev/dri/renderD" + std::to_string(n)).c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
      close(fd);
      return true;
    }
  }
  return false;
}

// The X server offers direct rendering, asked through libX11 (which SDL's X11 driver has loaded).
bool XDirectRendering(const SdlLibrary& sdl) {
  using OpenDisplay = void* (*)(const char*);
  using CloseDisplay = int (*)(void*);
  using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
  // Looked up by name with hand-written types, so the program needs neither the X headers nor a
  // link to libX11. A missing function counts as no direct rendering.
  const auto open = reinterpret_cast<OpenDisplay>(sdl.Find("XOpenDisplay"));
  const auto close = reinterpret_cast<CloseDisplay>(sdl.Find("XCloseDisplay"));
  const auto query = reinterpret_cast<QueryExtension>(sdl.Find("XQueryExtension"));
  if (!open || !close || !query) return false;
  void* display = open(nullptr);
  if (!display) return false;
  int opcode = 0, event = 0, error = 0;
  const bool direct = query(display, "DRI3", &opcode, &event, &error) || query(display, "DRI2", &opcode, &event, &error);
  close(display);
  return direct;
}

}  // namespace

VideoDrivers VideoDriversToTry() {
  VideoDrivers drivers;
  if (const char* named = Variable("SDL_VIDEODRIVER")) {
    // Only drivers that show nothing: no need to start SDL to know.
    std::string blind;
    // Walks the comma-separated list and stops at the first driver that can show something:
    // "dummy,x11" leaves the choice to SDL, while "dummy,offscreen" runs to the end and is
    // reported under "dummy".
    for (const char *at = named, *end; *at; at = *end ? end + 1 : end) {
      end = std::strchr(at, ',');
      if (!end) end = at + std::strlen(at);
      const std::string name(at, end);
      if (!ShowsNothing(name.c_str())) return VideoDrivers{true, {}, {}};
      if (blind.empty()) blind = name;
    }
    drivers.none = "SDL's " + blind + " video driver shows no window";
    return drivers;
  }
  // With both set, x11 is tried first.
  if (Variable("DISPLAY")) drivers.names.push_back("x11");
  if (Variable("WAYLAND_DISPLAY")) drivers.names.push_back("wayland");
  if (drivers.names.empty()) drivers.none = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  return drivers;
}

bool ShowsNothing(const char* videoDriver) {
  // A null name, meaning that no driver is running, counts as showing nothing.
  return !videoDriver || std::strcmp(videoDriver, "offscreen") == 0 || std::strcmp(videoDriver, "dummy") == 0;
}

bool GlInSoftware(const SdlLibrary& sdl, const std::string& videoDriver) {
  // Here "0" means not forced, and the display is still asked.
  if (const char* forced = Variable("LIBGL_ALWAYS_SOFTWARE"); forced && std::strcmp(forced, "0") != 0) return true;
  if (videoDriver == "x11") return !XDirectRendering(sdl);
  if (videoDriver == "wayland") return !RenderNodeOpens();
  return false;
}

std::optional<std::string> AudioDriverToOpen() {
  if (Variable("SDL_AUDIODRIVER")) return "";
  const char* runtime = Variable("XDG_RUNTIME_DIR");
  // The sound servers are looked for first; the bare ALSA device is the last resort.
  if (Variable("PULSE_SERVER") || (runtime && Exists(std::string(runtime) + "/pulse/native")) ||
      Exists("/run/pulse/native"))
    return "pulseaudio";
  if (runtime && Exists(std::string(runtime) + "/pipewire-0")) return "pipewire";
  if (HasEntry("/dev/snd", "pcmC", "p")) return "alsa";
  return std::nullopt;
}

}  // namespace host
