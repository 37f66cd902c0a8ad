/*
 * Ties each tip file to one bit, for use in both directions: a listing walks tip_table to name the
 * bits of a record, and LookupTipName goes from a word to a bit.
 */
#include "tips/tiptable.h"

#include <cctype>
#include <cstdio>

// Database records store these bits, so moving an entry changes what existing files mean. Order
// also settles ambiguous words: "count" gives counton.txt, not countbck.txt or countup.txt.
const tip_entry tip_table[kTipCount] = {
    {"counton.txt", 1u << 0},   {"doubles.txt", 1u << 1},   {"findlgdb.txt", 1u << 2},
    {"dblplus1.txt", 1u << 3},  {"mk10adde.txt", 1u << 4},  {"adding9s.txt", 1u << 5},
    {"breakapt.txt", 1u << 6},  {"countbck.txt", 1u << 7},  {"countup.txt", 1u << 8},
    {"subfrm10.txt", 1u << 9},  {"0proper.txt", 1u << 10},  {"mulby0.txt", 1u << 11},
    {"mulby1.txt", 1u << 12},   {"mulby2.txt", 1u << 13},   {"mulby3.txt", 1u << 14},
    {"mulby4.txt", 1u << 15},   {"mulby5.txt", 1u << 16},   {"mulby9.txt", 1u << 17},
    {"mulby10s.txt", 1u << 18}, {"squares.txt", 1u << 19},  {"break#s.txt", 1u << 20},
    {"findmiss.txt", 1u << 21}, {"0indiv.txt", 1u << 22},   {"1indiv.txt", 1u << 23},
    {"fastdiv.txt", 1u << 24},  {"placeval.txt", 1u << 25}, {"remember.txt", 1u << 26},
    {"facts.txt", 1u << 27},    {"lft2rght.txt", 1u << 28}, {"finalwrd.txt", 1u << 29},
};

namespace {

// True when `file` begins with `word`, letters compared without regard to case. A word
// longer than the name meets the name's end and does not match.
bool BeginsWith(const char* file, const char* word) {
  for (; *word; ++word, ++file) {
    if (!*file) return false;
    if (std::tolower(static_cast<unsigned char>(*file)) !=
        std::tolower(static_cast<unsigned char>(*word)))
      return false;
  }
  // An empty word gets here at once, so LookupTipName answers it with the first entry's bit.
  return true;
}

}  // namespace

uint32_t LookupTipName(const char* word, int line_number) {
  for (const tip_entry& e : tip_table)
    if (BeginsWith(e.file, word)) return e.bit;
  std::printf("Error: Unknown tip %s on line_number %d\n", word, line_number);
  // No entry has the value 0, so it can only mean an unknown word.
  return 0;
}
