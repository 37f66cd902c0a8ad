// Writes what the mastery drill reads besides the shared tree: its pictures and title
// font, the objective id on the stand-alone pupil's panel, the record-manager files with
// the statistics record of a network pupil (NID 1, ALPHA\1.alf), and that pupil's keys.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "games/mastery/logrecords.h"
#include "games/mastery/recordfiles.h"
#include "kit/alpha.h"
#include "platform/records/recordmanager.h"
#include "sample/mastery/art.h"
#include "sample/pictures/pcx_writer.h"

namespace {

// These paths are relative to the tree, so they are used only after main has changed into it.
constexpr const char* kStandalone = "ALPHA\\0.alf";
constexpr const char* kNetwork = "ALPHA\\1.alf";
constexpr const char* kLogin = "annlee";

struct Key {
  const char* key;
  const char* value;
};

constexpr Key kNetworkKeys[] = {
    {"FNAME", "Ann"},       {"LNAME", "Lee"},   {"LOGIN", kLogin},     {"COBJ", "ADD18"},
    {"ATTEMPTS", "0"},      {"SPECIAL", "0"},   {"CURRENTSEQ", "4"},   {"SEQCOUNT", "3"},
    {"TOTALSEQ", "7"},
};

// The result is always false, so a caller can report and fail in one statement.
bool Fail(const char* what, int rc) {
  std::fprintf(stderr, "Error %d: %s\n", rc, what);
  return false;
}

// The network pupil: its own keys and the stand-alone pupil's current objective.
bool WriteNetworkPupil() {
  for (const Key& k : kNetworkKeys)
    if (int rc = AlphaWriteFile(kNetwork, k.key, k.value)) return Fail("cannot write ALPHA\\1.alf", rc);
  char value[kAlphaValueBuffer];
  // This key is optional: when it cannot be read, nothing is copied and no error is raised.
  if (AlphaReadFile(kStandalone, "CURRENTOBJ", value) == 0) AlphaWriteFile(kNetwork, "CURRENTOBJ", value);
  // The groups are copied up to the first that cannot be read, so a gap ends the copy: with 1, 2
  // and 4 present, 4 stays behind.
  for (int n = 1; n < 100; ++n) {
    char key[kAlphaMaxKey + 1];
    std::snprintf(key, sizeof key, "CGROUP%d", n);
    if (AlphaReadFile(kStandalone, key, value) != 0) break;
    if (int rc = AlphaWriteFile(kNetwork, key, value)) return Fail("cannot write ALPHA\\1.alf", rc);
  }
  return true;
}

bool WriteRecordFiles() {
  // Old files go first so that a repeated run starts afresh; the results are ignored, since a
  // first run has nothing to remove.
  std::remove("DATA/MATHLOG.BTR");
  std::remove("DATA/SMTHSTAT.BTR");
  if (int rc = rm::create("DATA\\MATHLOG.BTR", MathLogFileSpec())) return Fail("cannot make MATHLOG.BTR", rc);
  if (int rc = rm::create("DATA\\SMTHSTAT.BTR", MathStatFileSpec())) return Fail("cannot make SMTHSTAT.BTR", rc);
  rm::PositionBlock pos;
  if (int rc = rm::open(pos, "DATA\\SMTHSTAT.BTR")) return Fail("cannot open SMTHSTAT.BTR", rc);
  // The record starts as zeros, so bytes not set below stay 0. It opens with the same login text
  // that the pupil's LOGIN key holds.
  uint8_t stat[kMathStatSize] = {};
  std::strcpy(reinterpret_cast<char*>(stat), kLogin);
  stat[kStatSpecial] = 0;
  PutLong(stat + kStatCurrentSeq, 3);
  const int rc = rm::insert(pos, stat, kMathStatSize, 0);
  // The file is closed before the result is looked at, so a failed insert does not leave it open.
  rm::close(pos);
  return rc == 0 || Fail("cannot add the statistics record", rc);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <tree folder>\n", argv[0]);
    return 1;
  }
  const std::string images = sample::make_folder(argv[1], "MATH/IMAGES");
  const std::string fonts = sample::make_folder(argv[1], "FONTS");
  sample::make_folder(argv[1], "DATA");
  sample::make_folder(argv[1], "ALPHA");
  // The pictures are written before the change of folder, because paths built on a relative
  // argument would not resolve after it.
  if (!sample::write_mastery_art(images, fonts)) {
    std::fprintf(stderr, "Error: cannot write the mastery drill's pictures\n");
    return 1;
  }
  if (::chdir(argv[1]) != 0) {
    std::fprintf(stderr, "Error: cannot enter %s\n", argv[1]);
    return 1;
  }
  char value[kAlphaValueBuffer];
  // An objective already on the panel is kept; the default is written only when COBJ cannot be
  // read.
  if (AlphaReadFile(kStandalone, "COBJ", value) != 0) AlphaWriteFile(kStandalone, "COBJ", "ADD18");
  return WriteNetworkPupil() && WriteRecordFiles() ? 0 : 1;
}
