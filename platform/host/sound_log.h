#pragma once
// The sound log (TAVOLIN_SOUND_LOG): one line per tone, "START FREQUENCY LENGTH" (start and
// length in whole milliseconds of machine time, the frequency 1193182 / divisor in whole Hz,
// rounded). A line is written when its tone ends; a tone still on when the log closes is written
// with its length so far. Every line is one append, so the programs of a machine share the file.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/pc/time.h"

namespace host {

class SoundLog {
 public:
  // No path: nothing is logged. `truncate`: the program that creates the machine starts the log
  // afresh. Throws std::runtime_error when the file cannot be opened.
  SoundLog(const std::optional<std::string>& path, bool truncate);
  ~SoundLog();
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;

  // The speaker began (on) or ended a tone; a new divisor while on ends one tone and begins the
  // next.
  void Tone(pc::Time now, bool on, uint32_t divisor);
  // The latest machine time seen, for a tone still on at the end.
  void Seen(pc::Time now) { lastSeen_ = now; }

  static uint32_t Frequency(uint32_t divisor);

 private:
  void Write(pc::Time end);

  int fd_ = -1;
  bool sounding_ = false;
  uint32_t divisor_ = 0;
  pc::Time start_ = 0;
  pc::Time lastSeen_ = 0;
};

}  // namespace host
