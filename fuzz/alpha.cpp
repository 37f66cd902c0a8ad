// The pupil's record file: every key the programs read, the sound switches taken from it,
// then one key written. The written key reads back as written, and every other whole
// record of the file stays as it was.
#include <cstring>

#include "fuzz/support.h"
#include "kit/alpha.h"
#include "services/soundswitch.h"

namespace {

const char* const kKeys[] = {"DESCRIPTION", "HIGHTITLE", "SOUND_STATUS", "FNAME",      "LNAME",
                             "MOBJ",        "SEQCOUNT",  "TOTALSEQ",     "CURRENTOBJ", "CGROUP1",
                             "MASTEROBJ",   "MGROUP1",   "FDPMASTERED",  "COBJ",       "LOGIN",
                             "ATTEMPTS",    "SPECIAL",   "CURRENTSEQ",   "EXE"};

std::string WholeRecords(const std::string& file) {
  return file.substr(0, file.size() - file.size() % kAlphaRecordSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  fuzz::Input in(data, size);
  const std::string key = in.Part();
  const std::string value = in.Part();
  const bool erase = in.Byte() == 0xEE;
  const std::string file = in.Rest();
  fuzz::PutFile("ALPHA/0.alf", file);

  char read[kAlphaValueBuffer];
  for (const char* k : kKeys) AlphaRead(k, read);
  AlphaRead(key.c_str(), read, 7);
  load_sound_settings();

  const int rc = AlphaWrite(key.c_str(), erase ? nullptr : value.c_str());
  const std::string before = WholeRecords(file), after = fuzz::GetFile("ALPHA/0.alf");
  if (rc != 0) {
    if (after != file) fuzz::Fail("a failed write changed the record file");
    return 0;
  }
  // A new record replaces a torn one at the end; a replaced record leaves the rest alone.
  size_t changed = 0;
  for (size_t at = 0; at < before.size(); at += kAlphaRecordSize)
    changed += after.compare(at, kAlphaRecordSize, before, at, kAlphaRecordSize) != 0;
  const bool appended = after.size() == before.size() + kAlphaRecordSize && changed == 0;
  const bool replaced = after.size() == file.size() && changed == 1 &&
                        after.compare(before.size(), std::string::npos, file, before.size()) == 0;
  if (!appended && !replaced && after != file) fuzz::Fail("a write touched more than the key's own record");
  if (!erase) {
    std::memset(read, 0, sizeof read);
    if (AlphaRead(key.c_str(), read) != 0 ||
        std::string(read) != value.substr(0, std::min<size_t>(value.size(), kAlphaMaxValue)))
      fuzz::Fail("a written key does not read back");
  }
  return 0;
}
