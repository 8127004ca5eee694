#pragma once
// A full disk, as far as files of this process go: no file grows beyond `bytes`, and a write
// that would take it further moves what fits and then nothing.

#include <sys/resource.h>

#include <csignal>

namespace testsupport {

class DiskFullBeyond {
 public:
  explicit DiskFullBeyond(rlim_t bytes) {
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~DiskFullBeyond() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  DiskFullBeyond(const DiskFullBeyond&) = delete;
  DiskFullBeyond& operator=(const DiskFullBeyond&) = delete;

 private:
  rlimit previous_{};
  void (*previousSignal_)(int);
};

}  // namespace testsupport
