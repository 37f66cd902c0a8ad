/*
 * Reads a settings file into lines and tests single lines for a section header or a key. All bytes
 * are gathered before the split, so a CR LF pair that falls across two reads is still seen as one
 * line end. Blanks are not trimmed: "Key =1" does not match the key "Key".
 */
#include "services/profilelines.h"

#include <strings.h>

#include <cstring>

#include "platform/dos/errors.h"
#include "platform/dos/file.h"

int ReadProfileLines(const char* file, std::vector<ProfileLine>& lines) {
  lines.clear();
  int h = -1;
  if (!file) return dos::kErrFileNotFound;
  if (int rc = dos::open(file, dos::kAccessRead | dos::kDenyNone, &h)) return rc;
  std::string data;
  char buf[4096];
  for (;;) {
    uint32_t done = 0;
    if (int rc = dos::read(h, buf, sizeof buf, &done)) {
      dos::close(h);
      return rc;
    }
    if (done == 0) break;
    data.append(buf, done);
  }
  dos::close(h);
  if (const size_t eof = data.find('\x1A'); eof != std::string::npos) data.erase(eof);

  ProfileLine line;
  for (size_t i = 0; i < data.size(); ++i) {
    char c = data[i];
    // Only a CR right before LF is dropped; a lone CR stays in the text. "a=1", CR LF, "b" gives
    // "a=1" ended and "b" not ended.
    if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') c = data[++i];
    if (c == '\n') {
      line.ended = true;
      lines.push_back(line);
      line = ProfileLine{};
      continue;
    }
    line.text.push_back(c);
  }
  if (!line.text.empty()) lines.push_back(line);
  return dos::kOk;
}

namespace {

// The part of a line (which may hold zero bytes) equals the name, without regard to case.
bool SameName(const std::string& text, size_t at, size_t length, const char* name) {
  // The lengths must agree first, or "Sou" would match "Sound" on its three compared characters.
  return length == std::strlen(name) && ::strncasecmp(text.data() + at, name, length) == 0 &&
         text.find('\0', at) >= at + length;
}

}  // namespace

bool IsSectionHeader(const ProfileLine& line, const char* section) {
  if (line.text.size() < 2 || line.text.front() != '[' || line.text.back() != ']') return false;
  return SameName(line.text, 1, line.text.size() - 2, section);
}

bool IsKeyLine(const ProfileLine& line, const char* key) {
  const size_t eq = line.text.find('=');
  if (eq == std::string::npos) return false;
  return SameName(line.text, 0, eq, key);
}
