/*
 * Reduces a host file's stat data to a comparable stamp and tells whether its times lie far enough
 * back.
 */
#include "platform/dos/host_stamp.h"

#include <sys/stat.h>
#include <time.h>

namespace dos {
namespace {

int64_t Nanoseconds(const timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

}  // namespace

HostStamp StampOf(const struct stat& st) {
  return HostStamp{uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size), Nanoseconds(st.st_mtim),
                   Nanoseconds(st.st_ctim)};
}

int64_t HostNow() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return Nanoseconds(t);
}

bool Settled(const HostStamp& stamp, int64_t now, std::chrono::nanoseconds settled) {
  // With the default margin, a time exactly 3 seconds old passes and one in the future fails.
  const int64_t by = now - settled.count();
  return stamp.modified <= by && stamp.changed <= by;
}

}  // namespace dos
