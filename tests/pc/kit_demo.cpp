// A small program on the kit: shows the keys it reads and marks the clicks; Esc, closing
// the window, the end of a script or 300 seconds without input end it through abt.
// Each event is also written on standard output, so a script run can be checked.
#include <cstdio>

#include "guard/guard.h"
#include "kit/input.h"
#include "kit/program.h"
#include "platform/dos/crt.h"
#include "platform/dos/process.h"
#include "platform/pc/bios_text.h"
#include "platform/pc/machine.h"
#include "platform/pc/video.h"

void abt(int code, int line) {
  std::printf("abt %d %d\n", code, line);
  dos::exit(code);
}

int instructions() { return 0; }

namespace {

void text_at(int row, int col, const char* s, int colour) {
  for (; *s; ++s, ++col) {
    pc::bios_set_cursor(0, row, col);
    pc::bios_write_char(static_cast<unsigned char>(*s), 0, colour, 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  dos::startup(argc, argv);
  pc::startup();
  InputStartup();
  InitProgramGuard();
  InstallProgramGuard();
  pc::bios_set_video_mode(0x13);
  for (int y = 180; y < 200; ++y)
    for (int x = 0; x < 320; ++x) pc::video_memory()[y * 320 + x] = static_cast<uint8_t>(32 + x / 4);
  text_at(0, 0, "Kit demo: type, click; Esc ends", 15);

  InputState state;
  state.TimeOut(dos::time(nullptr) + 300, exitabt);
  for (;;) {
    InputEvent ev;
    const int type = state.OnWait(ev, EV_KEY | EV_LBUTTON_DOWN | EV_RBUTTON_DOWN);
    char line[41];
    if (type & EV_KEY) {
      std::snprintf(line, sizeof line, "key %-5d", ev.key);
      text_at(3, 0, line, 14);
      std::printf("key %d\n", ev.key);
      if (ev.key == 27) abt(0, 1);
    } else if (type & (EV_LBUTTON_DOWN | EV_RBUTTON_DOWN)) {
      std::snprintf(line, sizeof line, "click %3d %3d", ev.x, ev.y);
      text_at(5, 0, line, 10);
      std::printf("click %d %d %s\n", ev.x, ev.y, (type & EV_LBUTTON_DOWN) ? "left" : "right");
      state.MouseOff();
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int x = ev.x + dx, y = ev.y + dy;
          if (x >= 0 && x < 320 && y >= 0 && y < 200) pc::video_memory()[y * 320 + x] = 12;
        }
    }
    std::fflush(stdout);
  }
}
