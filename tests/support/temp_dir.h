#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <string>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  // A fresh folder inside parent, which is made when it is not there.
  explicit TempDir(const std::string& parent);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace testsupport
