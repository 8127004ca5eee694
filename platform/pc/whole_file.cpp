/*
 * Writes a file beside its target and swaps it in with a rename. Create returns the descriptor the
 * caller writes through, and PutInPlace, called with that descriptor, finishes the job. Between
 * them named_ records whether the new file has a directory entry yet, and placed_ tells the
 * destructor whether that entry is still there to remove.
 */
#include "platform/pc/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pc {
namespace {

constexpr int kNameAttempts = 10000;
constexpr mode_t kPrivate = 0600;
constexpr mode_t kAsNewFile = 0666;

unsigned gNextName = 0;

// The new file must share the target's folder because rename cannot cross file systems. "doc"
// gives ".", "/doc" gives "/".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string TemporaryName(const std::string& folder) {
  return folder + "/.tavolin-save-" + std::to_string(getpid()) + "-" + std::to_string(gNextName++);
}

// The kernel or the folder's file system has no unnamed files.
bool NoUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

}  // namespace

WholeFile::~WholeFile() {
  if (!placed_ && !named_.empty()) unlink(named_.c_str());
}

int WholeFile::Create(const std::string& target, std::optional<mode_t> keptBits) {
  target_ = target;
  folder_ = FolderOf(target);
  keptBits_ = keptBits;
  const mode_t mode = keptBits ? kPrivate : kAsNewFile;
  // An unnamed file can be given its name only through /proc.
  if (access("/proc/self/fd", X_OK) == 0) {
    const int fd = open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd >= 0 || !NoUnnamedFiles(errno)) return fd;
  }
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = TemporaryName(folder_);
    // O_EXCL turns a name already taken into EEXIST, and the loop then tries the next number.
    const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      named_ = std::move(name);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

int WholeFile::GiveName(int fd) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = TemporaryName(folder_);
    // AT_SYMLINK_FOLLOW makes the link to the open file itself, not to the /proc entry.
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      named_ = std::move(name);
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int WholeFile::PutInPlace(int fd) {
  // The mask drops file type bits: 0100644 becomes 0644.
  if (keptBits_ && fchmod(fd, *keptBits_ & 07777) != 0) return errno;
  // Syncing before the rename keeps the target name from leading to data not yet on disk.
  if (fsync(fd) != 0) return errno;
  if (named_.empty())
    if (const int error = GiveName(fd)) return error;
  if (rename(named_.c_str(), target_.c_str()) != 0) return errno;
  placed_ = true;
  return 0;
}

}  // namespace pc
