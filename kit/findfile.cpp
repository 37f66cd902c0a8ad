#include "kit/findfile.h"

#include <strings.h>

#include <cctype>
#include <cstring>
#include <string>

#include "kit/profile.h"
#include "platform/dos/process.h"

char BasePath[kFindPathSize] = "";

namespace {

constexpr char kDefaultIniFolder[] = "..\\..\\READING\\DOSDATA\\";
constexpr int kMaxLen = kFindPathSize - 1;

char g_result[kFindPathSize] = "";
char g_ini_folder[kFindPathSize] = "..\\..\\READING\\DOSDATA\\";
// Set when the command line named a root too long for the buffers: lookups then give an
// empty path, which opens nothing, rather than a cut one that could name another file.
bool g_root_refused = false;

// Copies `s` into a path buffer; false (and the buffer unchanged) when it does not fit.
bool put(char* dst, const std::string& s) {
  if (s.size() > static_cast<size_t>(kMaxLen)) return false;
  std::memcpy(dst, s.c_str(), s.size() + 1);
  return true;
}

std::string with_backslash(std::string s) {
  if (s.empty() || s.back() != '\\') s += '\\';
  return s;
}

bool starts_with_nocase(const std::string& s, const char* prefix) {
  size_t n = std::strlen(prefix);
  return s.size() >= n && ::strncasecmp(s.c_str(), prefix, n) == 0;
}

// Sets BasePath to a root from the command line, or refuses it when it is too long.
void take_root(const std::string& root) {
  if (!put(BasePath, with_backslash(root))) {
    BasePath[0] = '\0';
    g_root_refused = true;
  }
}

void fix_base(int layout) {
  if (BasePath[0] == '\0' && !g_root_refused) SetBasePath(layout);
}

char* build(const std::string& s) {
  if (g_root_refused || !put(g_result, s)) g_result[0] = '\0';
  return g_result;
}

}  // namespace

void ResetBasePath() {
  BasePath[0] = '\0';
  g_result[0] = '\0';
  std::strcpy(g_ini_folder, kDefaultIniFolder);
  g_root_refused = false;
}

char* Find(const char* name, const char* folder, int layout) {
  fix_base(layout);
  return build(std::string(BasePath) + (folder ? folder : "") + (name ? name : ""));
}

namespace {

// The reading layout keeps each kind's files in a folder per first letter of the name.
std::string reading_folder(const char* kind, const char* name) {
  std::string f = kind;
  if (name && *name) f += name[0];
  return f + "\\";
}

}  // namespace

char* FindImage(const char* name, int layout) {
  if (layout == kLayoutReading)
    return Find(name, reading_folder("READING\\DOSIMAGE\\", name).c_str(), kLayoutReading);
  return Find(name, "MATH\\IMAGES\\", kLayoutMath);
}

char* FindSound(const char* name, int layout) {
  if (layout == kLayoutReading)
    return Find(name, reading_folder("READING\\DOSSOUND\\", name).c_str(), kLayoutReading);
  return Find(name, "MATH\\SOUND\\", kLayoutMath);
}

char* FindData(const char* name, int layout) {
  if (layout == kLayoutReading) return Find(name, "READING\\DOSDATA\\", kLayoutReading);
  return Find(name, "DATA\\", kLayoutMath);
}

char* FindFont(const char* name, int layout) { return Find(name, "FONTS\\", layout); }

char* FindAlpha(const char* name) { return Find(name, "ALPHA\\", kLayoutMath); }

char* FindIni(const char* name) {
  fix_base(kLayoutReading);
  return build(std::string(g_ini_folder) + (name ? name : ""));
}

char* FindIniFile() {
  fix_base(kLayoutReading);
  // Room for the whole command tail, so that an over-long name is refused, not cut.
  char arg[256];
  if (GetSwitchArgument("/d:", arg, sizeof arg)) return build(arg);
  return FindIni("ZUMP.INI");
}

void SetBasePath(int layout) {
  ResetBasePath();
  if (GetBaseCommandLine(layout) == 0) return;
  std::string own = dos::program_path();
  size_t cut = own.rfind('\\');
  std::string folder = cut == std::string::npos ? std::string() : own.substr(0, cut + 1);
  if (layout == kLayoutMath) {
    if (!put(BasePath, folder)) g_root_refused = true;
  } else if (layout == kLayoutReading) {
    std::strcpy(BasePath, "..\\..\\");
  }
}

int GetBaseCommandLine(int layout) {
  const auto& tokens = dos::command_tokens();
  if (layout == kLayoutMath) {
    for (const std::string& t : tokens) {
      if (t[0] == 'P' || t[0] == 'p') {
        take_root(t.substr(1));
        return 0;
      }
    }
    return -1;
  }
  if (layout != kLayoutReading) return -1;
  for (const std::string& t : tokens) {
    if (t[0] != '/') continue;
    if (starts_with_nocase(t, "/p:")) {
      std::string root = with_backslash(t.substr(3));
      take_root(root);
      if (!g_root_refused && !put(g_ini_folder, root + "READING\\DOSDATA\\")) {
        BasePath[0] = '\0';
        g_root_refused = true;
      }
      return 0;
    }
    if (starts_with_nocase(t, "/d:")) {
      std::string file = t.substr(3);
      char root[256];
      GetPrivateProfileString("Dirs", "Quillmoor", "C:\\QUILL", root, sizeof root, file.c_str());
      take_root(root);
      size_t cut = file.rfind('\\');
      if (cut != std::string::npos && !put(g_ini_folder, file.substr(0, cut + 1))) {
        BasePath[0] = '\0';
        g_root_refused = true;
      }
      return 0;
    }
  }
  return -1;
}

int GetSwitchArgument(const char* prefix, char* buffer, int size) {
  if (!prefix || !*prefix || !buffer || size <= 0) return 0;
  for (const std::string& t : dos::command_tokens()) {
    if (!starts_with_nocase(t, prefix)) continue;
    std::string rest = t.substr(std::strlen(prefix));
    size_t n = std::min(rest.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, rest.data(), n);
    buffer[n] = '\0';
    return 1;
  }
  return 0;
}
