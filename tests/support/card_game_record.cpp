/*
 * Converts the bytes of a game record to a GameRecord, and a GameRecord to a line of text.
 */
#include "tests/support/card_game_record.h"

#include <cstdint>
#include <cstdio>

namespace suitetest {
namespace {

// The bytes pass through uint8_t so that a high one is not sign-extended over the other; int16_t
// then restores the sign, so FF FF gives -1.
int Le16(const std::string& f, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(f[at]) | static_cast<uint8_t>(f[at + 1]) << 8);
}

}  // namespace

GameRecord DecodeGameRecord(const std::string& f, size_t at) {
  GameRecord r;
  r.turn = Le16(f, at);
  r.connection = Le16(f, at + 2);
  r.row = Le16(f, at + 4);
  r.col = Le16(f, at + 6);
  r.phase = Le16(f, at + 8);
  r.state = Le16(f, at + 10);
  r.answered = Le16(f, at + 12);
  r.pairs[0] = Le16(f, at + 14);
  r.pairs[1] = Le16(f, at + 16);
  // Two name fields of 17 bytes; a name ends at its first zero byte or its field's end.
  for (size_t k = 0; k < 2; ++k) {
    // Nine 2-byte numbers come first, so the names start at 18 and 35 and the record ends at 52.
    const size_t field = at + 18 + 17 * k;
    size_t n = 0;
    while (n < 17 && f[field + n] != '\0') ++n;
    r.names[k] = f.substr(field, n);
  }
  return r;
}

std::string ShowGameRecord(const GameRecord& r) {
  char s[160];
  std::snprintf(s, sizeof s, "turn %d conn %d at %d,%d phase %d state %d answered %d pairs %d/%d %s/%s", r.turn,
                r.connection, r.row, r.col, r.phase, r.state, r.answered, r.pairs[0], r.pairs[1], r.names[0].c_str(),
                r.names[1].c_str());
  return s;
}

}  // namespace suitetest
