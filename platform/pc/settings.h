#pragma once
// The host settings of a run, read from the environment (TAVOLIN_*). The programs' own command
// lines stay as the system defines them.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pc {

struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct DateTime {
  int year = 1995, month = 9, day = 1, hour = 9, minute = 0, second = 0;
};

struct PrinterTarget {
  bool command = false;           // cmd:PROGRAM ARGS, run without a shell
  std::string path;               // file:PATH (appended to)
  std::vector<std::string> argv;  // cmd: the program and its arguments
};

// TAVOLIN_DISPLAY: the window, headless, or (unset) the window when one really opens.
enum class Display : uint8_t { WindowIfAny, Window, Headless };
// TAVOLIN_RENDERER: how the window draws — whichever is cheaper where it runs, or forced.
enum class Renderer : uint8_t { Cheapest, Software, Gpu };
// TAVOLIN_SCALE: the picture fitted to the window (4:3 kept), or whole-number factors only.
enum class Scale : uint8_t { Fit, Integer };

struct Settings {
  Display display = Display::WindowIfAny;
  Renderer renderer = Renderer::Cheapest;
  Scale scale = Scale::Fit;
  std::optional<std::string> inputScript;
  std::string shotsDir = ".";
  uint32_t graceMs = 10000;
  std::optional<std::string> soundLog;
  std::map<char, std::string> drives{{'C', "/"}};  // letter -> host folder
  uint32_t emsKb = 1024;
  bool mouse = true;
  std::optional<DateTime> start;  // none: the host clock (window) or the fixed default (headless)
  std::map<char, uint64_t> diskFree;
  PrinterTarget printer{false, "lpt1.prn", {}};
};

using EnvReader = std::function<const char*(const char*)>;

// Reads and checks every setting; a bad value is a SettingsError naming the variable.
Settings ReadSettings(const EnvReader& env);

// The host's local date and time now.
DateTime HostLocalTime();

// Days from 1980-01-01 to a date, and back.
int32_t DaysSince1980(int year, int month, int day);
void DateFromDays(int32_t days, int& year, int& month, int& day);

}  // namespace pc
