/*
 * Turns host names into DOS short names and matches those against masks. AssignShortNames works on
 * a whole folder: names that already fit keep their upper-cased form, and the others get a
 * numbered alias built from AliasPartsOf, Fnv1a and Alias. For searches, FcbForm and FcbPattern
 * bring name and mask to the same 11 bytes without a dot, so that FcbMatch can compare them
 * position by position.
 */
#include "platform/dos/names.h"

#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "platform/pc/cp866.h"

namespace dos {
namespace {

constexpr size_t kBaseLength = 8;
constexpr size_t kExtensionLength = 3;
constexpr uint32_t kAliasNumbers = 9999;

uint32_t Fnv1a(std::string_view s) {
  uint32_t h = 2166136261u;
  for (char c : s) {
    h ^= uint8_t(c);
    h *= 16777619u;
  }
  return h;
}

// Upper-cased, with every character DOS cannot hold turned into '_'.
std::string Sanitised(std::string_view cp866) {
  std::string out = pc::UpCase866(cp866);
  for (char& c : out)
    if (!IsShortNameChar(uint8_t(c))) c = '_';
  return out;
}

struct AliasParts {
  std::string base;
  std::string extension;
};

AliasParts AliasPartsOf(std::string_view hostName) {
  const std::string cp866 = pc::Utf8ToCp866(hostName);  // '?' for what CP866 lacks, then '_'
  std::string_view text(cp866);
  // A leading dot does not start an extension: ".profile" has the base "PROFILE".
  if (!text.empty() && text[0] == '.') text.remove_prefix(1);
  // The last dot counts, and earlier ones become '_': "a.tar.gz" gives "A_TAR" and "GZ".
  const size_t dot = text.rfind('.');
  AliasParts parts;
  parts.base = Sanitised(text.substr(0, dot));
  if (dot != std::string_view::npos) parts.extension = Sanitised(text.substr(dot + 1, kExtensionLength));
  // "..txt" comes to this: without its first dot, nothing is left before the second.
  if (parts.base.empty()) parts.base.push_back('_');
  return parts;
}

std::string Alias(const AliasParts& parts, uint32_t n) {
  const std::string number = std::to_string(n);
  // The base gives way to the number, so that both fit in eight characters: "LONGNAME" with 1234
  // becomes "LON~1234". Numbers have at most four digits, so up to three characters of the base
  // always stay.
  std::string alias = parts.base.substr(0, kBaseLength - 1 - number.size());
  alias += '~';
  alias += number;
  if (!parts.extension.empty()) {
    alias += '.';
    alias += parts.extension;
  }
  return alias;
}

std::string Padded(std::string_view s, size_t n) {
  std::string out(s.substr(0, n));
  out.resize(n, ' ');
  return out;
}

// One part of a mask into n bytes: '*' fills the rest with '?'.
std::string PatternPart(std::string_view part, size_t n) {
  std::string out;
  for (char c : part) {
    if (out.size() == n) break;
    if (c == '*') {
      out.resize(n, '?');
      break;
    }
    out += c;
  }
  out.resize(n, ' ');
  return out;
}

}  // namespace

bool IsShortNameChar(uint8_t c) {
  if (c >= 0x80) return true;
  if (c < 0x20 || c == 0x7F) return false;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  // strchr would also find the closing NUL, but bytes below 20h have been turned away above. The
  // dot is not in the list, which makes FitShortName refuse a name with two dots.
  return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

bool HasWildcards(std::string_view name) { return name.find_first_of("?*") != std::string_view::npos; }

// Gives the upper-cased name when it is a valid short name as it stands, else nothing; it never
// shortens.
std::optional<std::string> FitShortName(std::string_view cp866) {
  const size_t dot = cp866.find('.');
  const std::string_view base = cp866.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : cp866.substr(dot + 1);
  if (base.empty() || base.size() > kBaseLength || extension.size() > kExtensionLength) return std::nullopt;
  if (dot != std::string_view::npos && extension.empty()) return std::nullopt;  // "NAME." is not DOS's
  for (std::string_view part : {base, extension})
    for (char c : part)
      if (!IsShortNameChar(uint8_t(c))) return std::nullopt;
  return pc::UpCase866(cp866);
}

std::vector<std::string> AssignShortNames(const std::vector<std::string>& sortedHostNames) {
  const size_t n = sortedHostNames.size();
  std::vector<std::string> names(n);
  std::vector<std::optional<std::string>> cp866(n), fits(n);
  // The winner of each short form: spelt exactly so, else the first in sorted order.
  std::unordered_map<std::string, size_t> winner;
  for (size_t i = 0; i < n; ++i) {
    cp866[i] = pc::Utf8ToCp866Strict(sortedHostNames[i]);
    if (cp866[i]) fits[i] = FitShortName(*cp866[i]);
    if (!fits[i]) continue;
    // "README" and "readme" both fit as README; one entry wins it and the other gets an alias
    // below.
    const auto [it, fresh] = winner.emplace(*fits[i], i);
    if (!fresh && *cp866[i] == *fits[i]) it->second = i;
  }
  std::unordered_set<std::string> taken;
  // All fitting names are taken before the first alias is made, so a file really called "LON~1234"
  // keeps its name whatever the order.
  for (const auto& [shortName, index] : winner) {
    names[index] = shortName;
    taken.insert(shortName);
  }
  for (size_t i = 0; i < n; ++i) {
    if (!names[i].empty()) continue;
    const AliasParts parts = AliasPartsOf(sortedHostNames[i]);
    // Starting from a hash of the name rather than from 1 keeps an alias the same when other files
    // come and go, unless two names meet on one alias.
    uint32_t number = Fnv1a(sortedHostNames[i]) % kAliasNumbers + 1;
    // The number runs from 1 to 9999 and then back to 1, so each is tried once. If all are taken,
    // the name stays empty.
    for (uint32_t tries = 0; tries < kAliasNumbers; ++tries, number = number % kAliasNumbers + 1) {
      std::string alias = Alias(parts, number);
      if (taken.insert(alias).second) {
        names[i] = std::move(alias);
        break;
      }
    }
  }
  return names;
}

std::string FcbForm(std::string_view shortName) {
  // Split at the dot, these two would have an empty base.
  if (shortName == "." || shortName == "..") return Padded(shortName, kBaseLength + kExtensionLength);
  const size_t dot = shortName.find('.');
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : shortName.substr(dot + 1);
  // "README.TXT" becomes "README  TXT"; the blanks keep the extension at byte 8.
  return Padded(shortName.substr(0, dot), kBaseLength) + Padded(extension, kExtensionLength);
}

std::string FcbPattern(std::string_view mask) {
  const std::string upper = pc::UpCase866(mask);
  if (upper == "." || upper == "..") return FcbForm(upper);
  const size_t dot = upper.find('.');
  const std::string_view all(upper);
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : all.substr(dot + 1);
  // A mask without a dot has a blank extension, so "*" finds only names without one, while "*.*"
  // finds them all.
  return PatternPart(all.substr(0, dot), kBaseLength) + PatternPart(extension, kExtensionLength);
}

bool FcbMatch(std::string_view pattern, std::string_view fcbName) {
  if (pattern.size() != fcbName.size()) return false;
  for (size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != '?' && pattern[i] != fcbName[i]) return false;
  return true;
}

}  // namespace dos
