/*
 * Packs local calendar time into the 16-bit DOS date and time words, for a given moment or for the
 * clock in force.
 */
#include "platform/dos/dostime.h"

#include <ctime>

#include "platform/core/clock.h"

namespace dos {

void to_dos_date_time(int64_t unix_seconds, uint16_t* date, uint16_t* time) {
  std::time_t t = static_cast<std::time_t>(unix_seconds);
  std::tm tm{};
  uint16_t d = (0 << 9) | (1 << 5) | 1, h = 0;
  if (::localtime_r(&t, &tm) && tm.tm_year >= 80) {
    int year = tm.tm_year - 80;
    // The year field has seven bits, so years after 2107 are held at 127.
    if (year > 127) year = 127;
    d = static_cast<uint16_t>(year << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
    // Seconds are stored halved: 31 packs as 15 and reads back as 30.
    h = static_cast<uint16_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
  }
  if (date) *date = d;
  if (time) *time = h;
}

void current_dos_date_time(uint16_t* date, uint16_t* time) {
  to_dos_date_time(core::clock().wall_us() / 1000000, date, time);
}

}  // namespace dos
