#include "services/helpscreen.h"

#include <algorithm>
#include <cstring>

#include "kit/findfile.h"
#include "platform/dos/file.h"
#include "platform/dos/tempname.h"
#include "platform/gx/gxerrors.h"
#include "platform/gx/pcxtoolkit.h"

namespace {
char g_file[kFindPathSize] = "";     // the backup file made by the last save
char g_pattern[kFindPathSize] = "";  // its pattern, named when no file could be made
}

const char* help_screen_file() { return g_file[0] ? g_file : g_pattern; }

void help_discard_screen() {
  if (g_file[0]) dos::remove(g_file);
  g_file[0] = '\0';
}

int help_save_screen(int dataset, int x, int y, int w, int h) {
  help_discard_screen();
  std::strncpy(g_pattern, FindData("HLPXXXXX.PCX", dataset), sizeof g_pattern - 1);
  g_pattern[sizeof g_pattern - 1] = '\0';
  int handle = -1;
  if (int rc = dos::create_unique(g_pattern, g_file, sizeof g_file, &handle)) {
    g_file[0] = '\0';
    return rc > 0 ? -rc : rc;
  }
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
