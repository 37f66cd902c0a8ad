// Two card-game stations in one test process: each keeps its own copy of the shared game
// state, swapped in and out, and both meet in a TWINGAME folder of a fresh temp folder
// that is the current directory for the test.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "games/cards/gamerecord.h"
#include "games/cards/protocol.h"
#include "tests/kit_fields/screen_fixture.h"

class Font;

namespace twintest {

// Everything one station keeps of the shared game.
struct StationCopy {
  GameRecord live;
  int16_t sending = 0;
  int16_t watching = 0;
  ProtocolState twin;
  int16_t row = 0, col = 0;
};
StationCopy Save();
void Load(const StationCopy& s);

// Host file of game file number n, under the current folder.
std::string GameFile(int n);
std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
GameRecord RecordAt(const std::vector<uint8_t>& file, int offset);
// A waiting game: the board's card table and a record with connection 1.
std::vector<uint8_t> WaitingGame(const char* host_name, int turn);
// Sets a file's modification time to `seconds` (since 1970).
void SetFileTime(const std::string& path, int64_t seconds);

// Gives board card i the problem 4 + i % 10 + 6 (cards i and i + 10 match), face down.
void DealKnownBoard();

class Twin : public fieldtest::Screen {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string folder;
  std::string old_cwd;
  Font* font = nullptr;
};

}  // namespace twintest
