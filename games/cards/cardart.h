// The card pictures (back, face, small kept-pair card), loaded once at start-up, and the
// hidden picture of the current game that removed cards uncover.
#pragma once
#include "kit/bitmap.h"
#include "kit/tempimage.h"

// Lines a failed load is stored with, one per picture.
constexpr int kBackLoadLine = 1542;
constexpr int kFaceLoadLine = 1543;
constexpr int kSmallLoadLine = 1544;

struct CardArt {
  TempPtr back = nullptr;   // "fcard.pcc"
  TempPtr face = nullptr;   // "rcard.pcc"
  TempPtr small = nullptr;  // "lcard.pcc"
  BitMap back_bits;         // the back's pixels, for recolouring
};
extern CardArt Art;

// The hidden picture's pixels (attached by the game's set-up) and the screen.
extern BitMap HiddenBits;
extern BitMap ScreenBits;

// Loads the three pictures from the image folder in order; the first failure is stored as
// pending_error with its line and returned (0 when all loaded).
int LoadCardArt();
// Frees the three pictures.
void FreeCardArt();
