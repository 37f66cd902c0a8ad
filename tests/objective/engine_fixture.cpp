/*
 * Gives the engine tests a counting abt, a reset and a private working folder. SetUp resets the
 * engine, creates the folder and makes it the current one, so the file helpers and the engine
 * itself can use bare file names. TearDown returns to the old folder and deletes the temporary
 * one.
 */
#include "engine_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "kit/program.h"
#include "tests/support/objective_engine_reset.h"

int abt_calls = 0;

// Returns to its caller, so tests can go on to check what a function gives back after a fatal
// report.
void abt(int, int) { ++abt_calls; }
int instructions() { return 0; }

void reset_engine() {
  suitetest::ResetObjectiveEngine();
  abt_calls = 0;
}

void EngineTest::SetUp() {
  reset_engine();
  char tmpl[] = "/tmp/objtestXXXXXX";
  // mkdtemp writes the final name over the X's, so tmpl must be a writable array.
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir_ = tmpl;
  old_cwd_ = std::filesystem::current_path().string();
  std::filesystem::current_path(dir_);
}

void EngineTest::TearDown() {
  // Step out of the folder before it is deleted.
  std::filesystem::current_path(old_cwd_);
  std::filesystem::remove_all(dir_);
}

std::vector<uint8_t> EngineTest::ReadBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void EngineTest::WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

namespace {
// The sample tree: SUITE_SAMPLE_TREE, else the tree folder of the build.
std::filesystem::path sample_data() {
  if (const char* tree = std::getenv("SUITE_SAMPLE_TREE")) return std::filesystem::path(tree) / "DATA";
  const char* build = std::getenv("SUITE_BUILD_DIR");
  return std::filesystem::path(build ? build : ".") / "tree" / "DATA";
}
}  // namespace

void EngineTest::CopySample(const std::string& name) {
  std::filesystem::copy_file(sample_data() / name, name,
                             std::filesystem::copy_options::overwrite_existing);
}

std::vector<std::string> EngineTest::SampleObjectives() {
  std::vector<std::string> names;
  std::error_code ec;
  // With ec, a folder that cannot be opened gives an empty list instead of an exception.
  for (const auto& e : std::filesystem::directory_iterator(sample_data(), ec)) {
    std::string n = e.path().filename().string();
    // "fdp" and ".obj" take seven characters, so a longer name has at least one between them.
    if (n.size() > 7 && n.compare(0, 3, "fdp") == 0 && n.compare(n.size() - 4, 4, ".obj") == 0) {
      names.push_back(n);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}
