/*
 * Builds the file image in a zero-filled string and writes only the fields that differ from zero,
 * low byte first whatever the host's byte order. The 20 cards of 82 bytes end at 1640, where the
 * 52 bytes of the player's record begin, giving 1692.
 */
#include "tests/support/waiting_card_game.h"

#include <cstddef>

namespace suitetest {
namespace {

// Negative values come out in two's complement: -1 is stored as FF FF.
void Put16(std::string& b, size_t at, int v) {
  b[at] = static_cast<char>(v & 255);
  b[at + 1] = static_cast<char>((v >> 8) & 255);
}

void Put32(std::string& b, size_t at, int v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, (v >> 16) & 0xFFFF);
}

}  // namespace

std::string WaitingCardGame(int turn) {
  std::string file(1692, '\0');
  for (size_t i = 0; i < 20; ++i) {
    const size_t c = 82 * i;
    for (size_t k = 0; k < 4; ++k) Put16(file, c + 18 + 2 * k, -1);  // laid out when drawn
    Put32(file, c + 26, 8);
    Put32(file, c + 30, 5);
    Put32(file, c + 34, 3);
    file[c + 42] = 1;                       // addition
    file[c + 45] = static_cast<char>(128);  // in a column
    Put16(file, c + 47, 2);
    Put16(file, c + 53, 15);
    Put32(file, c + 59, -1);
  }
  Put16(file, 1640, turn);
  Put16(file, 1642, 1);  // waiting
  file.replace(1640 + 18, 3, "Ann");
  return file;
}

}  // namespace suitetest
