#include "platform/dos/path.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/dos/errors.h"

namespace dos {
namespace {

bool exists(const std::string& p, struct stat* st) { return ::lstat(p.c_str(), st) == 0; }

bool is_dir(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The host folder of drive letter `d` (upper case).
std::string drive_root(char d) {
  char name[] = "DOSDRIVE_X";
  name[9] = d;
  const char* v = std::getenv(name);
  std::string root = (v && *v) ? v : "/";
  if (root.back() != '/') root += '/';
  return root;
}

std::string host_cwd() {
  std::vector<char> buf(4096);
  if (::getcwd(buf.data(), buf.size()) == nullptr) return "/";
  return buf.data();
}

// The host root of the drive that holds the current folder: the longest DOSDRIVE_ setting
// covering it, else the host root.
std::string current_drive_root() {
  std::string cwd = host_cwd() + "/";
  std::string best = "/";
  for (char d = 'A'; d <= 'Z'; ++d) {
    char name[] = "DOSDRIVE_X";
    name[9] = d;
    if (!std::getenv(name)) continue;
    std::string r = drive_root(d);
    if (r.size() > best.size() && cwd.compare(0, r.size(), r) == 0) best = r;
  }
  return best;
}

// Finds `comp` in host folder `dir` (ending in '/'), the exact name first, then any name
// equal without regard to case. Returns the host name or an empty string.
std::string match_component(const std::string& dir, const std::string& comp) {
  struct stat st;
  if (exists(dir + comp, &st)) return comp;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, comp.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

struct Parsed {
  std::string base;                // host folder the path starts from, "" or ending in '/'
  bool rooted = false;             // base is a drive root: ".." stops there
  std::vector<std::string> comps;  // components; the last may be empty (trailing slash)
};

int parse(const char* dos_path, Parsed& p) {
  if (!dos_path || !*dos_path) return kErrPathNotFound;
  size_t len = std::strlen(dos_path);
  if (len > static_cast<size_t>(kMaxPath)) return kErrPathNotFound;
  const char* s = dos_path;
  bool has_drive = std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
  if (has_drive) {
    p.base = drive_root(static_cast<char>(std::toupper(static_cast<unsigned char>(s[0]))));
    p.rooted = true;
    s += 2;
    // DOS keeps a current folder per drive; here every drive's current folder is its root.
    while (*s == '\\' || *s == '/') ++s;
  } else if (*s == '\\' || *s == '/') {
    p.base = current_drive_root();
    p.rooted = true;
    while (*s == '\\' || *s == '/') ++s;
  }
  std::string cur;
  for (; *s; ++s) {
    if (*s == '\\' || *s == '/') {
      if (!cur.empty()) p.comps.push_back(cur);
      cur.clear();
    } else {
      cur += *s;
    }
  }
  p.comps.push_back(cur);  // empty when the path ended in a separator
  if (cur == "." || cur == "..") p.comps.push_back("");
  return kOk;
}

// Walks the folders of a parsed path (all but its last component) into `host`.
int walk_folders(const Parsed& p, std::string& host) {
  host = p.base;
  size_t depth = 0;  // components added below the base
  for (size_t i = 0; i + 1 < p.comps.size(); ++i) {
    const std::string& c = p.comps[i];
    if (c == ".") continue;
    if (c == "..") {
      if (depth > 0) {
        host.pop_back();
        host.erase(host.rfind('/') + 1);
        --depth;
      } else if (!p.rooted) {
        host += "../";
      }
      continue;
    }
    std::string m = match_component(host, c);
    if (m.empty() || !is_dir(host + m)) return kErrPathNotFound;
    host += m + "/";
    ++depth;
  }
  return kOk;
}

}  // namespace

int resolve_existing(const char* dos_path, std::string& host) {
  Parsed p;
  if (int rc = parse(dos_path, p)) return rc;
  std::string folder;
  if (int rc = walk_folders(p, folder)) return rc;
  const std::string& last = p.comps.back();
  if (last.empty()) {
    host = folder.empty() ? "." : folder;
    return kOk;
  }
  std::string m = match_component(folder, last);
  if (m.empty()) return kErrFileNotFound;
  host = folder + m;
  return kOk;
}

int resolve_for_create(const char* dos_path, std::string& host) {
  Parsed p;
  if (int rc = parse(dos_path, p)) return rc;
  std::string folder;
  if (int rc = walk_folders(p, folder)) return rc;
  const std::string& last = p.comps.back();
  if (last.empty()) return kErrPathNotFound;
  std::string m = match_component(folder, last);
  host = folder + (m.empty() ? last : m);
  return kOk;
}

std::string to_dos(const std::string& host_path) {
  std::string abs = host_path;
  if (abs.empty() || abs[0] != '/') abs = host_cwd() + "/" + abs;
  char drive = 'C';
  std::string rest = abs.substr(1);
  size_t best = 0;
  for (char d = 'A'; d <= 'Z'; ++d) {
    char name[] = "DOSDRIVE_X";
    name[9] = d;
    if (!std::getenv(name)) continue;
    std::string r = drive_root(d);
    if (r.size() > best && (abs + "/").compare(0, r.size(), r) == 0) {
      best = r.size();
      drive = d;
      rest = abs.size() >= r.size() ? abs.substr(r.size()) : std::string();
    }
  }
  std::string out = std::string(1, drive) + ":\\";
  for (char c : rest) out += (c == '/') ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace dos
