// Settings files: a key read as text and as a number, the sound switches' keys read, then
// the file rewritten by setting or removing a key or removing a section. Adding a key in
// a new section copies every line of the file whole before the new section, which then
// reads back.
#include <strings.h>

#include <vector>

#include "fuzz/support.h"
#include "kit/profile.h"
#include "services/profilewrite.h"

namespace {

// The lines of a text as the run-time's text mode reads them: CR LF is a line end, Ctrl-Z
// ends the text, the last line may lack its end.
std::vector<std::string> Lines(std::string text) {
  text.erase(std::min(text.find('\x1A'), text.size()));
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (end < text.size() && !line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

// A name or value that stays on its line and means what it says.
bool Plain(const std::string& s, bool name) {
  for (char c : s)
    if (c == '\r' || c == '\n' || c == '\x1A' || (name && (c == '=' || c == '[' || c == ']'))) return false;
  return !name || !s.empty();
}

bool HasSection(const std::vector<std::string>& lines, const std::string& section) {
  for (const std::string& l : lines)
    if (::strcasecmp(l.c_str(), ("[" + section + "]").c_str()) == 0) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  fuzz::Input in(data, size);
  const int mode = in.Choose(4);
  const std::string section = in.Part(), key = in.Part(), value = in.Part();
  const std::string text = in.Rest();
  const std::string path = fuzz::PutFile("DATA/ZUMP.INI", text);

  char buffer[256];
  GetPrivateProfileString(section.c_str(), key.c_str(), "none", buffer, sizeof buffer, path.c_str());
  GetPrivateProfileString("Dirs", "Quillmoor", "C:\\QUILL", buffer, 9, path.c_str());
  GetPrivateProfileInt(section.c_str(), key.c_str(), -7, path.c_str());
  for (const char* k : {"Effects", "Instructional", "Music", "MusicVolume"})
    GetPrivateProfileInt("Sound", k, 1, path.c_str());

  const char* k = mode == 2 ? nullptr : key.c_str();
  const char* v = mode == 1 ? nullptr : value.c_str();
  if (WritePrivateProfileString(section.c_str(), k, v, path.c_str()) != 1)
    fuzz::Fail("a settings file in a folder that can be written was not rewritten");

  // The properties below hold for text files. (The writer takes a header with a zero byte
  // in it, "[Sound<NUL>x]", for "[Sound]", where the reader does not.)
  const std::vector<std::string> old_lines = Lines(text);
  if (mode != 0 || !Plain(section, true) || !Plain(key, true) || !Plain(value, false) ||
      text.find('\0') != std::string::npos || HasSection(old_lines, section))
    return 0;
  const std::vector<std::string> new_lines = Lines(fuzz::GetFile("DATA/ZUMP.INI"));
  if (new_lines.size() < old_lines.size() ||
      !std::equal(old_lines.begin(), old_lines.end(), new_lines.begin()))
    fuzz::Fail("a line of the settings file was not copied whole");
  // The reader takes lines in pieces of 255 characters: the key must come back whole.
  for (const std::string& l : old_lines)
    if (l.size() > 255) return 0;
  if (section.size() + 2 > 255 || key.size() + 1 + value.size() > 255) return 0;
  GetPrivateProfileString(section.c_str(), key.c_str(), "", buffer, sizeof buffer, path.c_str());
  if (value != buffer) fuzz::Fail("a key added in a new section does not read back");
  return 0;
}
