#pragma once
// Mounts that only one test sees: a child process with a mount namespace of its own (and, for
// a user without the power to mount, a user namespace in which it has it). What is mounted there
// vanishes with the child.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace testsupport {

// What `inside` returns when a mount it needs is refused.
constexpr int kMountRefused = 77;

// Runs `inside` in such a child; its result, or nothing when the machine allows no namespace or
// a mount (then the test has nothing to show here).
std::optional<int> InPrivateMounts(const std::function<int()>& inside);

// Inside InPrivateMounts: a file system in memory of `bytes` bytes over the folder.
bool MountMemoryDisk(const std::string& folder, size_t bytes);

}  // namespace testsupport
