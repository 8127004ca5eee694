#pragma once
// Host folders as DOS sees them: their entries with short names, and the entry a DOS name means.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/listings.h"

namespace dos {

// The entries of a host folder (listings.h); empty when the folder cannot be read.
std::shared_ptr<const Listing> ListDirectory(const std::string& folder);

// The host name that a CP866 name means in a folder: the entry spelt exactly so, else the first
// in sorted order that matches without regard to case, else the entry whose short name it is.
std::optional<std::string> FindEntry(const std::string& folder, std::string_view cp866);

// FindEntry, telling also whether the entry is known to be a folder itself (not a link to one);
// false says nothing either way.
struct FoundName {
  std::string host;
  bool directory = false;
};
std::optional<FoundName> LookUp(const std::string& folder, std::string_view cp866);

// The short name a host entry of a folder shows. A name spelt as its own short form (8.3, upper
// case) shows as it is wherever it is, since no other entry can take that form from it; it is
// answered without a look at the folder. Any other is looked up: nothing when it is not there.
std::optional<std::string> ShortNameOf(const std::string& folder, std::string_view hostName);

// folder + "/" + name, without doubling the root's slash.
std::string JoinHost(const std::string& folder, std::string_view name);

}  // namespace dos
