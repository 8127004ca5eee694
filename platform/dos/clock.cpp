/*
 * Answers the DOS date and time functions from one sum: the start time of day, the machine time
 * elapsed and a shared offset. The set functions leave the start time and the machine's time
 * alone; they add to the offset the difference between the wanted and the current moment.
 */
#include "platform/dos/clock.h"

#include "platform/pc/settings.h"
#include "platform/pc/time.h"

namespace dos {
namespace {

constexpr int64_t kUnitsPerSecond = int64_t(pc::kUnitsPerSecond);
constexpr int64_t kUnitsPerDay = kUnitsPerSecond * 86400;
constexpr uint8_t kRefused = 0xFF;

struct Moment {
  int32_t days;       // since 1980-01-01
  int64_t intoDay;    // machine time units since midnight
};

// The start setting is a whole second; the machine keeps it as the BIOS tick count, which
// falls within that second's first tick.
int64_t StartUnitsOfDay(pc::Machine& m) {
  const int64_t ticks = int64_t(m.Shared().clock.startTicksOfDay) * int64_t(pc::kUnitsPerTick);
  // Rounding up recovers the second: at about 18.2 ticks a second, a start of 1 s is kept as tick
  // 18, about 0.99 s, and comes back as 1 s.
  return (ticks + kUnitsPerSecond - 1) / kUnitsPerSecond * kUnitsPerSecond;
}

Moment Now(pc::Machine& m) {
  const pc::ClockState& clock = m.Shared().clock;
  const int64_t total = StartUnitsOfDay(m) + int64_t(m.Now()) + m.Shared().dos.clockOffset;
  int64_t days = total / kUnitsPerDay;
  int64_t intoDay = total % kUnitsPerDay;
  // Division truncates towards zero, so a negative total needs a borrow: -1 gives day 0 and -1,
  // which becomes the last unit of the day before.
  if (intoDay < 0) {
    intoDay += kUnitsPerDay;
    --days;
  }
  return Moment{int32_t(clock.startDays + days), intoDay};
}

void Move(pc::Machine& m, int64_t units) { m.Shared().dos.clockOffset += units; }

bool IsDate(int year, int month, int day) {
  if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  int y, mo, d;
  // Converting there and back catches days the month lacks: 30 February does not return as itself.
  pc::DateFromDays(pc::DaysSince1980(year, month, day), y, mo, d);
  return y == year && mo == month && d == day;
}

}  // namespace

void ClockFunction(pc::Machine& m, pc::Regs& r) {
  switch (r.ah) {
    case 0x2A: {
      const Moment now = Now(m);
      int year, month, day;
      pc::DateFromDays(now.days, year, month, day);
      r.cx = uint16_t(year);
      r.dh = uint8_t(month);
      r.dl = uint8_t(day);
      r.al = uint8_t((now.days + 2) % 7);  // 1980-01-01 was a Tuesday
      return;
    }
    case 0x2B: {
      if (!IsDate(r.cx, r.dh, r.dl)) {
        r.al = kRefused;
        return;
      }
      // The move is in whole days, so the time of day stays.
      Move(m, int64_t(pc::DaysSince1980(r.cx, r.dh, r.dl) - Now(m).days) * kUnitsPerDay);
      r.al = 0;
      return;
    }
    case 0x2C: {
      const Moment now = Now(m);
      const int64_t seconds = now.intoDay / kUnitsPerSecond;
      r.ch = uint8_t(seconds / 3600);
      r.cl = uint8_t(seconds / 60 % 60);
      r.dh = uint8_t(seconds % 60);
      r.dl = uint8_t(now.intoDay % kUnitsPerSecond * 100 / kUnitsPerSecond);
      m.IdleAdvance();
      return;
    }
    case 0x2D: {
      if (r.ch > 23 || r.cl > 59 || r.dh > 59 || r.dl > 99) {
        r.al = kRefused;
        return;
      }
      const int64_t wanted = ((int64_t(r.ch) * 60 + r.cl) * 60 + r.dh) * kUnitsPerSecond + r.dl * kUnitsPerSecond / 100;
      // Both values lie within one day, so the date stays.
      Move(m, wanted - Now(m).intoDay);
      r.al = 0;
      return;
    }
  }
}

}  // namespace dos
