// What the tiles draw with, owned by the game's screen module and lent to the tiles and
// the equation finder: the sprite set, the tile font and the wildcard picture.
#pragma once

class AnimBase;
class Font;
class TempBuffer;

struct TileGraphics {
  AnimBase* anim = nullptr;       // the sprite set every tile's sprite belongs to
  Font* tile_font = nullptr;      // face text of number and operator tiles
  TempBuffer* wildcard = nullptr; // the face picture of a wildcard tile
};

// The game's one set; null members until the screen module sets them up.
TileGraphics& tile_graphics();
