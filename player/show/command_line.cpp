/*
 * Holds the show's start settings and fills them from the option texts, which are converted one by
 * one without reporting errors.
 */
#include "player/show/command_line.h"

#include "platform/rtl/numbers.h"
#include "platform/rtl/pstring.h"

namespace player {

std::string FilmName;
int16_t StartFrame = 0;
bool AutoShow = false;
int32_t AutoDelay = 0;

namespace {

constexpr size_t kOptionCapacity = 80;

// The number after the option's letter; false when it does not convert.
bool OptionNumber(std::string_view option, int32_t& value) {
  // The caller has checked that the option has at least two characters, which substr needs.
  value = 0;
  return rtl::Val(option.substr(2), value) == 0;
}

}  // namespace

void ReadOptions(const std::vector<std::string>& options) {
  for (const std::string& parameter : options) {
    const std::string option = rtl::CutTo(parameter, kOptionCapacity);
    if (option.size() < 2 || option[0] != '-') continue;
    int32_t value;
    switch (option[1]) {
      case 't':
        AutoShow = OptionNumber(option, value);
        AutoDelay = AutoShow ? value : 0;
        break;
      case 'k':
        // The number goes through unsigned types to keep its low 16 bits: 40000 is stored as
        // -25536, and PlayFilm, taking it unsigned, gets 40000 again.
        StartFrame = OptionNumber(option, value) ? int16_t(uint16_t(uint32_t(value))) : 0;
        break;
      default:
        break;
    }
  }
}

}  // namespace player
