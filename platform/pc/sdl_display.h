// The SDL2 window: the picture stretched to 4:3 with sharp pixels in a resizable window,
// which Alt+Enter switches to the whole screen and back; the keyboard as PC scan codes
// from the keys' positions, with the characters of the host's keyboard layout; the mouse
// in screen pixels. The only place in the suite that uses SDL.
#pragma once
#include <memory>
#include <string>

#include "platform/pc/backend.h"

namespace pc {

// Opens the window titled after the program; null with SDL's reason in *error.
std::unique_ptr<Backend> open_sdl_display(const char* title, std::string* error);

// For tests: puts events in the window's queue as the window system would send them.
// A key by the SDL name of its position ("A", "Return", "Keypad 8", and "NonUSBackslash"
// for the 102-key keyboard's key beside Left Shift; false when unknown),
// with the modifiers posted before it held, showing `layout_key` on the host's layout (an
// SDL key name; null: the key's own) and typing `text` (UTF-8, sent after the key going
// down; null: none); a pointer move or button (0 left, 1 right, 2 middle; -1 for a move)
// at window coordinates; the window being closed.
bool sdl_post_key(const char* key_name, bool down, const char* text = nullptr,
                  const char* layout_key = nullptr);
void sdl_post_mouse(int window_x, int window_y, int button, bool down);
void sdl_post_quit();
// For tests: whether the window fills the screen, and the logical size it shows.
bool sdl_full_screen();
void sdl_logical_size(int* width, int* height);

}  // namespace pc
