#pragma once
// Mounts that only one test sees: a child process with a mount namespace of its own (and, for
// a user without the power to mount, a user namespace in which it has it). What is mounted there
// vanishes with the child.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace testsupport {

// What `inside` returns when a mount it needs is refused.
constexpr int kMountRefused = 77;

// Runs `inside` in such a child; its result, or nothing when the machine allows no namespace or
// a mount (then the test has nothing to show here).
std::optional<int> InPrivateMounts(const std::function<int()>& inside);

// Inside InPrivateMounts: a file system in memory of `bytes` bytes over the folder.
bool MountMemoryDisk(const std::string& folder, size_t bytes);

// A program run in a folder of its own on a file system in memory of `diskBytes` bytes, which
// `prepare` fills with the program's files and then a file "filler" until no more than
// `freeBytes` stay free (whole 4096-byte pages). Nothing where no such file system can be made.
struct DiskRun {
  ProgramResult result;
  std::map<std::string, std::string> files;  // the folder's files at the end, the filler aside
};
std::optional<DiskRun> RunOnNearlyFullDisk(const std::vector<std::string>& argv, size_t diskBytes, size_t freeBytes,
                                           const std::function<void(const std::string& folder)>& prepare);

}  // namespace testsupport
