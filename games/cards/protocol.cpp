#include "games/cards/protocol.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "games/cards/board.h"
#include "games/cards/card.h"
#include "games/cards/cardtable.h"
#include "games/cards/gameobjects.h"
#include "games/cards/picturemenu.h"
#include "games/cards/station.h"
#include "kit/draw.h"
#include "kit/exitcheck.h"
#include "kit/fields.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/program.h"
#include "kit/screenfile.h"
#include "kit/tempbuffer.h"
#include "platform/core/clock.h"
#include "platform/dos/crt.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/sharewait.h"
#include "platform/gx/gxkernel.h"
#include "platform/gx/pcxtoolkit.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/ticks.h"

ProtocolState Twin;

namespace {

constexpr int kStaleSeconds = 600;
constexpr uint32_t kPollTicks = 10;
// How often a waiting host looks for a lower game that waits: about a second.
constexpr uint32_t kLookTicks = 18;
// Between two tries at opening a waiting game that another station holds.
constexpr int64_t kJoinRetryUs = 3000;
// A station holds a game file for one step of its play, far less than two seconds; a hold
// that outlasts them is an open left behind by a station that stopped, and one that lasts
// as long as a partner may be silent (ten minutes) is taken for one for good.
constexpr int64_t kStepHoldUs = 2000000;
constexpr int64_t kHeldForGoodUs = 600000000;

// How a game file is opened; every open denies all sharing to the other station.
enum class OpenMode { kCreate, kJoin, kPoll, kAppend, kLook };

// `created` (join mode) tells whether the open made the file because it was missing.
int shared_open(const char* path, OpenMode mode, int* handle, bool* created = nullptr) {
  switch (mode) {
    case OpenMode::kCreate:
      return dos::create(path, 0, dos::kDenyAll, handle);
    case OpenMode::kJoin: {
      const int r = dos::open(path, dos::kAccessReadWrite | dos::kDenyAll, handle);
      if (r != dos::kErrFileNotFound) return r;
      const int made = dos::create_new(path, 0, dos::kDenyAll, handle);
      if (made == 0 && created != nullptr) *created = true;
      return made;
    }
    case OpenMode::kPoll:
      return dos::open(path, dos::kAccessReadWrite | dos::kDenyAll, handle);
    case OpenMode::kAppend: {
      // Read access as well, to look at the records that the append passes over.
      const int r = dos::open(path, dos::kAccessReadWrite | dos::kDenyAll, handle);
      if (r != 0) return r;
      uint32_t end = 0;
      return dos::seek(*handle, 0, dos::kSeekEnd, &end);
    }
    case OpenMode::kLook:
      // A waiting host's look at another station's game: reading only.
      return dos::open(path, dos::kAccessRead | dos::kDenyAll, handle);
  }
  return dos::kErrInvalidFunction;
}

void shared_close(int handle) { dos::close(handle); }

// Reads exactly n bytes; false on a short read or an error.
bool read_whole(int handle, void* buf, uint32_t n) {
  uint32_t done = 0;
  return dos::read(handle, buf, n, &done) == 0 && done == n;
}

void plot_large(const char* text, int x, int y) {
  if (Game.large != nullptr) Game.large->Plot(text, x, y);
}

int menu_poll(void*) {
  if (ExitCheck(0, 5) != 0) abt(0, 0);
  return 0;
}

// A waiting game: the card table and a first record that says connection 1.
struct WaitingGame {
  uint8_t table[kCardTableSize] = {};
  GameRecord record;
};

// Waits before the next try at a game file that another station has held since `since_us`
// on the program's clock: the pause asked for, taken in real time as well while the hold
// can still be a step of that station's play, and after that on the program's clock alone
// (to the next tick). False once the file has been held for good: the holder has stopped
// and its open was left behind (a file server can keep one for ever).
bool pause_while_held(int64_t since_us, int64_t pause_us) {
  const int64_t held = core::clock().monotonic_us() - since_us;
  if (held >= kHeldForGoodUs) return false;
  if (held < kStepHoldUs) {
    dos::share_retry_pause(pause_us);
  } else {
    const uint32_t tick = pc::bios_ticks();
    while (pc::bios_ticks() == tick) {
    }
  }
  return true;
}

// Opens a game file in the join mode (retrying while the other station holds it, as long as
// a station that still plays can hold it) and reads it. 1 when it is a waiting game (the file stays open in *handle), 0 when it is not, -1
// when it cannot be opened (the DOS error in *error); the file is closed in both. A file
// the open made because it had gone meanwhile is deleted again.
int read_waiting_game(const char* path, WaitingGame* game, int* handle, int* error) {
  int r;
  bool created = false;
  const int64_t since = core::clock().monotonic_us();
  while ((r = shared_open(path, OpenMode::kJoin, handle, &created)) == dos::kErrAccessDenied &&
         pause_while_held(since, kJoinRetryUs)) {
  }
  // Held for ten minutes: its host stopped with the file open, and there is no game to join.
  if (r == dos::kErrAccessDenied) return 0;
  *error = r;
  if (r != 0) return -1;
  uint8_t bytes[kGameRecordSize];
  const bool whole = read_whole(*handle, game->table, kCardTableSize) &&
                     read_whole(*handle, bytes, kGameRecordSize);
  if (whole) GameRecordFromBytes(bytes, &game->record);
  if (whole && game->record.connection == kAloneOrWaiting) return 1;
  shared_close(*handle);
  *handle = -1;
  if (created) dos::remove(path);
  return 0;
}

// Offers the waiting game at `path` to the pupil and joins it on Y. Returns the DOS error
// of a first open that failed other than by sharing, else 0; *declined tells whether the
// pupil said no.
int offer_game(const char* path, bool* declined) {
  *declined = false;
  WaitingGame game;
  int handle = -1;
  int error = 0;
  const int first = read_waiting_game(path, &game, &handle, &error);
  if (first < 0) return error;
  if (first == 0) return 0;
  shared_close(handle);

  clear_play_area();
  char line[80];
  std::snprintf(line, sizeof line, "%s is waiting to play", game.record.names[0]);
  plot_large(line, 160, 80);
  std::snprintf(line, sizeof line, "Do you want to play with %s?", game.record.names[0]);
  plot_large(line, 160, 120);
  plot_large("(Y/N)", 160, 140);
  if (ask_yes_no() == 0) {
    *declined = true;
    return 0;
  }

  const int again = read_waiting_game(path, &game, &handle, &error);
  if (again < 0) return 0;  // a failed second open goes on searching
  if (again == 1) {
    std::snprintf(Twin.path, sizeof Twin.path, "%s", path);
    LiveRecord = game.record;
    LiveRecord.connection = kJoined;
    std::memcpy(LiveRecord.names[1], Game.first_name, kPlayerNameSize);
    uint32_t pos = 0;
    if (dos::seek(handle, kFirstRecordOffset, dos::kSeekSet, &pos) == 0) {
      uint8_t bytes[kGameRecordSize];
      GameRecordToBytes(LiveRecord, bytes);
      uint32_t done = 0;
      dos::write(handle, bytes, kGameRecordSize, &done);
    }
    if (Game.group != nullptr) ReadCardTable(game.table, *Game.group, Game.small);
    shared_close(handle);
    return 0;
  }
  clear_play_area();
  plot_large("I'm sorry:", 160, 80);
  std::snprintf(line, sizeof line, "%s is not waiting to play anymore", game.record.names[0]);
  plot_large(line, 160, 120);
  wait_ticks(20);
  clear_play_area();
  return 0;
}

bool declined_before(const std::vector<int>& declined, int n) {
  return std::find(declined.begin(), declined.end(), n) != declined.end();
}

// The lowest number below `own` whose game waits for a partner, whose host is still there
// (its polls keep the file from turning stale) and which the pupil has not declined in
// this search; -1 when there is none. A file another station holds at the moment is
// passed over until the next look: a waiting host never waits for another's file.
int lower_waiting_game(int own, const std::vector<int>& declined) {
  for (int n = 0; n < own; ++n) {
    if (declined_before(declined, n)) continue;
    char path[sizeof Twin.path];
    GameFilePath(n, path, sizeof path);
    dos::FindData f;
    const int found = dos::find_first(path, 0, &f);
    dos::find_close(&f);
    if (found != 0 || f.size != static_cast<uint32_t>(kWaitingGameSize)) continue;
    if (game_file_stale(path) != 0) continue;
    int handle = -1;
    if (shared_open(path, OpenMode::kLook, &handle) != 0) continue;
    uint8_t bytes[kGameRecordSize];
    uint32_t pos = 0;
    const bool whole = dos::seek(handle, kFirstRecordOffset, dos::kSeekSet, &pos) == 0 &&
                       read_whole(handle, bytes, kGameRecordSize);
    shared_close(handle);
    if (!whole) continue;
    GameRecord record;
    GameRecordFromBytes(bytes, &record);
    if (record.connection == kAloneOrWaiting) return n;
  }
  return -1;
}

// Takes this host's waiting game back, under its own open and only while nobody has
// joined it; false when it was joined or is held at the moment. The file is emptied
// before it is closed and deleted, so that a station opening it in between finds no
// waiting game in it.
bool withdraw_game() {
  int handle = -1;
  if (shared_open(Twin.path, OpenMode::kPoll, &handle) != 0) return false;
  uint32_t length = 0, pos = 0;
  uint8_t bytes[kGameRecordSize];
  GameRecord first;
  const bool whole = dos::seek(handle, 0, dos::kSeekEnd, &length) == 0 &&
                     length == static_cast<uint32_t>(kWaitingGameSize) &&
                     dos::seek(handle, kFirstRecordOffset, dos::kSeekSet, &pos) == 0 &&
                     read_whole(handle, bytes, kGameRecordSize);
  if (whole) GameRecordFromBytes(bytes, &first);
  if (!whole || first.connection != kAloneOrWaiting) {
    shared_close(handle);
    return false;
  }
  dos::set_size(handle, 0);
  shared_close(handle);
  dos::remove(Twin.path);
  Twin.path[0] = 0;
  Twin.host_number = -1;
  return true;
}

// Closes and deletes the empty host file that the search holds, if it holds one.
void drop_host_file() {
  if (Twin.host_handle < 0) return;
  shared_close(Twin.host_handle);
  Twin.host_handle = -1;
  char own[sizeof Twin.path];
  GameFilePath(Twin.host_number, own, sizeof own);
  dos::remove(own);
  Twin.host_number = -1;
}

int poll_for_record(int flag, uint32_t look_after);

// Writes the card table and the live record into the host's still open file and waits
// in it until a partner joins. `left_error` is the DOS error the search's last step left
// (a create refused by sharing or a missing path). While it waits it looks for a lower
// game that waits too (see search_partner). Returns the number of that game once this
// host has taken its own back, else -1: a partner joined, or the game has left through
// abt.
int host_game(int left_error, const std::vector<int>& declined) {
  const int host_number = Twin.host_number;
  const int handle = Twin.host_handle;
  dos::srand(pc::bios_ticks());
  LiveRecord.turn = static_cast<int16_t>(dos::rand() & 1);
  LiveRecord.connection = kAloneOrWaiting;
  GameFilePath(host_number < 0 ? 0 : host_number, Twin.path, sizeof Twin.path);

  if (left_error != 0) {
    drop_host_file();
    Twin.path[0] = 0;
    abt(-100 - left_error, kLineSearchLeft);
    return -1;
  }
  uint32_t pos = 0;
  int r = host_number < 0 ? dos::kErrInvalidHandle
                          : dos::seek(handle, 0, dos::kSeekSet, &pos);
  if (r != 0) {
    drop_host_file();
    Twin.path[0] = 0;
    abt(-100 - r, kLineHostSeek);
    return -1;
  }
  uint8_t table[kCardTableSize];
  WriteCardTable(table);
  uint8_t bytes[kGameRecordSize];
  GameRecordToBytes(LiveRecord, bytes);
  uint32_t done = 0;
  r = dos::write(handle, table, kCardTableSize, &done);
  uint32_t done2 = 0;
  if (r == 0) r = dos::write(handle, bytes, kGameRecordSize, &done2);
  const bool whole = done == kCardTableSize && done2 == kGameRecordSize;
  if (r == dos::kErrWriteFault || (r == 0 && !whole)) {
    drop_host_file();
    abt(-902, kLineHostShort);
    return -1;
  }
  if (r != 0) {
    drop_host_file();
    abt(-100 - r, kLineHostWrite);
    return -1;
  }
  // From here on the file is the game file path's.
  Twin.host_handle = -1;
  r = dos::close(handle);
  if (r != 0) {
    abt(-100 - r, kLineHostClose);
    return -1;
  }
  clear_play_area();
  plot_large("Waiting for another player", 160, 100);
  while (LiveRecord.connection == kAloneOrWaiting) {
    watching = 1;
    const int got = poll_for_record(1, kLookTicks);
    if (Game.group != nullptr) Game.group->ReArm();
    watching = 0;
    if (Twin.path[0] == 0) return -1;  // left while waiting
    if (got != 0 || LiveRecord.connection != kAloneOrWaiting) continue;
    const int lower = lower_waiting_game(host_number, declined);
    if (lower >= 0 && withdraw_game()) return lower;
  }
  return -1;
}

// Turns a DOS date and time stamp into calendar seconds.
int64_t dos_stamp_seconds(uint16_t date, uint16_t time) {
  std::tm t{};
  t.tm_year = 80 + (date >> 9);
  t.tm_mon = ((date >> 5) & 15) - 1;
  t.tm_mday = date & 31;
  t.tm_hour = time >> 11;
  t.tm_min = (time >> 5) & 63;
  t.tm_sec = 2 * (time & 31);
  t.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&t));
}

}  // namespace

void InstallRecordSender() { SetRecordSender(send_record); }

int game_file_stale(const char* path) {
  dos::FindData f;
  const int r = dos::find_first(path, 0, &f);
  dos::find_close(&f);
  if (r != 0) return 0;
  return dos_stamp_seconds(f.date, f.time) + kStaleSeconds < dos::time(nullptr) ? 1 : 0;
}

void delete_stale_games() {
  dos::FindData f;
  int r = dos::find_first("TWINGAME\\TWIN????.BAF", 0, &f);
  while (r == 0) {
    char path[82];
    std::snprintf(path, sizeof path, "twingame\\%s", f.name);
    if (game_file_stale(path) != 0) dos::remove(path);
    r = dos::find_next(&f);
  }
  dos::find_close(&f);
}

int ask_yes_no() {
  for (;;) {
    const int key = Game.group != nullptr ? Game.group->WaitKey(0) : 'N';
    if (key == 'y' || key == 'Y') return 1;
    if (key == 'n' || key == 'N') return 0;
    if (key == 256) return 0;  // the idle time-out has already asked the program to leave
  }
}

void find_partner() {
  Twin.read_offset = kFirstRecordOffset;
  Twin.last_record = pc::bios_ticks();
  Twin.partner_left = 0;
  LiveRecord = GameRecord{};
  dos::make_dir("TWINGAME");
  Twin.path[0] = 0;
  LiveRecord.connection = kAloneOrWaiting;
  std::memcpy(LiveRecord.names[0], Game.first_name, kPlayerNameSize);
  Twin.player = 0;
  clear_play_area();

  int mode = 1;
  if (NetworkMode() != 0) {
    char path[kFindPathSize];
    std::snprintf(path, sizeof path, "%s", FindImage("palette1.pcx", kLayoutMath));
    uint8_t palette[768];
    const int r = PCXGETFILEPALETTE(gxVGA_13, path, palette);
    if (r != 0) {
      abt(r, kLineModePalette);
      return;
    }
    GXSETDISPLAYPALETTE(palette);
    mode = ChoosePlayMode(2, 0, 159, 99, menu_poll, nullptr, nullptr);
  }
  if (mode == 0) {
    abt(0, 0);
    return;
  }
  if (Game.large != nullptr) Game.large->Set(15, 20, 2, 4, 0, -1, -1);
  if (mode <= 1) return;
  search_partner();
}

namespace {

// One pass of the search over the numbers from game_number on: joins a waiting game that
// the pupil agrees to, or ends holding the empty host file it created (Twin.host_number
// and host_handle; none when every create was refused). Returns the DOS error the last
// step left (a refused create, kept for the host), or -1 when the game has left through
// abt. The games the pupil declines are added to `declined`.
int search_numbers(std::vector<int>* declined) {
  std::vector<int> busy;
  bool second_pass = false;
  int16_t& n = Twin.game_number;
  Twin.host_number = -1;
  Twin.host_handle = -1;

  int left_error = 0;
  while (Twin.path[0] == 0 && n <= kLastGameNumber) {
    char path[sizeof Twin.path];
    GameFilePath(n, path, sizeof path);
    left_error = 0;
    dos::FindData f;
    const int found = dos::find_first(path, 0, &f);
    dos::find_close(&f);
    int error = 0;
    if (found != 0) {
      if (Twin.host_number < 0) {
        int handle = -1;
        const int r = shared_open(path, OpenMode::kCreate, &handle);
        if (r == 0) {
          Twin.host_number = n;
          Twin.host_handle = handle;
        } else if (r == dos::kErrAccessDenied || r == dos::kErrFileNotFound) {
          left_error = r;
          if (!second_pass) busy.push_back(n);
        } else {
          abt(-100 - r, kLineCreateHost);
          return -1;
        }
      }
    } else if (f.size == static_cast<uint32_t>(kWaitingGameSize)) {
      bool no = false;
      error = offer_game(path, &no);
      if (no) declined->push_back(n);
    } else if (f.size < static_cast<uint32_t>(kWaitingGameSize)) {
      if (!second_pass) busy.push_back(n);
    }
    if (error != 0) {
      drop_host_file();
      abt(-100 - error, kLineSearchStep);
      return -1;
    }
    if (Twin.path[0] != 0) break;
    if ((n >= kLastGameNumber || second_pass) && !busy.empty()) {
      if (!second_pass) {
        dos::delay(500);
        second_pass = true;
      }
      n = static_cast<int16_t>(busy.back());
      busy.pop_back();
    } else if (!second_pass) {
      ++n;
    } else {
      break;
    }
  }
  return left_error;
}

}  // namespace

void search_partner() {
  Twin.partner_left = 0;
  std::vector<int> declined;  // waiting games the pupil said no to in this search
  for (;;) {
    Twin.read_offset = kFirstRecordOffset;
    const int left_error = search_numbers(&declined);
    if (left_error < 0) return;
    if (Twin.path[0] != 0) break;
    const int lower = host_game(left_error, declined);
    if (lower < 0) return;
    // Its own game taken back, this station searches again from that game on: it is
    // offered as to any joiner.
    Twin.game_number = static_cast<int16_t>(lower);
  }

  drop_host_file();
  LiveRecord.connection = kJoined;
  std::memcpy(LiveRecord.names[1], Game.first_name, kPlayerNameSize);
  sending = 1;
  send_record();
  sending = 0;
  Twin.player = 1;
}

namespace {

// Tries the append again, at every tick, while the partner holds the file. After
// ten minutes of it the result is still kErrAccessDenied.
int retry_held_append(int* handle) {
  const int64_t since = core::clock().monotonic_us();
  int r = dos::kErrAccessDenied;
  while (r == dos::kErrAccessDenied &&
         pause_while_held(since, pc::tick_time_us(pc::bios_ticks() + 1) - core::clock().monotonic_us())) {
    r = shared_open(Twin.path, OpenMode::kAppend, handle);
  }
  return r;
}

// Tells the pupil that the partner left and waits for a key over a saved screen area.
void show_partner_quit(const char* name) {
  // The area under the box is kept in memory, or in a picture file when memory is short.
  TempBuffer saved;
  saved.Get(58, 78, 204, 44);
  ScreenFile file;
  if (saved.ptr == nullptr) file.Save("msgXXXXX", 58, 78, 58 + 204 - 1, 78 + 44 - 1);
  ThreeDBox(60, 80, 200, 40, 22, 24, 26);
  if (Game.small != nullptr) {
    Game.small->Set(15, 0, 2, 4, 32, -1, -1);
    char line[48];
    std::snprintf(line, sizeof line, "%s quit.", name);
    Game.small->Plot(line, 160, 90);
    Game.small->Plot("You may continue playing by yourself.", 160, 110);
  }
  DrawEnterKey();
  WaitAnyKey();
  if (saved.ptr != nullptr) {
    saved.Plot(58, 78);
  } else if (file.saved()) {
    file.Restore();
  }
}

// The partner's station stopped while its open of the game file stayed (a file server
// can keep one for ever): this station goes on alone, as after a quit, unless the record
// it could not send ended the game anyway. The keys the pupil typed while the board stood
// still are kept for the play that follows; the box waits for a key of its own.
void go_on_without_partner() {
  sending = 0;
  dos::remove(Twin.path);
  Twin.path[0] = 0;
  if (LiveRecord.phase == kPhaseOver || LiveRecord.phase == kPhaseQuit) return;
  LiveRecord.connection = kAloneOrWaiting;
  char name[kPlayerNameSize];
  std::memcpy(name, LiveRecord.names[Twin.player == 1 ? 0 : 1], kPlayerNameSize);
  name[kPlayerNameSize - 1] = 0;
  LiveRecord.turn = Twin.player;
  std::vector<uint16_t> typed;
  uint16_t key = 0;
  while (pc::bios_key_check(&key)) typed.push_back(pc::bios_key_read());
  show_partner_quit(name);
  for (const uint16_t k : typed) pc::bios_key_store(k);
}

}  // namespace

void send_record() {
  if (sending != 1) return;
  int handle = -1;
  int r = shared_open(Twin.path, OpenMode::kAppend, &handle);
  if (r == dos::kErrAccessDenied) {
    r = retry_held_append(&handle);
    // The pupil could do nothing meanwhile: the idle time-out starts again.
    if (Game.group != nullptr) Game.group->ReArm();
  }
  if (r == dos::kErrAccessDenied) {
    go_on_without_partner();
    return;
  }
  if (r != 0) {
    abt(-100 - r, kLineSendOpen);
    return;
  }
  // Records the partner appended since this station last read are passed over; only a
  // watching partner that left can have written one.
  uint32_t end = 0;
  dos::seek(handle, 0, dos::kSeekCur, &end);
  uint8_t bytes[kGameRecordSize];
  uint32_t pos = 0;
  if (Twin.read_offset >= 0 && static_cast<uint32_t>(Twin.read_offset) < end &&
      dos::seek(handle, Twin.read_offset, dos::kSeekSet, &pos) == 0) {
    while (pos + kGameRecordSize <= end && read_whole(handle, bytes, kGameRecordSize)) {
      pos += kGameRecordSize;
      GameRecord skipped;
      GameRecordFromBytes(bytes, &skipped);
      if (skipped.phase == kPhaseQuit) Twin.partner_left = 1;
    }
    dos::seek(handle, 0, dos::kSeekEnd, &pos);
  }
  GameRecordToBytes(LiveRecord, bytes);
  uint32_t done = 0;
  dos::write(handle, bytes, kGameRecordSize, &done);
  if (dos::seek(handle, 0, dos::kSeekCur, &pos) == 0) Twin.read_offset = static_cast<int32_t>(pos);
  shared_close(handle);
  Twin.last_record = pc::bios_ticks();
}

int receive_record() {
  if (watching != 1) {
    abt(-902, kLinePollWhileActive);
    return 0;
  }
  const uint32_t now = pc::bios_ticks();
  if (!(now > Twin.next_poll)) return 0;
  Twin.next_poll = now + kPollTicks;

  int handle = -1;
  const int r = shared_open(Twin.path, OpenMode::kPoll, &handle);
  if (r == dos::kErrAccessDenied) return 0;
  if (r != 0) {
    abt(-100 - r, kLinePollOpen);
    watching = 0;  // reached only when abt comes back: stop polling a file that is gone
    return 0;
  }
  uint32_t length = 0;
  dos::seek(handle, 0, dos::kSeekEnd, &length);
  uint32_t pos = 0;
  int got = 0;
  uint8_t bytes[kGameRecordSize];
  if (dos::seek(handle, Twin.read_offset, dos::kSeekSet, &pos) == 0 &&
      read_whole(handle, bytes, kGameRecordSize)) {
    Twin.read_offset += kGameRecordSize;
    GameRecordFromBytes(bytes, &LiveRecord);
    got = 1;
    Twin.next_poll = 0;
    Twin.last_record = now;
  }
  // A byte written past the end and cut away again renews the file's time stamp, so that
  // a game somebody still polls never counts as stale.
  uint32_t done = 0;
  dos::seek(handle, 0, dos::kSeekEnd, &pos);
  dos::write(handle, "a", 1, &done);
  dos::set_size(handle, length);
  shared_close(handle);
  return got;
}

namespace {

// A station that stopped (switched off, or ended without a word) writes nothing more:
// after the stale period of silence it is taken for a partner who quit.
bool partner_silent() {
  return LiveRecord.connection == kJoined && pc::bios_ticks() - Twin.last_record >= kPartnerSilentTicks;
}

// Polls as wait_for_record does; with `look_after` ticks not 0 it also returns 0 once
// that many ticks have passed without a record.
int poll_for_record(int flag, uint32_t look_after) {
  const uint32_t since = pc::bios_ticks();
  for (;;) {
    if (receive_record() != 0) return 1;
    if (LiveRecord.phase == kPhaseOver || LiveRecord.phase == kPhaseQuit) return 1;
    if (watching != 1) return 1;  // the poll failed and the program is leaving
    if (partner_silent()) {
      LiveRecord.phase = kPhaseQuit;
      LiveRecord.turn = Twin.player == 1 ? 0 : 1;
      return 1;
    }
    if (look_after != 0 && pc::bios_ticks() - since >= look_after) return 0;
    if (flag != 0) {
      if (Game.group != nullptr) Game.group->KeyPressed();
    } else if (pc::bios_key_check()) {
      pc::bios_key_read();
    }
  }
}

}  // namespace

int wait_for_record(int flag) {
  const int r = poll_for_record(flag, 0);
  if (Game.group != nullptr) Game.group->ReArm();
  return r;
}

void watch_partner() {
  int seen = 0;
  int first_row = -1, first_col = -1;
  if (Twin.partner_left != 0) {
    // The partner left while it watched; its quit lies before this station's records.
    Twin.partner_left = 0;
    LiveRecord.phase = kPhaseQuit;
  }
  for (;;) {
    const int16_t phase = LiveRecord.phase;
    if (phase == kPhaseChoosing || phase == kPhaseAnswering) {
      draw_card(CursorRow, CursorCol);
      Card& here = BoardCard(CursorRow, CursorCol);
      if (phase == kPhaseAnswering && here.state == kCardUp) {
        if (seen == 0) {
          seen = 1;
          first_row = CursorRow;
          first_col = CursorCol;
        } else if (CursorRow != first_row || CursorCol != first_col) {
          seen = 2;
        }
      } else {
        frame_card(CursorRow, CursorCol, kFramePartner);
      }
      wait_for_record(0);
      frame_card(CursorRow, CursorCol, kFrameErase);
      if (watching != 1) return;
      // A record that points off the board is broken: it must not reach the card arrays.
      if (LiveRecord.row < 0 || LiveRecord.row >= kCardRows || LiveRecord.col < 0 ||
          LiveRecord.col >= kCardCols) {
        abt(-902, kLineBadPhase);
        return;
      }
      CursorRow = LiveRecord.row;
      CursorCol = LiveRecord.col;
      Card& card = BoardCard(CursorRow, CursorCol);
      card.state = LiveRecord.card_state;
      card.answered = LiveRecord.card_answered;
      if (seen == 2 && card.answered == 0) BoardCard(first_row, first_col).answered = 0;
      draw_card(CursorRow, CursorCol);
      if (seen == 2) {
        Card& first = BoardCard(first_row, first_col);
        if (first.answered != 0 && card.answered != 0 && CardsMatch(first, card)) {
          seen = 0;
          remove_card(first_row, first_col);
          remove_card(CursorRow, CursorCol);
        }
      }
      if (LiveRecord.turn == Twin.player) return;
    } else if (phase == kPhaseOver || phase == kPhaseQuit) {
      if (Twin.path[0] != 0) {
        dos::remove(Twin.path);
        Twin.path[0] = 0;
      }
      if (phase == kPhaseQuit) {
        LiveRecord.connection = kAloneOrWaiting;
        char name[kPlayerNameSize];
        const int partner = LiveRecord.turn == 1 ? 1 : 0;
        std::memcpy(name, LiveRecord.names[partner], kPlayerNameSize);
        name[kPlayerNameSize - 1] = 0;
        LiveRecord.turn = Twin.player;
        for (int i = 0; i < kCardCount; ++i) {
          if (BoardCards[i].state == kCardUp) flip_card(i / kCardCols, i % kCardCols);
        }
        show_partner_quit(name);
      }
      return;
    } else {
      abt(-902, kLineBadPhase);
      return;
    }
  }
}

void leave_game() {
  drop_host_file();  // left during the search, at the join question for instance
  if (LiveRecord.connection == kAloneOrWaiting && Twin.path[0] != 0) {
    dos::remove(Twin.path);
    Twin.path[0] = 0;
    return;
  }
  if ((watching != 0 || sending != 0) && LiveRecord.phase != kPhaseOver &&
      LiveRecord.phase != kPhaseQuit) {
    sending = 1;
    LiveRecord.phase = kPhaseQuit;
    send_record();
    LiveRecord.connection = kAloneOrWaiting;
  }
}
