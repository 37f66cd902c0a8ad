// Writes the drill problems' parameter groups into the stand-alone pupil's record file of
// the sample tree (ALPHA\0.alf): the current objective (CURRENTOBJ and "CGROUP%d"), read by
// the mastery drill and the tile game, and the groups of the mastered objective
// ("MGROUP%d"), read by the card game. MASTEROBJ itself stays the board game's objective
// file name; with groups present its own parameters are not used.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "kit/alpha.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"

namespace {

// Mixed practice of the four operators: facts, two-digit work without regrouping, fact
// families, doubles plus one and three addends.
constexpr const char* kCurrentEntry = "P24 L180 WA80 WT150";
constexpr const char* kCurrentGroups[] = {
    "O1+ M10 X19 M20 X29 XA18 F64",                   // addition facts to 18
    "O1+ M110 X199 M210 X299 XA99 F193",              // two-digit sums, no carrying
    "O1+ M11 X19 M21 X29 XA18 F80 B-1",               // addition fact families
    "O1+ M11 X19 XA19 F320",                          // doubles, then doubles plus one
    "O1+ O2+ M11 X19 M21 X29 M31 X39 XA27 F64",       // three addends
    "O1- M110 X118 M20 X29 XA9 F64",                  // subtraction facts
    "O1- M110 X199 M210 X299 XA99 F129",              // two-digit differences, no borrowing
    "O1* M11 X19 M21 X29 XA81 F64 B-1",               // multiplication facts (no 0 x ? = 0)
    "O1* M11 X19 M21 X29 XA81 F80",                   // multiplication fact families
    "O1/ M10 X181 M21 X29 XA9 F64",                   // division facts
    "O1/ M11 X199 M21 X29 XA99 F129",                 // long division, no regrouping
};

// Mastered facts for the card game's problem cards.
constexpr const char* kMasteredGroups[] = {
    "O1+ M10 X19 M20 X29 XA18 F66",                   // addition facts in commuted pairs
    "O1- M110 X118 M21 X29 XA9 F64",                  // subtraction facts
    "O1* M12 X19 M22 X29 XA81 F66",                   // multiplication facts in pairs
    "O1* I110 YM11 YX11 M11 X19 M21 X29 XA810 F64",   // tens times ones
    "O1/ M11 X181 M21 X29 XA9 F64",                   // division facts
};

int WriteKey(const char* file, const char* key, const char* value) {
  if (std::strlen(value) > static_cast<size_t>(kAlphaMaxValue)) {
    std::fprintf(stderr, "Error: value of %s is too long\n", key);
    return 1;
  }
  if (int rc = AlphaWriteFile(file, key, value)) {
    std::fprintf(stderr, "Error %d: cannot write %s to %s\n", rc, key, file);
    return 1;
  }
  return 0;
}

// Writes prefix1, prefix2, ... in order, so that each key stands before the longer keys it
// is a prefix of (GROUP1 before GROUP10).
template <size_t N>
int WriteGroups(const char* file, const char* prefix, const char* const (&groups)[N]) {
  for (size_t i = 0; i < N; ++i) {
    char key[kAlphaMaxKey + 1];
    std::snprintf(key, sizeof key, "%s%zu", prefix, i + 1);
    if (int rc = WriteKey(file, key, groups[i])) return rc;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <tree folder>\n", argv[0]);
    return 1;
  }
  if (::chdir(argv[1]) != 0) {
    std::fprintf(stderr, "Error: cannot enter %s\n", argv[1]);
    return 1;
  }
  unsigned attr = 0;
  if (dos::get_attributes("ALPHA", &attr) != dos::kOk) {
    if (int rc = dos::make_dir("ALPHA")) {
      std::fprintf(stderr, "Error %d: cannot make ALPHA\n", rc);
      return 1;
    }
  }
  char name[16];
  TextIdToFilename("0", name);
  char file[32];
  std::snprintf(file, sizeof file, "ALPHA\\%s.alf", name);

  if (WriteKey(file, "CURRENTOBJ", kCurrentEntry)) return 1;
  if (WriteGroups(file, "CGROUP", kCurrentGroups)) return 1;
  if (WriteGroups(file, "MGROUP", kMasteredGroups)) return 1;
  return 0;
}
