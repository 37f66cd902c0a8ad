// Waits for a key in the SDL window, as every screen of the suite does, for a number of
// seconds (10 by default) with the pointer shown, and reports the processor time used.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "kit/input.h"
#include "kit/program.h"
#include "platform/core/clock.h"
#include "platform/dos/process.h"
#include "platform/pc/machine.h"
#include "platform/pc/video.h"

void abt(int code, int) { dos::exit(code); }
int instructions() { return 0; }

namespace {

double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  dos::startup(argc, argv);
  pc::startup();
  InputStartup();
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  pc::bios_set_video_mode(0x13);
  for (int i = 0; i < pc::kVideoBytes; ++i) pc::video_memory()[i] = static_cast<uint8_t>(i % 320);

  InputState state;
  InputEvent ev;
  state.Time(1);  // let the window settle before measuring
  state.OnWait(ev, EV_KEY);

  const double cpu0 = cpu_seconds();
  const int64_t t0 = core::clock().monotonic_us();
  state.Time(seconds);
  const int type = state.OnWait(ev, EV_KEY);
  const double wall = (core::clock().monotonic_us() - t0) / 1e6;
  const double cpu = cpu_seconds() - cpu0;
  std::printf("idle wait ended by %s after %.2f s: %.3f s of processor time, %.2f %% of one core\n",
              type == EV_TIMEOUT ? "the alarm" : "a key", wall, cpu, 100.0 * cpu / wall);
  pc::shutdown();
  return 0;
}
