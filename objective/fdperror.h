// The objective engine's one way of reporting a problem: "FDP Error" or "FDP Warning" with
// the reporting module and line; severity 0 is fatal and leaves through the program's abt.
#pragma once

#include "kit/program.h"

// Severities of a report.
enum : int {
  kFdpFatal = 0,    // the program leaves through abt(0, 0)
  kFdpError = 1,    // the caller goes on
  kFdpWarning = 2,
};

// Reports `text` from `module` at `line`. Severity 0 then calls abt(0, 0) and, if that
// returns, gives 0; any other severity gives the result of showing the report.
int fdp_error_message(const char* text, const char* module, int line, int severity);

// fdp_error_message with a printf-style text.
int fdp_error_format(const char* module, int line, int severity, const char* fmt, ...)
    __attribute__((format(printf, 4, 5)));
