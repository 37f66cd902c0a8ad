/*
 * Keeps the clock in force in one atomic pointer, where null stands for the host clock. clock()
 * looks it up on each call, so a replacement takes effect at the next call. Both times of a
 * VirtualClock derive from one elapsed count and move together.
 */
#include "platform/core/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace core {
namespace {

class HostClock final : public Clock {
 public:
  int64_t wall_us() override {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  }
  int64_t monotonic_us() override {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void sleep_us(int64_t us) override {
    if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
  }
};

HostClock g_host;
std::atomic<Clock*> g_clock{nullptr};

}  // namespace

Clock& clock() {
  // Pairs with the release store in set_clock, so a thread that sees a new pointer also sees the
  // clock built before it was installed.
  Clock* c = g_clock.load(std::memory_order_acquire);
  return c ? *c : g_host;
}

void set_clock(Clock* c) { g_clock.store(c, std::memory_order_release); }

Clock& host_clock() { return g_host; }

VirtualClock::VirtualClock(int64_t start_wall_us) : start_wall_us_(start_wall_us) {}

int64_t VirtualClock::wall_us() { return start_wall_us_ + elapsed_us_; }
int64_t VirtualClock::monotonic_us() { return elapsed_us_; }
void VirtualClock::sleep_us(int64_t us) { advance(us); }
void VirtualClock::advance(int64_t us) {
  // Ignoring negative steps keeps monotonic_us from running backwards.
  if (us > 0) elapsed_us_ += us;
}

}  // namespace core
