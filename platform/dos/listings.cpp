/*
 * Lists a host folder in sorted order, indexes it by its DOS names, and keeps the result while the
 * folder's stamp still matches. Get tries Kept, which checks the stamp with one stat, then falls
 * back to Read, which hands the listing to Keep only if it was read whole and its times have
 * settled. Listings are const and shared, so one already handed out survives eviction and Forget.
 * The DirEntry pointers from its lookups point into that listing and last only as long as it does.
 */
#include "platform/dos/listings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos/names.h"
#include "platform/pc/cp866.h"

namespace dos {
namespace {

constexpr size_t kKeptFolders = 16;

struct FolderRead {
  std::vector<std::string> names;  // sorted
  std::vector<bool> directories;   // of each name
  HostStamp stamp;
  bool whole = false;  // every entry was read
};

FolderRead ReadFolder(const std::string& folder) {
  FolderRead read;
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return read;
  struct stat st {};
  // fdopendir takes over the descriptor, so closedir closes it later; only the failure path closes
  // it by hand. The stamp is taken before the first entry is read, so a change during the reading
  // does not pass as already seen.
  DIR* dir = fstat(fd, &st) == 0 ? fdopendir(fd) : nullptr;
  if (!dir) {
    close(fd);
    return read;
  }
  read.stamp = StampOf(st);
  std::vector<std::pair<std::string, bool>> entries;
  for (;;) {
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // read before closedir, which may change it.
    errno = 0;
    const dirent* e = readdir(dir);
    if (!e) break;
    const std::string_view name(e->d_name);
    if (name != "." && name != "..") entries.emplace_back(name, e->d_type == DT_DIR);
  }
  read.whole = errno == 0;
  closedir(dir);
  // ByHostName's binary search and the alias rules of AssignShortNames both need this order.
  // Sorting pairs keeps each flag with its name.
  std::sort(entries.begin(), entries.end());
  for (auto& [name, directory] : entries) {
    read.names.push_back(std::move(name));
    read.directories.push_back(directory);
  }
  return read;
}

}  // namespace

Listing::Listing(std::vector<std::string> sortedHostNames, const std::vector<bool>& directories) {
  // Must come before the loop, which moves the host names away.
  std::vector<std::string> shortNames = AssignShortNames(sortedHostNames);
  entries_.resize(sortedHostNames.size());
  for (size_t i = 0; i < entries_.size(); ++i) {
    DirEntry& e = entries_[i];
    e = DirEntry{std::move(sortedHostNames[i]), std::move(shortNames[i]), i < directories.size() && directories[i]};
    // emplace keeps the first entry of a key: with "A.TXT" and "a.txt" in one folder, "A.TXT"
    // sorts first and holds the key.
    if (const auto cp866 = pc::Utf8ToCp866Strict(e.host)) byUpper_.emplace(pc::UpCase866(*cp866), i);
    if (!e.shortName.empty()) byShort_.emplace(e.shortName, i);
  }
}

const DirEntry* Listing::At(const std::unordered_map<std::string, size_t>& index, const std::string& key) const {
  const auto it = index.find(key);
  return it == index.end() ? nullptr : &entries_[it->second];
}

const DirEntry* Listing::ByUpperName(const std::string& upper) const { return At(byUpper_, upper); }

const DirEntry* Listing::ByShortName(const std::string& shortName) const { return At(byShort_, shortName); }

const DirEntry* Listing::ByHostName(std::string_view host) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), host,
                                   [](const DirEntry& e, std::string_view name) { return e.host < name; });
  return it != entries_.end() && it->host == host ? &*it : nullptr;
}

ListingCache::ListingCache(std::chrono::nanoseconds settled, size_t folders) : settled_(settled), folders_(folders) {}

std::shared_ptr<const Listing> ListingCache::Get(const std::string& folder) {
  if (auto kept = Kept(folder)) return kept;
  return Read(folder);
}

std::shared_ptr<const Listing> ListingCache::Kept(const std::string& folder) {
  ++uses_;
  const auto kept =
      std::find_if(kept_.begin(), kept_.end(), [&](const KeptListing& k) { return k.folder == folder; });
  if (kept == kept_.end()) return nullptr;
  struct stat st {};
  if (stat(folder.c_str(), &st) == 0 && StampOf(st) == kept->stamp) {
    kept->lastUse = uses_;
    return kept->listing;
  }
  // A changed folder, or one stat cannot reach, loses its listing at once, so Get reads it anew.
  kept_.erase(kept);
  return nullptr;
}

std::shared_ptr<const Listing> ListingCache::Read(const std::string& folder) {
  ++uses_;
  // Taken before the reading, so the stamp is judged against the moment the reading began.
  const int64_t began = HostNow();
  FolderRead read = ReadFolder(folder);
  auto listing = std::make_shared<const Listing>(std::move(read.names), read.directories);
  if (read.whole && Settled(read.stamp, began, settled_)) Keep(folder, read.stamp, listing);
  return listing;
}

void ListingCache::Keep(const std::string& folder, const HostStamp& stamp, std::shared_ptr<const Listing> listing) {
  if (folders_ == 0) return;
  // At most one listing per folder; without this a second Read would leave a stale twin. The full
  // cache then gives up the entry with the lowest lastUse.
  std::erase_if(kept_, [&](const KeptListing& k) { return k.folder == folder; });
  if (kept_.size() == folders_)
    kept_.erase(std::min_element(kept_.begin(), kept_.end(),
                                 [](const KeptListing& a, const KeptListing& b) { return a.lastUse < b.lastUse; }));
  kept_.push_back(KeptListing{folder, stamp, uses_, std::move(listing)});
}

void ListingCache::Forget() { kept_.clear(); }

ListingCache& Listings() {
  static ListingCache cache(kSettled, kKeptFolders);
  return cache;
}

}  // namespace dos
