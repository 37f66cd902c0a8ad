// The tip table: the 30 tip files a tip database record can name, one bit each, and the
// lookup of a tip by the beginning of its file name.
#pragma once
#include <cstdint>

struct tip_entry {
  const char* file;  // the tip file, a help data file in the data folder
  uint32_t bit;      // entry i has the bit 1 << i
};

constexpr int kTipCount = 30;
extern const tip_entry tip_table[kTipCount];

// The bit of the first tip table entry whose file name begins with `word` (compared over
// the word's length, without regard to case). An unknown word prints
// "Error: Unknown tip ... on line_number ..." and gives 0; the caller then ends with code 1.
uint32_t LookupTipName(const char* word, int line_number);
