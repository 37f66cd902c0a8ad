// A virtual clock that several processes share, so that headless stations of a
// two-station game (and a test that steers them) run on one time line and play each
// other the same way every time.
//
// The group lives in a small file that every member maps. Its members take turns: one
// member runs at a time, and only while it runs does it do anything; no virtual time
// passes while it runs. When it wants the time to move on (its display has nothing to
// hand over, a `wait`, a sleep), it names the time it wants to wake at and hands the turn
// to the member with the earliest wake time (the lower station number on a tie), and the
// group's time moves on to that wake time. So a station that waits for its partner sleeps
// until the partner has done what it does, whatever the machine's speed.
//
// The group starts when all its stations have joined. A member leaves when it ends
// (also by exec or a signal: each member holds a lock on its own byte of the file for as
// long as it lives, and the others take a member whose lock is gone for one that left).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/clock.h"

namespace pc {

class SharedClock final : public core::Clock {
 public:
  // The most stations one group holds.
  static constexpr int kMaxStations = 64;

  // Joins the group kept in the file `path` (made when missing) as station `station`
  // (1 .. `stations`), then waits until every station has joined and this one has the
  // turn. Null with the reason in *error when the file cannot be used (also when it holds
  // counts no group has), the group has another size, the station is taken or out of
  // range, or the others do not come within `join_limit_s` seconds of real time (0: when
  // they are not all there yet).
  static std::unique_ptr<SharedClock> Join(const std::string& path, int stations, int station,
                                           std::string* error, int join_limit_s = 60);
  ~SharedClock() override;

  // The group's time: the same start of wall time as a lone virtual clock, and
  // microseconds since the group started.
  int64_t wall_us() override;
  int64_t monotonic_us() override;
  // Lets `us` microseconds of group time pass.
  void sleep_us(int64_t us) override;

  // Hands the turn on until the group's time reaches `t` (a time already passed counts as
  // now) and this member's turn comes again.
  void advance_to(int64_t t);
  // Leaves the group; the others go on without this member. Done by the destructor too.
  void leave();

  int station() const { return slot_ + 1; }

  struct Group;

 private:
  SharedClock() = default;
  void wait_for_turn(int64_t real_limit_s);

  int fd_ = -1;
  Group* group_ = nullptr;
  int slot_ = -1;
  int stations_ = 0;     // the group's size, as this member joined it
  bool joined_ = false;  // whether this member took its place in the group
  int64_t now_ = 0;  // the group's time when this member last got the turn
  int64_t start_wall_ = 0;
};

}  // namespace pc
