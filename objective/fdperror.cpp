/*
 * Builds a problem report and shows it, through message while the screen is in graphics mode and
 * as two lines on standard output otherwise; the printf-style entry formats its text and hands it
 * on to the plain one.
 */
#include "objective/fdperror.h"

#include <cstdarg>
#include <cstdio>

#include "kit/message.h"
#include "platform/gx/gxkernel.h"

namespace {

// Prints the two lines of a report on standard output; the result of the second print.
int print_report(const char* kind, const char* text, const char* module, int line) {
  std::printf("%s: %s\n", kind, text);
  int r = std::printf("File: %s, Line: %d\n", module, line);
  std::fflush(stdout);
  return r;
}

}  // namespace

int fdp_error_message(const char* text, const char* module, int line, int severity) {
  const char* kind = severity == kFdpWarning ? "FDP Warning" : "FDP Error";
  int result;
  if (GXGETMODE() == gxGRAPHICS) {
    char first[320];
    char second[160];
    std::snprintf(first, sizeof first, "%s: %s", kind, text);
    std::snprintf(second, sizeof second, "File: %s, Line: %d", module, line);
    result = message(kMessageOk, "error.gft", first, second, nullptr);
  } else {
    result = print_report(kind, text, module, line);
  }
  // Comes after the report is shown, so the text is out before the program leaves.
  if (severity == kFdpFatal) {
    abt(0, 0);
    return 0;
  }
  return result;
}

int fdp_error_format(const char* module, int line, int severity, const char* fmt, ...) {
  char text[256];
  va_list ap;
  va_start(ap, fmt);
  // Cuts the text to 255 characters plus the ending null, so a long argument only shortens the
  // report.
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  return fdp_error_message(text, module, line, severity);
}
