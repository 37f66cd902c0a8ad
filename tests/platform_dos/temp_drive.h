// A temporary host folder mounted as DOS drive T: for the length of one test.
#pragma once
#include <string>

class TempDrive {
 public:
  TempDrive();
  ~TempDrive();
  TempDrive(const TempDrive&) = delete;
  TempDrive& operator=(const TempDrive&) = delete;

  // The host path of `rel` (forward slashes) under the folder.
  std::string host(const std::string& rel) const { return root_ + "/" + rel; }
  // Writes a host file (its folders made as needed).
  void write(const std::string& rel, const std::string& content) const;
  std::string read(const std::string& rel) const;
  void mkdir(const std::string& rel) const;
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};
