/*
 * Provides DOS-style run-time calls: a random generator, time and delay on the core clock, and one
 * path for standard output. While routing is on, stdout and std::cout feed that path through a
 * cookie stream and a RoutedBuffer. standard_output writes to the host descriptor directly, not
 * through stdout, so routed output cannot loop back into itself.
 */
#include "platform/dos/crt.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <streambuf>

#include "platform/core/clock.h"

namespace dos {
namespace {
uint32_t g_seed = 1;

ConsoleDevice g_device = nullptr;
FILE* g_own_stdout = nullptr;  // stdout as it was before the routing
FILE* g_routed = nullptr;      // the stream that stands in for it meanwhile
std::streambuf* g_own_cout = nullptr;

void host_write(const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(STDOUT_FILENO, p, n);
    if (w < 0 && errno == EINTR) continue;
    // Any other failure drops the rest of the bytes; the console device still receives them all.
    if (w <= 0) return;
    p += w;
    n -= static_cast<size_t>(w);
  }
}

ssize_t routed_write(void*, const char* bytes, size_t n) {
  standard_output(bytes, n, true);
  // Reports all bytes as taken whatever the host did, so the stream does not enter an error state.
  return static_cast<ssize_t>(n);
}

// std::cout's buffer while routed: every character straight on.
class RoutedBuffer final : public std::streambuf {
 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      const char ch = traits_type::to_char_type(c);
      standard_output(&ch, 1, true);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (n > 0) standard_output(s, static_cast<size_t>(n), true);
    return n;
  }
};

// Never destroyed: std::cout may still be flushed after the statics of this file are gone.
RoutedBuffer& routed_buffer() {
  static RoutedBuffer* b = new RoutedBuffer;
  return *b;
}

}  // namespace

int rand() {
  // The unsigned arithmetic wraps at 32 bits by design of the generator. Seed 1 becomes
  // 1103527590, whose bits 16 to 30 give 16838.
  g_seed = g_seed * 1103515245u + 12345u;
  return static_cast<int>((g_seed >> 16) & 0x7FFF);
}

void srand(unsigned seed) { g_seed = seed; }

int32_t time(int32_t* t) {
  int64_t us = core::clock().wall_us();
  // Rounds down before 1970 too: -1500000 microseconds gives -2, where plain division would give
  // -1.
  int64_t s = us >= 0 ? us / 1000000 : -((-us + 999999) / 1000000);
  auto v = static_cast<int32_t>(s);
  if (t) *t = v;
  return v;
}

void delay(unsigned ms) { core::clock().sleep_us(static_cast<int64_t>(ms) * 1000); }

void standard_output(const char* bytes, size_t n, bool text_stream) {
  if (bytes == nullptr || n == 0) return;
  host_write(bytes, n);
  if (g_device == nullptr) return;
  for (size_t i = 0; i < n; ++i) {
    const auto ch = static_cast<uint8_t>(bytes[i]);
    if (text_stream && ch == '\n') g_device('\r');
    g_device(ch);
  }
}

void set_console_device(ConsoleDevice device) { g_device = device; }

void route_standard_output(bool on) {
  if (on && g_routed == nullptr) {
    // Text still buffered must go out first, or it would appear after the routed output.
    std::fflush(stdout);
    std::cout.flush();
    const cookie_io_functions_t io{nullptr, routed_write, nullptr, nullptr};
    FILE* f = fopencookie(nullptr, "w", io);
    if (f == nullptr) return;
    std::setvbuf(f, nullptr, _IONBF, 0);
    g_own_stdout = stdout;
    stdout = f;
    g_routed = f;
    g_own_cout = std::cout.rdbuf(&routed_buffer());
  } else if (!on && g_routed != nullptr) {
    // Both streams are given back before the close, so that neither refers to a closed FILE.
    std::cout.rdbuf(g_own_cout);
    stdout = g_own_stdout;
    std::fclose(g_routed);
    g_routed = nullptr;
  }
}

}  // namespace dos
