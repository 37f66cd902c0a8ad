// Two stations meeting in a game file and playing through it: the partner search, sending
// and polling records, replaying the partner's turn, a partner's quit and stale files.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "games/cards/board.h"
#include "games/cards/card.h"
#include "games/cards/cardtable.h"
#include "games/cards/gameobjects.h"
#include "games/cards/protocol.h"
#include "games/cards/station.h"
#include "kit/fields.h"
#include "platform/core/clock.h"
#include "platform/dos/file.h"
#include "tests/twinlock/twin_fixture.h"

namespace {

using namespace twintest;

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// A partner station that joins game file g_join_number the way a joiner does: its
// record with connection 2 over the host's, and the same record appended.
int g_join_number = 0;
int JoinAsPartner() {
  std::vector<uint8_t> file = ReadBytes(GameFile(g_join_number));
  if (file.size() < static_cast<size_t>(kWaitingGameSize)) return 1;
  GameRecord r = RecordAt(file, kFirstRecordOffset);
  r.connection = kJoined;
  std::snprintf(r.names[1], kPlayerNameSize, "Cy");
  uint8_t bytes[kGameRecordSize];
  GameRecordToBytes(r, bytes);
  std::memcpy(file.data() + kFirstRecordOffset, bytes, kGameRecordSize);
  file.insert(file.end(), bytes, bytes + kGameRecordSize);
  WriteBytes(GameFile(g_join_number), file);
  return 1;
}

// Station states of a joined game in game file 0: A the host (player 0), B the joiner.
struct Joined {
  StationCopy a, b;
};
Joined MakeJoinedGame(int turn) {
  std::vector<uint8_t> file = WaitingGame("Ann", turn);
  GameRecord r = RecordAt(file, kFirstRecordOffset);
  r.connection = kJoined;
  std::snprintf(r.names[1], kPlayerNameSize, "Bob");
  uint8_t bytes[kGameRecordSize];
  GameRecordToBytes(r, bytes);
  std::memcpy(file.data() + kFirstRecordOffset, bytes, kGameRecordSize);
  file.insert(file.end(), bytes, bytes + kGameRecordSize);
  WriteBytes(GameFile(0), file);

  Joined j;
  j.a.live = j.b.live = r;
  std::snprintf(j.a.twin.path, sizeof j.a.twin.path, "TWINGAME\\TWIN0000.BAF");
  j.b.twin = j.a.twin;
  j.a.twin.player = 0;
  j.b.twin.player = 1;
  j.a.twin.read_offset = j.b.twin.read_offset = static_cast<int32_t>(file.size());
  const bool a_active = turn == 0;
  j.a.sending = a_active;
  j.a.watching = !a_active;
  j.b.sending = !a_active;
  j.b.watching = a_active;
  return j;
}

// The active station A sends one step with these fields.
void Send(int row, int col, int phase, int state, int answered, int turn = 0) {
  LiveRecord.row = static_cast<int16_t>(row);
  LiveRecord.col = static_cast<int16_t>(col);
  LiveRecord.phase = static_cast<int16_t>(phase);
  LiveRecord.card_state = static_cast<int16_t>(state);
  LiveRecord.card_answered = static_cast<int16_t>(answered);
  LiveRecord.turn = static_cast<int16_t>(turn);
  send_record();
}

class Protocol : public Twin {};

TEST_F(Protocol, StaleGamesAreDeletedFreshOnesKept) {
  const int64_t now = core::clock().wall_us() / 1000000;
  WriteBytes(GameFile(3), WaitingGame("Ann", 0));
  WriteBytes(GameFile(4), WaitingGame("Ann", 0));
  WriteBytes("TWINGAME/OTHER.BAF", {1});
  SetFileTime(GameFile(3), now - 610);
  SetFileTime(GameFile(4), now - 580);
  SetFileTime("TWINGAME/OTHER.BAF", now - 10000);

  delete_stale_games();
  EXPECT_FALSE(Exists(GameFile(3)));
  EXPECT_TRUE(Exists(GameFile(4)));
  EXPECT_TRUE(Exists("TWINGAME/OTHER.BAF"));
  EXPECT_EQ(game_file_stale("TWINGAME\\TWIN0009.BAF"), 0);  // not there: not stale
}

TEST_F(Protocol, JoinerTakesWaitingGameAndDropsItsOwnHostFile) {
  // Number 0 is free (this station hosts it while searching), number 1 is waiting.
  DealKnownBoard();
  BoardCards[0].Prob.Number[0] = 77;  // the host's deck differs from the joiner's
  std::vector<uint8_t> waiting = WaitingGame("Ann", 1);
  WriteBytes(GameFile(1), waiting);
  DealKnownBoard();
  Script("key y");

  search_partner();

  EXPECT_STREQ(::Twin.path, "TWINGAME\\TWIN0001.BAF");
  EXPECT_EQ(::Twin.player, 1);
  EXPECT_EQ(sending, 0);
  EXPECT_FALSE(Exists(GameFile(0)));
  const std::vector<uint8_t> file = ReadBytes(GameFile(1));
  ASSERT_EQ(file.size(), static_cast<size_t>(kWaitingGameSize + kGameRecordSize));
  // The joiner's record over the host's and once more after it.
  for (int offset : {kFirstRecordOffset, kWaitingGameSize}) {
    const GameRecord r = RecordAt(file, offset);
    EXPECT_EQ(r.connection, kJoined);
    EXPECT_EQ(r.turn, 1);
    EXPECT_STREQ(r.names[0], "Ann");
    EXPECT_STREQ(r.names[1], "Bob");
  }
  EXPECT_TRUE(std::equal(waiting.begin(), waiting.begin() + kCardTableSize, file.begin()));
  EXPECT_EQ(BoardCards[0].Prob.Number[0], 77);  // the host's deck replaced our own
  EXPECT_EQ(::Twin.read_offset, static_cast<int32_t>(file.size()));
}

TEST_F(Protocol, DecliningMovesOnThenHostWaitsUntilAPartnerJoins) {
  WriteBytes(GameFile(1), WaitingGame("Ann", 0));
  g_join_number = 0;
  Game.group->GetHotKey()->AddKey(323, JoinAsPartner);  // F9: the partner arrives
  Script("key n\nkey F9");

  search_partner();

  EXPECT_EQ(fieldtest::calls().abt, 0);
  EXPECT_EQ(ReadBytes(GameFile(1)).size(), static_cast<size_t>(kWaitingGameSize));
  EXPECT_STREQ(::Twin.path, "TWINGAME\\TWIN0000.BAF");
  EXPECT_EQ(::Twin.player, 0);
  EXPECT_EQ(LiveRecord.connection, kJoined);
  EXPECT_STREQ(LiveRecord.names[1], "Cy");
  std::vector<uint8_t> table(kCardTableSize);
  WriteCardTable(table.data());
  const std::vector<uint8_t> file = ReadBytes(GameFile(0));
  ASSERT_GE(file.size(), static_cast<size_t>(kWaitingGameSize));
  EXPECT_TRUE(std::equal(table.begin(), table.end(), file.begin()));
}

TEST_F(Protocol, AHostWaitsForAPartnerAsLongAsItTakes) {
  // Silence counts against a partner only once one has joined.
  g_join_number = 0;
  Game.group->GetHotKey()->AddKey(323, JoinAsPartner);
  Script("wait 900s\nkey F9");

  search_partner();

  EXPECT_EQ(fieldtest::calls().abt, 0);
  EXPECT_EQ(LiveRecord.connection, kJoined);
  EXPECT_EQ(LiveRecord.phase, kPhaseChoosing);
  EXPECT_STREQ(LiveRecord.names[1], "Cy");
}

// What F8 makes of game 0 (and of the host's own game 1) while the host of game 1 waits.
void LowerWaits() { WriteBytes(GameFile(0), WaitingGame("Ann", 0)); }
void LowerWaitsStale() {
  LowerWaits();
  SetFileTime(GameFile(0), core::clock().wall_us() / 1000000 - 610);
}
// A game whose joiner has written its record over the host's (connection 2).
std::vector<uint8_t> JoinedGame(const char* host, const char* joiner) {
  std::vector<uint8_t> file = WaitingGame(host, 0);
  GameRecord r = RecordAt(file, kFirstRecordOffset);
  r.connection = kJoined;
  std::snprintf(r.names[1], kPlayerNameSize, "%s", joiner);
  GameRecordToBytes(r, file.data() + kFirstRecordOffset);
  return file;
}
void LowerJoined() { WriteBytes(GameFile(0), JoinedGame("Ann", "Dee")); }
// At the same moment a joiner has written its record into the host's own game, and has
// not yet appended it.
void LowerWaitsAndOwnJoined() {
  LowerWaits();
  std::vector<uint8_t> own = ReadBytes(GameFile(1));
  ASSERT_EQ(own.size(), static_cast<size_t>(kWaitingGameSize));
  GameRecord r = RecordAt(own, kFirstRecordOffset);
  r.connection = kJoined;
  std::snprintf(r.names[1], kPlayerNameSize, "Cy");
  GameRecordToBytes(r, own.data() + kFirstRecordOffset);
  WriteBytes(GameFile(1), own);
}
void (*g_lower)() = nullptr;
int LowerGameChanges() {
  g_lower();
  return 1;
}

// A host that waits looks again now and then for a game that waits with a lower number,
// whose host is still there and which its pupil has not declined: it takes its own game
// back and is asked as a joiner is asked. Game 0 is a game in progress while this station
// searches, so it hosts game 1; then F8 changes game 0, and F9 is a partner joining game 1.
TEST_F(Protocol, AWaitingHostTakesTheJoinPathToALowerGameThatWaits) {
  struct Case {
    const char* what;
    void (*lower)();
    const char* keys;  // after F8
    bool moved;        // to game 0; else it plays game 1 with Cy
  } cases[] = {
      {"a lower game waits, yes", LowerWaits, "wait 3s\nkey y", true},
      {"a lower game waits, no: not asked again", LowerWaits, "wait 3s\nkey n\nwait 5s\nkey F9", false},
      {"its host is gone: the file is stale", LowerWaitsStale, "wait 5s\nkey F9", false},
      {"it is joined already", LowerJoined, "wait 5s\nkey F9", false},
      {"a partner joins this host's game meanwhile", LowerWaitsAndOwnJoined, "wait 5s\nkey F9", false},
  };
  // A host that looked wrongly would wait or ask for ever: the alarm ends the run then.
  alarm(30);
  for (const Case& c : cases) {
    std::filesystem::remove_all("TWINGAME");
    std::filesystem::create_directory("TWINGAME");
    std::vector<uint8_t> running = JoinedGame("Eve", "Fay");
    running.resize(kWaitingGameSize + kGameRecordSize);
    WriteBytes(GameFile(0), running);
    ::Twin = ProtocolState();
    LiveRecord = GameRecord();
    LiveRecord.connection = kAloneOrWaiting;
    std::snprintf(LiveRecord.names[0], kPlayerNameSize, "Bob");
    fieldtest::calls() = fieldtest::Calls();
    g_lower = c.lower;
    g_join_number = 1;
    Game.group->GetHotKey()->AddKey(322, LowerGameChanges);
    Game.group->GetHotKey()->AddKey(323, JoinAsPartner);
    Script(std::string("wait 2s\nkey F8\n") + c.keys);

    search_partner();

    EXPECT_EQ(fieldtest::calls().abt, 0) << c.what;
    EXPECT_EQ(LiveRecord.connection, kJoined) << c.what;
    const std::vector<uint8_t> lower = ReadBytes(GameFile(0));
    if (c.moved) {
      EXPECT_STREQ(::Twin.path, "TWINGAME\\TWIN0000.BAF") << c.what;
      EXPECT_EQ(::Twin.player, 1) << c.what;
      EXPECT_FALSE(Exists(GameFile(1))) << c.what;
      ASSERT_EQ(lower.size(), static_cast<size_t>(kWaitingGameSize + kGameRecordSize)) << c.what;
      const GameRecord r = RecordAt(lower, kFirstRecordOffset);
      EXPECT_EQ(r.connection, kJoined) << c.what;
      EXPECT_STREQ(r.names[0], "Ann") << c.what;
      EXPECT_STREQ(r.names[1], "Bob") << c.what;
    } else {
      EXPECT_STREQ(::Twin.path, "TWINGAME\\TWIN0001.BAF") << c.what;
      EXPECT_EQ(::Twin.player, 0) << c.what;
      EXPECT_STREQ(LiveRecord.names[1], "Cy") << c.what;
      EXPECT_EQ(lower.size(), static_cast<size_t>(kWaitingGameSize)) << c.what;
    }
    Game.group->GetHotKey()->RemoveKey(322);
    Game.group->GetHotKey()->RemoveKey(323);
  }
  alarm(0);
}

// A joiner's second look at a game that has gone meanwhile makes an empty file in its
// place (the join mode creates a missing file); it deletes that again. F9 takes game 0
// away while the pupil is asked.
TEST_F(Protocol, AJoinerLeavesNoFileWhereAGameWentWhileItWasAsked) {
  WriteBytes(GameFile(0), WaitingGame("Ann", 0));
  Game.group->GetHotKey()->AddKey(323, [] {
    std::filesystem::remove(GameFile(0));
    return 1;
  });
  g_join_number = 1;
  Game.group->GetHotKey()->AddKey(324, JoinAsPartner);  // F10: a partner for this host
  Script("key F9\nkey y\nwait 3s\nkey F10");

  search_partner();

  EXPECT_STREQ(::Twin.path, "TWINGAME\\TWIN0001.BAF");
  EXPECT_FALSE(Exists(GameFile(0)));
  EXPECT_EQ(LiveRecord.connection, kJoined);
}

TEST_F(Protocol, AWaitingGameThatIsTakenMeanwhileIsNotJoined) {
  std::vector<uint8_t> joined = WaitingGame("Ann", 0);
  GameRecord r = RecordAt(joined, kFirstRecordOffset);
  r.connection = kJoined;
  GameRecordToBytes(r, joined.data() + kFirstRecordOffset);
  WriteBytes(GameFile(0), joined);  // 1692 bytes but already joined: not offered
  g_join_number = 1;
  Game.group->GetHotKey()->AddKey(323, JoinAsPartner);
  Script("key F9");

  search_partner();

  EXPECT_STREQ(::Twin.path, "TWINGAME\\TWIN0001.BAF");  // hosted the next number
  EXPECT_EQ(::Twin.player, 0);
  EXPECT_EQ(ReadBytes(GameFile(0)), joined);
}

TEST_F(Protocol, AHostWithoutAFileLeavesWithTheErrorTheSearchLeft) {
  // A folder in the place of every game file: no number is found, every create is refused
  // (access denied), so every number is busy and the search ends holding no host file.
  for (int n = 0; n <= 50; ++n) std::filesystem::create_directory(GameFile(n));

  search_partner();

  EXPECT_EQ(fieldtest::calls().abt, 1);
  EXPECT_EQ(fieldtest::calls().abt_code, -105);  // the refused create, not the seek after it
  EXPECT_EQ(::Twin.path[0], 0);
}

TEST_F(Protocol, RecordsGoFromTheActiveStationToTheWatchingOne) {
  Joined j = MakeJoinedGame(0);
  Load(j.a);
  Send(2, 3, 0, 1, 0);
  Send(2, 3, 1, 1, 0);
  j.a = Save();
  const size_t length = ReadBytes(GameFile(0)).size();
  EXPECT_EQ(j.a.twin.read_offset, static_cast<int32_t>(length));  // never reads its own

  Load(j.b);
  ::Twin.next_poll = 0;
  ASSERT_EQ(receive_record(), 1);
  EXPECT_EQ(LiveRecord.row, 2);
  EXPECT_EQ(LiveRecord.col, 3);
  EXPECT_EQ(LiveRecord.phase, 0);
  EXPECT_EQ(::Twin.next_poll, 0u);  // a backlog drains without pause
  ASSERT_EQ(receive_record(), 1);
  EXPECT_EQ(LiveRecord.phase, 1);
  EXPECT_EQ(receive_record(), 0);  // nothing more; the next poll waits 10 ticks
  EXPECT_EQ(receive_record(), 0);
  EXPECT_EQ(ReadBytes(GameFile(0)).size(), length);  // the refresh byte is cut away

  // While the other station holds the file, a poll finds nothing and does not fail.
  int other = -1;
  ASSERT_EQ(dos::open("TWINGAME\\TWIN0000.BAF", dos::kAccessReadWrite | dos::kDenyAll, &other), 0);
  ::Twin.next_poll = 0;
  EXPECT_EQ(receive_record(), 0);
  dos::close(other);
  EXPECT_EQ(fieldtest::calls().abt, 0);
}

TEST_F(Protocol, WatcherReplaysAPairAndGetsTheTurnBack) {
  Joined j = MakeJoinedGame(0);
  Load(j.a);
  Send(0, 0, 0, 0, 0);  // cursor
  Send(0, 0, 0, 1, 0);  // turned up
  Send(0, 0, 1, 1, 0);  // answering
  Send(0, 0, 1, 1, 1);  // answered
  Send(0, 0, 0, 1, 1);  // choosing the second
  Send(2, 0, 0, 0, 0);
  Send(2, 0, 0, 1, 0);
  Send(2, 0, 1, 1, 0);
  Send(2, 0, 1, 1, 1);  // the match: the watcher takes both cards off
  Send(0, 0, 1, 4, 1);
  Send(2, 0, 1, 4, 1);
  Send(1, 1, 0, 1, 0);  // the next pair's first card ...
  Send(1, 1, 1, 1, 0);
  Send(1, 1, 0, 0, 0, 1);  // ... wrong: turned down and the turn passes

  Load(j.b);
  watch_partner();
  EXPECT_EQ(BoardCard(0, 0).state, kCardRemoved);
  EXPECT_EQ(BoardCard(2, 0).state, kCardRemoved);
  EXPECT_EQ(BoardCard(1, 1).state, kCardDown);
  EXPECT_EQ(cards_remain(), 1);
  EXPECT_EQ(LiveRecord.turn, 1);
  EXPECT_EQ(CursorRow, 1);
  EXPECT_EQ(CursorCol, 1);
  EXPECT_EQ(fieldtest::calls().abt, 0);
}

TEST_F(Protocol, WatcherDoesNotTakeTwoAnsweredCardsThatDiffer) {
  Joined j = MakeJoinedGame(0);
  Load(j.a);
  Send(0, 0, 0, 1, 0);
  Send(0, 0, 1, 1, 0);
  Send(0, 0, 1, 1, 1);
  Send(0, 1, 0, 1, 0);
  Send(0, 1, 1, 1, 0);
  Send(0, 1, 1, 1, 1);  // both right, answers 10 and 11
  Send(0, 0, 0, 0, 0);
  Send(0, 1, 0, 0, 0, 1);

  Load(j.b);
  watch_partner();
  EXPECT_EQ(BoardCard(0, 0).state, kCardDown);
  EXPECT_EQ(BoardCard(0, 1).state, kCardDown);
  EXPECT_EQ(cards_remain(), 1);
}

TEST_F(Protocol, PartnerWhoQuitsLeavesThisStationPlayingAlone) {
  Joined j = MakeJoinedGame(0);
  Load(j.a);
  Send(1, 1, 0, 1, 0);
  Send(1, 1, 3, 1, 0);  // A leaves during its own turn
  Load(j.b);
  Script("key Enter");

  watch_partner();

  EXPECT_FALSE(Exists(GameFile(0)));
  EXPECT_EQ(::Twin.path[0], 0);
  EXPECT_EQ(LiveRecord.connection, kAloneOrWaiting);
  EXPECT_EQ(LiveRecord.turn, 1);  // this station's own number now
  EXPECT_EQ(BoardCard(1, 1).state, kCardDown);
}

TEST_F(Protocol, APartnerWhoLeftWhileWatchingIsNoticedAtTheNextWatch) {
  Joined j = MakeJoinedGame(0);
  Load(j.b);  // B watches and leaves
  leave_game();
  j.b = Save();
  Load(j.a);  // A, unaware, plays on: its appends pass over B's quit
  Send(0, 0, 0, 1, 0);
  Send(0, 0, 0, 0, 0, 1);
  sending = 0;
  watching = 1;
  Script("key Enter");

  watch_partner();  // would wait for B for ever without noticing the quit

  EXPECT_EQ(LiveRecord.connection, kAloneOrWaiting);
  EXPECT_EQ(LiveRecord.turn, 0);
  EXPECT_EQ(::Twin.path[0], 0);
  EXPECT_FALSE(Exists(GameFile(0)));
}

TEST_F(Protocol, EndOfGameDeletesTheFileOnTheWatchingSide) {
  Joined j = MakeJoinedGame(0);
  Load(j.a);
  Send(3, 4, 2, 4, 1);
  Load(j.b);
  watch_partner();
  EXPECT_FALSE(Exists(GameFile(0)));
  EXPECT_EQ(LiveRecord.phase, kPhaseOver);
  EXPECT_EQ(LiveRecord.connection, kJoined);
}

TEST_F(Protocol, LeavingTellsThePartnerOrDropsTheWaitingFile) {
  // A host that nobody joined deletes its file.
  WriteBytes(GameFile(5), WaitingGame("Ann", 0));
  LiveRecord.connection = kAloneOrWaiting;
  std::snprintf(::Twin.path, sizeof ::Twin.path, "TWINGAME\\TWIN0005.BAF");
  watching = 1;
  leave_game();
  EXPECT_FALSE(Exists(GameFile(5)));

  // A watching player of a joined game sends phase 3.
  Joined j = MakeJoinedGame(0);
  Load(j.b);
  leave_game();
  const std::vector<uint8_t> file = ReadBytes(GameFile(0));
  ASSERT_EQ(file.size(), static_cast<size_t>(kWaitingGameSize + 2 * kGameRecordSize));
  EXPECT_EQ(RecordAt(file, kWaitingGameSize + kGameRecordSize).phase, kPhaseQuit);
  EXPECT_EQ(LiveRecord.connection, kAloneOrWaiting);

  // A game already over sends nothing more.
  Load(j.a);
  LiveRecord.phase = kPhaseOver;
  leave_game();
  EXPECT_EQ(ReadBytes(GameFile(0)).size(), file.size());
}

TEST_F(Protocol, FailuresLeaveWithTheirCodes) {
  struct Case {
    int16_t sending, watching;
    bool poll;
    int code;
  } cases[] = {
      {1, 0, false, -102},  // append to a file that is gone
      {0, 1, true, -102},   // poll a file that is gone
      {1, 0, true, -902},   // poll while this station is the active one
  };
  for (const Case& c : cases) {
    fieldtest::calls() = fieldtest::Calls();
    std::snprintf(::Twin.path, sizeof ::Twin.path, "TWINGAME\\GONE.BAF");
    ::Twin.next_poll = 0;
    sending = c.sending;
    watching = c.watching;
    if (c.poll) {
      EXPECT_EQ(receive_record(), 0);
    } else {
      send_record();
    }
    EXPECT_EQ(fieldtest::calls().abt, 1);
    EXPECT_EQ(fieldtest::calls().abt_code, c.code);
  }
}

// Another process, a station outside this one's clock, holds game file 0 as a station
// holds it for one step, only longer: 300 ms; or, with `for_ever`, as the open of a station
// that stopped stays on a file server, until it is killed. Returns its pid once it holds
// the file.
pid_t HoldGameFile(bool for_ever = false) {
  int held[2];
  if (::pipe(held) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    int h = -1;
    const char c = dos::open("TWINGAME\\TWIN0000.BAF", dos::kAccessReadWrite | dos::kDenyAll, &h) == 0 ? 'y' : 'n';
    (void)!::write(held[1], &c, 1);
    if (for_ever) ::pause();
    core::host_clock().sleep_us(300000);
    dos::close(h);
    ::_exit(0);
  }
  char c = 0;
  const bool ok = pid > 0 && ::read(held[0], &c, 1) == 1 && c == 'y';
  ::close(held[0]);
  ::close(held[1]);
  return ok ? pid : -1;
}

// Joining a waiting game and sending a record both wait while the other station holds the
// file. The wait goes through the clock, so that stations sharing a clock go on meanwhile,
// and takes real time, so that this station neither spins a core nor runs its clock on
// by minutes (which would make a partner look silent for ten minutes) while it waits.
TEST_F(Protocol, WaitsForAGameFileAnotherStationHoldsTakeRealTime) {
  for (const bool joining : {true, false}) {
    if (joining) {
      WriteBytes(GameFile(0), WaitingGame("Ann", 0));
      Script("key y");
    } else {
      Joined j = MakeJoinedGame(0);
      Load(j.a);
    }
    const pid_t holder = HoldGameFile();
    ASSERT_GT(holder, 0);
    const int64_t real0 = core::host_clock().monotonic_us(), clock0 = core::clock().monotonic_us();
    if (joining) {
      search_partner();
    } else {
      Send(1, 1, 0, 0, 0);
    }
    const int64_t real = core::host_clock().monotonic_us() - real0, on_clock = core::clock().monotonic_us() - clock0;
    ::waitpid(holder, nullptr, 0);
    const char* what = joining ? "joining" : "sending";
    EXPECT_EQ(fieldtest::calls().abt, 0) << what;
    EXPECT_STREQ(::Twin.path, "TWINGAME\\TWIN0000.BAF") << what;
    EXPECT_GT(on_clock, 0) << what << ": the wait went through the clock";
    // A key or two may take a tick of the clock without real time.
    EXPECT_LE(on_clock, real + 1000000) << what << ": " << on_clock << " us on the clock in " << real << " us";
    if (!joining) {
      const std::vector<uint8_t> file = ReadBytes(GameFile(0));
      ASSERT_EQ(file.size(), static_cast<size_t>(kWaitingGameSize + 2 * kGameRecordSize));
      EXPECT_EQ(RecordAt(file, kWaitingGameSize + kGameRecordSize).row, 1);
    } else {
      EXPECT_EQ(::Twin.player, 1);
    }
  }
}

// A waiting game whose host stopped while it held the file is passed over once it has been
// held for ten minutes: the station searches on and hosts a game of its own.
TEST_F(Protocol, AWaitingGameHeldForTenMinutesIsPassedOver) {
  WriteBytes(GameFile(0), WaitingGame("Ann", 0));
  g_join_number = 1;
  Game.group->GetHotKey()->AddKey(323, JoinAsPartner);  // F9: a partner joins game 1
  Script("wait 700s\nkey F9");
  const pid_t holder = HoldGameFile(true);
  ASSERT_GT(holder, 0);
  const int64_t clock0 = core::clock().monotonic_us();

  search_partner();

  const int64_t on_clock = core::clock().monotonic_us() - clock0;
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(fieldtest::calls().abt, 0);
  EXPECT_GE(on_clock, 600 * 1000000LL);
  EXPECT_STREQ(::Twin.path, "TWINGAME\\TWIN0001.BAF");
  EXPECT_EQ(::Twin.player, 0);
  EXPECT_EQ(LiveRecord.connection, kJoined);
  EXPECT_STREQ(LiveRecord.names[1], "Cy");
}

}  // namespace
