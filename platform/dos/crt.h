// The C run-time behaviour of the original compiler that the programs rely on.
#pragma once
#include <cstddef>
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

// Standard output, in one place: the run-time's stream stdout (printf, puts, fputs, putchar
// and the rest), std::cout and a DOS write to handle 1 all end here. The bytes go to the
// host's standard output as they are, and to the console device one at a time. On the
// run-time's text stream (`text_stream`) each "\n" reaches the console as CR LF, as the DOS
// run-time writes a text stream; a DOS write is passed on unchanged.
void standard_output(const char* bytes, size_t n, bool text_stream);

// The console device that shows standard output (the PC's screen); the virtual PC sets it.
// Null leaves the host's standard output alone.
using ConsoleDevice = void (*)(uint8_t ch);
void set_console_device(ConsoleDevice device);

// On: stdout and std::cout write through standard_output, unbuffered, so that what a program
// prints is on the screen before it waits. Off: they are given back their own buffers. The
// virtual PC turns it on when a program starts its display.
void route_standard_output(bool on);

}  // namespace dos
