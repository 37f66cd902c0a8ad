#include "services/profilewrite.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "services/profilelines.h"

namespace {

// The longest value read as a number.
constexpr size_t kMaxNumber = 9;

// The temporary copy: the settings file's drive and folder with "tmpswp41.01c".
std::string temp_path(const char* file) {
  std::string path = file;
  size_t cut = path.find_last_of('\\');
  if (cut == std::string::npos) cut = path.find(':');
  path.erase(cut == std::string::npos ? 0 : cut + 1);
  return path + "tmpswp41.01c";
}

// The rewritten file, lines ended as DOS text files end them (the last line too).
class ProfileText {
 public:
  void line(const std::string& text) { out_ += text + "\r\n"; }
  void copy(const ProfileLine& l) { line(l.text); }
  const std::string& text() const { return out_; }

 private:
  std::string out_;
};

// Writes `text` as the temporary file; false when it cannot be created or written whole
// (a full disk), so that a short copy never takes the settings file's place.
bool write_temp(const std::string& path, const std::string& text) {
  int h = -1;
  if (dos::create(path.c_str(), 0, dos::kDenyNone, &h) != 0) return false;
  uint32_t done = 0;
  const auto size = static_cast<uint32_t>(text.size());
  const bool ok = size == 0 || (dos::write(h, text.data(), size, &done) == 0 && done == size);
  return dos::close(h) == 0 && ok;
}

// Puts the temporary file in the settings file's place in one step, so that the settings
// are never lost between a delete and a rename.
bool replace_file(const std::string& temp, const char* file) {
  std::string temp_host, file_host;
  if (dos::resolve_existing(temp.c_str(), temp_host) != 0) return false;
  if (dos::resolve_existing(file, file_host) != 0) return false;
  return std::rename(temp_host.c_str(), file_host.c_str()) == 0;
}

// Sets or removes one key line of `section` in `lines`.
void rewrite_key(const std::vector<ProfileLine>& lines, const char* section, const char* key,
                 const char* value, ProfileText& out) {
  size_t i = 0;
  bool found_header = false;
  while (i < lines.size()) {
    const bool header = IsSectionHeader(lines[i], section);
    out.copy(lines[i++]);
    if (header) {
      found_header = true;
      break;
    }
  }
  const std::string key_line = value ? std::string(key) + "=" + value : std::string();
  if (found_header) {
    // The section runs to the empty line that ends it, to a line that begins another
    // section (where the readers end it too) or to the end of the file.
    enum class End { kFile, kEmptyLine, kKey, kNextSection } end = End::kFile;
    for (; i < lines.size(); ++i) {
      const ProfileLine& l = lines[i];
      if (BeginsSection(l)) {
        end = End::kNextSection;
        break;
      }
      if (IsEmptyLine(l) || IsKeyLine(l, key)) {
        end = IsEmptyLine(l) ? End::kEmptyLine : End::kKey;
        ++i;
        break;
      }
      out.copy(l);
    }
    if (value) out.line(key_line);
    // A key added at the section's end comes before the empty line that ended it (one is
    // added at the end of the file), or straight before the next section's line.
    if (end == End::kEmptyLine || end == End::kFile) out.line("");
  } else if (value) {
    // A new section stands at the end, right after the file's last line.
    out.line(std::string("[") + section + "]");
    out.line(key_line);
    out.line("");
  }
  for (; i < lines.size(); ++i) out.copy(lines[i]);
}

// Drops `section` and its lines up to the empty line that ends it (or to the line that
// begins the next section), keeping comment lines.
void remove_section(const std::vector<ProfileLine>& lines, const char* section, ProfileText& out) {
  size_t i = 0;
  while (i < lines.size()) {
    const ProfileLine& l = lines[i++];
    if (IsSectionHeader(l, section)) {
      for (; i < lines.size() && !BeginsSection(lines[i]); ++i) {
        const ProfileLine& s = lines[i];
        if (IsEmptyLine(s)) {
          ++i;
          break;
        }
        if (s.text[0] == ';') out.copy(s);
      }
      break;
    }
    out.copy(l);
  }
  for (; i < lines.size(); ++i) out.copy(lines[i]);
}

}  // namespace

int16_t GetPrivateProfileInt(const char* section, const char* key, int def, const char* file) {
  const auto fallback = static_cast<int16_t>(def);
  std::vector<ProfileLine> lines;
  if (!section || !key || ReadProfileLines(file, lines) != dos::kOk) return fallback;
  size_t i = 0;
  while (i < lines.size() && !IsSectionHeader(lines[i], section)) ++i;
  if (i == lines.size()) return fallback;
  for (++i; i < lines.size(); ++i) {
    const ProfileLine& l = lines[i];
    if (BeginsSection(l)) break;
    if (!IsKeyLine(l, key)) continue;
    const std::string value = l.text.substr(l.text.find('=') + 1);
    if (value.empty() || value.size() > kMaxNumber) return 0;
    long number = 0;
    for (char c : value) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
      number = number * 10 + (c - '0');
    }
    return static_cast<int16_t>(static_cast<uint16_t>(number & 0xFFFF));
  }
  return fallback;
}

int WritePrivateProfileString(const char* section, const char* key, const char* value,
                              const char* file) {
  if (!section || !file || !*file) return 0;
  const std::string temp = temp_path(file);
  std::vector<ProfileLine> lines;
  if (const int rc = ReadProfileLines(file, lines); rc == dos::kErrFileNotFound) {
    // Only a missing file is made anew; one that is there but cannot be read is kept.
    int h = -1;
    if (dos::create_new(file, 0, dos::kDenyNone, &h) != 0) return 0;
    dos::close(h);
    if (ReadProfileLines(file, lines) != dos::kOk) return 0;
  } else if (rc != dos::kOk) {
    return 0;
  }
  ProfileText out;
  if (key)
    rewrite_key(lines, section, key, value, out);
  else
    remove_section(lines, section, out);
  if (!write_temp(temp, out.text()) || !replace_file(temp, file)) {
    dos::remove(temp.c_str());
    return 0;
  }
  return 1;
}
