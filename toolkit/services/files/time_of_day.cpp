#include "toolkit/services/files/time_of_day.h"

#include "platform/rtl/dos_services.h"

namespace toolkit {

int32_t SecondsOfDay(uint8_t hour, uint8_t minute, uint8_t second) {
  return ((hour % 24) * 3600 + minute * 60 + second) % kSecondsPerDay;
}

int32_t CurrentSecondsOfDay() {
  const rtl::DosTime now = rtl::GetTime();
  return SecondsOfDay(uint8_t(now.hour), uint8_t(now.minute), uint8_t(now.second));
}

}  // namespace toolkit
