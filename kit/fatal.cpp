/*
 * Holds the kit's error globals, all zero until something sets them.
 */
#include "kit/fatal.h"

int16_t FatalError = 0;
int16_t FatalLine = 0;
int16_t TempFatalError = 0;
