#pragma once
// The film writer: a ".glb" file of 65-byte records, each a length byte and 64 bytes naming a
// frame file (CP866, padded with zeros).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace frameasm {

struct FilmOptions {
  enum class LongNames {
    Refuse,  // a name longer than 64 characters is an error
    Cut,     // it is cut to 64 characters
    Raw,     // its record holds its true length byte and its first 64 characters (malformed)
  };
  LongNames long_names = LongNames::Refuse;
  // Keep only this many bytes of the last record, so that the film ends in a partial record.
  std::optional<int> last_record_bytes;
};

constexpr int kFilmRecordSize = 65;

// names are UTF-8; an empty name gives an empty record. Throws Error for a name that has no
// CP866 form or is too long, and for a last_record_bytes outside 0..64 or without a record.
std::vector<uint8_t> WriteFilm(const std::vector<std::string>& names, const FilmOptions& options = {});

}  // namespace frameasm
