/*
 * Makes a uniquely named folder through mkdtemp and deletes the whole tree on destruction, where a
 * failed deletion goes into an error code instead of an exception.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path().string()) {}

TempDir::TempDir(const std::string& parent) {
  std::filesystem::create_directories(parent);
  // mkdtemp writes the chosen name over the six X's, so it needs a writable string of its own.
  std::string pattern = (std::filesystem::path(parent) / "tavolin-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
