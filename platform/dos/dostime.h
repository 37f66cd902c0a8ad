// DOS packed dates and times, as find first/next and the file services give them.
#pragma once
#include <cstdint>

namespace dos {

// The local date and time of a moment (seconds since 1970 UTC) in DOS form:
// date = (year - 1980) << 9 | month << 5 | day, time = hour << 11 | minute << 5 | second / 2.
// Moments before 1980 give 1980-01-01 00:00.
void to_dos_date_time(int64_t unix_seconds, uint16_t* date, uint16_t* time);

// The current local date and time in DOS form, from the clock in force.
void current_dos_date_time(uint16_t* date, uint16_t* time);

}  // namespace dos
