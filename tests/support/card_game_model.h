// A Twinlock game between two stations as their scripts play it: the keys each player
// types, and the records that the two-station protocol has the active station append to
// the game file for each step, in order, with the board both stations know.
#pragma once
#include <string>
#include <vector>

#include "tests/support/card_game_record.h"

namespace suitetest {

class CardGameModel {
 public:
  // A game on 20 cards with these answers (row-major) between `host` (player 0) and
  // `joiner` (player 1), which `starter` starts with the cursor on the card at row, col.
  CardGameModel(std::vector<int> answers, int starter, const std::string& host, const std::string& joiner,
                int row = 0, int col = 0);

  // Player p's script so far, without its clock line.
  const std::string& Script(int p) const { return script_[p]; }
  // Adds script lines of the caller's own (waits, shots, keys of the screens between
  // turns) to player p's script.
  void Add(int p, const std::string& lines) { script_[p] += lines; }
  // Player p's next keys start at this second of the clock (the turn surely came by then).
  void At(int p, int seconds) { Add(p, "wait until " + std::to_string(seconds) + "s\n"); }

  // A pair kept: two right answers that are equal. The turn goes on.
  void KeepPair(int p, int a, int b);
  // The first card right, the second wrong: both turn face down and the turn passes.
  // With `dawdle_s`, the pupil looks for the second card that long twice over, moving
  // the cursor right and back in between.
  void WrongSecond(int p, int a, int b, int dawdle_s = 0);
  // The first card answered too late: it turns face down and the turn passes.
  void LateFirst(int p, int a);
  // Two right answers that differ: both turn face down and the turn passes.
  void Mismatch(int p, int a, int b);
  // A card turned up; the pupil starts answering it (and answers nothing here).
  void TurnUp(int p, int cell) { Pick(p, cell); }
  // The last pair was taken by the active player.
  void Over();

  // The record both stations hold once the joiner has joined.
  const GameRecord& join_record() const { return join_; }
  // Every record appended after the join, in order.
  const std::vector<GameRecord>& records() const { return records_; }
  int pairs(int p) const { return live_.pairs[p]; }
  int right_answers(int p) const { return right_answers_[p]; }
  // Player p's turns: each kept pair counts as one, and so does each turn that passed.
  int turns(int p) const { return turns_[p]; }
  // Where the cursor is now.
  int row() const { return row_; }
  int col() const { return col_; }

 private:
  int answer(int cell) const { return answers_[static_cast<size_t>(cell)]; }
  void Send() { records_.push_back(live_); }
  void Draw(int cell);
  void Flip(int cell);
  void Remove(int cell);
  void Choosing(int p, const char* key);
  void Pick(int p, int cell);
  void AnswerRight(int p, int cell, bool first);
  void Pass(int p);

  std::vector<int> answers_;
  std::string script_[2];
  std::vector<GameRecord> records_;
  int right_answers_[2] = {0, 0};
  int turns_[2] = {0, 0};
  int state_[20] = {};
  int answered_[20] = {};
  int row_, col_;
  GameRecord live_;
  GameRecord join_;
};

}  // namespace suitetest
