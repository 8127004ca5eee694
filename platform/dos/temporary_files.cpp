#include "platform/dos/temporary_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/dos/attributes.h"
#include "platform/dos/paths.h"
#include "platform/dos/process.h"

namespace dos {
namespace {

// The host entry at the path, when it is still the file recorded.
bool StillThere(const TemporaryFile& f, struct stat& st) {
  return lstat(f.host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == f.device && st.st_ino == f.inode;
}

}  // namespace

void RemoveAtEnd(pc::Machine& m, std::string_view dosName) {
  const Resolved res = Resolve(m, dosName);
  struct stat st {};
  if (res.error || !res.where.found || lstat(res.where.host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  std::vector<TemporaryFile>& files = Proc().temporaryFiles;
  // What is gone already is forgotten, so that the list stays as short as what is there.
  std::erase_if(files, [](const TemporaryFile& f) {
    struct stat now {};
    return !StillThere(f, now);
  });
  files.push_back(TemporaryFile{res.where.host, uint64_t(st.st_dev), uint64_t(st.st_ino)});
}

void RemoveTemporaryFiles(pc::Machine& m) {
  std::vector<TemporaryFile>& files = Proc().temporaryFiles;
  for (const TemporaryFile& f : files) {
    struct stat st {};
    if (!StillThere(f, st)) continue;
    RecordHiddenSystem(m, st, 0);  // the entry goes, and with it its attributes
    unlink(f.host.c_str());
  }
  files.clear();
}

}  // namespace dos
