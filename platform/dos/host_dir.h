#pragma once
// Host folders as DOS sees them: their entries with short names, and the entry a DOS name means.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct DirEntry {
  std::string host;       // the host's name (UTF-8)
  std::string shortName;  // as DOS lists it; "" when no alias was free
};

// The entries of a host folder without "." and "..", sorted bytewise by host name; empty when
// the folder cannot be read.
std::vector<DirEntry> ListDirectory(const std::string& folder);

// The host name that a CP866 name means in a folder: the entry spelt exactly so, else the first
// in sorted order that matches without regard to case, else the entry whose short name it is.
std::optional<std::string> FindEntry(const std::string& folder, std::string_view cp866);

// The short name a host entry of a folder shows; nothing when the entry is not there.
std::optional<std::string> ShortNameOf(const std::string& folder, std::string_view hostName);

// folder + "/" + name, without doubling the root's slash.
std::string JoinHost(const std::string& folder, std::string_view name);

}  // namespace dos
