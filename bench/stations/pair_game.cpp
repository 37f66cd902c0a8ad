#include "bench/stations/pair_game.h"

#include <cstdio>

namespace bench {

namespace {

constexpr int64_t kSecond = 1000000;
// Seconds from the start of a game's meeting: the host plays with others, the joiner
// plays with others and says yes, the starter's keys, the other player's keys, the end
// screens; then the next game's meeting.
constexpr int kHostChooses = 1, kJoinerChooses = 4, kJoinerAgrees = 6, kJoined = 10;
constexpr int kFirstTurn = 12, kSecondTurn = 62, kEndScreens = 112, kGameLength = 118;
constexpr int kLeaveAfter = 3;
// The first meeting comes once both programs have surely started and read their files.
constexpr int kFirstMeeting = 5;

int Le16(const std::string& f, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(f[at]) | static_cast<uint8_t>(f[at + 1]) << 8);
}

// One game as the scripts play it: the keys of each turn and the records the active
// station appends for each step, in order.
class Board {
 public:
  Board(int starter, int row, int col, const std::string (&names)[2]) : row_(row), col_(col) {
    live_.turn = starter;
    live_.connection = 2;
    live_.names[0] = names[0];
    live_.names[1] = names[1];
  }

  // The starter keeps cards 0-9 in pairs and misses with 10 and 11; the other player
  // keeps 10-19.
  void Play() {
    const int p = live_.turn, q = 1 - p;
    keys_ = &first_turn;
    for (int cell = 0; cell < 10; cell += 2) KeepPair(p, cell, cell + 1);
    WrongSecond(p, 10, 11);
    keys_ = &second_turn;
    for (int cell = 10; cell < 20; cell += 2) KeepPair(q, cell, cell + 1);
    live_.phase = 2;
    Send();
  }

  std::string first_turn, second_turn;
  std::vector<Rec> records;
  int row() const { return row_; }
  int col() const { return col_; }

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
  // Every key while choosing sends the card under the cursor.
  void Choosing(const char* key) {
    *keys_ += std::string("key ") + key + "\n";
    live_.row = row_;
    live_.col = col_;
    live_.phase = 0;
    live_.state = state_[5 * row_ + col_];
    live_.answered = answered_[5 * row_ + col_];
    Send();
  }
  // The cursor goes the short way round to the card, then Enter turns it up.
  void Pick(int cell) {
    const int down = (cell / 5 - row_ + 4) % 4, right = (cell % 5 - col_ + 5) % 5;
    for (int k = 0; k < (down <= 2 ? down : 4 - down); ++k) {
      row_ = (row_ + (down <= 2 ? 1 : 3)) % 4;
      Choosing(down <= 2 ? "Down" : "Up");
    }
    for (int k = 0; k < (right <= 2 ? right : 5 - right); ++k) {
      col_ = (col_ + (right <= 2 ? 1 : 4)) % 5;
      Choosing(right <= 2 ? "Right" : "Left");
    }
    Choosing("Enter");
    Flip(cell);
    live_.phase = 1;  // the pupil starts answering
    Send();
  }
  void AnswerRight(int cell, bool first) {
    *keys_ += "type " + std::to_string(kCardAnswer) + "\nkey Enter\n";
    answered_[cell] = 1;
    live_.answered = 1;
    Draw(cell);
    if (first) {
      live_.phase = 0;
      Send();
    }
  }
  void KeepPair(int p, int a, int b) {
    Pick(a);
    AnswerRight(a, true);
    Pick(b);
    AnswerRight(b, false);
    Remove(a);
    Remove(b);
    live_.pairs[p] += 1;
  }
  // The first card right, the second wrong: both turn face down and the turn passes.
  void WrongSecond(int p, int a, int b) {
    Pick(a);
    AnswerRight(a, true);
    Pick(b);
    *keys_ += "type 1\nkey Enter\nkey Enter\n";  // the wrong answer, then its box
    Flip(a);
    answered_[a] = 0;
    live_.answered = 0;
    Send();
    Flip(b);
    live_.turn = 1 - p;
    Send();
  }

  std::string* keys_ = &first_turn;
  int state_[20] = {};
  int answered_[20] = {};
  int row_, col_;
  Rec live_;
};

std::string At(int64_t us) { return "wait until " + std::to_string(us / 1000) + "ms\n"; }

}  // namespace

Rec DecodeRecord(const std::string& f, size_t at) {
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
  for (size_t k = 0; k < 2; ++k) {
    const size_t field = at + 18 + 17 * k;
    size_t n = 0;
    while (n < 17 && f[field + n] != '\0') ++n;
    r.names[k] = f.substr(field, n);
  }
  return r;
}

std::string ShowRecord(const Rec& r) {
  char s[160];
  std::snprintf(s, sizeof s, "turn %d conn %d at %d,%d phase %d state %d answered %d pairs %d/%d %s/%s", r.turn,
                r.connection, r.row, r.col, r.phase, r.state, r.answered, r.pairs[0], r.pairs[1], r.names[0].c_str(),
                r.names[1].c_str());
  return s;
}

PairRun::PairRun(int games, const std::string& host, const std::string& joiner) : games_(games) {
  names_[0] = host;
  names_[1] = joiner;
  int row = 0, col = 0;  // a new run starts with the cursor on the first card
  for (int g = 0; g < games_; ++g) {
    const int64_t b = MeetingStart(g);
    Board board(0, row, col, names_);
    board.Play();
    row = board.row();
    col = board.col();
    script_[0] += At(b + kHostChooses * kSecond) + "key Enter\n";
    script_[1] += At(b + kJoinerChooses * kSecond) + "key Enter\n" + At(b + kJoinerAgrees * kSecond) + "key y\n";
    for (std::string& s : script_) {
      s += At(b + kFirstTurn * kSecond) + board.first_turn;
      s += At(b + kSecondTurn * kSecond) + board.second_turn;
      // The hidden picture's animation, the tie's box, the scores box.
      s += At(b + kEndScreens * kSecond) + "key Space\nwait 2s\nkey Enter\nwait 1s\nkey Enter\n";
    }
  }
  for (std::string& s : script_) s += "wait " + std::to_string(kLeaveAfter) + "s\nkey Esc\n";
}

int64_t PairRun::MeetingStart(int g) const {
  return (kFirstMeeting + static_cast<int64_t>(g) * kGameLength) * kSecond;
}
int64_t PairRun::MeetingDone(int g) const { return MeetingStart(g) + kJoined * kSecond; }
int64_t PairRun::End() const { return MeetingStart(games_) + (kLeaveAfter + 2) * kSecond; }

std::vector<Rec> PairRun::Expected(int g, int starter) const {
  int row = 0, col = 0;
  for (int k = 0; k < g; ++k) {
    Board earlier(0, row, col, names_);
    earlier.Play();
    row = earlier.row();
    col = earlier.col();
  }
  Rec joined;
  joined.turn = starter;
  joined.connection = 2;
  joined.names[0] = names_[0];
  joined.names[1] = names_[1];
  Board board(starter, row, col, names_);
  board.Play();
  std::vector<Rec> all = {joined, joined};
  all.insert(all.end(), board.records.begin(), board.records.end());
  return all;
}

}  // namespace bench
