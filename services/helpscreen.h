// The screen backup of the help window: the screen area under the window kept in a
// picture file in the data folder while the window is shown.
//
// Stations share the data folder, so the file is not the one fixed name of old
// ("helpscrn.pcx"): each save takes a fresh name "HLPxxxxx.PCX" by creating the file
// exclusively, so that two stations or programs never write or restore each other's
// backup, whatever their pupil ids. While its window is shown the program keeps the file
// open, which marks it as in use; a program has at most one backup at a time and
// removes it when the window closes and on every way out of the program. A backup that
// nobody holds open is a leftover of a program that was killed: the next save at any
// station removes it, so the folder never fills. Where the shared folder's file system
// refuses locks, an open file cannot be told from a leftover, and leftovers stay.
#pragma once

// Saves the screen rectangle (x - 2, y - 2) - (x + w + 4, y + h + 4), cut to the screen,
// into a new backup file of the data folder (FindData with `dataset`), first removing
// the program's previous backup and every leftover. Returns 0 or the toolkit's (or the
// file layer's) code.
int help_save_screen(int dataset, int x, int y, int w, int h);
// Draws the backup back with its top left at (x - 2, y - 2). Returns 0 or the toolkit's
// code (also when no backup was saved).
int help_restore_screen(int dataset, int x, int y);
// The DOS path of the backup of the window being shown (empty before the first save).
const char* help_screen_file();
// Removes the program's backup file; the window calls it when it has closed.
void help_discard_screen();
