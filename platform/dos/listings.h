#pragma once
// Folder listings kept between lookups. Listing a folder and working out its short names costs as
// much as the folder is large, and a film's frames, fonts and pictures are looked up several
// times a frame, so a listing is kept while its folder stays as it was: the same folder (device
// and inode) with the same modification and change times, to the nanosecond. Every change of a
// folder's entries, by this program or any other, moves its change time, and the next lookup
// lists the folder again.
//
// A file system's times move in steps of its clock, so a change within the step of the change
// before it would leave the times as they were. A listing is therefore kept only when the
// folder's modification and change times lie at least `settled` before the listing began (by
// the host's clock): any later change then gets a later time. A folder that changed just now is listed at every
// lookup until it has settled. DOS's own creates, deletes and renames drop every kept listing
// as well, for file systems whose times lag behind their entries.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dos {

struct DirEntry {
  std::string host;       // the host's name (UTF-8)
  std::string shortName;  // as DOS lists it; "" when no alias was free
};

// A folder's entries without "." and "..", sorted bytewise by host name, with their short names.
class Listing {
 public:
  explicit Listing(std::vector<std::string> sortedHostNames);

  const std::vector<DirEntry>& Entries() const { return entries_; }
  // The first entry in sorted order whose name, in CP866 and upper-cased, is `upper`.
  const DirEntry* ByUpperName(const std::string& upper) const;
  const DirEntry* ByShortName(const std::string& shortName) const;
  const DirEntry* ByHostName(std::string_view host) const;

 private:
  const DirEntry* At(const std::unordered_map<std::string, size_t>& index, const std::string& key) const;

  std::vector<DirEntry> entries_;
  std::unordered_map<std::string, size_t> byUpper_, byShort_;
};

// What tells one state of a folder from another.
struct FolderStamp {
  uint64_t device = 0, inode = 0;
  int64_t modified = 0, changed = 0;  // nanoseconds since 1970
  friend bool operator==(const FolderStamp&, const FolderStamp&) = default;
};

class ListingCache {
 public:
  // Keeps at most `folders` listings, dropping the one used longest ago.
  ListingCache(std::chrono::nanoseconds settled, size_t folders);

  // The folder's listing, the kept one or read now; empty when the folder cannot be read.
  std::shared_ptr<const Listing> Get(const std::string& folder);
  void Forget();

 private:
  struct Kept {
    std::string folder;
    FolderStamp stamp;
    uint64_t lastUse = 0;
    std::shared_ptr<const Listing> listing;
  };
  void Keep(const std::string& folder, const FolderStamp& stamp, std::shared_ptr<const Listing> listing);

  std::chrono::nanoseconds settled_;
  size_t folders_;
  uint64_t uses_ = 0;
  std::vector<Kept> kept_;
};

// The listings every lookup of this program uses.
ListingCache& Listings();

}  // namespace dos
