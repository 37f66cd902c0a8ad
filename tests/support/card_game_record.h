// The records of a Twinlock game file, read back field by field, so that a test or a
// benchmark can compare what two stations wrote with what a model of the game expects.
#pragma once
#include <cstddef>
#include <string>

namespace suitetest {

// The game file: the card table (20 cards of 82 bytes), then one record after another.
constexpr size_t kFirstGameRecordAt = 1640;
constexpr size_t kGameRecordBytes = 52;

// A game record as the game file holds it: 52 bytes, little-endian.
struct GameRecord {
  int turn = 0, connection = 0, row = 0, col = 0, phase = 0, state = 0, answered = 0;
  int pairs[2] = {0, 0};
  std::string names[2];

  bool operator==(const GameRecord&) const = default;
};

// The record at byte `at` of a game file that holds a whole record there.
GameRecord DecodeGameRecord(const std::string& file, size_t at);
// Every field of a record on one line, for a failure message.
std::string ShowGameRecord(const GameRecord& r);

}  // namespace suitetest
