/*
 * Looks up host files by DOS names and gives host entries their short names. Short names depend on
 * the whole folder, so each listing reads and sorts all names before AssignShortNames sees them,
 * and nothing is kept between calls.
 */
#include "platform/dos/host_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "platform/dos/names.h"
#include "platform/pc/cp866.h"

namespace dos {
namespace {

std::vector<std::string> SortedNames(const std::string& folder) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return names;
  while (const dirent* e = readdir(dir.get())) {
    const std::string_view name(e->d_name);
    if (name != "." && name != "..") names.emplace_back(name);
  }
  // readdir promises no order; sorting makes the aliases and the choice among names differing only
  // in case repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::string JoinHost(const std::string& folder, std::string_view name) {
  std::string out = folder;
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

std::vector<DirEntry> ListDirectory(const std::string& folder) {
  std::vector<std::string> names = SortedNames(folder);
  std::vector<std::string> shortNames = AssignShortNames(names);
  std::vector<DirEntry> entries(names.size());
  for (size_t i = 0; i < names.size(); ++i) entries[i] = DirEntry{std::move(names[i]), std::move(shortNames[i])};
  return entries;
}

std::optional<std::string> FindEntry(const std::string& folder, std::string_view cp866) {
  if (cp866.empty()) return std::nullopt;
  const std::string exact = pc::Cp866ToUtf8(cp866);
  struct stat st {};
  // The quick way, without reading the folder. A symbolic link counts as an entry even when its
  // target is missing.
  if (exact.size() <= NAME_MAX && fstatat(AT_FDCWD, JoinHost(folder, exact).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
    return exact;
  const std::vector<DirEntry> entries = ListDirectory(folder);
  const std::string upper = pc::UpCase866(cp866);
  for (const DirEntry& e : entries) {
    const auto name = pc::Utf8ToCp866Strict(e.host);
    // A host name that CP866 cannot hold is passed over here and can be reached only by its short
    // name.
    if (name && pc::UpCase866(*name) == upper) return e.host;
  }
  // A second pass, so that a full name anywhere in the folder goes before an alias. Entries
  // without an alias cannot match, as upper is not empty.
  for (const DirEntry& e : entries)
    if (e.shortName == upper) return e.host;
  return std::nullopt;
}

std::optional<std::string> ShortNameOf(const std::string& folder, std::string_view hostName) {
  for (DirEntry& e : ListDirectory(folder))
    if (e.host == hostName) return std::move(e.shortName);
  return std::nullopt;
}

}  // namespace dos
