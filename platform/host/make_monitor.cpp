/*
 * Picks one of three monitors from the headless setting and from whether the environment hands
 * this program a machine, and parses the input script before the headless one is built.
 */
#include "platform/host/make_monitor.h"

#include <cstdlib>

#include "platform/host/headless_monitor.h"
#include "platform/host/real_clock.h"
#include "platform/host/script.h"
#include "platform/host/window_monitor.h"

namespace host {

std::unique_ptr<pc::Monitor> MakeMonitor(const pc::Settings& settings) {
  const char* handedOver = std::getenv("TAVOLIN_MACHINE");
  // A variable that is set but empty counts as no machine handed over.
  const bool child = handedOver && *handedOver;
  if (settings.headless) {
    std::optional<Timeline> script;
    if (settings.inputScript) {
      auto parsed = ReadScript(*settings.inputScript);
      if (auto* error = std::get_if<ScriptError>(&parsed)) throw *error;
      script = std::move(std::get<Timeline>(parsed));
    }
    return std::make_unique<HeadlessMonitor>(settings, std::move(script), !child);
  }
  if (child) return std::make_unique<RealClock>(settings.soundLog, false);
  return std::make_unique<WindowMonitor>(settings);
}

}  // namespace host
