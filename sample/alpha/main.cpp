// Writes the base of the sample install tree: the maths layout's folders and the
// stand-alone pupil's record file (the id "0", ALPHA\0.alf) with the keys every program
// reads at start-up.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "kit/alpha.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"

namespace {

struct Key {
  const char* key;
  const char* value;
};

constexpr const char* kFolders[] = {"MATH", "MATH\\IMAGES", "MATH\\SOUND", "DATA", "FONTS",
                                    "ALPHA"};

constexpr Key kKeys[] = {
    {"FNAME", "Sam"},
    {"LNAME", "Rivers"},
    {"MOBJ", "Addition facts to 18"},
    {"SEQCOUNT", "3"},
    {"TOTALSEQ", "7"},
    {"CURRENTOBJ", "O1+ M10 X19 M20 X29 XA18 P20"},
    {"MASTEROBJ", "fdp18_07.obj"},
    {"SOUND_STATUS", "f7"},
};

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
  for (const char* f : kFolders) {
    unsigned attr = 0;
    if (dos::get_attributes(f, &attr) == dos::kOk) continue;
    if (int rc = dos::make_dir(f)) {
      std::fprintf(stderr, "Error %d: cannot make %s\n", rc, f);
      return 1;
    }
  }
  char name[16];
  TextIdToFilename("0", name);
  char file[32];
  std::snprintf(file, sizeof file, "ALPHA\\%s.alf", name);
  for (const Key& k : kKeys) {
    if (int rc = AlphaWriteFile(file, k.key, k.value)) {
      std::fprintf(stderr, "Error %d: cannot write %s to %s\n", rc, k.key, file);
      return 1;
    }
  }
  return 0;
}
