#include "services/helpscreen.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kit/findfile.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/process.h"
#include "platform/dos/share.h"
#include "platform/dos/tempname.h"
#include "platform/gx/gxerrors.h"
#include "platform/gx/pcxtoolkit.h"

namespace {

constexpr const char* kPattern = "HLPXXXXX.PCX";  // the X's make each name unique
constexpr const char* kLeftovers = "HLP?????.PCX";

char g_file[kFindPathSize] = "";     // the backup file made by the last save
char g_pattern[kFindPathSize] = "";  // its pattern, named when no file could be made
int g_holder = -1;                   // the open that marks the backup as in use

// The folder part of a DOS path, with its backslash.
std::string folder_of(const char* path) {
  const std::string p = path;
  const size_t cut = p.find_last_of("\\:");
  return cut == std::string::npos ? std::string() : p.substr(0, cut + 1);
}

// Removes every backup of the folder that no program holds open. A leftover opens with
// every other open denied; a backup in use does not. Where share modes do not hold (a
// shared folder whose file system refuses locks) every open goes through, so a backup in
// use cannot be told from a leftover, and none is removed.
void remove_leftovers(const std::string& folder) {
  std::vector<std::string> names;
  dos::FindData f;
  for (int rc = dos::find_first((folder + kLeftovers).c_str(), 0, &f); rc == dos::kOk;
       rc = dos::find_next(&f))
    names.emplace_back(f.name);
  for (const std::string& name : names) {
    const std::string path = folder + name;
    int h = -1;
    if (dos::open(path.c_str(), dos::kAccessRead | dos::kDenyAll, &h) != dos::kOk) continue;
    const bool unused = dos::share_in_force(h);
    dos::close(h);
    if (unused) dos::remove(path.c_str());
  }
}

void discard_at_leave() { help_discard_screen(); }

}  // namespace

const char* help_screen_file() { return g_file[0] ? g_file : g_pattern; }

void help_discard_screen() {
  if (g_holder >= 0) dos::close(g_holder);
  g_holder = -1;
  if (g_file[0]) dos::remove(g_file);
  g_file[0] = '\0';
}

int help_save_screen(int dataset, int x, int y, int w, int h) {
  static bool hooked = false;
  if (!hooked) {
    // Leaving the program (the menu program started in its place, exitabt, an error)
    // never runs the window's own clean-up, so the backup goes then too.
    dos::at_leave(discard_at_leave);
    hooked = true;
  }
  help_discard_screen();
  std::strncpy(g_pattern, FindData(kPattern, dataset), sizeof g_pattern - 1);
  g_pattern[sizeof g_pattern - 1] = '\0';
  remove_leftovers(folder_of(g_pattern));
  int handle = -1;
  if (int rc = dos::create_unique(g_pattern, g_file, sizeof g_file, &handle)) {
    g_file[0] = '\0';
    return rc > 0 ? -rc : rc;
  }
  // The name is held from its creation on: the reading open taken before the creating
  // one closes lets the toolkit write the file and keeps it marked as in use.
  if (dos::open(g_file, dos::kAccessRead | dos::kDenyNone, &g_holder) != dos::kOk) g_holder = -1;
  dos::close(handle);
  const int x1 = std::max(x - 2, 0), y1 = std::max(y - 2, 0);
  const int x2 = std::min(x + w + 4, 319), y2 = std::min(y + h + 4, 199);
  return PCXDISPLAYFILE(g_file, x1, y1, x2, y2, 0);
}

int help_restore_screen(int dataset, int x, int y) {
  (void)dataset;  // the backup's own name already holds its folder
  if (!g_file[0]) return gxERR_FILEOPEN;
  return PCXFILEDISPLAY(g_file, x - 2, y - 2, 0);
}
