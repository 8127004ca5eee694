/*
 * Turns speaker changes into log lines. Tone remembers the start and divisor of the one tone that
 * is on and has Write log it when it ends or changes pitch; the destructor does the same for a
 * tone still on. Without a path fd_ stays -1 and nothing is written.
 */
#include "platform/host/sound_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace host {

SoundLog::SoundLog(const std::optional<std::string>& path, bool truncate) {
  if (!path) return;
  fd_ = open(path->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (truncate ? O_TRUNC : 0), 0644);
  if (fd_ < 0)
    throw std::runtime_error("TAVOLIN_SOUND_LOG: cannot open " + *path + ": " + std::strerror(errno));
}

SoundLog::~SoundLog() {
  if (fd_ < 0) return;
  if (sounding_) Write(std::max(lastSeen_, start_));
  close(fd_);
}

uint32_t SoundLog::Frequency(uint32_t divisor) {
  // 0 counts as 65536. Adding half of d rounds to nearest: 700 gives 1193532 / 700 = 1705, where
  // plain division gives 1704.
  const uint32_t d = divisor ? divisor : 65536;
  return (1193182 + d / 2) / d;
}

void SoundLog::Tone(pc::Time now, bool on, uint32_t divisor) {
  lastSeen_ = std::max(lastSeen_, now);
  // The same divisor again while on changes nothing, so the tone stays one line.
  if (sounding_ && (!on || divisor != divisor_)) {
    Write(now);
    sounding_ = false;
  }
  if (on && !sounding_) {
    sounding_ = true;
    divisor_ = divisor;
    start_ = now;
  }
}

void SoundLog::Write(pc::Time end) {
  if (fd_ < 0) return;
  char line[64];
  const int n = std::snprintf(line, sizeof line, "%llu %u %llu\n", (unsigned long long)pc::ToMs(start_),
                              Frequency(divisor_), (unsigned long long)(pc::ToMs(end) - pc::ToMs(start_)));
  if (n > 0 && write(fd_, line, size_t(n)) != n)
    std::fprintf(stderr, "TAVOLIN_SOUND_LOG: a line could not be written: %s\n", std::strerror(errno));
}

}  // namespace host
