/*
 * Creates a temporary folder for the lifetime of the object and points DOSDRIVE_T at it, so only
 * one such object should live at a time: the variable belongs to the whole process.
 */
#include "tip_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

TipFolder::TipFolder() {
  char tmpl[] = "/tmp/tipsXXXXXX";
  if (!::mkdtemp(tmpl)) throw std::runtime_error("mkdtemp");
  root_ = tmpl;
  ::setenv("DOSDRIVE_T", root_.c_str(), 1);
}

TipFolder::~TipFolder() {
  ::unsetenv("DOSDRIVE_T");
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void TipFolder::write(const std::string& name, const std::string& bytes) const {
  std::ofstream(root_ + "/" + name, std::ios::binary) << bytes;
}

std::string TipFolder::read(const std::string& name) const {
  std::ifstream in(root_ + "/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string RecordBytes(const std::string& name, uint32_t tips) {
  std::string r = name.substr(0, 12);
  r.resize(12, '\0');
  // Lowest byte first: 0x84000 is stored as 00 40 08 00.
  for (int i = 0; i < 4; ++i) r += static_cast<char>((tips >> (8 * i)) & 0xFF);
  return r;
}
