/*
 * Makes a new folder under /tmp and names it in the DOSDRIVE_T environment variable, from which
 * drive T: gets its place; the destructor undoes both. The variable belongs to the whole process,
 * so two TempDrives alive together would fight over T:.
 */
#include "temp_drive.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempDrive::TempDrive() {
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char tmpl[] = "/tmp/dosdriveXXXXXX";
  if (!::mkdtemp(tmpl)) throw std::runtime_error("mkdtemp");
  root_ = tmpl;
  ::setenv("DOSDRIVE_T", root_.c_str(), 1);
}

TempDrive::~TempDrive() {
  ::unsetenv("DOSDRIVE_T");
  // Errors go into ec and are ignored, because a destructor must not throw.
  std::error_code ec;
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(root_, ec);
}

void TempDrive::write(const std::string& rel, const std::string& content) const {
  std::filesystem::path p = host(rel);
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string TempDrive::read(const std::string& rel) const {
  std::ifstream in(host(rel), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void TempDrive::mkdir(const std::string& rel) const {
  std::filesystem::create_directories(host(rel));
}
