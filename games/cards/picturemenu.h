// PictureMenu: a small menu of pictures with captions in a bevelled box, laid out as a list
// or a grid, the choice shown in colour and the others grey; and the card game's play-mode
// question built on it.
#pragma once
#include <cstdint>
#include <string>

#include "kit/font.h"
#include "kit/tempimage.h"

// Results of PictureMenu::Run besides an item's number or call-back result.
constexpr int kMenuNoItems = -1000;
constexpr int kMenuNoMemory = -26;

using MenuItemFunc = int (*)(char* caption);
using MenuPollFunc = int (*)(void* argument);

struct PictureMenuItem {
  PictureMenuItem* next = nullptr;
  TempPtr picture = nullptr;
  TempPtr grey = nullptr;
  MenuItemFunc callback = nullptr;
  int16_t picture_x = 0, picture_y = 0;
  int16_t caption_x = 0, caption_y = 0;
  int16_t caption_w = 0, caption_h = 0;
  std::string caption;
};

class PictureMenu {
 public:
  // An empty menu, not yet run, with its title font "smt18.gft" and caption font "smt13.gft".
  PictureMenu();
  ~PictureMenu();
  PictureMenu(const PictureMenu&) = delete;
  PictureMenu& operator=(const PictureMenu&) = delete;

  // Appends an item with its picture (a PCX file path), caption and call-back. After a run
  // the old items go first; once an error is stored nothing is added.
  void AddItem(const char* picture, const char* caption, MenuItemFunc callback);
  // Shows the menu and waits for a choice: the chosen item's number from 1 (or its
  // call-back's result), 0 for Esc, the time-out or a stop by poll or key hook, -1000
  // without items, -26 when the screen cannot be saved, or the stored error. seconds 0:
  // no time-out; layout 0 a list, else a grid; cx, cy negative: 160, 100.
  int Run(int seconds, const char* title, int layout, int cx, int cy, int save,
          MenuPollFunc poll, MenuPollFunc key_hook, void* argument);
  // Frees every item and its pictures.
  void FreeItems();
  // FreeItems and clears the stored error; the menu counts as not yet run.
  void Clear();

  int16_t used = 0;
  PictureMenuItem* first = nullptr;
  PictureMenuItem* last = nullptr;
  int16_t error = 0;
  Font title_font;
  Font caption_font;

 private:
  void Draw(PictureMenuItem* item, bool chosen);
  PictureMenuItem* ItemAt(int x, int y);
};

// Every pixel of colour c becomes the grey 16 + (R + G + B) / 12 of the current palette.
// The destination has the source's size.
void q_TempGrey(const uint8_t* source, uint8_t* destination);

// "I want to play": "With others" or "By myself". 3 (with others, players 3), 2 (with
// others), 1 (by myself), or what Run returned otherwise.
int ChoosePlayMode(int players, int save, int cx, int cy, MenuPollFunc poll,
                   MenuPollFunc key_hook, void* argument);
