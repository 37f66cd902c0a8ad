// The Twinlock games a pair of stations plays in one run of the load test: the two
// scripts, the times of each game on the pair's shared clock, and the game file that
// every game must leave.
//
// All twenty cards carry 5 + 3, so any two cards match and a script needs neither the
// deck's order nor who starts: both stations get the same keys for each turn, and the one
// that watches throws them away. The starter keeps five pairs and then answers its
// twelfth card wrong; the other keeps the last five pairs. Every game is a tie, so both
// stations see the same end screens.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/card_game_record.h"

namespace bench {

// The answer of every card.
constexpr int kCardAnswer = 8;

class PairRun {
 public:
  // `games` games between the host named names[0] and the joiner named names[1]. The
  // host chooses to play with others first and the joiner three seconds later; with
  // `together` both choose at the same moment, and either may host.
  PairRun(int games, const std::string& host, const std::string& joiner, bool together = false);

  // The script of the host (player 0) or the joiner (1), without its clock line.
  const std::string& Script(int player) const { return script_[player]; }
  int games() const { return games_; }
  // Clock times in microseconds: the start of game g's meeting (the host chooses to play
  // with others one second later), the time by which the joiner has surely joined, and
  // the end of the last script.
  int64_t MeetingStart(int g) const;
  int64_t MeetingDone(int g) const;
  int64_t End() const;

  // What the file of game g must hold after its card table: the joiner's record twice,
  // then every record the game's steps append, for the player who started (the first
  // record's turn). The names are the ones the run was made with: host first.
  std::vector<suitetest::GameRecord> Expected(int g, int starter) const;

 private:
  int games_;
  std::string names_[2];
  std::string script_[2];
};

}  // namespace bench
