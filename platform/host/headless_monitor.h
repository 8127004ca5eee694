#pragma once
// The headless monitor: the virtual clock, driven by the input script. Each event of the
// timeline is queued for the machine when the clock reaches it (keys composed with NumLock as
// the shift flags hold it then), screenshots are taken then, and the timeline index lives in the
// shared block, so a child program on the same machine, parsing the same script, goes on where
// its parent stood. After the last line the programs have the grace (TAVOLIN_SCRIPT_GRACE_MS)
// of machine time to end; then "input script ended" goes to standard error and every program on
// the machine ends with exit code 124. Without a script there is no deadline.

#include <optional>
#include <string>

#include "platform/host/script.h"
#include "platform/host/sound_log.h"
#include "platform/pc/input_event.h"
#include "platform/pc/settings.h"
#include "platform/pc/virtual_clock.h"

namespace host {

constexpr uint8_t kScriptEndedCode = 124;

class HeadlessMonitor : public pc::VirtualClock {
 public:
  // `creator`: this program creates the machine (and starts the sound log afresh).
  HeadlessMonitor(const pc::Settings& settings, std::optional<Timeline> script, bool creator);

  pc::Time NextDue(pc::Machine& m) override;
  void Service(pc::Machine& m) override;
  void Tone(pc::Machine& m, bool on, uint32_t divisor) override;

 private:
  // False when the machine's input queue is full: the event waits for the next poll point.
  bool Deliver(pc::Machine& m, const TimelineEvent& e);
  pc::InputEvent Compose(pc::Machine& m, const TimelineEvent& e) const;
  pc::Time Deadline() const;

  std::optional<Timeline> script_;
  std::string shotsDir_;
  uint32_t graceMs_;
  SoundLog sound_;
};

}  // namespace host
