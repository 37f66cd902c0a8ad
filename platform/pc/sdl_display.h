// The SDL2 window: the 320 x 200 picture stretched to 4:3 with sharp pixels in a
// resizable window, the keyboard as PC scan codes, the mouse in screen pixels. The only
// place in the suite that uses SDL.
#pragma once
#include <memory>
#include <string>

#include "platform/pc/backend.h"

namespace pc {

// Opens the window titled after the program; null with SDL's reason in *error.
std::unique_ptr<Backend> open_sdl_display(const char* title, std::string* error);

// For tests: puts events in the window's queue as the window system would send them.
// A key by its SDL key name ("A", "Return", "Keypad 8"; false when unknown); a pointer
// move or button (0 left, 1 right, 2 middle; -1 for a move) at window coordinates; the
// window being closed.
bool sdl_post_key(const char* key_name, bool down);
void sdl_post_mouse(int window_x, int window_y, int button, bool down);
void sdl_post_quit();

}  // namespace pc
