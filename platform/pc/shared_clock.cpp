#include "platform/pc/shared_clock.h"

#include <fcntl.h>
#include <pthread.h>
#include <semaphore.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace pc {

namespace {

constexpr uint32_t kMagic = 0x4B4C4353;  // "SCLK"
// A member's life lock lies on byte kLifeBytes + its slot, far past the group's data.
constexpr off_t kLifeBytes = 1 << 20;
// How long a waiting member sleeps before it looks whether the running one still lives.
constexpr long kLookNs = 50L * 1000 * 1000;

// A member goes from absent to waiting, then between waiting and running, and ends as gone. Absent
// must be 0, since init_group() clears the memory to zeros.
enum : int32_t { kAbsent = 0, kWaiting = 1, kRunning = 2, kGone = 3 };

// The latest group time and start of wall time a group file may hold (some 146,000
// years): their sum, and a program's times counted on from it, still fit 64 bits.
constexpr int64_t kLatestUs = int64_t{1} << 62;

int64_t real_seconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec;
}

}  // namespace

// The whole content of the file, so every process must be built with the same layout. The fields
// that change after set-up are used under the mutex.
struct SharedClock::Group {
  uint32_t magic;
  int32_t stations;
  int32_t joined;
  int32_t turn;  // the member that runs; -1 before the start
  int64_t now_us;
  int64_t start_wall_us;
  pthread_mutex_t mutex;
  struct Member {
    int32_t state;
    int32_t pid;
    int64_t wake_us;
    sem_t wake;  // posted when the member is given the turn
  } member[kMaxStations];
};

namespace {

using Group = SharedClock::Group;

void lock(Group* g) {
  if (pthread_mutex_lock(&g->mutex) == EOWNERDEAD) pthread_mutex_consistent(&g->mutex);
}
// The first lock of a group file that this member has not joined yet: the file may come
// from anywhere, so its lock is given up on when it is not had within `limit_s` seconds
// of real time (at once for 0) or is no working lock at all.
bool lock_within(Group* g, int limit_s) {
  int rc;
  if (limit_s <= 0) {
    rc = pthread_mutex_trylock(&g->mutex);
  } else {
    timespec until{};
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_sec += limit_s;
    rc = pthread_mutex_timedlock(&g->mutex, &until);
  }
  if (rc == EOWNERDEAD) rc = pthread_mutex_consistent(&g->mutex);
  return rc == 0;
}
void unlock(Group* g) { pthread_mutex_unlock(&g->mutex); }

struct flock life_range(int slot, short type) {
  struct flock f{};
  f.l_type = type;
  f.l_whence = SEEK_SET;
  // A lock may lie past the end of a file: slot 2 locks byte 1048578.
  f.l_start = kLifeBytes + slot;
  f.l_len = 1;
  return f;
}

// Whether the member of `slot` still holds its life lock (tested from another member).
bool alive(int fd, int slot) {
  // Such a lock belongs to the open file, so a member's own lock does not show up as a conflict
  // here; pick() therefore does not test itself. If the query fails, the member is taken to be
  // alive.
  struct flock f = life_range(slot, F_WRLCK);
  if (fcntl(fd, F_OFD_GETLK, &f) != 0) return true;
  return f.l_type != F_UNLCK;
}

// The waiting member with the earliest wake time (lower slot first on a tie); members
// found dead on the way are marked gone. -1 when nobody waits.
int pick(Group* g, int stations, int fd, int self) {
  for (;;) {
    int best = -1;
    for (int s = 0; s < stations; ++s) {
      if (g->member[s].state != kWaiting) continue;
      if (best < 0 || g->member[s].wake_us < g->member[best].wake_us) best = s;
    }
    if (best < 0 || best == self || alive(fd, best)) return best;
    g->member[best].state = kGone;
  }
}

void give_turn(Group* g, int next, int self) {
  if (next < 0) {
    g->turn = -1;
    return;
  }
  Group::Member& m = g->member[next];
  m.state = kRunning;
  g->turn = next;
  // Time does not run backwards: a member due at 200 when the clock reads 500 resumes at 500.
  g->now_us = std::max(g->now_us, m.wake_us);
  // The caller is awake already; posting to itself would leave a count that ends a later sleep too
  // early.
  if (next != self) sem_post(&m.wake);
}

// The group's lock: shared between processes, and given to the next taker when its
// holder dies.
void init_lock(pthread_mutex_t* m) {
  pthread_mutexattr_t a;
  pthread_mutexattr_init(&a);
  pthread_mutexattr_setpshared(&a, PTHREAD_PROCESS_SHARED);
  pthread_mutexattr_setrobust(&a, PTHREAD_MUTEX_ROBUST);
  pthread_mutex_init(m, &a);
  pthread_mutexattr_destroy(&a);
}

// Whether the file's lock is of the kind init_lock makes. The C library takes a lock by
// its kind, which lies in the file: the bytes of a lock of another kind can make taking
// it stop the process.
bool our_kind_of_lock(const Group* g) {
#ifdef __GLIBC__
  static const int kind = [] {
    pthread_mutex_t m;
    init_lock(&m);
    const int k = m.__data.__kind;
    pthread_mutex_destroy(&m);
    return k;
  }();
  return g->mutex.__data.__kind == kind;
#else
  (void)g;
  return true;
#endif
}

void init_group(Group* g, int stations) {
  std::memset(static_cast<void*>(g), 0, sizeof *g);
  init_lock(&g->mutex);
  for (Group::Member& m : g->member) sem_init(&m.wake, 1, 0);
  g->stations = stations;
  g->turn = -1;
  g->start_wall_us = core::VirtualClock().wall_us();
  g->magic = kMagic;
}

// Whether the counts and times of a group file (read under its lock) are ones a group can
// have: a file that another program, or a member that went wrong, left must not send a
// member past the end of the group, nor its clock past the end of time.
bool sound(const Group* g, int stations) {
  if (g->joined < 0 || g->joined > stations || g->turn < -1 || g->turn >= stations) return false;
  if (g->now_us < 0 || g->now_us > kLatestUs || g->start_wall_us < 0 || g->start_wall_us > kLatestUs)
    return false;
  for (int s = 0; s < stations; ++s)
    if (g->member[s].state < kAbsent || g->member[s].state > kGone) return false;
  return true;
}

}  // namespace

std::unique_ptr<SharedClock> SharedClock::Join(const std::string& path, int stations, int station,
                                               std::string* error, int join_limit_s) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::unique_ptr<SharedClock>();
  };
  if (stations < 1 || stations > kMaxStations) return fail("a group has 1 to 64 stations");
  if (station < 1 || station > stations) return fail("the station is not one of the group's");

  std::unique_ptr<SharedClock> c(new SharedClock);
  c->fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (c->fd_ < 0) return fail(std::string("cannot open ") + path + ": " + std::strerror(errno));
  c->slot_ = station - 1;

  // The first member to come lays the group out; the others find it laid out.
  flock(c->fd_, LOCK_EX);
  struct stat st{};
  bool fresh = fstat(c->fd_, &st) == 0 && st.st_size == 0;
  if (fresh && ftruncate(c->fd_, sizeof(Group)) != 0) {
    flock(c->fd_, LOCK_UN);
    return fail("cannot size the group file");
  }
  if (!fresh && st.st_size != static_cast<off_t>(sizeof(Group))) {
    flock(c->fd_, LOCK_UN);
    return fail("the file is not a shared clock");
  }
  void* map = mmap(nullptr, sizeof(Group), PROT_READ | PROT_WRITE, MAP_SHARED, c->fd_, 0);
  if (map == MAP_FAILED) {
    flock(c->fd_, LOCK_UN);
    return fail("cannot map the group file");
  }
  c->group_ = static_cast<Group*>(map);
  if (fresh) init_group(c->group_, stations);
  flock(c->fd_, LOCK_UN);
  Group* g = c->group_;
  c->stations_ = stations;
  c->start_wall_ = g->start_wall_us;
  if (g->magic != kMagic) return fail("the file is not a shared clock");
  if (g->stations != stations) return fail("the group has " + std::to_string(g->stations) + " stations");

  struct flock life = life_range(c->slot_, F_WRLCK);
  if (fcntl(c->fd_, F_OFD_SETLK, &life) != 0) return fail("the station is taken");

  if (!our_kind_of_lock(g) || !lock_within(g, join_limit_s)) return fail("the file is not a shared clock");
  if (!sound(g, stations)) {
    unlock(g);
    return fail("the file is not a shared clock");
  }
  Group::Member& me = g->member[c->slot_];
  if (me.state != kAbsent || g->joined >= stations) {
    unlock(g);
    return fail("the station is taken, or the group has started");
  }
  me.state = kWaiting;
  me.wake_us = 0;
  me.pid = static_cast<int32_t>(getpid());
  c->joined_ = true;
  bool mine = false;
  const bool started = ++g->joined == stations;
  if (started) {
    const int next = pick(g, stations, c->fd_, c->slot_);
    give_turn(g, next, c->slot_);
    mine = next == c->slot_;
  }
  c->now_ = g->now_us;
  unlock(g);
  if (!mine) {
    if (started || join_limit_s > 0)
      c->wait_for_turn(join_limit_s);
    else
      c->leave();  // a limit of 0, and the others are not all there
  }
  if (c->slot_ < 0) return fail("the other stations did not come");
  return c;
}

SharedClock::~SharedClock() { leave(); }

void SharedClock::wait_for_turn(int64_t real_limit_s) {
  const int64_t since = real_seconds();
  Group::Member& me = group_->member[slot_];
  for (;;) {
    timespec until{};
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_nsec += kLookNs;
    if (until.tv_nsec >= 1000000000L) {
      until.tv_nsec -= 1000000000L;
      ++until.tv_sec;
    }
    sem_timedwait(&me.wake, &until);
    lock(group_);
    if (group_->turn == slot_ && me.state == kRunning) {
      now_ = group_->now_us;
      unlock(group_);
      return;
    }
    // A running member that died (or started another program) never hands the turn on;
    // nor does a turn that names no member, which only a damaged file holds.
    const int running = group_->turn;
    const bool named = running >= 0 && running < stations_;
    if (running >= stations_ || running < -1 || (named && !alive(fd_, running))) {
      if (named) group_->member[running].state = kGone;
      const int next = pick(group_, stations_, fd_, slot_);
      give_turn(group_, next, slot_);
      if (next == slot_) {
        now_ = group_->now_us;
        unlock(group_);
        return;
      }
    }
    const bool started = group_->joined >= stations_;
    unlock(group_);
    if (!started && real_limit_s > 0 && real_seconds() - since > real_limit_s) {
      leave();
      return;
    }
  }
}

int64_t SharedClock::wall_us() { return start_wall_ + now_; }

int64_t SharedClock::monotonic_us() { return now_; }

void SharedClock::sleep_us(int64_t us) { advance_to(now_ + std::max<int64_t>(us, 0)); }

void SharedClock::advance_to(int64_t t) {
  if (group_ == nullptr) {
    now_ = std::max(now_, t);
    return;
  }
  lock(group_);
  Group::Member& me = group_->member[slot_];
  me.wake_us = std::max(t, group_->now_us);
  me.state = kWaiting;
  const int next = pick(group_, stations_, fd_, slot_);
  give_turn(group_, next, slot_);
  const bool mine = next == slot_;
  if (mine) now_ = group_->now_us;
  unlock(group_);
  if (!mine) wait_for_turn(0);
}

void SharedClock::leave() {
  if (group_ != nullptr) {
    // A station refused before it joined leaves the group as it found it.
    if (joined_) {
      lock(group_);
      group_->member[slot_].state = kGone;
      if (group_->turn == slot_) give_turn(group_, pick(group_, stations_, fd_, slot_), slot_);
      unlock(group_);
    }
    joined_ = false;
    munmap(group_, sizeof(Group));
    group_ = nullptr;
  }
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  slot_ = -1;
}

}  // namespace pc
