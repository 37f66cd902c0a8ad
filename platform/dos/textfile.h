// Reading a text file line by line over a DOS handle, as the run-time's text mode does:
// CR LF and LF both end a line, and Ctrl-Z ends the file.
#pragma once
#include <cstdint>
#include <string>

namespace dos {

class TextReader {
 public:
  TextReader() = default;
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Opens a DOS path for reading with the given share mode (default: deny nothing).
  // Returns 0 or the DOS error.
  int open(const char* path, unsigned share = 0x40);
  void close();
  bool is_open() const { return handle_ >= 0; }

  // The next character, or -1 at the end of the file.
  int get();
  // The next line without its line end, at most `max` characters kept (the rest of a
  // longer line is skipped). False at the end of the file.
  bool read_line(std::string& line, size_t max = 255);

 private:
  bool fill();

  int handle_ = -1;
  unsigned char buf_[512];
  uint32_t len_ = 0, pos_ = 0;
  bool eof_ = false;
};

}  // namespace dos
