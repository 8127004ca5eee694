#pragma once
// Folder listings kept between lookups. Listing a folder and working out its short names costs as
// much as the folder is large, and a film's frames, fonts and pictures are looked up several
// times a frame, so a listing is kept while its folder stays as it was (host_stamp.h): every
// change of a folder's entries, by this program or any other, moves its times, and the next
// lookup lists the folder again. A listing is kept only when the folder's times have settled; a
// folder that changed just now is listed at every lookup until then. DOS's own creates, deletes
// and renames drop every kept listing as well, for file systems whose times lag behind their
// entries.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos/host_stamp.h"

namespace dos {

struct DirEntry {
  std::string host;        // the host's name (UTF-8)
  std::string shortName;   // as DOS lists it; "" when no alias was free
  bool directory = false;  // a folder itself, not a link to one (false: not known)
};

// A folder's entries without "." and "..", sorted bytewise by host name, with their short names.
class Listing {
 public:
  // `directories`: which entries are folders themselves, for each name; empty when not known.
  explicit Listing(std::vector<std::string> sortedHostNames, const std::vector<bool>& directories = {});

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

class ListingCache {
 public:
  // Keeps at most `folders` listings, dropping the one used longest ago; `settled` as for
  // Settled (host_stamp.h).
  ListingCache(std::chrono::nanoseconds settled, size_t folders);

  // The folder's listing, the kept one or read now; empty when the folder cannot be read.
  std::shared_ptr<const Listing> Get(const std::string& folder);
  // The kept listing while it serves; null when there is none.
  std::shared_ptr<const Listing> Kept(const std::string& folder);
  // The listing read now, kept when the folder has settled.
  std::shared_ptr<const Listing> Read(const std::string& folder);
  void Forget();

 private:
  struct KeptListing {
    std::string folder;
    HostStamp stamp;
    uint64_t lastUse = 0;
    std::shared_ptr<const Listing> listing;
  };
  void Keep(const std::string& folder, const HostStamp& stamp, std::shared_ptr<const Listing> listing);

  std::chrono::nanoseconds settled_;
  size_t folders_;
  uint64_t uses_ = 0;
  std::vector<KeptListing> kept_;
};

// The listings every lookup of this program uses.
ListingCache& Listings();

}  // namespace dos
