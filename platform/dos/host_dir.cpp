/*
 * Finds which host entry a DOS name means and which short name a host entry shows. Both directions
 * try an answer that needs no folder listing first, and fall back on the shared listings
 * otherwise.
 */
#include "platform/dos/host_dir.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>

#include "platform/dos/names.h"
#include "platform/pc/cp866.h"

namespace dos {

std::string JoinHost(const std::string& folder, std::string_view name) {
  std::string out = folder;
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

std::shared_ptr<const Listing> ListDirectory(const std::string& folder) { return Listings().Get(folder); }

namespace {

// The entry a name means among a folder's entries.
std::optional<FoundName> InListing(const Listing& listing, const std::string& exact, std::string_view cp866) {
  const std::string upper = pc::UpCase866(cp866);
  const DirEntry* e = listing.ByHostName(exact);
  if (!e) e = listing.ByUpperName(upper);
  if (!e) e = listing.ByShortName(upper);
  if (!e) return std::nullopt;
  return FoundName{e->host, e->directory};
}

}  // namespace

std::optional<FoundName> LookUp(const std::string& folder, std::string_view cp866) {
  // Joined to the folder, an empty name would give the folder's own path and be found.
  if (cp866.empty()) return std::nullopt;
  const std::string exact = pc::Cp866ToUtf8(cp866);
  // A kept listing answers without a look at the entry; otherwise the entry spelt exactly so
  // needs no listing.
  if (const std::shared_ptr<const Listing> kept = Listings().Kept(folder)) return InListing(*kept, exact, cp866);
  struct stat st {};
  // Links are not followed, so a dangling link is still found and a link to a folder reports false
  // for directory.
  if (exact.size() <= NAME_MAX && fstatat(AT_FDCWD, JoinHost(folder, exact).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
    return FoundName{exact, S_ISDIR(st.st_mode)};
  return InListing(*Listings().Read(folder), exact, cp866);
}

std::optional<std::string> FindEntry(const std::string& folder, std::string_view cp866) {
  std::optional<FoundName> found = LookUp(folder, cp866);
  if (!found) return std::nullopt;
  return std::move(found->host);
}

std::optional<std::string> ShortNameOf(const std::string& folder, std::string_view hostName) {
  // README.TXT equals its own short form and returns here; readme.txt does not and needs the
  // listing. The name found there can be empty, which Collect in find.cpp checks for.
  if (const auto cp866 = pc::Utf8ToCp866Strict(hostName)) {
    const auto fits = FitShortName(*cp866);
    if (fits && *fits == *cp866) return fits;
  }
  const std::shared_ptr<const Listing> listing = ListDirectory(folder);
  const DirEntry* e = listing->ByHostName(hostName);
  if (!e) return std::nullopt;
  return e->shortName;
}

}  // namespace dos
