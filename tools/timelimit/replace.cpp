/*
 * Swaps a rewritten file into place by renaming: the temporary file is made in the target's own
 * folder, filled and closed by the caller, then moved over the old name.
 */
#include "tools/timelimit/replace.h"

#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/tempname.h"

std::string PathFolder(const std::string& path) {
  size_t cut = path.find_last_of("\\/");
  if (cut != std::string::npos) return path.substr(0, cut + 1);
  // "C:qtobj.dta" gives "C:", which keeps the drive although there is no separator.
  if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
  return "";
}

int CreateTempBeside(const std::string& folder, std::string* name, int* handle) {
  std::string pattern = folder + "TFXXXXXX.$$$";
  char buf[dos::kMaxPath + 1];
  int rc = dos::create_unique(pattern.c_str(), buf, sizeof buf, handle);
  if (rc == dos::kOk) *name = buf;
  return rc;
}

int ReplaceKeepingBackup(const std::string& file, const std::string& temp,
                         const std::string& backup, const char** step) {
  dos::remove(backup.c_str());  // there may be no older backup
  *step = "backup";
  if (int rc = dos::rename(file.c_str(), backup.c_str())) return rc;
  *step = "replace";
  if (int rc = dos::rename(temp.c_str(), file.c_str())) {
    // The old name is free again, since the move onto it failed; rc keeps that first error.
    dos::rename(backup.c_str(), file.c_str());
    return rc;
  }
  return dos::kOk;
}
