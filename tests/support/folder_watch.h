#pragma once
// What happens to the files of one folder while it is watched: the names written and closed, and
// the names removed, in the order the kernel reported them. A program that creates and removes a
// file faster than a test can look is still seen.

#include <string>
#include <vector>

namespace testsupport {

class FolderWatch {
 public:
  explicit FolderWatch(const std::string& folder);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // The events reported so far.
  const std::vector<std::string>& Written();
  const std::vector<std::string>& Removed();

 private:
  void Drain();
  int fd_ = -1;
  std::vector<std::string> written_;
  std::vector<std::string> removed_;
};

}  // namespace testsupport
