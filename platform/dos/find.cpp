/*
 * Runs DOS find first/next over a host folder. find_first reads the whole folder at once, compares
 * names and pattern in the blank-padded 11-character form and keeps the sorted matches under a new
 * search number. FindData carries that number between calls, and deliver hands out one match per
 * call, dropping the list when asked for more than it holds. A caller that stops sooner must use
 * find_close, or start another search with the same FindData, to free the list.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/dostime.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace dos {
namespace {

// A name in the 11-character form of a DOS directory entry: 8 of name, 3 of extension,
// blank-padded, upper case. False when the host name is not a valid 8.3 name.
bool to_fcb(const std::string& name, char out[11], bool pattern) {
  std::memset(out, ' ', 11);
  if (name.empty() || name == "." || name == "..") return false;
  size_t dot = name.find('.');
  std::string base = name.substr(0, dot);
  // A pattern without a dot gets a blank extension: "*" matches only names that have none, while
  // "*.*" matches names with or without one.
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (ext.find('.') != std::string::npos) return false;
  auto fill = [pattern](const std::string& part, char* dst, size_t width) {
    size_t n = 0;
    for (char c : part) {
      if (pattern && c == '*') {
        while (n < width) dst[n++] = '?';
        return true;
      }
      if (n == width) return pattern;  // a pattern's excess characters are ignored, as DOS does
      if (!pattern && (c == ' ' || c == '?' || c == '*' || c == '\\' || c == '/')) return false;
      dst[n++] = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return true;
  };
  // Host names that start with a dot have no base and are left out of searches.
  if (!pattern && base.empty()) return false;
  return fill(base, out, 8) && fill(ext, out + 8, 3);
}

bool fcb_match(const char pat[11], const char name[11]) {
  // A question mark also matches the blank padding, so "A?" finds both A and AB.
  for (int i = 0; i < 11; ++i)
    if (pat[i] != '?' && pat[i] != name[i]) return false;
  return true;
}

std::map<int, std::vector<FindData>>& searches() {
  static std::map<int, std::vector<FindData>> s;
  return s;
}
int g_next_id = 1;

void set_name(FindData& f, const char fcb[11]) {
  // The longest result is 8 + 1 + 3 characters and the terminator, exactly the 13 bytes of
  // FindData::name.
  int n = 0;
  for (int i = 0; i < 8 && fcb[i] != ' '; ++i) f.name[n++] = fcb[i];
  if (fcb[8] != ' ') {
    f.name[n++] = '.';
    for (int i = 8; i < 11 && fcb[i] != ' '; ++i) f.name[n++] = fcb[i];
  }
  f.name[n] = '\0';
}

// Hands the next entry of a search to the caller; frees the search when it runs out.
int deliver(FindData* f, int err_when_empty) {
  auto it = searches().find(f->search_id);
  if (it == searches().end() || it->second.empty()) {
    if (it != searches().end()) searches().erase(it);
    f->search_id = -1;
    return err_when_empty;
  }
  // The stored entry has its own search_id of -1, so the copy would overwrite the caller's number;
  // it is saved here and put back.
  int id = f->search_id;
  *f = it->second.back();
  f->search_id = id;
  it->second.pop_back();
  return kOk;
}

}  // namespace

int find_first(const char* pattern, unsigned attr, FindData* f) {
  if (!f || !pattern) return kErrInvalidFunction;
  // Frees a search still held in f. This needs search_id to be -1 or a number from an earlier
  // search, as its initializer provides.
  find_close(f);
  if (std::strlen(pattern) > static_cast<size_t>(kMaxPath)) return kErrPathNotFound;
  std::string p = pattern;
  size_t cut = p.find_last_of("\\/");
  // A drive without a slash also ends the folder part: "C:*.TXT" splits into "C:" and "*.TXT".
  if (cut == std::string::npos && p.size() >= 2 && p[1] == ':') cut = 1;
  std::string folder = cut == std::string::npos ? "" : p.substr(0, cut + 1);
  std::string last = cut == std::string::npos ? p : p.substr(cut + 1);
  if (folder.find_first_of("*?") != std::string::npos) return kErrPathNotFound;
  std::string host_dir = ".";
  if (!folder.empty()) {
    if (resolve_existing(folder.c_str(), host_dir) != kOk) return kErrPathNotFound;
  }
  char pat[11];
  if (last.empty() || !to_fcb(last, pat, true)) return kErrFileNotFound;
  DIR* d = ::opendir(host_dir.c_str());
  if (!d) return kErrPathNotFound;
  if (host_dir.back() != '/') host_dir += '/';
  std::vector<FindData> found;
  while (dirent* e = ::readdir(d)) {
    char fcb[11];
    if (!to_fcb(e->d_name, fcb, false) || !fcb_match(pat, fcb)) continue;
    struct stat st;
    // Entries that cannot be examined, such as dangling links, are skipped and do not end the
    // search.
    if (::stat((host_dir + e->d_name).c_str(), &st) != 0) continue;
    FindData fd;
    if (S_ISDIR(st.st_mode)) {
      if (!(attr & kAttrDirectory)) continue;
      fd.attr = static_cast<uint8_t>(kAttrDirectory);
    } else if (S_ISREG(st.st_mode)) {
      // Read-only follows the owner's write permission on the host file.
      fd.attr = static_cast<uint8_t>(kAttrArchive | ((st.st_mode & S_IWUSR) ? 0u : unsigned{kAttrReadOnly}));
    } else {
      continue;
    }
    set_name(fd, fcb);
    // Sizes beyond 32 bits are shown as the largest value instead of wrapping to a small one.
    fd.size = st.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
    to_dos_date_time(st.st_mtime, &fd.date, &fd.time);
    found.push_back(fd);
  }
  ::closedir(d);
  // Handed out from the back: sorted descending so the caller sees names in order.
  std::sort(found.begin(), found.end(), [](const FindData& a, const FindData& b) {
    return std::strcmp(a.name, b.name) > 0;
  });
  int id = g_next_id++;
  searches()[id] = std::move(found);
  f->search_id = id;
  // An empty list takes the same path: deliver erases it and sets search_id to -1, so a failed
  // search leaves nothing to close.
  return deliver(f, kErrFileNotFound);
}

int find_next(FindData* f) {
  if (!f) return kErrInvalidFunction;
  // deliver leaves -1 when a search runs out, so further calls keep giving the same answer.
  if (f->search_id < 0) return kErrNoMoreFiles;
  return deliver(f, kErrNoMoreFiles);
}

void find_close(FindData* f) {
  if (!f || f->search_id < 0) return;
  searches().erase(f->search_id);
  f->search_id = -1;
}

}  // namespace dos
