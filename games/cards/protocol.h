// The two-station game: two stations meet in a game file of the shared folder TWINGAME
// and exchange the steps of their turns as 52-byte records appended to it. Every open of
// a game file denies all sharing, so the stations take turns at the file.
#pragma once
#include <cstdint>

// This station's side of the shared game (the live record, sending and watching are in
// station.h).
struct ProtocolState {
  char path[81] = {};          // game file joined or hosted; empty when there is none
  int16_t player = 0;          // 0 the host or alone, 1 the joiner
  int32_t read_offset = 1640;  // next record to read
  uint32_t next_poll = 0;      // earliest tick of the next poll; 0: at once
  int16_t game_number = 0;     // next game number a search tries
  // 1 once an append passed over a phase 3 record of the partner: a watching partner
  // that left. The next watch then ends the two-station game as a quit.
  int16_t partner_left = 0;
  // The tick of the last record this station read from the partner or sent itself; a
  // partner silent for the stale period after it has left without a word.
  uint32_t last_record = 0;
  // The game file this station created in the current search (-1 none), and its handle
  // while the search holds it open and empty (-1 once it is closed).
  int16_t host_number = -1;
  int host_handle = -1;
};

// A partner that has written nothing for this many ticks (600 seconds, the period after
// which nobody's game file counts as stale) has left.
constexpr uint32_t kPartnerSilentTicks = (600u * 1193182u + 65535u) / 65536u;
extern ProtocolState Twin;

// Lines the protocol's failures are reported with.
enum : int {
  kLineSendOpen = 294,
  kLinePollWhileActive = 305,
  kLinePollOpen = 337,
  kLineModePalette = 455,
  kLineCreateHost = 577,
  kLineSearchStep = 587,
  kLineSearchLeft = 633,
  kLineHostSeek = 638,
  kLineHostShort = 643,
  kLineHostWrite = 644,
  kLineHostClose = 649,
  kLineBadPhase = 1332,
};

// Makes the board's card drawing send through send_record.
void InstallRecordSender();

// Deletes every game file that nobody has polled for 600 seconds.
void delete_stale_games();
// 1 when the file's time stamp plus 600 seconds is before now; 0 otherwise or when the
// file cannot be found.
int game_file_stale(const char* path);

// Play-mode choice and partner search: returns playing alone, joined, or hosting a game
// that a partner joined.
void find_partner();
// The partner search alone (modes 2 and 3 of the play-mode menu). A host that waits looks
// again about once a second for a game with a lower number that waits too; it takes its
// own game back for that one and asks the pupil as a joiner is asked, so that two
// stations which searched at the same moment, each finding only the other's empty file,
// still meet.
void search_partner();

// Appends the live record to the game file while sending is 1. While the partner holds
// the file the append is tried again at every tick; a partner that holds it for
// kPartnerSilentTicks has stopped with its open left behind (a file server can keep it),
// and this station goes on alone as after a quit.
void send_record();
// 1 when a record was read into the live record; polls at most every 10 ticks.
int receive_record();
// Polls until a record arrives or the live record's phase is 2 or 3. With flag 1 waiting
// keys go to the group's hot keys; with 0 they are thrown away. In a joined game, a
// partner silent for kPartnerSilentTicks counts as one that quit (phase 3, its number
// in `turn`). The idle time-out of the game's field group starts again when the wait
// ends: a pupil watching the partner was not idle. Returns 1.
int wait_for_record(int flag);
// Replays the partner's turn until the turn comes back, the game ends or the partner quit.
void watch_partner();
// Waits for Y or N in either case: 1 for Y, 0 for N.
int ask_yes_no();

// What a leaving station owes its partner: a searching or waiting host deletes its file;
// a player of a running two-station game sends phase 3.
void leave_game();
