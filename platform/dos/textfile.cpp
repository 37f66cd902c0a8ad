/*
 * Reads bytes through a 512-byte buffer that fill() reloads when get() runs out, with read_line()
 * built on get(). Once eof_ is set, fill() reads no more until the next open().
 */
#include "platform/dos/textfile.h"

#include "platform/dos/errors.h"
#include "platform/dos/file.h"

namespace dos {

TextReader::~TextReader() { close(); }

int TextReader::open(const char* path, unsigned share) {
  close();
  int h = -1;
  if (int rc = dos::open(path, kAccessRead | share, &h)) return rc;
  handle_ = h;
  len_ = pos_ = 0;
  eof_ = false;
  return kOk;
}

void TextReader::close() {
  if (handle_ >= 0) dos::close(handle_);
  handle_ = -1;
  eof_ = true;
}

bool TextReader::fill() {
  if (eof_ || handle_ < 0) return false;
  uint32_t n = 0;
  // A read error ends the text just as a read of zero bytes does.
  if (dos::read(handle_, buf_, sizeof buf_, &n) != kOk || n == 0) {
    eof_ = true;
    return false;
  }
  len_ = n;
  pos_ = 0;
  return true;
}

int TextReader::get() {
  for (;;) {
    if (pos_ >= len_ && !fill()) return -1;
    unsigned char c = buf_[pos_++];
    if (c == 0x1A) {
      eof_ = true;
      // Emptying the buffer drops whatever follows the Ctrl-Z.
      len_ = pos_ = 0;
      return -1;
    }
    if (c == '\r') {
      // Text mode drops the CR of a CR LF pair.
      if (pos_ >= len_ && !fill()) return '\r';
      // The LF is only peeked at, so the next pass returns it as the line end.
      if (buf_[pos_] == '\n') continue;
      return '\r';
    }
    return c;
  }
}

bool TextReader::read_line(std::string& line, size_t max) {
  // A blank line gives true with an empty string; false means that no character was left.
  line.clear();
  int c = get();
  if (c < 0) return false;
  while (c >= 0 && c != '\n') {
    if (line.size() < max) line += static_cast<char>(c);
    c = get();
  }
  return true;
}

}  // namespace dos
