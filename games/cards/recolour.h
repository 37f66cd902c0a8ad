// The colour swap over a whole bitmap that the card game uses to highlight a card back.
#pragma once
#include "kit/bitmap.h"

// Every pixel of the bitmap of colour `from` gets colour `to`; a bitmap without pixels is
// not changed.
void ChangeColor(BitMap& bitmap, int from, int to);
