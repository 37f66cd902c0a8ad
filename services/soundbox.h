// The sound-settings box: the small modal box, opened with F3 in every game, in which the
// pupil switches sound effects, background music (and, with the settings-file data set,
// audio instructions) on and off and sets the music volume; the switches are stored when
// it closes.
#pragma once

// Shows the box and works it until OK, Enter or Esc; returns the store's result
// (save_sound_settings), or 0 at once, showing nothing, without the digitised-sound driver.
int sound_settings();

// Draws the volume marker of the box for a volume 0 ... 15.
void draw_volume_bar(int volume);

// Moves the volume marker one step down (direction 1) or up (any other direction) within
// 0 ... 15, stores the new volume at *volume and sends it to the music driver.
void change_volume(int direction, int* volume);
