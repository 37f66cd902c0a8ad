/*
 * Looks up one key in a settings file by reading it forward once: first to the section header,
 * then through that section's lines. Failures before a match end in store with the default text,
 * so a usable buffer is terminated either way.
 */
#include "kit/profile.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "platform/dos/textfile.h"

namespace {

// Settings lines longer than this are cut.
constexpr size_t kMaxLine = 255;

int store(const std::string& text, char* buffer, int size) {
  // Needs size of at least 1, which the caller has checked; a size of 4 keeps three characters and
  // the terminator.
  size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memmove(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace

int GetPrivateProfileString(const char* section, const char* key, const char* def,
                            char* buffer, int size, const char* file) {
  if (!buffer || size <= 0) return 0;
  std::string fallback = def ? def : "";
  if (!section || !key || !file) return store(fallback, buffer, size);
  dos::TextReader in;
  if (in.open(file) != 0) return store(fallback, buffer, size);
  std::string header = std::string("[") + section + "]";
  std::string line;
  bool in_section = false;
  while (in.read_line(line, kMaxLine)) {
    if (!line.empty() && line[0] == '[' && ::strcasecmp(line.c_str(), header.c_str()) == 0) {
      in_section = true;
      break;
    }
  }
  if (!in_section) return store(fallback, buffer, size);
  while (in.read_line(line, kMaxLine)) {
    if (!line.empty() && line[0] == '[') break;
    // The first '=' splits the line and blanks are not trimmed: "a=b=c" gives "b=c", and "a =1"
    // does not match the key "a".
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (::strcasecmp(line.substr(0, eq).c_str(), key) == 0)
      return store(line.substr(eq + 1), buffer, size);
  }
  return store(fallback, buffer, size);
}
