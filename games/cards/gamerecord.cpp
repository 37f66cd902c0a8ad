/*
 * Converts a record to and from nine 16-bit values followed by two 17-byte names, 18 + 34 = 52
 * bytes. Writer and reader must keep the same field order, as the bytes carry no tags.
 */
#include "games/cards/gamerecord.h"

#include <cstring>

#include "drill/lebytes.h"

void GameRecordToBytes(const GameRecord& r, uint8_t* bytes) {
  drill_bytes::LeWriter w(bytes);
  w.s16(r.turn);
  w.s16(r.connection);
  w.s16(r.row);
  w.s16(r.col);
  w.s16(r.phase);
  w.s16(r.card_state);
  w.s16(r.card_answered);
  w.s16(r.pairs[0]);
  w.s16(r.pairs[1]);
  for (const auto& name : r.names) {
    for (char ch : name) w.s8(static_cast<int8_t>(ch));
  }
}

void GameRecordFromBytes(const uint8_t* bytes, GameRecord* out) {
  drill_bytes::LeReader rd(bytes);
  out->turn = rd.s16();
  out->connection = rd.s16();
  out->row = rd.s16();
  out->col = rd.s16();
  out->phase = rd.s16();
  out->card_state = rd.s16();
  out->card_answered = rd.s16();
  out->pairs[0] = rd.s16();
  out->pairs[1] = rd.s16();
  for (auto& name : out->names) {
    for (char& ch : name) ch = static_cast<char>(rd.s8());
    // A partner's record is outside input: its names always end within their field.
    name[kPlayerNameSize - 1] = '\0';
  }
}

void PlayerNameFrom(const char* fname, char* name) {
  int n = 0;
  if (fname != nullptr) {
    while (*fname == ' ') ++fname;
    // Stops at a blank, the end or 16 characters, leaving room for the NUL. "  ANNA LEE" gives
    // "ANNA", and a null or blank value gives an empty name.
    while (fname[n] != '\0' && fname[n] != ' ' && n < kPlayerNameSize - 1) {
      name[n] = fname[n];
      ++n;
    }
  }
  name[n] = '\0';
}
