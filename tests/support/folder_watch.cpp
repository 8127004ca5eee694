/*
 * Collects the kernel's inotify events for one folder into two growing lists of names; each getter
 * first drains the pending events without blocking.
 */
#include "tests/support/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

FolderWatch::FolderWatch(const std::string& folder) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0 || inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM) < 0)
    throw std::runtime_error("inotify on " + folder);
}

FolderWatch::~FolderWatch() { close(fd_); }

const std::vector<std::string>& FolderWatch::Written() {
  Drain();
  return written_;
}

const std::vector<std::string>& FolderWatch::Removed() {
  Drain();
  return removed_;
}

void FolderWatch::Drain() {
  // Events vary in length and one read can return several, so the aligned buffer is walked header
  // by header.
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got <= 0) return;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len) {
        if (event->mask & IN_CLOSE_WRITE) written_.emplace_back(event->name);
        if (event->mask & (IN_DELETE | IN_MOVED_FROM)) removed_.emplace_back(event->name);
      }
      // len counts the null padding after the name, so the step uses it and not the string's
      // length.
      at += ssize_t(sizeof(inotify_event) + event->len);
    }
  }
}

}  // namespace testsupport
