/*
 * Turns the tip bits stored for an objective into a single help window, gathering the file of each
 * set bit before the window is displayed once.
 */
#include "tips/showtips.h"

#include <cstdio>
#include <string>

#include "kit/findfile.h"
#include "services/help.h"
#include "tips/tipdb.h"
#include "tips/tiptable.h"

namespace {
constexpr int kTipsDataSet = 2;
}

void ShowTips(const char* database, int32_t n, const char* objective) {
  const uint32_t tips = LookupRecord(database, n, objective);
  // On failure LookupRecord has already printed its error, so zero adds no message here.
  if (tips != 0) DisplayTips(tips);
}

void DisplayTips(uint32_t tips) {
  if (tips == 0) {
    std::printf("No tips for this objective.\n");
    return;
  }
  Help help(2, 2, 316, 196);
  for (const tip_entry& entry : tip_table) {
    if (!(tips & entry.bit)) continue;
    const std::string path = FindData(entry.file, kTipsDataSet);
    help.ReadDataFile(path.c_str(), kTipsDataSet);
  }
  help.display();
}
