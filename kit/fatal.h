// The kit's error globals: the kit only sets them; callers clear them, call a kit
// operation and test them (the games show FatalError and FatalLine in the error box).
#pragma once
#include <cstdint>

// The kit's code for "no memory".
constexpr int kNoMemory = -26;

extern int16_t FatalError;      // the last error code
extern int16_t FatalLine;       // a number naming the place of the failure
extern int16_t TempFatalError;  // the error of the last TempBuffer load or allocation
