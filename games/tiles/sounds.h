// The tile game's sounds: the background music and the thud of a tile that cannot move on.
#pragma once

// Starts the sound layer and the music and makes the thud; allocation failures end the
// program (code 1).
void initial_sound();
// Plays the thud (silent while sound effects are off or before initial_sound).
void play_thud();
// The sound-settings box (F3 while a tile falls).
void sound_settings_key();
// Stops the music and frees both sounds.
void stop_sounds();
