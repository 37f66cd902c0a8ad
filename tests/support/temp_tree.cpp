/*
 * Finds the build folder and sample tree through the environment and makes, fills, maps and
 * removes temporary folders. The path from MakeTempFolder ends in a slash, so callers can append
 * file names directly. Failures come back as an empty string or false, not as exceptions from the
 * error_code overloads used here.
 */
#include "tests/support/temp_tree.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace suitetest {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::string BuildDir() { return Env("SUITE_BUILD_DIR"); }
std::string SampleTree() { return Env("SUITE_SAMPLE_TREE"); }

std::string MakeTempFolder(const std::string& prefix) {
  std::string pattern = "/tmp/" + prefix + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  // mkdtemp replaces the X's in place, so it needs a writable, zero-terminated buffer.
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) return "";
  return std::string(name.data()) + "/";
}

bool CopySampleTree(const std::string& folder) {
  const std::string tree = SampleTree();
  if (tree.empty()) return false;
  std::error_code error;
  std::filesystem::copy(tree, folder,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                        error);
  return !error;
}

void MapDriveQ(const std::string& folder) {
  // The trailing slashes go, so "/tmp/a/" is mapped as "/tmp/a"; a lone "/" stays.
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  setenv("DOSDRIVE_Q", path.c_str(), 1);
}

void RemoveTree(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace suitetest
