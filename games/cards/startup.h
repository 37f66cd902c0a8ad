// The card game's start-up after the kit: the screen, the card pictures, the guard, the
// first hidden picture, the pupil's name, the cards' binding and the game's hot keys.
#pragma once

// The program's start, in the start-up table's order: the stand-ins of the PC, the kit's
// objects, the game's objects and then the program guard's entry.
void start_twinlock(int argc, char** argv);

// Sets the 320 x 200 x 256 display and prepares everything the first game needs; a
// picture that cannot be loaded leaves through abt.
void init_game_screen();
// Names the five cheers after the sound layer has started.
void name_cheer_sounds();
