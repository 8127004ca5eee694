#pragma once
// What tells one state of a host file or folder from another, for what keeps a copy of its
// entries or bytes: the same file (device and inode) with the same size and the same
// modification and change times, to the nanosecond.
//
// A file system's times move in steps of its clock, so a change within the step of the change
// before it would leave them as they were. A stamp serves a kept copy only when both times lie
// at least kSettled back: any later change then gets later times.

#include <chrono>
#include <cstdint>

struct stat;

namespace dos {

struct HostStamp {
  uint64_t device = 0, inode = 0, size = 0;
  int64_t modified = 0, changed = 0;  // nanoseconds since 1970
  friend bool operator==(const HostStamp&, const HostStamp&) = default;
};

HostStamp StampOf(const struct stat& st);

// Longer than a step of any file system's clock: FAT's modification times go in steps of
// 2 seconds (and its change time is when the file was made).
constexpr std::chrono::seconds kSettled{3};

// The host's time of day, in nanoseconds since 1970.
int64_t HostNow();

// Both times of the stamp lie at least `settled` before `now`.
bool Settled(const HostStamp& stamp, int64_t now, std::chrono::nanoseconds settled = kSettled);

}  // namespace dos
