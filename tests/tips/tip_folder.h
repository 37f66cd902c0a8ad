// A temporary host folder seen as DOS drive T: for one test, with byte-exact file access.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tips/tipdb.h"

class TipFolder {
 public:
  TipFolder();
  ~TipFolder();
  TipFolder(const TipFolder&) = delete;
  TipFolder& operator=(const TipFolder&) = delete;

  // The DOS path "T:\<name>".
  static std::string dos(const std::string& name) { return "T:\\" + name; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;

 private:
  std::string root_;
};

// The 16 bytes of a record with `name` (copied as given, at most 12 bytes, the rest zero)
// and `tips`, laid out by hand so that the tests do not lean on the encoder.
std::string RecordBytes(const std::string& name, uint32_t tips);
