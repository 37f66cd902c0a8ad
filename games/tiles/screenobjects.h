// The objects the tile game's screens keep for the life of the program, and the column
// marker under the falling tile.
#pragma once
#include <memory>

#include "kit/font.h"
#include "kit/input.h"
#include "kit/sprites.h"
#include "kit/tempbuffer.h"

struct ScreenObjects {
  SaveAnim anim;             // every tile, the column marker and the difficulty pictures
  Font tile_font;            // tile faces
  Font score_font;
  Font level_font;
  Font panel_font;           // "Equations left:"
  TempBuffer marker;         // the current picture set's column marker
  TempBuffer wildcard;       // the face of a wildcard tile
  std::unique_ptr<InputState> state;  // the game's own input state
  AnimOb* marker_sprite = nullptr;    // while the marker is on the screen
};

// The objects made by screen_objects_startup.
ScreenObjects& screen_objects();

// The column marker: shown under a column (added the first time, else moved), moved by
// dx pixels, and removed.
void show_column_marker(int column);
void move_column_marker(int dx);
void hide_column_marker();
