#include "platform/dos/crt.h"

#include "platform/core/clock.h"

namespace dos {
namespace {
uint32_t g_seed = 1;
}

int rand() {
  g_seed = g_seed * 1103515245u + 12345u;
  return static_cast<int>((g_seed >> 16) & 0x7FFF);
}

void srand(unsigned seed) { g_seed = seed; }

int32_t time(int32_t* t) {
  int64_t us = core::clock().wall_us();
  int64_t s = us >= 0 ? us / 1000000 : -((-us + 999999) / 1000000);
  auto v = static_cast<int32_t>(s);
  if (t) *t = v;
  return v;
}

void delay(unsigned ms) { core::clock().sleep_us(static_cast<int64_t>(ms) * 1000); }

}  // namespace dos
