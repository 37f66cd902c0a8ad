#include "games/cards/protocol.h"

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
// Between two tries at opening a waiting game that another station holds.
constexpr int64_t kJoinRetryUs = 3000;

// How a game file is opened; every open denies all sharing to the other station.
enum class OpenMode { kCreate, kJoin, kPoll, kAppend };

int shared_open(const char* path, OpenMode mode, int* handle) {
  switch (mode) {
    case OpenMode::kCreate:
      return dos::create(path, 0, dos::kDenyAll, handle);
    case OpenMode::kJoin: {
      const int r = dos::open(path, dos::kAccessReadWrite | dos::kDenyAll, handle);
      if (r != dos::kErrFileNotFound) return r;
      return dos::create_new(path, 0, dos::kDenyAll, handle);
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

// Opens a game file in the join mode (retrying while the other station holds it) and reads
// it. 1 when it is a waiting game, 0 when it is not, -1 when it cannot be opened (the
// DOS error in *error).
int read_waiting_game(const char* path, WaitingGame* game, int* handle, int* error) {
  int r;
  while ((r = shared_open(path, OpenMode::kJoin, handle)) == dos::kErrAccessDenied) {
    dos::share_retry_pause(kJoinRetryUs);
  }
  *error = r;
  if (r != 0) return -1;
  uint8_t bytes[kGameRecordSize];
  const bool whole = read_whole(*handle, game->table, kCardTableSize) &&
                     read_whole(*handle, bytes, kGameRecordSize);
  if (!whole) return 0;
  GameRecordFromBytes(bytes, &game->record);
  return game->record.connection == kAloneOrWaiting ? 1 : 0;
}

// Offers the waiting game at `path` to the pupil and joins it on Y. Returns the DOS error
// of a first open that failed other than by sharing, else 0.
int offer_game(const char* path) {
  WaitingGame game;
  int handle = -1;
  int error = 0;
  const int first = read_waiting_game(path, &game, &handle, &error);
  if (first < 0) return error;
  shared_close(handle);
  if (first == 0) return 0;

  clear_play_area();
  char line[80];
  std::snprintf(line, sizeof line, "%s is waiting to play", game.record.names[0]);
  plot_large(line, 160, 80);
  std::snprintf(line, sizeof line, "Do you want to play with %s?", game.record.names[0]);
  plot_large(line, 160, 120);
  plot_large("(Y/N)", 160, 140);
  if (ask_yes_no() == 0) return 0;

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
  shared_close(handle);
  clear_play_area();
  plot_large("I'm sorry:", 160, 80);
  std::snprintf(line, sizeof line, "%s is not waiting to play anymore", game.record.names[0]);
  plot_large(line, 160, 120);
  wait_ticks(20);
  clear_play_area();
  return 0;
}

// Writes the card table and the live record into the host's still open file and waits
// in it until a partner joins. `left_error` is the DOS error the search's last step left
// (a create refused by sharing or a missing path). False when the game has left
// through abt.
bool host_game(int host_number, int handle, int left_error) {
  dos::srand(pc::bios_ticks());
  LiveRecord.turn = static_cast<int16_t>(dos::rand() & 1);
  LiveRecord.connection = kAloneOrWaiting;
  GameFilePath(host_number < 0 ? 0 : host_number, Twin.path, sizeof Twin.path);

  if (left_error != 0) {
    if (host_number >= 0) shared_close(handle);
    Twin.path[0] = 0;
    abt(-100 - left_error, kLineSearchLeft);
    return false;
  }
  uint32_t pos = 0;
  int r = host_number < 0 ? dos::kErrInvalidHandle
                          : dos::seek(handle, 0, dos::kSeekSet, &pos);
  if (r != 0) {
    Twin.path[0] = 0;
    abt(-100 - r, kLineHostSeek);
    return false;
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
    shared_close(handle);
    abt(-902, kLineHostShort);
    return false;
  }
  if (r != 0) {
    shared_close(handle);
    abt(-100 - r, kLineHostWrite);
    return false;
  }
  r = dos::close(handle);
  if (r != 0) {
    abt(-100 - r, kLineHostClose);
    return false;
  }
  clear_play_area();
  plot_large("Waiting for another player", 160, 100);
  while (LiveRecord.connection == kAloneOrWaiting) {
    watching = 1;
    wait_for_record(1);
    watching = 0;
    if (Twin.path[0] == 0) return false;  // left while waiting
  }
  return true;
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

void search_partner() {
  Twin.read_offset = kFirstRecordOffset;
  Twin.partner_left = 0;
  int host_number = -1;
  int host_handle = -1;
  std::vector<int> busy;
  bool second_pass = false;
  int16_t& n = Twin.game_number;

  int left_error = 0;  // what the last step left: a refused create, kept for the host
  while (Twin.path[0] == 0 && n <= kLastGameNumber) {
    char path[sizeof Twin.path];
    GameFilePath(n, path, sizeof path);
    left_error = 0;
    dos::FindData f;
    const int found = dos::find_first(path, 0, &f);
    dos::find_close(&f);
    int error = 0;
    if (found != 0) {
      if (host_number < 0) {
        const int r = shared_open(path, OpenMode::kCreate, &host_handle);
        if (r == 0) {
          host_number = n;
        } else if (r == dos::kErrAccessDenied || r == dos::kErrFileNotFound) {
          host_handle = -1;
          left_error = r;
          if (!second_pass) busy.push_back(n);
        } else {
          abt(-100 - r, kLineCreateHost);
          return;
        }
      }
    } else if (f.size == static_cast<uint32_t>(kWaitingGameSize)) {
      error = offer_game(path);
    } else if (f.size < static_cast<uint32_t>(kWaitingGameSize)) {
      if (!second_pass) busy.push_back(n);
    }
    if (error != 0) {
      if (host_number >= 0) shared_close(host_handle);
      abt(-100 - error, kLineSearchStep);
      return;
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

  if (Twin.path[0] != 0) {
    if (host_number >= 0) {
      char own[82];
      GameFilePath(host_number, own, sizeof own);
      shared_close(host_handle);
      dos::remove(own);
    }
    LiveRecord.connection = kJoined;
    std::memcpy(LiveRecord.names[1], Game.first_name, kPlayerNameSize);
    sending = 1;
    send_record();
    sending = 0;
    Twin.player = 1;
    return;
  }
  host_game(host_number, host_handle, left_error);
}

void send_record() {
  if (sending != 1) return;
  int handle = -1;
  int r;
  while ((r = shared_open(Twin.path, OpenMode::kAppend, &handle)) == dos::kErrAccessDenied) {
    // Until the tick count changes.
    dos::share_retry_pause(pc::tick_time_us(pc::bios_ticks() + 1) - core::clock().monotonic_us());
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

int poll_for_record(int flag) {
  for (;;) {
    if (receive_record() != 0) return 1;
    if (LiveRecord.phase == kPhaseOver || LiveRecord.phase == kPhaseQuit) return 1;
    if (watching != 1) return 1;  // the poll failed and the program is leaving
    if (partner_silent()) {
      LiveRecord.phase = kPhaseQuit;
      LiveRecord.turn = Twin.player == 1 ? 0 : 1;
      return 1;
    }
    if (flag != 0) {
      if (Game.group != nullptr) Game.group->KeyPressed();
    } else if (pc::bios_key_check()) {
      pc::bios_key_read();
    }
  }
}

}  // namespace

int wait_for_record(int flag) {
  const int r = poll_for_record(flag);
  if (Game.group != nullptr) Game.group->ReArm();
  return r;
}

namespace {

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

}  // namespace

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
