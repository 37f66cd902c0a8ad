#include "tests/twinlock/shown_text.h"

#include <algorithm>
#include <cstring>

#include "kit/findfile.h"
#include "kit/font.h"
#include "platform/pc/machine.h"
#include "platform/pc/video.h"
#include "sample/pictures/pcx_writer.h"
#include "tests/support/kit_start.h"
#include "tests/support/temp_tree.h"

// The program's side of the kit, which drawing a text never reaches.
void abt(int, int) {}
int instructions() { return 0; }

namespace twintest {

bool ShownText(const suitetest::Screenshot& shot, const std::string& text, int x, int y,
               const char* font) {
  constexpr int kInk = 15;
  suitetest::StartKitOnTree(suitetest::SampleTree(), "twinlock");
  pc::bios_set_video_mode(0x13);
  uint8_t* video = pc::video_memory();
  std::memset(video, 0, pc::kVideoBytes);
  {
    Font f(FindFont(font, kLayoutMath));
    f.Set(kInk, 0, 2, 4, 32, -1, -1);
    f.Plot(text.c_str(), x, y);
  }
  int x0 = pc::kScreenWidth, y0 = pc::kScreenHeight, x1 = -1, y1 = -1;
  for (int py = 0; py < pc::kScreenHeight; ++py)
    for (int px = 0; px < pc::kScreenWidth; ++px)
      if (video[py * pc::kScreenWidth + px] == kInk) {
        x0 = std::min(x0, px);
        y0 = std::min(y0, py);
        x1 = std::max(x1, px);
        y1 = std::max(y1, py);
      }
  // Every pixel of the text shows its colour; of the other pixels of its area only a few
  // may (another text in the same colour can run into it).
  int missing = 0, others = 0, other_inked = 0;
  for (int py = y0; py <= y1; ++py)
    for (int px = x0; px <= x1; ++px) {
      const bool inked = shot.Is(px, py, kInk, sample::suite_palette());
      if (video[py * pc::kScreenWidth + px] == kInk) {
        missing += !inked;
      } else {
        ++others;
        other_inked += inked;
      }
    }
  pc::shutdown();
  return x1 >= 0 && missing == 0 && 4 * other_inked <= others;
}

}  // namespace twintest
