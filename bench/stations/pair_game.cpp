#include "bench/stations/pair_game.h"

#include "tests/support/card_game_model.h"

namespace bench {

namespace {

constexpr int64_t kSecond = 1000000;
// Seconds from the start of a game's meeting: the host plays with others, the joiner
// plays with others and says yes, the starter's keys, the other player's keys, the end
// screens; then the next game's meeting. Pupils who choose together both choose when the
// host does.
constexpr int kHostChooses = 1, kJoinerChooses = 4, kJoinerAgrees = 6, kJoined = 10;
constexpr int kFirstTurn = 12, kSecondTurn = 62, kEndScreens = 112, kGameLength = 118;
constexpr int kLeaveAfter = 3;
// The first meeting comes once both programs have surely started and read their files.
constexpr int kFirstMeeting = 5;

// One game on the pair's board: the starter keeps cards 0-9 in pairs and misses with 10
// and 11; the other player keeps 10-19. The cursor starts where the last game left it.
suitetest::CardGameModel Played(int starter, int row, int col, const std::string (&names)[2]) {
  suitetest::CardGameModel game(std::vector<int>(20, kCardAnswer), starter, names[0], names[1], row, col);
  const int p = starter, q = 1 - p;
  for (int cell = 0; cell < 10; cell += 2) game.KeepPair(p, cell, cell + 1);
  game.WrongSecond(p, 10, 11);
  for (int cell = 10; cell < 20; cell += 2) game.KeepPair(q, cell, cell + 1);
  game.Over();
  return game;
}

std::string At(int64_t us) { return "wait until " + std::to_string(us / 1000) + "ms\n"; }

}  // namespace

PairRun::PairRun(int games, const std::string& host, const std::string& joiner, bool together) : games_(games) {
  names_[0] = host;
  names_[1] = joiner;
  int row = 0, col = 0;  // a new run starts with the cursor on the first card
  for (int g = 0; g < games_; ++g) {
    const int64_t b = MeetingStart(g);
    // The keys of the first turn and of the second, as in a game the host starts.
    const suitetest::CardGameModel game = Played(0, row, col, names_);
    row = game.row();
    col = game.col();
    if (together) {
      // Whichever is asked says yes; a y pressed while hosting is not taken.
      for (std::string& s : script_)
        s += At(b + kHostChooses * kSecond) + "key Enter\n" + At(b + kJoinerAgrees * kSecond) + "key y\n";
    } else {
      script_[0] += At(b + kHostChooses * kSecond) + "key Enter\n";
      script_[1] += At(b + kJoinerChooses * kSecond) + "key Enter\n" + At(b + kJoinerAgrees * kSecond) + "key y\n";
    }
    for (std::string& s : script_) {
      s += At(b + kFirstTurn * kSecond) + game.Script(0);
      s += At(b + kSecondTurn * kSecond) + game.Script(1);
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

std::vector<suitetest::GameRecord> PairRun::Expected(int g, int starter) const {
  int row = 0, col = 0;
  for (int k = 0; k < g; ++k) {
    const suitetest::CardGameModel earlier = Played(0, row, col, names_);
    row = earlier.row();
    col = earlier.col();
  }
  const suitetest::CardGameModel game = Played(starter, row, col, names_);
  std::vector<suitetest::GameRecord> all = {game.join_record(), game.join_record()};
  all.insert(all.end(), game.records().begin(), game.records().end());
  return all;
}

}  // namespace bench
