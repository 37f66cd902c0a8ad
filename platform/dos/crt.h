// The C run-time behaviour of the original compiler that the programs rely on.
#pragma once
#include <cstdint>

namespace dos {

// The run-time's generator: 0..32767, the same sequence for the same seed.
constexpr int kRandMax = 32767;
int rand();
void srand(unsigned seed);

// Seconds since 1970-01-01 UTC, from the clock in force; also stored in *t when t is set.
int32_t time(int32_t* t);

// Pauses for `ms` milliseconds on the clock in force.
void delay(unsigned ms);

}  // namespace dos
