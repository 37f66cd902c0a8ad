// FliAnim: plays one FLI animation file once at a screen position, at the file's speed
// or a given one, and stops early on a chosen key or any key.
#pragma once
#include <cstdint>

#include "games/tiles/flidecode.h"

// The stop key that stops on any key and gives its BIOS code as the result.
constexpr uint8_t kFliAnyKey = 127;

class FliAnim {
 public:
  // Keeps the name (at most 128 characters; a longer one opens nothing) and the settings;
  // speed -1 takes the file's own. The file is opened by Play.
  FliAnim(const char* name, int x, int y, int speed, uint8_t stop_key);
  // Closes the file when one is held.
  ~FliAnim();
  FliAnim(const FliAnim&) = delete;
  FliAnim& operator=(const FliAnim&) = delete;

  // Plays the file once. 0 when it ran to the end or the stop key stopped it; with stop
  // key 127 the BIOS code of the key that stopped it (0 when it ran to the end); or a
  // kFli error code.
  int Play();

  char name[129] = {};
  int16_t speed = -1;   // 1/70 s between frames
  int16_t x = 0, y = 0;
  uint8_t stop_key = kFliAnyKey;
  int16_t handle = 0;   // Play keeps its file in locals; these stay 0
  int16_t frame = 0;
  uint8_t header[kFliHeaderSize] = {};
};
