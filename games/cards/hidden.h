// The hidden picture of each game: loaded under the board at the start of a game, and
// shown whole with its animation and sound when a pupil finishes it.
#pragma once

// Loads the current hidden picture, makes its animation object and frames the screen.
void setup_picture();
// Shows the whole picture named by `prefix` + ".pcc" and loops its animation and sound
// until a key (Esc leaves; F1, F3 and F5 open their windows).
void reveal_picture(const char* prefix);
// The animation file's name for the current picture: its first four characters + "fli".
void animation_name(char* name, int size);
