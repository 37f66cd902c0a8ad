/*
 * Tests the environment, then the clock, and only then the disk; one last-check time serves both
 * modes.
 */
#include "kit/exitcheck.h"

#include <cstring>
#include <string>

#include "kit/alpha.h"
#include "platform/dos/crt.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/process.h"

namespace {
int32_t g_last_check = 0;
}

void ResetExitCheck() { g_last_check = 0; }

int ExitCheck(int mode, int interval) {
  const char* nid = dos::get_env("NID");
  if (!nid || std::strcmp(nid, "0") == 0) return 0;
  const char* root = dos::get_env("QUILLMOOR");
  if (!root) return 0;
  // With an interval of 30 and a last check at 1000, a call at 1029 returns 0 and one at 1030
  // looks.
  int32_t now = dos::time(nullptr);
  // A clock set back counts as time passed, so checks never stop.
  if (now >= g_last_check && now - g_last_check < interval) return 0;
  // Stored before the lookup, so finding no file also uses up the interval.
  g_last_check = now;

  char name[16];
  TextIdToFilename(nid, name);
  std::string path = std::string(root) + "\\ALPHA\\" + name + ".EXT";
  if (path.size() > static_cast<size_t>(dos::kMaxPath)) return 0;
  dos::FindData f;
  if (dos::find_first(path.c_str(), 0, &f) != dos::kOk) return 0;
  dos::find_close(&f);
  if (mode == 0) return 1;

  // Stays -1 when the file cannot be opened or is empty, which then counts as the other kind, 2.
  int first = -1;
  int h = -1;
  if (dos::open(path.c_str(), dos::kAccessRead | dos::kDenyNone, &h) == dos::kOk) {
    unsigned char c = 0;
    uint32_t done = 0;
    if (dos::read(h, &c, 1, &done) == dos::kOk && done == 1) first = c;
    dos::close(h);
  }
  dos::remove(path.c_str());
  return first == 'E' ? 1 : 2;
}
