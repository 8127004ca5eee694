#pragma once
// Short (8.3) names: which host names show as they are, the stable aliases of the others, and
// DOS's wildcard matching. Pure text rules on CP866 names; nothing here touches the host.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// A character DOS holds in a short name (either case; 80h..FFh included).
bool IsShortNameChar(uint8_t c);
bool HasWildcards(std::string_view name);

// The upper-cased short form ("NAME.EXT", or "NAME" without an extension) of a CP866 name that
// fits 8.3; nothing for one that does not.
std::optional<std::string> FitShortName(std::string_view cp866);

// The short names of a directory's entries, given the host (UTF-8) names sorted bytewise, in the
// same order. A name that fits shows upper-cased, unless another one of the same short form wins
// it (the one spelt exactly so, else the first in sorted order). Every other entry gets an alias:
// its text with characters DOS cannot hold turned into '_' (a dot-file's text after the dot),
// "~N" from a hash of the full host name, stepping on only where an alias is taken, and the
// first three characters of the extension. An entry left without any free alias gets "".
std::vector<std::string> AssignShortNames(const std::vector<std::string>& sortedHostNames);

// The 11 bytes of a short name as DOS compares them: name and extension padded with blanks.
// "." and ".." keep their dots in the name part.
std::string FcbForm(std::string_view shortName);
// The 11 bytes of a search mask, upper-cased: '*' fills the rest of its part with '?'; a part
// longer than DOS holds is cut, as DOS cuts masks.
std::string FcbPattern(std::string_view mask);
bool FcbMatch(std::string_view pattern, std::string_view fcbName);

}  // namespace dos
