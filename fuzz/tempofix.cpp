// Sequence databases and compiled objectives rescaled by Tempofix: the tool either
// replaces the file and keeps the old one whole as the backup, or fails and leaves the
// file as it was; either way no temporary file stays behind.
#include <filesystem>

#include "fuzz/support.h"
#include "tests/support/objective_engine_reset.h"
#include "tools/timelimit/tempofix.h"

namespace {

const char* const kNames[] = {"QTOBJ.DTA", "RDLOBJ.DTA", "TSRAOBJ.DTA", "FDP18_07.OBJ"};
const char* const kPercentages[] = {"200", "50", "0.5", "100", "1000", "12.5", "3276700", "1e-30"};

void EmptyDataFolder() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(fuzz::Tree() + "DATA", ec))
    std::filesystem::remove(e.path(), ec);
}

size_t FilesInDataFolder() {
  size_t n = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(fuzz::Tree() + "DATA", ec);
       it != std::filesystem::directory_iterator(); ++it)
    ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  suitetest::ResetObjectiveEngine();
  fuzz::Input in(data, size);
  const char* name = kNames[in.Choose(4)];
  const char* percentage = kPercentages[in.Choose(8)];
  const std::string database = in.Rest();  // or objective
  EmptyDataFolder();
  std::string rel = std::string("DATA/") + name;
  std::string path = fuzz::PutFile(rel.c_str(), database);
  char program[] = "tempofix";
  char* argv[] = {program, path.data(), const_cast<char*>(percentage), nullptr};
  const int status = Tempofix(3, argv);
  const std::string now = fuzz::GetFile(rel.c_str());
  if (status == kTempofixOk) {
    std::string backup = rel.substr(0, rel.find('.')) + ".BAK";
    if (fuzz::GetFile(backup.c_str()) != database) fuzz::Fail("the backup is not the old database");
    if (FilesInDataFolder() != 2) fuzz::Fail("a temporary file stayed behind");
  } else {
    if (now != database) fuzz::Fail("a failed run changed the database");
    if (FilesInDataFolder() != 1) fuzz::Fail("a failed run left a file behind");
  }
  return 0;
}
