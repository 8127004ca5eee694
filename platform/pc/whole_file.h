#pragma once
// A host file written whole before it takes its name. Its bytes go into a new file in the folder
// of the name, and one rename over the name puts it in place: at every instant the name holds
// the file it had, or the new one whole.
//
// While it is written the new file has no name where the host allows it (a file system with
// unnamed files, and /proc to give it a name at the end): the host removes it with its last
// descriptor, so a program that dies leaves nothing of it. Elsewhere it is created exclusively
// as ".tavolin-save-PID-N" in that folder. An unnamed one gets that name just before the rename,
// so the name is all a program killed between the two steps can leave behind. A new file that
// does not take its name is removed with the object.

#include <sys/types.h>

#include <optional>
#include <string>

namespace pc {

class WholeFile {
 public:
  WholeFile() = default;
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  // Makes the new file for `target`, a host path, in the folder it names. With `keptBits`, the
  // file is made private and gets those permission bits when it takes the name; without, it is
  // made as a new file is (0666 less the umask). Its descriptor, read and write, which the caller
  // closes after PutInPlace (or to give up); -1 with errno when the folder takes no new file.
  int Create(const std::string& target, std::optional<mode_t> keptBits = std::nullopt);

  // The file's bytes to the disk, then the rename over the target: an entry of that name is
  // replaced (a symbolic link itself, not followed). 0, or the errno of the step that failed,
  // and then the target is as it was.
  int PutInPlace(int fd);

 private:
  // Links the unnamed file into the folder under a free temporary name.
  int GiveName(int fd);

  std::string target_, folder_, named_;
  std::optional<mode_t> keptBits_;
  bool placed_ = false;
};

}  // namespace pc
