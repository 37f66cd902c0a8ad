#include "tests/support/card_game_model.h"

#include <utility>

namespace suitetest {

CardGameModel::CardGameModel(std::vector<int> answers, int starter, const std::string& host,
                             const std::string& joiner, int row, int col)
    : answers_(std::move(answers)), row_(row), col_(col) {
  live_.turn = starter;
  live_.connection = 2;
  live_.names[0] = host;
  live_.names[1] = joiner;
  join_ = live_;
}

void CardGameModel::KeepPair(int p, int a, int b) {
  Pick(p, a);
  AnswerRight(p, a, true);
  Pick(p, b);
  AnswerRight(p, b, false);
  Remove(a);
  Remove(b);
  live_.pairs[p] += 1;
  ++turns_[p];  // the turn goes on: the next one is counted anew
}

void CardGameModel::WrongSecond(int p, int a, int b, int dawdle_s) {
  Pick(p, a);
  AnswerRight(p, a, true);
  if (dawdle_s > 0) {
    const std::string wait = "wait " + std::to_string(dawdle_s) + "s\n";
    Add(p, wait);
    col_ = (col_ + 1) % 5;
    Choosing(p, "Right");
    Add(p, wait);
    col_ = (col_ + 4) % 5;
    Choosing(p, "Left");
  }
  Pick(p, b);
  Add(p, "type 1\nkey Enter\nkey Enter\n");  // the wrong answer, then its box
  Flip(a);
  answered_[a] = 0;
  live_.answered = 0;
  Send();
  Flip(b);
  Pass(p);
}

void CardGameModel::LateFirst(int p, int a) {
  Pick(p, a);
  Add(p, "wait 5s\nkey Enter\n");  // the time runs out (55 ticks); then its box
  Send();
  Flip(a);
  Pass(p);
}

void CardGameModel::Mismatch(int p, int a, int b) {
  Pick(p, a);
  AnswerRight(p, a, true);
  Pick(p, b);
  AnswerRight(p, b, false);
  answered_[a] = answered_[b] = 0;
  Flip(a);
  Flip(b);
  Pass(p);
}

void CardGameModel::Over() {
  live_.phase = 2;
  Send();
}

// The live record shows a card, as drawing it does.
void CardGameModel::Draw(int cell) {
  if (live_.phase != 1) live_.phase = 0;
  live_.row = cell / 5;
  live_.col = cell % 5;
  live_.state = state_[cell];
  live_.answered = answered_[cell];
  Send();
}

void CardGameModel::Flip(int cell) {
  state_[cell] = state_[cell] == 0 ? 1 : 0;
  Draw(cell);
}

void CardGameModel::Remove(int cell) {
  state_[cell] = 4;
  Draw(cell);
}

// Every key while choosing sends the card under the cursor.
void CardGameModel::Choosing(int p, const char* key) {
  Add(p, std::string("key ") + key + "\n");
  live_.row = row_;
  live_.col = col_;
  live_.phase = 0;
  live_.state = state_[5 * row_ + col_];
  live_.answered = answered_[5 * row_ + col_];
  Send();
}

// The cursor goes the short way round to the card (both ways are used), then Enter turns
// it up.
void CardGameModel::Pick(int p, int cell) {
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

void CardGameModel::AnswerRight(int p, int cell, bool first) {
  Add(p, "type " + std::to_string(answer(cell)) + "\nkey Enter\n");
  ++right_answers_[p];
  answered_[cell] = 1;
  live_.answered = 1;
  Draw(cell);
  if (first) {
    live_.phase = 0;
    Send();
  }
}

void CardGameModel::Pass(int p) {
  ++turns_[p];
  live_.turn = 1 - p;
  Send();
}

}  // namespace suitetest
