// Shared helpers of the GX tests: a scratch folder, the screen, and file writing.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pc/video.h"
#include "sample/pictures/pcx_writer.h"

namespace gxtest {

// A folder under /tmp, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir() {
    char name[] = "/tmp/gxtestXXXXXX";
    path_ = mkdtemp(name) ? name : "/tmp";
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline uint8_t* screen() { return pc::video_memory(); }
inline uint8_t& px(int x, int y) { return screen()[y * pc::kScreenWidth + x]; }
inline void clear_screen(uint8_t colour = 0) { std::memset(screen(), colour, pc::kVideoBytes); }

// Counts screen pixels of a colour outside the box (x, y, w, h).
inline int count_outside(int x, int y, int w, int h, uint8_t colour) {
  int n = 0;
  for (int r = 0; r < pc::kScreenHeight; ++r)
    for (int c = 0; c < pc::kScreenWidth; ++c)
      if (px(c, r) == colour && !(c >= x && c < x + w && r >= y && r < y + h)) ++n;
  return n;
}

}  // namespace gxtest
