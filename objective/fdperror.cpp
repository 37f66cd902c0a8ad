#include "objective/fdperror.h"

#include <cstdarg>
#include <cstdio>

#include "platform/pc/video.h"

namespace {

constexpr int kGraphicsMode = 0x13;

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
  if (pc::bios_video_mode() == kGraphicsMode) {
    // The kit's message box is not part of this build yet; the report goes to standard
    // output in graphics mode as well.
    result = print_report(kind, text, module, line);
  } else {
    result = print_report(kind, text, module, line);
  }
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
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  return fdp_error_message(text, module, line, severity);
}
