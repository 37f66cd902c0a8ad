/*
 * Builds the install tree of a load run and fills it with pupils. MakeTree copies the sample tree
 * into a temporary folder, maps it as drive Q: and calls AddPupil for each number from 1. AddPupil
 * writes the start keys and inserts one statistics record, both through DOS paths on Q:, so the
 * mapping has to be in place first. The first failure ends the build, with its reason passed back
 * through Fail.
 */
#include "bench/stations/tree.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "bench/stations/pupils.h"
#include "kit/alpha.h"
#include "platform/records/recordmanager.h"
#include "tests/support/temp_tree.h"

namespace bench {

namespace {

constexpr int kStatSize = 55;
// Counts the terminating zero, so a login longer than 16 characters is cut.
constexpr int kLoginField = 17;

// Names the same file as PupilFile, but by its DOS path; the two must stay in step.
std::string DosFile(const std::string& id) {
  char name[16];
  TextIdToFilename(id.c_str(), name);
  return std::string("Q:\\ALPHA\\") + name + ".alf";
}

bool Fail(std::string* why, const std::string& what) {
  if (why) *why = what;
  return false;
}

}  // namespace

std::vector<PupilKey> StartKeys(const std::string& id) {
  return {{"FNAME", FirstNameLine(id)},  {"LNAME", "Lee"},
          {"LOGIN", Login(id)},          {"COBJ", "ADD8"},
          {"ATTEMPTS", "0"},             {"SPECIAL", "0"},
          {"CURRENTSEQ", std::to_string(kStartSequence)},
          {"SEQCOUNT", "3"},             {"TOTALSEQ", "7"},
          {"MOBJ", "old"},               {"CURRENTOBJ", kObjective},
          {"CGROUP1", kGroup},           {"MASTEROBJ", kObjective},
          {"MGROUP1", kGroup},           {"SOUND_STATUS", "f7"}};
}

// Each offset in the record gets its own value (17 gives 0x31, 50 gives 0x52), so a moved byte
// shows as well as an overwritten one.
unsigned char StatFiller(int offset) { return static_cast<unsigned char>(0x20 + offset); }

std::string PupilFile(const std::string& tree, const std::string& id) {
  char name[16];
  TextIdToFilename(id.c_str(), name);
  return tree + "ALPHA/" + name + ".alf";
}

bool AddPupil(const std::string& tree, const std::string& id, std::string* why) {
  // Keys left by an earlier file of this pupil would otherwise mix with the start keys.
  std::filesystem::remove(PupilFile(tree, id));
  for (const PupilKey& k : StartKeys(id))
    if (AlphaWriteFile(DosFile(id).c_str(), k.key.c_str(), k.value.c_str()) != 0)
      return Fail(why, "cannot write " + k.key + " of pupil " + id);
  // The pupil's statistics record, as the login program made it.
  rm::PositionBlock pos;
  if (rm::open(pos, "Q:\\DATA\\SMTHSTAT.BTR") != rm::kOk) return Fail(why, "cannot open the statistics file");
  uint8_t stat[kStatSize];
  for (int i = 0; i < kStatSize; ++i) stat[i] = StatFiller(i);
  // Clears the filler from the login field, so that the bytes after a short login are 0.
  std::memset(stat, 0, kLoginField);
  std::snprintf(reinterpret_cast<char*>(stat), kLoginField, "%s", Login(id).c_str());
  for (int i = 51; i < 55; ++i) stat[i] = 0;  // no seconds played yet
  const int16_t status = rm::insert(pos, stat, kStatSize, 0);
  // Closed before the status is tested, so a failed insert does not leave the file open.
  rm::close(pos);
  if (status != rm::kOk) return Fail(why, "cannot add the statistics record of pupil " + id);
  return true;
}

std::string MakeTree(int pupils, std::string* why) {
  const std::string tree = suitetest::MakeTempFolder("stations");
  if (tree.empty()) {
    Fail(why, "cannot make a temporary folder");
    return "";
  }
  if (!suitetest::CopySampleTree(tree)) {
    Fail(why, "cannot copy the sample tree (" + suitetest::SampleTree() + ")");
    return "";
  }
  suitetest::MapDriveQ(tree);
  rm::set_loaded(true);
  for (int k = 1; k <= pupils; ++k)
    if (!AddPupil(tree, PupilId(k), why)) return "";
  return tree;
}

}  // namespace bench
