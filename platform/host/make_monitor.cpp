/*
 * Looks first at whether a machine was handed over, then at the display setting. A child gets its
 * monitor without trying a window; another program tries one unless headless is set, and Headless
 * serves both as the direct choice and as the fallback.
 */
#include "platform/host/make_monitor.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/host/headless_monitor.h"
#include "platform/host/real_clock.h"
#include "platform/host/script.h"
#include "platform/host/window_monitor.h"

namespace host {
namespace {

// One line of the program started from the shell, named as the shell started it.
void Say(const std::string& line) { std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str()); }

// A script error is thrown before any monitor is built; with no script set, the timeline stays
// unset.
std::unique_ptr<pc::Monitor> Headless(const pc::Settings& settings, bool child) {
  std::optional<Timeline> script;
  if (settings.inputScript) {
    auto parsed = ReadScript(*settings.inputScript);
    if (auto* error = std::get_if<ScriptError>(&parsed)) throw *error;
    script = std::move(std::get<Timeline>(parsed));
  } else if (!child) {
    Say("headless without an input script (TAVOLIN_INPUT): no input will come, the programs run until they end");
  }
  // A program that is not a child creates the machine, hence the inverted flag.
  return std::make_unique<HeadlessMonitor>(settings, std::move(script), !child);
}

}  // namespace

std::unique_ptr<pc::Monitor> MakeMonitor(const pc::Settings& settings) {
  const char* handedOver = std::getenv("TAVOLIN_MACHINE");
  // A variable set to an empty string counts as no machine.
  const bool child = handedOver && *handedOver;
  if (child) {
    if (settings.display == pc::Display::Window) return std::make_unique<RealClock>(settings.soundLog, false);
    return Headless(settings, true);
  }
  if (settings.display != pc::Display::Headless) {
    try {
      return std::make_unique<WindowMonitor>(settings);
    } catch (const WindowUnavailable& e) {
      // Only an explicitly requested window makes its absence an error; otherwise control falls
      // through to the headless return.
      if (settings.display == pc::Display::Window) throw std::runtime_error(std::string("no window: ") + e.what());
      Say(std::string("no window (") + e.what() + "): running headless");
    }
  }
  return Headless(settings, false);
}

}  // namespace host
