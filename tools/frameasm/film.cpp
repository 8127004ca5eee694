/*
 * Builds a film in memory, one fixed-size record for each name in the order given, and can then
 * shorten the last record. Each name is converted to CP866 before its length is judged, so the
 * limits count stored bytes, not UTF-8 bytes.
 */
#include "tools/frameasm/film.h"

#include <algorithm>

#include "tools/frameasm/tokens.h"

namespace frameasm {
namespace {

constexpr size_t kNameCapacity = kFilmRecordSize - 1;

}  // namespace

std::vector<uint8_t> WriteFilm(const std::vector<std::string>& names, const FilmOptions& options) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string which = "name " + std::to_string(i + 1) + " ('" + names[i] + "')";
    std::string name, why;
    if (!ToCp866(names[i], name, why)) throw Error(0, which + ": " + why);
    if (name.size() > 255) throw Error(0, which + " is longer than a length byte can say");
    if (name.size() > kNameCapacity && options.long_names == FilmOptions::LongNames::Refuse)
      throw Error(0, which + " has " + std::to_string(name.size()) + " characters, more than 64");
    const size_t kept = std::min(name.size(), kNameCapacity);
    // For a 70-character name Cut stores length 64 and Raw stores 70; both keep the first 64
    // characters.
    out.push_back(uint8_t(options.long_names == FilmOptions::LongNames::Raw ? name.size() : kept));
    out.insert(out.end(), name.begin(), name.begin() + kept);
    out.resize(out.size() + kNameCapacity - kept, 0);
  }
  if (const auto keep = options.last_record_bytes) {
    if (names.empty()) throw Error(0, "a film without records has no last record to cut");
    if (*keep < 0 || *keep >= kFilmRecordSize) throw Error(0, "the last record keeps 0..64 of its 65 bytes");
    // Three records with keep 10 shrink from 195 bytes to 195 - 65 + 10 = 140.
    out.resize(out.size() - kFilmRecordSize + *keep);
  }
  return out;
}

}  // namespace frameasm
