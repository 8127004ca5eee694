/*
 * Turns environment variables into a checked Settings value and converts between calendar dates
 * and day counts. ReadSettings starts from the defaults in the struct, fetches text through the
 * reader it is handed and passes it to small parsers that return a value or end in Bad. Bad
 * throws, so the first bad variable stops the reading and no half-filled Settings gets out.
 * ParseStart and the day arithmetic share one set of calendar helpers, so they agree on month
 * lengths.
 */
#include "platform/pc/settings.h"

#include <cctype>
#include <charconv>
#include <algorithm>
#include <ctime>
#include <sstream>

namespace pc {
namespace {

[[noreturn]] void Bad(const std::string& variable, const std::string& why) {
  throw SettingsError(variable + ": " + why);
}

// from_chars takes no sign or leading space and stops at the first non-digit, so the test against
// the end of the text rejects "12k"; a number too large for 64 bits is reported in ec.
std::optional<uint64_t> ParseUnsigned(std::string_view s, uint64_t max) {
  uint64_t v = 0;
  if (s.empty()) return std::nullopt;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v > max) return std::nullopt;
  return v;
}

// An empty part in the middle is kept ("a,,b" gives three parts), but a separator at the very end
// adds none, and empty text gives no parts.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep)) parts.push_back(part);
  return parts;
}

// "C=value,D=value": a drive letter, '=', a value; letters once each.
template <typename Value, typename Parse>
std::map<char, Value> ParseDriveList(const std::string& variable, const std::string& text, Parse parse) {
  std::map<char, Value> out;
  for (const std::string& item : Split(text, ',')) {
    // The length is tested first so that both index accesses stay inside the item; "C=" is too
    // short. isalpha is undefined for negative char values, hence the cast.
    if (item.size() < 3 || item[1] != '=' || !std::isalpha(static_cast<unsigned char>(item[0])))
      Bad(variable, "expected LETTER=VALUE items separated by commas, found \"" + item + "\"");
    const char letter = char(std::toupper(static_cast<unsigned char>(item[0])));
    // Letters are already upper-cased here, so "c=/a,C=/b" counts as a duplicate.
    if (out.count(letter)) Bad(variable, std::string("drive ") + letter + " is given twice");
    out[letter] = parse(item.substr(2));
  }
  if (out.empty()) Bad(variable, "no drive given");
  return out;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12 because it indexes the table; ParseStart tests the month before calling this.
int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

DateTime ParseStart(const std::string& text) {
  DateTime t;
  char dash1, dash2, space, colon1, colon2;
  std::istringstream in(text);
  in >> t.year >> dash1 >> t.month >> dash2 >> t.day;
  in.get(space);
  in >> t.hour >> colon1 >> t.minute >> colon2 >> t.second;
  // The stream is tested first: after a failed read some separators hold no value, and peek at the
  // end of the text would itself set failbit.
  const bool shaped = in && in.peek() == EOF && dash1 == '-' && dash2 == '-' && space == ' ' &&
                      colon1 == ':' && colon2 == ':' && text.size() == 19;
  if (!shaped) Bad("TAVOLIN_START", "expected YYYY-MM-DD HH:MM:SS, found \"" + text + "\"");
  // DOS dates run from 1980 to 2107.
  if (t.year < 1980 || t.year > 2107 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > DaysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59)
    Bad("TAVOLIN_START", "no such date and time between 1980 and 2107: \"" + text + "\"");
  return t;
}

// A setting that takes one of a few words.
template <typename Value>
Value ParseWord(const std::string& variable, const std::string& text,
                std::initializer_list<std::pair<const char*, Value>> words) {
  std::string expected;
  for (const auto& [word, value] : words) {
    if (text == word) return value;
    expected += expected.empty() ? word : std::string(" or ") + word;
  }
  Bad(variable, "expected " + expected + ", found \"" + text + "\"");
}

PrinterTarget ParsePrinter(const std::string& text) {
  PrinterTarget p;
  // A bare "file:" has no path and falls through to the error at the end.
  if (text.rfind("file:", 0) == 0 && text.size() > 5) {
    p.path = text.substr(5);
    return p;
  }
  if (text.rfind("cmd:", 0) == 0) {
    std::istringstream in(text.substr(4));
    // Words are split at white space with no quoting, so "cmd:lp -d x" gives lp, -d and x, and an
    // argument cannot contain a space.
    std::string word;
    while (in >> word) p.argv.push_back(word);
    if (!p.argv.empty()) {
      p.command = true;
      return p;
    }
  }
  Bad("TAVOLIN_PRINTER", "expected file:PATH or cmd:PROGRAM ARGS, found \"" + text + "\"");
}

}  // namespace

DateTime HostLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  // tm_year counts from 1900 and tm_mon from 0; tm_sec can be 60 in a leap second, so it is held
  // at 59.
  DateTime d{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, std::min(t.tm_sec, 59)};
  // DOS dates run from 1980 to 2107.
  d.year = std::clamp(d.year, 1980, 2107);
  return d;
}

// Day 0 is 1980-01-01, so 1980-03-01 gives 31 + 29 + 1 - 1 = 60.
int32_t DaysSince1980(int year, int month, int day) {
  int32_t days = 0;
  for (int y = 1980; y < year; ++y) days += IsLeapYear(y) ? 366 : 365;
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  return days + day - 1;
}

// Takes off whole years, then whole months; the post-increments subtract the length of the year or
// month being left. 60 stays in 1980, loses 31 and 29, and ends as March 1. days must not be
// negative.
void DateFromDays(int32_t days, int& year, int& month, int& day) {
  year = 1980;
  while (days >= (IsLeapYear(year) ? 366 : 365)) days -= IsLeapYear(year++) ? 366 : 365;
  month = 1;
  while (days >= DaysInMonth(year, month)) days -= DaysInMonth(year, month++);
  day = days + 1;
}

Settings ReadSettings(const EnvReader& env) {
  Settings s;
  auto get = [&](const char* name) -> std::optional<std::string> {
    const char* v = env(name);
    if (!v) return std::nullopt;
    return std::string(v);
  };

  // Empty is the same as unset for these.
  if (auto v = get("TAVOLIN_DISPLAY"); v && !v->empty())
    s.display = ParseWord<Display>("TAVOLIN_DISPLAY", *v, {{"window", Display::Window}, {"headless", Display::Headless}});
  if (auto v = get("TAVOLIN_RENDERER"); v && !v->empty())
    s.renderer = ParseWord<Renderer>("TAVOLIN_RENDERER", *v,
                                     {{"auto", Renderer::Cheapest}, {"software", Renderer::Software}, {"gpu", Renderer::Gpu}});
  if (auto v = get("TAVOLIN_SCALE"); v && !v->empty())
    s.scale = ParseWord<Scale>("TAVOLIN_SCALE", *v, {{"fit", Scale::Fit}, {"integer", Scale::Integer}});
  if (auto v = get("TAVOLIN_INPUT"); v && !v->empty()) s.inputScript = *v;
  if (auto v = get("TAVOLIN_SHOTS"); v && !v->empty()) s.shotsDir = *v;
  // There is no empty test here, nor for the drive lists, EMS size, start and printer: set but
  // empty, they are errors.
  if (auto v = get("TAVOLIN_SCRIPT_GRACE_MS")) {
    const auto ms = ParseUnsigned(*v, 24ull * 3600 * 1000);
    if (!ms) Bad("TAVOLIN_SCRIPT_GRACE_MS", "expected milliseconds from 0 to 86400000, found \"" + *v + "\"");
    s.graceMs = uint32_t(*ms);
  }
  if (auto v = get("TAVOLIN_SOUND_LOG"); v && !v->empty()) s.soundLog = *v;
  if (auto v = get("TAVOLIN_DRIVES")) {
    // The parsed map replaces the default one whole, so "D=/data" leaves no drive C.
    s.drives = ParseDriveList<std::string>("TAVOLIN_DRIVES", *v, [](const std::string& folder) {
      if (folder.empty() || folder[0] != '/')
        Bad("TAVOLIN_DRIVES", "a drive maps to an absolute host folder, found \"" + folder + "\"");
      return folder;
    });
  }
  if (auto v = get("TAVOLIN_EMS_KB")) {
    // 32768 KB is 2048 pages of 16 KB, the size of the page tables in EmsState.
    const auto kb = ParseUnsigned(*v, 32768);
    if (!kb) Bad("TAVOLIN_EMS_KB", "expected kilobytes from 0 to 32768, found \"" + *v + "\"");
    s.emsKb = uint32_t(*kb);
  }
  if (auto v = get("TAVOLIN_MOUSE"); v && !v->empty())
    s.mouse = ParseWord<bool>("TAVOLIN_MOUSE", *v, {{"none", false}, {"driver", true}});
  if (auto v = get("TAVOLIN_START")) s.start = ParseStart(*v);
  if (auto v = get("TAVOLIN_DISK_FREE")) {
    s.diskFree = ParseDriveList<uint64_t>("TAVOLIN_DISK_FREE", *v, [](const std::string& bytes) {
      // The limit is the largest signed 64-bit value.
      const auto n = ParseUnsigned(bytes, ~uint64_t(0) >> 1);
      if (!n) Bad("TAVOLIN_DISK_FREE", "expected a byte count, found \"" + bytes + "\"");
      return *n;
    });
  }
  if (auto v = get("TAVOLIN_PRINTER")) s.printer = ParsePrinter(*v);
  return s;
}

}  // namespace pc
