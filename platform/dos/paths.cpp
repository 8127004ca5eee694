/*
 * Turns DOS paths into host paths and back. StartOf picks the drive and the starting directory;
 * ResolveFolder walks every component but the final one, and Resolve adds that one, while
 * HostPathTried makes the same walk without insisting that anything exists. Between steps a place
 * is a drive and a list of host names, which HostPath joins below the drive's folder. DosFormOf
 * and PlaceOfHostPath go the other way. The current drive and directories live in the machine's
 * shared state, the directories as host names joined by '/'.
 */
#include "platform/dos/paths.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "platform/dos/dos.h"
#include "platform/dos/host_dir.h"
#include "platform/dos/names.h"
#include "platform/pc/cp866.h"

namespace dos {
namespace {

using pc::DosSharedState;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Empty pieces are dropped: "/a//b/" gives "a" and "b", and "" gives nothing.
std::vector<std::string> SplitHost(std::string_view s) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= s.size()) {
    const size_t end = std::min(s.find('/', start), s.size());
    if (end > start) parts.emplace_back(s.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The names of an absolute host path with "." and ".." worked out on the text.
std::vector<std::string> LexicalParts(std::string_view absolute) {
  std::vector<std::string> parts;
  for (std::string& p : SplitHost(absolute)) {
    if (p == ".") continue;
    if (p == "..") {
      // ".." at the root stays there, as on the host: "/a/../../b" gives just "b".
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(std::move(p));
  }
  return parts;
}

std::optional<std::vector<std::string>> RealParts(const std::string& path) {
  // realpath allocates the result with malloc, hence free as the deleter. It fails when a
  // component is missing, so a path yet to be created has no real form.
  std::unique_ptr<char, void (*)(void*)> real(realpath(path.c_str(), nullptr), free);
  if (!real) return std::nullopt;
  return LexicalParts(real.get());
}

bool IsDirectory(const std::string& host) {
  struct stat st {};
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Strictly less, which leaves room for the NUL that SetCurrentParts copies along.
bool FitsHost(const std::string& host) { return host.size() < size_t(DosSharedState::kMaxHostPath); }

// The components of a DOS path after the drive; the first is "" for an absolute path.
std::vector<std::string_view> SplitDos(std::string_view path) {
  // Empty components are kept, unlike in SplitHost: "\A\" gives "", "A", "", and "" gives one
  // empty component. The result is therefore never empty, which components.back() in ResolveFolder
  // relies on. The pieces are views into the caller's text.
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || IsSeparator(path[i])) {
      parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// "NAME." is DOS's spelling of "NAME".
std::string_view WithoutTrailingDot(std::string_view c) {
  // Only a lone dot at the end goes: "NAME." becomes "NAME", while "A.B.", "." and ".." stay as
  // they are.
  if (c.size() > 1 && c.back() == '.' && c.substr(0, c.size() - 1).find('.') == std::string_view::npos)
    c.remove_suffix(1);
  return c;
}

}  // namespace

bool IsHostFolder(const std::string& host) { return IsDirectory(host); }

bool CreatableName(std::string_view cp866) {
  // Refuses "" as well as "." and "..", since none of them has a character other than a dot.
  if (cp866.find_first_not_of('.') == std::string_view::npos) return false;
  for (char c : cp866)
    if (c != '.' && !IsShortNameChar(uint8_t(c))) return false;
  return true;
}

const std::string* DriveFolder(pc::Machine& m, int drive) {
  // StartOf passes whatever precedes the colon: "1:" comes here as -16 and is answered as not
  // mapped.
  if (drive < 0 || drive >= DosSharedState::kDrives) return nullptr;
  const auto& drives = m.GetSettings().drives;
  const auto it = drives.find(char('A' + drive));
  return it == drives.end() ? nullptr : &it->second;
}

bool DriveReady(pc::Machine& m, int drive) {
  const std::string* folder = DriveFolder(m, drive);
  // Read permission is needed to list the folder, search permission to reach what is in it.
  return folder && IsDirectory(*folder) && access(folder->c_str(), R_OK | X_OK) == 0;
}

int CurrentDrive(pc::Machine& m) { return m.Shared().dos.currentDrive % DosSharedState::kDrives; }

void SetCurrentDrive(pc::Machine& m, int drive) { m.Shared().dos.currentDrive = uint8_t(drive); }

std::vector<std::string> CurrentParts(pc::Machine& m, int drive) {
  const char* text = m.Shared().dos.currentDirectory[drive % DosSharedState::kDrives];
  // The length is bounded by the record's size, so a record without a NUL is not read past its
  // end.
  return SplitHost(std::string_view(text, strnlen(text, DosSharedState::kMaxHostPath)));
}

bool SetCurrentParts(pc::Machine& m, int drive, const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& p : parts) text += (text.empty() ? "" : "/") + p;
  // Checked before the slot is touched, so a refused directory leaves the old one in force. The
  // length counts only the names below the drive's folder.
  if (!FitsHost(text)) return false;
  char* slot = m.Shared().dos.currentDirectory[drive % DosSharedState::kDrives];
  std::memcpy(slot, text.c_str(), text.size() + 1);
  return true;
}

std::string HostPath(pc::Machine& m, int drive, const std::vector<std::string>& parts) {
  const std::string* folder = DriveFolder(m, drive);
  std::string host = folder ? *folder : std::string("/");
  for (const std::string& p : parts) host = JoinHost(host, p);
  return host;
}

namespace {

// A DOS path taken apart: its drive, its components after the drive, and where the walk along
// them starts (the drive's root for an absolute path, else its current directory).
struct DosPathStart {
  int drive = 0;
  std::vector<std::string_view> components;
  size_t first = 0;  // the first component to walk: 1 past the empty one of an absolute path
  std::vector<std::string> parts;
};

std::optional<DosPathStart> StartOf(pc::Machine& m, std::string_view path) {
  DosPathStart s;
  s.drive = CurrentDrive(m);
  if (path.size() >= 2 && path[1] == ':') {
    s.drive = pc::UpCase866(uint8_t(path[0])) - 'A';
    path.remove_prefix(2);
  }
  if (!DriveFolder(m, s.drive)) return std::nullopt;
  s.components = SplitDos(path);
  // A lone empty component is not absolute: "C:" names the current directory of C:, while "C:\"
  // splits into two empty components and names the root. "C:FOO" starts from C:'s own current
  // directory, whichever drive is current.
  const bool absolute = s.components.size() > 1 && s.components.front().empty();
  s.first = absolute ? 1 : 0;
  if (!absolute) s.parts = CurrentParts(m, s.drive);
  return s;
}

}  // namespace

Resolved ResolveFolder(pc::Machine& m, std::string_view path, std::string& last) {
  Resolved r;
  std::optional<DosPathStart> start = StartOf(m, path);
  if (!start) {
    r.error = kPathNotFound;
    return r;
  }
  const int drive = start->drive;
  const std::vector<std::string_view>& components = start->components;
  std::vector<std::string>& parts = start->parts;
  bool folderSeen = false;  // the last step went into an entry known to be a folder itself
  // Stops before the final component. With the current directory X, "A\B\F.TXT" takes parts from X
  // to X, A and then X, A, B, and leaves "F.TXT" for `last`.
  for (size_t i = start->first; i + 1 < components.size(); ++i) {
    const std::string_view c = WithoutTrailingDot(components[i]);
    folderSeen = false;
    if (c == ".") continue;
    if (c == "..") {
      // Going above the drive's root is an error here, whereas HostPathTried ignores it.
      if (parts.empty()) {
        r.error = kPathNotFound;
        return r;
      }
      parts.pop_back();
      continue;
    }
    const std::string folder = HostPath(m, drive, parts);
    // An empty component in the middle, as in "A\\B", or one with wildcards fails without a
    // lookup.
    const auto found = c.empty() || HasWildcards(c) ? std::nullopt : LookUp(folder, c);
    // A false flag only means not known, so a stat, which follows links, decides then.
    if (!found || !(found->directory || IsDirectory(JoinHost(folder, found->host)))) {
      r.error = kPathNotFound;
      return r;
    }
    parts.push_back(found->host);
    folderSeen = true;
  }
  r.where.drive = drive;
  r.where.host = HostPath(m, drive, parts);
  r.where.parts = std::move(parts);
  r.where.found = true;
  // The stat is skipped only when the last step has just confirmed a folder. After "." or "..", or
  // with no step at all, the starting or parent folder may be gone from the host and is checked.
  if (!FitsHost(r.where.host) || !(folderSeen || IsDirectory(r.where.host))) r.error = kPathNotFound;
  // Wildcards in the final component pass through here; Resolve is what refuses them.
  last = std::string(WithoutTrailingDot(components.back()));
  return r;
}

Resolved Resolve(pc::Machine& m, std::string_view path) {
  std::string last;
  Resolved r;
  // Without this test an empty path would resolve to the current directory.
  if (path.empty()) {
    r.error = kPathNotFound;
    return r;
  }
  r = ResolveFolder(m, path, last);
  if (r.error) return r;
  Location& at = r.where;
  at.last = last;
  // An empty final component or "." leaves the folder itself as the answer, already marked found;
  // ".." takes its parent.
  if (last == "..") {
    if (at.parts.empty()) {
      r.error = kPathNotFound;
      return r;
    }
    at.parts.pop_back();
  } else if (!last.empty() && last != ".") {
    if (HasWildcards(last)) {
      r.error = kFileNotFound;
      return r;
    }
    const auto host = FindEntry(at.host, last);
    // A missing name is no error: `found` turns false and the name is appended in UTF-8, so that
    // the caller can create it.
    at.found = host.has_value();
    at.parts.push_back(host ? *host : pc::Cp866ToUtf8(last));
  }
  at.host = HostPath(m, at.drive, at.parts);
  // Checked again, because the final component has made the path longer than the one ResolveFolder
  // measured.
  if (!FitsHost(at.host)) r.error = kPathNotFound;
  return r;
}

std::optional<std::string> HostPathTried(pc::Machine& m, std::string_view path) {
  std::optional<DosPathStart> start = StartOf(m, path);
  if (!start) return std::nullopt;
  std::vector<std::string>& parts = start->parts;
  for (size_t i = start->first; i < start->components.size(); ++i) {
    const std::string_view c = WithoutTrailingDot(start->components[i]);
    if (c.empty() || c == ".") continue;
    if (c == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    const auto host = HasWildcards(c) ? std::nullopt : FindEntry(HostPath(m, start->drive, parts), c);
    parts.push_back(host ? *host : pc::Cp866ToUtf8(c));
  }
  return HostPath(m, start->drive, parts);
}

std::string DosFormOf(pc::Machine& m, int drive, const std::vector<std::string>& parts) {
  std::string folder = HostPath(m, drive, {});
  std::string out;
  for (const std::string& p : parts) {
    // Each short name is looked up in its parent, so `folder` advances by host names while `out`
    // collects DOS ones. An entry without a free alias shows its own name in CP866.
    const auto shortName = ShortNameOf(folder, p);
    if (!out.empty()) out += '\\';
    out += shortName && !shortName->empty() ? *shortName : pc::Utf8ToCp866(p);
    folder = JoinHost(folder, p);
  }
  return out;
}

std::optional<HostPlace> PlaceOfHostPath(pc::Machine& m, std::string_view hostPath) {
  std::string absolute(hostPath);
  if (absolute.empty() || absolute[0] != '/') {
    std::unique_ptr<char, void (*)(void*)> cwd(getcwd(nullptr, 0), free);
    if (!cwd) return std::nullopt;
    absolute = JoinHost(cwd.get(), absolute);
  }
  // The path and each drive's folder are compared both as written and with links resolved, so a
  // match is found even when only one side goes through a symbolic link.
  std::vector<std::vector<std::string>> pathForms{LexicalParts(absolute)};
  if (auto real = RealParts(absolute); real && *real != pathForms[0]) pathForms.push_back(std::move(*real));

  std::optional<HostPlace> best;
  size_t bestDepth = 0;
  for (const auto& [letter, folder] : m.GetSettings().drives) {
    std::vector<std::vector<std::string>> folderForms{LexicalParts(folder)};
    if (auto real = RealParts(folder)) folderForms.push_back(std::move(*real));
    for (const auto& path : pathForms) {
      for (const auto& root : folderForms) {
        // Whole names are compared, so a drive on /data/game does not claim /data/games.
        const bool inside = root.size() <= path.size() && std::equal(root.begin(), root.end(), path.begin());
        // The deepest folder wins: with C: on /home/u and D: on /home/u/games, /home/u/games/a is
        // "a" on D:, three names against two. Testing `best` first lets a drive on "/", whose
        // depth is 0, match at all.
        if (!inside || (best && root.size() <= bestDepth)) continue;
        best = HostPlace{letter - 'A', std::vector<std::string>(path.begin() + long(root.size()), path.end())};
        bestDepth = root.size();
      }
    }
  }
  return best;
}

}  // namespace dos
