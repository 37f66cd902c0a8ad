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
#include <string>
#include <vector>

#include "platform/dos/file.h"
#include "sample/pictures/pcx_writer.h"
#include "tests/support/program_run.h"
#include "tests/support/screenshot.h"
#include "tests/support/stations.h"
#include "tests/support/temp_tree.h"
#include "tests/support/waiting_card_game.h"
#include "tests/twinlock/shown_text.h"

namespace {

using suitetest::Outcome;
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

// A game record as the game file holds it: 52 bytes, little-endian.
struct Rec {
  int turn = 0, connection = 0, row = 0, col = 0, phase = 0, state = 0, answered = 0;
  int pairs[2] = {0, 0};
  std::string names[2];

  bool operator==(const Rec&) const = default;
};

Rec Decode(const std::string& f, size_t at) {
  Rec r;
  r.turn = Le16(f, at);
  r.connection = Le16(f, at + 2);
  r.row = Le16(f, at + 4);
  r.col = Le16(f, at + 6);
  r.phase = Le16(f, at + 8);
  r.state = Le16(f, at + 10);
  r.answered = Le16(f, at + 12);
  r.pairs[0] = Le16(f, at + 14);
  r.pairs[1] = Le16(f, at + 16);
  for (int k = 0; k < 2; ++k) r.names[k] = std::string(f.c_str() + at + 18 + 17 * k);
  return r;
}

std::string Show(const Rec& r) {
  char s[128];
  std::snprintf(s, sizeof s, "turn %d conn %d at %d,%d phase %d state %d answered %d pairs %d/%d %s/%s",
                r.turn, r.connection, r.row, r.col, r.phase, r.state, r.answered, r.pairs[0],
                r.pairs[1], r.names[0].c_str(), r.names[1].c_str());
  return s;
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

// A game as the two scripts play it, with the records that the two-station protocol says
// the active station appends for each step, and the board both stations know.
class Game {
 public:
  Game(const std::vector<int>& answers, int starter) : answers_(answers) {
    live_.turn = starter;
    live_.connection = 2;
    live_.names[0] = kNames[0];
    live_.names[1] = kNames[1];
  }

  std::string script[2];       // the keys of the host and of the joiner
  std::vector<Rec> records;    // appended after the join, in order
  int right_answers[2] = {0, 0};
  int turns[2] = {0, 0};
  const Rec& join_record() const { return join_; }
  int pairs(int p) const { return live_.pairs[p]; }
  int answer(int cell) const { return answers_[static_cast<size_t>(cell)]; }
  bool removed(int cell) const { return state_[cell] == 4; }

  // The active player's keys start at this time (the turn surely came by then).
  void At(int p, int seconds) { script[p] += "wait until " + std::to_string(seconds) + "s\n"; }

  // A pair kept: two right answers that are equal.
  void KeepPair(int p, int a, int b) {
    Pick(p, a);
    AnswerRight(p, a, true);
    Pick(p, b);
    AnswerRight(p, b, false);
    Remove(a);
    Remove(b);
    live_.pairs[p] += 1;
    ++turns[p];  // the turn goes on: the next one is counted anew
  }
  // The first card right, the second wrong: both turn face down and the turn passes.
  // With `dawdle_s`, the pupil looks for the second card that long twice over, moving
  // the cursor right and back in between.
  void WrongSecond(int p, int a, int b, int dawdle_s = 0) {
    Pick(p, a);
    AnswerRight(p, a, true);
    if (dawdle_s > 0) {
      const std::string wait = "wait " + std::to_string(dawdle_s) + "s\n";
      script[p] += wait;
      col_ = (col_ + 1) % 5;
      Choosing(p, "Right");
      script[p] += wait;
      col_ = (col_ + 4) % 5;
      Choosing(p, "Left");
    }
    Pick(p, b);
    script[p] += "type 1\nkey Enter\nkey Enter\n";  // the wrong answer, then its box
    Flip(a);
    answered_[a] = 0;
    live_.answered = 0;
    Send();
    Flip(b);
    Pass(p);
  }
  // The first card answered too late.
  void LateFirst(int p, int a) {
    Pick(p, a);
    script[p] += "wait 5s\nkey Enter\n";  // the time runs out (55 ticks); then its box
    Send();
    Flip(a);
    Pass(p);
  }
  // Two right answers that differ.
  void Mismatch(int p, int a, int b) {
    Pick(p, a);
    AnswerRight(p, a, true);
    Pick(p, b);
    AnswerRight(p, b, false);
    answered_[a] = answered_[b] = 0;
    Flip(a);
    Flip(b);
    Pass(p);
  }
  // A card turned up; the pupil starts answering it (and answers nothing here).
  void TurnUp(int p, int cell) { Pick(p, cell); }
  // The last pair was taken by the active player.
  void Over() {
    live_.phase = 2;
    Send();
  }

 private:
  void Send() { records.push_back(live_); }
  // The live record shows a card, as drawing it does.
  void Draw(int cell) {
    if (live_.phase != 1) live_.phase = 0;
    live_.row = cell / 5;
    live_.col = cell % 5;
    live_.state = state_[cell];
    live_.answered = answered_[cell];
    Send();
  }
  void Flip(int cell) {
    state_[cell] = state_[cell] == 0 ? 1 : 0;
    Draw(cell);
  }
  void Remove(int cell) {
    state_[cell] = 4;
    Draw(cell);
  }
  // Every key while choosing sends the cursor's card.
  void Choosing(int p, const char* key) {
    script[p] += std::string("key ") + key + "\n";
    live_.row = row_;
    live_.col = col_;
    live_.phase = 0;
    live_.state = state_[5 * row_ + col_];
    live_.answered = answered_[5 * row_ + col_];
    Send();
  }
  // The cursor goes the short way round to the card (both ways are used), then Enter.
  void Pick(int p, int cell) {
    const int down = (cell / 5 - row_ + 4) % 4, right = (cell % 5 - col_ + 5) % 5;
    for (int k = 0; k < (down <= 2 ? down : 4 - down); ++k) {
      row_ = (row_ + (down <= 2 ? 1 : 3)) % 4;
      Choosing(p, down <= 2 ? "Down" : "Up");
    }
    for (int k = 0; k < (right <= 2 ? right : 5 - right); ++k) {
      col_ = (col_ + (right <= 2 ? 1 : 4)) % 5;
      Choosing(p, right <= 2 ? "Right" : "Left");
    }
    Choosing(p, "Enter");
    Flip(cell);
    live_.phase = 1;  // the pupil starts answering
    Send();
  }
  void AnswerRight(int p, int cell, bool first) {
    script[p] += "type " + std::to_string(answer(cell)) + "\nkey Enter\n";
    ++right_answers[p];
    answered_[cell] = 1;
    live_.answered = 1;
    Draw(cell);
    if (first) {
      live_.phase = 0;
      Send();
    }
  }
  void Pass(int p) {
    ++turns[p];
    live_.turn = 1 - p;
    Send();
  }

  std::vector<int> answers_;
  int state_[20] = {};
  int answered_[20] = {};
  int row_ = 0, col_ = 0;
  Rec live_;
  Rec join_ = live_;
};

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
  // Starts a station of a group of `stations` (the test being the last) on the script.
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
    const Rec r = Decode(f, f.size() - 52);
    return r.turn == turn && (phase < 0 || r.phase == phase);
  }

  // The host alone, hosting game 0 and leaving again: its deck and who is to start.
  void ReadTheHostsDeal(std::string* table, int* starter) {
    Station& host = Start(kHost, 1, 2, "wait 1s\nkey Enter\nwait 10s\nkey Esc\n");
    JoinClock(1, 2);
    ASSERT_TRUE(suitetest::RunUntil(*clock_, [&] { return FileHolds(1692); }, 10 * kSecond));
    const std::string f = Read(GameFile());
    *table = f.substr(0, 1640);
    *starter = Decode(f, 1640).turn;
    clock_.reset();
    const Outcome r = suitetest::WaitStation(host);
    EXPECT_EQ(r.code, 0) << r.out;
    std::filesystem::remove_all(dir_ + "TWINGAME");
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

  std::string build_, dir_;
  std::deque<Station> stations_;
  std::unique_ptr<pc::SharedClock> clock_;
  std::chrono::steady_clock::time_point started_;
};

// The joiner's part of the meeting: With others, then yes to Ann's game.
const char* const kJoin = "wait 4s\nkey Enter\nwait 2s\nkey y\n";
// The host's: With others.
const char* const kHostGame = "wait 1s\nkey Enter\n";

TEST_F(TwoStations, AWholeGameBetweenTwoStations) {
  std::string table;
  int starter = 0;
  ReadTheHostsDeal(&table, &starter);
  ASSERT_EQ(table.size(), 1640u);
  const std::vector<int> answers = DeckAnswers(table);
  std::vector<int> eights = CellsOf(answers, 8), nines = CellsOf(answers, 9);
  ASSERT_EQ(eights.size(), 10u);
  ASSERT_EQ(nines.size(), 10u);

  // P starts; Q is the other. P keeps a pair of 8s, then misses its second card; Q answers
  // too late; P takes an 8 and a 9 that do not match; Q takes every pair that is left.
  const int p = starter, q = 1 - starter;
  Game game(answers, starter);
  game.script[kHost] = kHostGame;
  game.script[kJoiner] = kJoin;
  game.At(p, 12);
  game.KeepPair(p, eights[0], eights[1]);
  game.WrongSecond(p, nines[0], nines[1]);
  game.At(q, 32);
  game.LateFirst(q, eights[2]);
  game.At(p, 52);
  game.Mismatch(p, eights[3], nines[2]);
  game.At(q, 72);
  std::vector<int> left8(eights.begin() + 2, eights.end()), left9(nines.begin(), nines.end());
  for (size_t k = 0; k < left8.size(); k += 2) game.KeepPair(q, left8[k], left8[k + 1]);
  for (size_t k = 0; k < left9.size(); k += 2) game.KeepPair(q, left9[k], left9[k + 1]);
  game.Over();
  // The result screens, the scores boxes and the play-mode menu of the next game.
  game.script[q] += "wait until 132s\nkey Space\nwait 2s\nshot " + dir_ + "q.png\nkey Enter\n";
  game.script[p] += "wait until 132s\nshot " + dir_ + "p.png\nkey Enter\n";
  for (int s : {p, q}) game.script[s] += "wait 1s\nkey Enter\nwait 3s\nkey Esc\n";

  Station& host = Start(kHost, 2, 3, game.script[kHost]);
  Station& joiner = Start(kJoiner, 2, 3, game.script[kJoiner]);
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
  EXPECT_EQ(f.substr(0, 1640), table);
  Rec joined;
  joined.turn = starter;
  joined.connection = 2;
  joined.names[0] = "Ann";
  joined.names[1] = "Bob";
  EXPECT_EQ(Decode(f, 1640), joined) << Show(Decode(f, 1640));
  EXPECT_EQ(Decode(f, 1692), joined) << Show(Decode(f, 1692));
  std::vector<Rec> got;
  for (size_t at = 1744; at < f.size(); at += 52) got.push_back(Decode(f, at));
  for (size_t i = 0; i < got.size() && i < game.records.size(); ++i)
    ASSERT_EQ(got[i], game.records[i]) << "record " << i << ": " << Show(got[i]) << "\n  expected "
                                       << Show(game.records[i]);
  ASSERT_EQ(got.size(), game.records.size());

  // The points each passes to the menu: pairs of 17,500, answers of 1000 / ticks (at most
  // 55 ticks each), and for Q, who took the last pair, 35,000 x pairs / (2 x turns).
  const long best_p = BestScore(suitetest::StationLog(p == kHost ? host : joiner));
  const long best_q = BestScore(suitetest::StationLog(q == kHost ? host : joiner));
  const long fixed_p = 17500L * game.pairs(p);
  const long fixed_q = 17500L * game.pairs(q) + 35000L * game.pairs(q) / (2L * game.turns[q]);
  EXPECT_EQ(game.pairs(p), 1);
  EXPECT_EQ(game.pairs(q), 9);
  EXPECT_GE(best_p, fixed_p + 18L * game.right_answers[p]) << suitetest::StationLog(p == kHost ? host : joiner);
  EXPECT_LE(best_p, fixed_p + 1000L * game.right_answers[p]);
  EXPECT_GE(best_q, fixed_q + 18L * game.right_answers[q]) << suitetest::StationLog(q == kHost ? host : joiner);
  EXPECT_LE(best_q, fixed_q + 1000L * game.right_answers[q]);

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

// What a station that goes on alone does after "%s quit.": the box, then a pair of its
// own (10,000 points alone), then Esc, which leaves for the menu with its score.
void GoOnAlone(Game& game, int q, const std::vector<int>& eights, int box_seconds) {
  game.script[q] += "wait until " + std::to_string(box_seconds) + "s\nkey Enter\n";
  game.KeepPair(q, eights[8], eights[9]);
  game.script[q] += "wait 5s\nkey Esc\n";
}

TEST_F(TwoStations, APartnerKilledAtATurnPassIsTakenForOneWhoQuit) {
  std::string table;
  int starter = 0;
  ReadTheHostsDeal(&table, &starter);
  const std::vector<int> answers = DeckAnswers(table);
  const std::vector<int> eights = CellsOf(answers, 8), nines = CellsOf(answers, 9);
  ASSERT_EQ(eights.size(), 10u);
  const int p = starter, q = 1 - starter;
  Game game(answers, starter);
  game.script[kHost] = kHostGame;
  game.script[kJoiner] = kJoin;
  game.At(p, 12);
  game.WrongSecond(p, nines[0], nines[1]);  // the turn passes to q; p is killed then
  game.script[p] += "wait 3600s\n";
  game.At(q, 32);
  game.LateFirst(q, eights[0]);             // and passes back to p, who is gone
  // q's last record went out at about 37 s: nothing comes for 600 s after it.
  game.script[q] += "wait until 630s\nshot " + dir_ + "before.png\nwait until 640s\nshot " + dir_ + "quit.png\n";
  GoOnAlone(game, q, eights, 650);

  Station& stations0 = Start(p, 2, 3, game.script[p]);
  Station& survivor = Start(q, 2, 3, game.script[q]);
  JoinClock(2, 3);
  ASSERT_TRUE(suitetest::RunUntil(*clock_, [&] { return LastRecordSays(q); }, 30 * kSecond))
      << Show(Decode(Read(GameFile()), Read(GameFile()).size() - 52)) << Read(GameFile()).size();
  suitetest::KillStation(stations0);
  clock_.reset();
  const Outcome r = suitetest::WaitStation(survivor);
  EXPECT_EQ(r.code, 0) << r.out;

  EXPECT_FALSE(std::filesystem::exists(GameFile()));
  suitetest::Screenshot before, quit;
  ASSERT_TRUE(before.Load(dir_ + "before.png"));
  ASSERT_TRUE(quit.Load(dir_ + "quit.png"));
  const std::string text = std::string(kNames[p]) + " quit.";
  EXPECT_FALSE(twintest::ShownText(before, text, 160, 90, "smt13.gft"));
  EXPECT_TRUE(twintest::ShownText(quit, text, 160, 90, "smt13.gft"));
  EXPECT_TRUE(twintest::ShownText(quit, "You may continue playing by yourself.", 160, 110, "smt13.gft"));
  const long best = BestScore(suitetest::StationLog(survivor));
  EXPECT_GE(best, 10000 + 2 * 18) << suitetest::StationLog(survivor);
  EXPECT_LE(best, 10000 + 2 * 1000);
}

TEST_F(TwoStations, APartnerKilledWhileItHoldsTheFileIsTakenForOneWhoQuit) {
  std::string table;
  int starter = 0;
  ReadTheHostsDeal(&table, &starter);
  const std::vector<int> answers = DeckAnswers(table);
  const std::vector<int> eights = CellsOf(answers, 8);
  ASSERT_EQ(eights.size(), 10u);
  const int p = starter, q = 1 - starter;
  Game game(answers, starter);
  game.script[kHost] = kHostGame;
  game.script[kJoiner] = kJoin;
  game.At(p, 12);
  game.TurnUp(p, eights[0]);  // p is killed while it answers
  game.script[p] += "wait 3600s\n";
  game.script[q] += "wait until 590s\nshot " + dir_ + "before.png\nwait until 640s\nshot " + dir_ + "quit.png\n";
  GoOnAlone(game, q, eights, 650);

  Station& killed = Start(p, 2, 3, game.script[p]);
  Station& survivor = Start(q, 2, 3, game.script[q]);
  JoinClock(2, 3);
  ASSERT_TRUE(suitetest::RunUntil(*clock_, [&] { return LastRecordSays(p, 1); }, 30 * kSecond));
  // The killed station's open of the game file stays behind, as a file server can keep
  // it: another process holds the file, denying all sharing, for the rest of the run.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    int handle = -1;
    const std::string dos_path = "TWINGAME\\TWIN0000.BAF";
    const bool held = chdir(dir_.c_str()) == 0 &&
                      dos::open(dos_path.c_str(), dos::kAccessReadWrite | dos::kDenyAll, &handle) == 0;
    const char byte = held ? 1 : 0;
    (void)!write(ready[1], &byte, 1);
    pause();
    _exit(0);
  }
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 1);
  suitetest::KillStation(killed);
  clock_.reset();
  const Outcome r = suitetest::WaitStation(survivor);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(r.code, 0) << r.out;

  suitetest::Screenshot before, quit;
  ASSERT_TRUE(before.Load(dir_ + "before.png"));
  ASSERT_TRUE(quit.Load(dir_ + "quit.png"));
  const std::string text = std::string(kNames[p]) + " quit.";
  EXPECT_FALSE(twintest::ShownText(before, text, 160, 90, "smt13.gft"));
  EXPECT_TRUE(twintest::ShownText(quit, text, 160, 90, "smt13.gft"));
  const long best = BestScore(suitetest::StationLog(survivor));
  EXPECT_GE(best, 10000 + 2 * 18) << suitetest::StationLog(survivor);
  EXPECT_LE(best, 10000 + 2 * 1000);
}

TEST_F(TwoStations, AStationThatWatchedALongTurnPlaysItsOwn) {
  std::string table;
  int starter = 0;
  ReadTheHostsDeal(&table, &starter);
  const std::vector<int> answers = DeckAnswers(table);
  const std::vector<int> eights = CellsOf(answers, 8), nines = CellsOf(answers, 9);
  ASSERT_EQ(eights.size(), 10u);
  const int p = starter, q = 1 - starter;
  Game game(answers, starter);
  game.script[kHost] = kHostGame;
  game.script[kJoiner] = kJoin;
  // p takes 400 s over its turn (a key every 200 s keeps its own time-out away); q
  // watches all the while, longer than the idle time-out, and then takes a pair.
  game.At(p, 12);
  game.WrongSecond(p, nines[0], nines[1], 200);
  game.At(q, 430);
  game.KeepPair(q, eights[0], eights[1]);
  game.script[q] += "wait 5s\nkey Esc\n";
  // p sees q leave ("%s quit."), goes on and leaves too.
  game.script[p] += "wait until 450s\nkey Enter\nwait 5s\nkey Esc\n";

  Station& ps = Start(p, 2, 2, game.script[p]);
  Station& qs = Start(q, 2, 2, game.script[q]);
  const Outcome rp = suitetest::WaitStation(ps), rq = suitetest::WaitStation(qs);
  EXPECT_EQ(rp.code, 0) << rp.out;
  EXPECT_EQ(rq.code, 0) << rq.out;
  const long best_q = BestScore(suitetest::StationLog(qs));
  EXPECT_GE(best_q, 17500 + 2 * 18) << suitetest::StationLog(qs);
  EXPECT_LE(best_q, 17500 + 2 * 1000);
  const long best_p = BestScore(suitetest::StationLog(ps));
  EXPECT_GE(best_p, 18) << suitetest::StationLog(ps);
  EXPECT_LE(best_p, 1000);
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

}  // namespace
