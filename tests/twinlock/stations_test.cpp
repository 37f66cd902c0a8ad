// Twinlock at two real stations: two programs on one copy of the sample tree and one
// TWINGAME folder, each on its own script, kept in step by a clock they share with the
// test. The test holds the last place on that clock, so it can look at the game file,
// kill a station or take the file away at a moment of its choosing while the stations
// stand still. Every run is the same.
//
// Ann (NID 1) hosts, Bob (NID 2) joins. Their parameter groups give 5 + 3 and 5 + 4 in
// turn, so the deck holds answers 8 and 9; where they lie (and who starts) is read from
// the host's own file in a first run of the host alone, which the second run repeats.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/file.h"
#include "sample/pictures/pcx_writer.h"
#include "tests/support/card_game_model.h"
#include "tests/support/card_game_record.h"
#include "tests/support/program_run.h"
#include "tests/support/screenshot.h"
#include "tests/support/stations.h"
#include "tests/support/temp_tree.h"
#include "tests/support/waiting_card_game.h"
#include "tests/twinlock/shown_text.h"

namespace {

using suitetest::CardGameModel;
using suitetest::DecodeGameRecord;
using suitetest::GameRecord;
using suitetest::Outcome;
using suitetest::ShowGameRecord;
using suitetest::Station;

constexpr int64_t kSecond = 1000000;
constexpr int kHost = 0, kJoiner = 1;
const char* const kNames[2] = {"Ann", "Bob"};

// One 160-byte record of the pupil's record file: the key at 0, the value at 30.
std::string AlphaRecord(const std::string& key, const std::string& value) {
  std::string r(160, '\0');
  r.replace(0, key.size(), key);
  r.replace(30, value.size(), value);
  return r;
}

int Le16(const std::string& f, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(f[at]) | static_cast<uint8_t>(f[at + 1]) << 8);
}
int32_t Le32(const std::string& f, size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(Le16(f, at))) |
                              static_cast<uint32_t>(static_cast<uint16_t>(Le16(f, at + 2))) << 16);
}

// The answers of the 20 cards of a card table, row-major: Number[Blank] of each card.
std::vector<int> DeckAnswers(const std::string& file) {
  std::vector<int> answers;
  for (size_t i = 0; i < 20; ++i) {
    const size_t card = 82 * i;
    const int blank = static_cast<uint8_t>(file[card + 44]);
    answers.push_back(Le32(file, card + 26 + 4 * static_cast<size_t>(blank)));
  }
  return answers;
}

// The joiner's part of the meeting: With others, then yes to Ann's game.
const char* const kJoin = "wait 4s\nkey Enter\nwait 2s\nkey y\n";
// The host's: With others.
const char* const kHostGame = "wait 1s\nkey Enter\n";

class TwoStations : public testing::Test {
 protected:
  void SetUp() override {
    build_ = suitetest::BuildDir();
    ASSERT_FALSE(build_.empty());
    dir_ = suitetest::MakeTempFolder("twinstations");
    ASSERT_FALSE(dir_.empty());
    ASSERT_TRUE(suitetest::CopySampleTree(dir_));
    const char* const first[2] = {"Ann Lee", "Bob Ray"};
    for (int p = 0; p < 2; ++p) {
      std::ofstream alpha(dir_ + "ALPHA/" + std::to_string(p + 1) + ".alf", std::ios::binary);
      alpha << AlphaRecord("FNAME", first[p]) << AlphaRecord("MASTEROBJ", "O1+ M15 X15 M23 X23 XA99 WT55")
            << AlphaRecord("MGROUP1", "O1+ M15 X15 M23 X23 XA99 WT55 F128")
            << AlphaRecord("MGROUP2", "O1+ M15 X15 M24 X24 XA99 WT55 F128");
    }
    started_ = std::chrono::steady_clock::now();
  }
  void TearDown() override {
    for (Station& s : stations_) suitetest::KillStation(s);
    clock_.reset();
    suitetest::RemoveTree(dir_);
  }

  suitetest::ProgramRun Run(int player, const std::string& args = "'PQ:\\'") {
    suitetest::ProgramRun run;
    run.program = build_ + "/games/cards/twinlock";
    run.folder = dir_;
    run.args = args;
    run.unset = {"QUILLMOOR"};
    run.env = {"SUITE_SOUND_OUTPUT=null", "DOSDRIVE_Q=" + dir_, "NID=" + std::to_string(player + 1)};
    return run;
  }
  std::string ClockFile(int run) { return dir_ + "clock" + std::to_string(run); }
  // Starts a station of a group of `stations` (the test being the last) on the script:
  // station 1 for the host, 2 for the joiner, unless `station` says otherwise.
  Station& Start(int player, int group_run, int stations, const std::string& script,
                 const std::string& args = "'PQ:\\'", int station = 0) {
    const std::string name = std::string(kNames[player]) + std::to_string(group_run);
    stations_.push_back(suitetest::StartStation(
        Run(player, args), name,
        suitetest::ClockLine(ClockFile(group_run), stations, station > 0 ? station : player + 1) + script));
    return stations_.back();
  }
  // The test joins the group as its last station.
  void JoinClock(int group_run, int stations) {
    std::string error;
    clock_ = pc::SharedClock::Join(ClockFile(group_run), stations, stations, &error);
    ASSERT_NE(clock_, nullptr) << error;
  }
  std::string GameFile() { return dir_ + "TWINGAME/TWIN0000.BAF"; }
  std::string Read(const std::string& path) { return suitetest::ReadFile(path); }
  bool FileHolds(size_t bytes) { return Read(GameFile()).size() >= bytes; }
  bool LastRecordSays(int turn, int phase = -1) {
    const std::string f = Read(GameFile());
    if (f.size() < 1692 + 52) return false;
    const GameRecord r = DecodeGameRecord(f, f.size() - 52);
    return r.turn == turn && (phase < 0 || r.phase == phase);
  }

  // The host alone, hosting game 0 and leaving again: its deck and who is to start.
  void ReadTheHostsDeal(std::string* table, int* starter) {
    Station& host = Start(kHost, 1, 2, "wait 1s\nkey Enter\nwait 10s\nkey Esc\n");
    JoinClock(1, 2);
    ASSERT_TRUE(suitetest::RunUntil(*clock_, [&] { return FileHolds(1692); }, 10 * kSecond));
    const std::string f = Read(GameFile());
    *table = f.substr(0, 1640);
    *starter = DecodeGameRecord(f, 1640).turn;
    clock_.reset();
    const Outcome r = suitetest::WaitStation(host);
    EXPECT_EQ(r.code, 0) << r.out;
    std::filesystem::remove_all(dir_ + "TWINGAME");
  }

  // The host's deal, read in a first run, and a game on it for a test to script: each
  // player's part of the meeting, then the starter's keys from 12 s on.
  void DealAGame() {
    ASSERT_NO_FATAL_FAILURE(ReadTheHostsDeal(&table_, &starter_));
    const std::vector<int> answers = DeckAnswers(table_);
    eights_ = CellsOf(answers, 8);
    nines_ = CellsOf(answers, 9);
    ASSERT_EQ(eights_.size(), 10u);
    game_.emplace(answers, starter_, kNames[0], kNames[1]);
    game_->Add(kHost, kHostGame);
    game_->Add(kJoiner, kJoin);
    game_->At(starter_, 12);
  }

  // The part of q, whose partner is gone: a shot at `before_s`, before q can take the
  // partner for one who quit, and one at 640 s, after; then what a station that goes on
  // alone does after "%s quit.": the box, then a pair of its own (10,000 points alone),
  // then Esc, which leaves for the menu with its score.
  void GoOnAlone(int q, int before_s) {
    game_->Add(q, "wait until " + std::to_string(before_s) + "s\nshot " + dir_ + "before.png\nwait until 640s\nshot " +
                      dir_ + "quit.png\n");
    game_->Add(q, "wait until 650s\nkey Enter\n");
    game_->KeepPair(q, eights_[8], eights_[9]);
    game_->Add(q, "wait 5s\nkey Esc\n");
  }
  // The shots GoOnAlone took: "%s quit." with the name of `gone` only in the second.
  void ExpectQuitShown(int gone, suitetest::Screenshot* quit) {
    suitetest::Screenshot before;
    ASSERT_TRUE(before.Load(dir_ + "before.png"));
    ASSERT_TRUE(quit->Load(dir_ + "quit.png"));
    const std::string text = std::string(kNames[gone]) + " quit.";
    EXPECT_FALSE(twintest::ShownText(before, text, 160, 90, "smt13.gft"));
    EXPECT_TRUE(twintest::ShownText(*quit, text, 160, 90, "smt13.gft"));
  }

  // Kills `killed` while the test holds the clock, and its open of the game file stays
  // behind, as a file server can keep it: another process holds the file, denying all
  // sharing, until `survivor` has ended by itself (or its time is up). Then the clock is
  // let go; *r tells how the survivor ended.
  void KillLeavingItsOpen(Station& killed, Station& survivor, Outcome* r) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
      int handle = -1;
      const bool held = chdir(dir_.c_str()) == 0 &&
                        dos::open("TWINGAME\\TWIN0000.BAF", dos::kAccessReadWrite | dos::kDenyAll, &handle) == 0;
      const char byte = held ? 1 : 0;
      (void)!write(ready[1], &byte, 1);
      pause();
      _exit(0);
    }
    char held = 0;
    const bool told = read(ready[0], &held, 1) == 1;
    close(ready[0]);
    close(ready[1]);
    if (told && held == 1) {
      suitetest::KillStation(killed);
      clock_.reset();
      *r = suitetest::WaitStation(survivor);
    }
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    ASSERT_TRUE(told && held == 1) << "the file could not be held";
  }

  // Where cards of each answer lie, for a test to pick from.
  static std::vector<int> CellsOf(const std::vector<int>& answers, int answer) {
    std::vector<int> cells;
    for (int i = 0; i < 20; ++i)
      if (answers[static_cast<size_t>(i)] == answer) cells.push_back(i);
    return cells;
  }

  double Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  }
  static long BestScore(const std::string& log) {
    const std::string head = "vestry gTWINLOCK.EXE r";
    return log.rfind(head, 0) == 0 ? std::atol(log.c_str() + head.size()) : -1;
  }
  // The points a station passed to the menu: `fixed` ones (for pairs and the last pair)
  // and 1000 / ticks for each of its right answers, at most 55 ticks each.
  static void ExpectScore(const Station& s, long fixed, int right_answers) {
    const long best = BestScore(suitetest::StationLog(s));
    EXPECT_GE(best, fixed + 18L * right_answers) << suitetest::StationLog(s);
    EXPECT_LE(best, fixed + 1000L * right_answers);
  }

  std::string build_, dir_;
  // What DealAGame deals: the host's card table, who starts, where the cards of each
  // answer lie, and the game to script.
  std::string table_;
  int starter_ = 0;
  std::vector<int> eights_, nines_;
  std::optional<CardGameModel> game_;
  std::deque<Station> stations_;
  std::unique_ptr<pc::SharedClock> clock_;
  std::chrono::steady_clock::time_point started_;
};

TEST_F(TwoStations, AWholeGameBetweenTwoStations) {
  ASSERT_NO_FATAL_FAILURE(DealAGame());
  ASSERT_EQ(table_.size(), 1640u);
  ASSERT_EQ(nines_.size(), 10u);

  // P starts; Q is the other. P keeps a pair of 8s, then misses its second card; Q answers
  // too late; P takes an 8 and a 9 that do not match; Q takes every pair that is left.
  const int p = starter_, q = 1 - starter_;
  CardGameModel& game = *game_;
  game.KeepPair(p, eights_[0], eights_[1]);
  game.WrongSecond(p, nines_[0], nines_[1]);
  game.At(q, 32);
  game.LateFirst(q, eights_[2]);
  game.At(p, 52);
  game.Mismatch(p, eights_[3], nines_[2]);
  game.At(q, 72);
  std::vector<int> left8(eights_.begin() + 2, eights_.end()), left9(nines_.begin(), nines_.end());
  for (size_t k = 0; k < left8.size(); k += 2) game.KeepPair(q, left8[k], left8[k + 1]);
  for (size_t k = 0; k < left9.size(); k += 2) game.KeepPair(q, left9[k], left9[k + 1]);
  game.Over();
  // The result screens, the scores boxes and the play-mode menu of the next game.
  game.Add(q, "wait until 132s\nkey Space\nwait 2s\nshot " + dir_ + "q.png\nkey Enter\n");
  game.Add(p, "wait until 132s\nshot " + dir_ + "p.png\nkey Enter\n");
  for (int s : {p, q}) game.Add(s, "wait 1s\nkey Enter\nwait 3s\nkey Esc\n");

  Station& host = Start(kHost, 2, 3, game.Script(kHost));
  Station& joiner = Start(kJoiner, 2, 3, game.Script(kJoiner));
  JoinClock(2, 3);
  // The file is kept under a second name: the watching station deletes it at the end.
  ASSERT_TRUE(suitetest::RunUntil(*clock_, [&] { return FileHolds(0) && std::filesystem::exists(GameFile()); },
                                  10 * kSecond));
  std::filesystem::create_hard_link(GameFile(), dir_ + "kept.baf");
  clock_.reset();
  const Outcome rh = suitetest::WaitStation(host), rj = suitetest::WaitStation(joiner);
  const double seconds = Seconds();
  std::printf("two-station game: %.2f s of real time\n", seconds);
  EXPECT_EQ(rh.code, 0) << rh.out;
  EXPECT_EQ(rj.code, 0) << rj.out;

  // The game file: the host's deck, the joiner's record over the host's and once more
  // after it, then every step in order, the last one saying the game is over.
  EXPECT_FALSE(std::filesystem::exists(GameFile()));
  const std::string f = Read(dir_ + "kept.baf");
  ASSERT_GE(f.size(), 1692u);
  ASSERT_EQ((f.size() - 1640) % 52, 0u);
  EXPECT_EQ(f.substr(0, 1640), table_);
  GameRecord joined;
  joined.turn = starter_;
  joined.connection = 2;
  joined.names[0] = "Ann";
  joined.names[1] = "Bob";
  EXPECT_EQ(DecodeGameRecord(f, 1640), joined) << ShowGameRecord(DecodeGameRecord(f, 1640));
  EXPECT_EQ(DecodeGameRecord(f, 1692), joined) << ShowGameRecord(DecodeGameRecord(f, 1692));
  const std::vector<GameRecord>& want = game.records();
  std::vector<GameRecord> got;
  for (size_t at = 1744; at < f.size(); at += 52) got.push_back(DecodeGameRecord(f, at));
  for (size_t i = 0; i < got.size() && i < want.size(); ++i)
    ASSERT_EQ(got[i], want[i]) << "record " << i << ": " << ShowGameRecord(got[i]) << "\n  expected "
                               << ShowGameRecord(want[i]);
  ASSERT_EQ(got.size(), want.size());

  // The points each passes to the menu: pairs of 17,500, answers of 1000 / ticks (at most
  // 55 ticks each), and for Q, who took the last pair, 35,000 x pairs / (2 x turns).
  const long fixed_p = 17500L * game.pairs(p);
  const long fixed_q = 17500L * game.pairs(q) + 35000L * game.pairs(q) / (2L * game.turns(q));
  EXPECT_EQ(game.pairs(p), 1);
  EXPECT_EQ(game.pairs(q), 9);
  ExpectScore(p == kHost ? host : joiner, fixed_p, game.right_answers(p));
  ExpectScore(q == kHost ? host : joiner, fixed_q, game.right_answers(q));

  // The end screens: Q won, with the hidden picture; P sees Q's name.
  suitetest::Screenshot won, lost;
  ASSERT_TRUE(won.Load(dir_ + "q.png"));
  ASSERT_TRUE(lost.Load(dir_ + "p.png"));
  const uint8_t* palette = sample::card_game_palette();
  EXPECT_TRUE(won.Is(82, 100, 34, palette));   // the box in 33, 34, 35
  EXPECT_TRUE(lost.Is(82, 100, 24, palette));  // the box in 22, 24, 26
  EXPECT_TRUE(twintest::ShownText(won, "You won!", 160, 50));
  EXPECT_TRUE(twintest::ShownText(lost, std::string(kNames[q]) + " won!", 160, 50));
}

TEST_F(TwoStations, APartnerKilledAtATurnPassIsTakenForOneWhoQuit) {
  ASSERT_NO_FATAL_FAILURE(DealAGame());
  const int p = starter_, q = 1 - starter_;
  CardGameModel& game = *game_;
  game.WrongSecond(p, nines_[0], nines_[1]);  // the turn passes to q; p is killed then
  game.Add(p, "wait 3600s\n");
  game.At(q, 32);
  game.LateFirst(q, eights_[0]);  // and passes back to p, who is gone
  // q's last record went out at about 37 s: nothing comes for 600 s after it.
  GoOnAlone(q, 630);

  Station& stations0 = Start(p, 2, 3, game.Script(p));
  Station& survivor = Start(q, 2, 3, game.Script(q));
  JoinClock(2, 3);
  ASSERT_TRUE(suitetest::RunUntil(*clock_, [&] { return LastRecordSays(q); }, 30 * kSecond))
      << ShowGameRecord(DecodeGameRecord(Read(GameFile()), Read(GameFile()).size() - 52)) << Read(GameFile()).size();
  suitetest::KillStation(stations0);
  clock_.reset();
  const Outcome r = suitetest::WaitStation(survivor);
  EXPECT_EQ(r.code, 0) << r.out;

  EXPECT_FALSE(std::filesystem::exists(GameFile()));
  suitetest::Screenshot quit;
  ASSERT_NO_FATAL_FAILURE(ExpectQuitShown(p, &quit));
  EXPECT_TRUE(twintest::ShownText(quit, "You may continue playing by yourself.", 160, 110, "smt13.gft"));
  ExpectScore(survivor, 10000, 2);
}

TEST_F(TwoStations, APartnerKilledWhileItHoldsTheFileIsTakenForOneWhoQuit) {
  ASSERT_NO_FATAL_FAILURE(DealAGame());
  const int p = starter_, q = 1 - starter_;
  CardGameModel& game = *game_;
  game.TurnUp(p, eights_[0]);  // p is killed while it answers
  game.Add(p, "wait 3600s\n");
  GoOnAlone(q, 590);

  Station& killed = Start(p, 2, 3, game.Script(p));
  Station& survivor = Start(q, 2, 3, game.Script(q));
  JoinClock(2, 3);
  ASSERT_TRUE(suitetest::RunUntil(*clock_, [&] { return LastRecordSays(p, 1); }, 30 * kSecond));
  Outcome r;
  ASSERT_NO_FATAL_FAILURE(KillLeavingItsOpen(killed, survivor, &r));
  EXPECT_EQ(r.code, 0) << r.out;

  suitetest::Screenshot quit;
  ASSERT_NO_FATAL_FAILURE(ExpectQuitShown(p, &quit));
  ExpectScore(survivor, 10000, 2);
}

TEST_F(TwoStations, AStationThatWatchedALongTurnPlaysItsOwn) {
  ASSERT_NO_FATAL_FAILURE(DealAGame());
  const int p = starter_, q = 1 - starter_;
  CardGameModel& game = *game_;
  // p takes 400 s over its turn (a key every 200 s keeps its own time-out away); q
  // watches all the while, longer than the idle time-out, and then takes a pair.
  game.WrongSecond(p, nines_[0], nines_[1], 200);
  game.At(q, 430);
  game.KeepPair(q, eights_[0], eights_[1]);
  game.Add(q, "wait 5s\nkey Esc\n");
  // p sees q leave ("%s quit."), goes on and leaves too.
  game.Add(p, "wait until 450s\nkey Enter\nwait 5s\nkey Esc\n");

  Station& ps = Start(p, 2, 2, game.Script(p));
  Station& qs = Start(q, 2, 2, game.Script(q));
  const Outcome rp = suitetest::WaitStation(ps), rq = suitetest::WaitStation(qs);
  EXPECT_EQ(rp.code, 0) << rp.out;
  EXPECT_EQ(rq.code, 0) << rq.out;
  ExpectScore(qs, 17500, 2);
  ExpectScore(ps, 0, 1);
}

TEST_F(TwoStations, AGameFileThatVanishesWhileWatchingEndsWithItsErrorAndTheMenu) {
  struct Case {
    const char* args;
    int code;
    const char* log;
    const char* printed;  // in debug mode; otherwise the error box is on the screen
  } cases[] = {
      {"'PQ:\\'", 0, "vestry a gTWINLOCK.EXE\n", nullptr},
      {"d 'PQ:\\'", 255, "", "Error -102 on line 294\n"},
  };
  int run = 10;
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir_ + "TWINGAME");
    std::filesystem::create_directory(dir_ + "TWINGAME");
    std::ofstream(GameFile(), std::ios::binary) << suitetest::WaitingCardGame(0);
    // Bob joins Ann's game and watches her turn; the file goes while he watches.
    const std::string shot = dir_ + "error" + std::to_string(run) + ".png";
    Station& bob = Start(kJoiner, run, 2,
                         "wait 1s\nkey Enter\nwait 2s\nkey y\nwait until 12s\nshot " + shot + "\nkey Enter\n", c.args, 1);
    JoinClock(run, 2);
    ASSERT_NE(clock_, nullptr);
    ASSERT_TRUE(suitetest::RunUntil(*clock_, [&] { return FileHolds(1692 + 52); }, 10 * kSecond));
    ASSERT_FALSE(suitetest::RunUntil(*clock_, [] { return false; }, 8 * kSecond));
    std::filesystem::remove(GameFile());
    clock_.reset();
    const Outcome r = suitetest::WaitStation(bob);
    EXPECT_EQ(r.code, c.code) << c.args << r.out;
    EXPECT_EQ(suitetest::StationLog(bob), c.log) << c.args;
    if (c.printed != nullptr) {
      EXPECT_NE(r.out.find(c.printed), std::string::npos) << r.out;
    } else {
      suitetest::Screenshot box;
      ASSERT_TRUE(box.Load(shot));
      EXPECT_TRUE(twintest::ShownText(box, "Error #-102 on line 294", 160, 100, "smt13.gft"));
    }
    ++run;
  }
}

// The watcher dies while its open of the game file stays behind (another process holds the
// file, denying all sharing, for the rest of the run), and the active station's next step
// finds the file held: after the 600 seconds that take a silent partner for one who quit it
// goes on alone. A key the pupil typed while the board stood still is not lost.
TEST_F(TwoStations, AWatcherKilledWhileItHoldsTheFileLeavesTheActiveStationPlayingAlone) {
  ASSERT_NO_FATAL_FAILURE(DealAGame());
  const int p = starter_, q = 1 - starter_;
  CardGameModel& game = *game_;
  game.TurnUp(p, eights_[0]);
  // The right answer: the step that shows it finds the file held. Right is typed at 590 s,
  // while the board stands still; the box of the quit takes a key of its own at 650 s.
  game.Add(p, "wait 1s\ntype 8\nkey Enter\nwait until 590s\nshot " + dir_ + "before.png\nkey Right\nwait until 640s\nshot " +
                  dir_ + "quit.png\nwait until 650s\nkey Space\n");
  // Right moved the cursor on; from there to the card that matches, a pair of its own.
  CardGameModel rest(DeckAnswers(table_), starter_, kNames[0], kNames[1], game.row(), (game.col() + 1) % 5);
  rest.TurnUp(p, eights_[1]);
  game.Add(p, rest.Script(p) + "type 8\nkey Enter\nwait 5s\nkey Esc\n");
  game.Add(q, "wait 3600s\n");

  Station& active = Start(p, 2, 3, game.Script(p));
  Station& killed = Start(q, 2, 3, game.Script(q));
  JoinClock(2, 3);
  ASSERT_TRUE(suitetest::RunUntil(*clock_, [&] { return LastRecordSays(p, 1); }, 30 * kSecond));
  Outcome r;
  ASSERT_NO_FATAL_FAILURE(KillLeavingItsOpen(killed, active, &r));
  EXPECT_EQ(r.code, 0) << r.out;

  EXPECT_FALSE(std::filesystem::exists(GameFile()));
  suitetest::Screenshot quit;
  ASSERT_NO_FATAL_FAILURE(ExpectQuitShown(q, &quit));
  // Both answers right and the pair kept alone (10,000 points).
  ExpectScore(active, 10000, 2);
}

// Leaving at the question whether to join, by Esc or the idle time-out: Bob's own host
// file, which he created and held empty while he searched, goes with him; Ann's waiting
// game stays. Ann hosts game 1, game 0 being busy (an empty file) while she searches; it
// is gone when Bob searches.
TEST_F(TwoStations, LeavingAtTheJoinQuestionLeavesNoGameFileBehind) {
  struct Case {
    const char* leave;
    int at_s;  // when the test looks: Bob has left, Ann still waits
  } cases[] = {{"key Esc\n", 15}, {"wait 400s\n", 330}};
  int run = 20;
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir_ + "TWINGAME");
    std::filesystem::create_directory(dir_ + "TWINGAME");
    std::ofstream(GameFile(), std::ios::binary).flush();
    Station& ann = Start(kHost, run, 3, "wait 1s\nkey Enter\nwait until 360s\nkey Esc\n");
    Station& bob = Start(kJoiner, run, 3, std::string("wait 4s\nkey Enter\nwait 2s\n") + c.leave);
    JoinClock(run, 3);
    const std::string waiting = dir_ + "TWINGAME/TWIN0001.BAF";
    ASSERT_TRUE(suitetest::RunUntil(*clock_, [&] { return Read(waiting).size() == 1692; }, 3 * kSecond));
    std::filesystem::remove(GameFile());
    ASSERT_FALSE(suitetest::RunUntil(*clock_, [] { return false; }, c.at_s * kSecond));
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ + "TWINGAME"))
      files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"TWIN0001.BAF"}) << c.leave;
    clock_.reset();
    const Outcome rb = suitetest::WaitStation(bob), ra = suitetest::WaitStation(ann);
    EXPECT_EQ(rb.code, 0) << c.leave << rb.out;
    EXPECT_EQ(suitetest::StationLog(bob), "vestry a gTWINLOCK.EXE\n") << c.leave;
    EXPECT_EQ(ra.code, 0) << ra.out;
    EXPECT_TRUE(std::filesystem::is_empty(dir_ + "TWINGAME")) << c.leave;
    ++run;
  }
}

// Two pupils who choose to play with others at the same moment meet, at stations that run
// in real time each on a clock of its own, as PCs do, not taking turns on one clock: their
// searches race for the files. A third station is making game 0 meanwhile (an empty
// file), so both searches come back to the numbers they found busy half a second later,
// at the same moment again; each may then find only the other's empty file. In every run
// one of the two is asked whether to play with the other and says yes (a y pressed while
// hosting is not taken), and one game is left, joined by both. The runs go side by side,
// each in a folder of its own, for a few seconds.
TEST_F(TwoStations, TwoPupilsWhoChooseTogetherMeetInRealTime) {
  constexpr int kRuns = 4;
  std::string keys = "wait until 1s\nkey Enter\nwait until 2500ms\n";
  for (int k = 0; k < 4; ++k) keys += "key y\nwait 1s\n";
  keys += "wait 60s\n";
  std::vector<std::string> folders;
  std::vector<std::unique_ptr<pc::SharedClock>> clocks;
  for (int k = 0; k < kRuns; ++k) {
    const std::string folder = dir_ + "together" + std::to_string(k) + "/";
    folders.push_back(folder);
    ASSERT_TRUE(std::filesystem::create_directories(folder + "TWINGAME"));
    std::ofstream(folder + "TWINGAME/TWIN0000.BAF").flush();
    for (int p = 0; p < 2; ++p) {
      suitetest::ProgramRun run = Run(p);
      run.folder = folder;
      const std::string clock = folder + kNames[p] + ".clock";
      stations_.push_back(suitetest::StartStation(run, kNames[p], suitetest::ClockLine(clock, 2, 1) + keys));
      std::string error;
      clocks.push_back(pc::SharedClock::Join(clock, 2, 2, &error));
      ASSERT_NE(clocks.back(), nullptr) << error;
    }
  }
  // The one game of a run besides game 0, joined by both, the joiner's record after it.
  const auto met = [](const std::string& folder) {
    std::vector<std::string> games;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "TWINGAME", error))
      if (entry.path().filename() != "TWIN0000.BAF") games.push_back(entry.path().string());
    if (games.size() != 1) return false;
    const std::string f = suitetest::ReadFile(games[0]);
    if (f.size() < 1692 + 52) return false;
    const GameRecord r = DecodeGameRecord(f, 1640);
    return r.connection == 2 && std::set<std::string>{r.names[0], r.names[1]} == std::set<std::string>{"Ann", "Bob"};
  };
  std::vector<bool> met_in(kRuns, false);
  int done = 0;
  const auto start = std::chrono::steady_clock::now();
  {
    std::vector<std::unique_ptr<suitetest::RealTimePace>> paces;
    for (std::unique_ptr<pc::SharedClock>& clock : clocks)
      paces.push_back(std::make_unique<suitetest::RealTimePace>(std::move(clock), start));
    while (done < kRuns && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      for (size_t k = 0; k < folders.size(); ++k) {
        if (!met_in[k] && met(folders[k])) {
          met_in[k] = true;
          ++done;
        }
      }
    }
    for (Station& s : stations_) suitetest::KillStation(s);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("stations that chose together met in %d of %d runs in %.2f s\n", done, kRuns, seconds);
  for (int k = 0; k < kRuns; ++k) EXPECT_TRUE(met_in[static_cast<size_t>(k)]) << "run " << k;
}

}  // namespace
