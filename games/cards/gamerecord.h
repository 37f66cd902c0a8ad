// GameRecord: the 52-byte record of the shared game state that two stations append to
// their game file, and its little-endian codec.
#pragma once
#include <cstdint>

constexpr int kGameRecordSize = 52;
constexpr int kPlayerNameSize = 17;  // 16 characters and the NUL

// Values of GameRecord::connection.
enum : int16_t { kNoPlayMode = 0, kAloneOrWaiting = 1, kJoined = 2 };
// Values of GameRecord::phase.
enum : int16_t { kPhaseChoosing = 0, kPhaseAnswering = 1, kPhaseOver = 2, kPhaseQuit = 3 };

struct GameRecord {
  int16_t turn = 0;        // 0 the host, 1 the joiner
  int16_t connection = 0;  // kNoPlayMode, kAloneOrWaiting, kJoined
  int16_t row = 0;         // cursor or last drawn card
  int16_t col = 0;
  int16_t phase = 0;       // kPhase...
  int16_t card_state = 0;  // state of the card at row, col
  int16_t card_answered = 0;
  int16_t pairs[2] = {};   // pairs kept by each player
  char names[2][kPlayerNameSize] = {};

  bool operator==(const GameRecord&) const = default;
};

// Writes the 52 bytes of a record / reads them (names are cut at their 17th byte).
void GameRecordToBytes(const GameRecord& r, uint8_t* bytes);
void GameRecordFromBytes(const uint8_t* bytes, GameRecord* out);

// The first blank-separated word of a record-file FNAME value, cut to 16 characters.
void PlayerNameFrom(const char* fname, char* name);
