// Which AnimBase::ChangeImage a program carries. The card game and the tile game carry an
// older one; each program picks its own in main, before any sprite is given a picture.
#pragma once

enum class ChangeImageVariant {
  // The sprite gets a copy of the part; a missing sprite or picture, or a part outside the
  // picture, is refused with its code (the board game).
  kCopyPart,
  // The sprite keeps a copy of the whole picture and shows the part through its offsets
  // and size; nothing is checked and the result is always 0 (the card and tile games).
  kWholePicture,
};

void SetChangeImageVariant(ChangeImageVariant variant);
ChangeImageVariant GetChangeImageVariant();
