/*
 * Builds a linked list of pictures with captions, lays it out in a box and runs a mouse and
 * keyboard loop until one is chosen or the menu is left. AddItem loads a picture and prepares its
 * grey copy, Run stores the positions, and Draw and ItemAt then rely on them. An error in AddItem
 * is kept and comes out of Run, so a caller may add several items without testing each.
 * ChoosePlayMode uses such a menu for one question and turns item numbers into play modes.
 */
#include "games/cards/picturemenu.h"

#include <cstring>
#include <new>
#include <string>

#include "games/cards/menumouse.h"
#include "kit/draw.h"
#include "kit/farheap.h"
#include "kit/findfile.h"
#include "kit/pcxdecode.h"
#include "platform/dos/crt.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/video.h"

namespace {

constexpr int kTitleHeight = 16;
constexpr int kPictureSize = 32;
constexpr int kCaptionHeight = 18;
// A picture and a gap of 4, which has to agree with the list height worked out in Run.
constexpr int kListPitch = 36;
constexpr int kGridPitchX = 56;
constexpr int kGridPitchY = 54;
constexpr int kMaxBoxWidth = 316;
constexpr int kGreyCaption = 24;
constexpr int kChosenCaption = 15;
constexpr int kEnter = 13;
constexpr int kEsc = 27;
// Keys without a character arrive from PollKey as 256 plus the scan code: up is 256 + 72 = 328.
constexpr int kUp = 328;
constexpr int kLeft = 331;
constexpr int kRight = 333;
constexpr int kDown = 336;

// Nulls the caller's pointer as well, so a second call on the same image frees nothing.
void FreeImage(TempPtr& image) {
  if (image != nullptr) farfree(image);
  image = nullptr;
}

}  // namespace

void q_TempGrey(const uint8_t* source, uint8_t* destination) {
  uint8_t rgb[768];
  // The greys follow the palette loaded at this moment, so it has to be set before AddItem; a
  // later palette change does not recompute them.
  pc::dac_read(0, 256, rgb);
  std::memcpy(destination, source, 4);
  const int32_t n = static_cast<int32_t>(q_TempWidth(source)) * q_TempHeight(source);
  for (int32_t i = 0; i < n; ++i) {
    const int c = source[4 + i];
    const int sum = rgb[3 * c] + rgb[3 * c + 1] + rgb[3 * c + 2];
    // VGA colour parts go up to 63, so the sum is at most 189 and the result lies in 16..31: white
    // gives 16 + 15 = 31, black 16.
    destination[4 + i] = static_cast<uint8_t>(16 + sum / 12);
  }
}

PictureMenu::PictureMenu() {
  title_font = FindFont("smt18.gft");
  caption_font = FindFont("smt13.gft");
}

PictureMenu::~PictureMenu() { FreeItems(); }

void PictureMenu::FreeItems() {
  PictureMenuItem* item = first;
  while (item != nullptr) {
    PictureMenuItem* next = item->next;
    FreeImage(item->picture);
    FreeImage(item->grey);
    delete item;
    item = next;
  }
  first = last = nullptr;
}

void PictureMenu::Clear() {
  FreeItems();
  error = 0;
  used = 0;
}

void PictureMenu::AddItem(const char* picture, const char* caption, MenuItemFunc callback) {
  // Run leaves its items alive, and the first add afterwards drops them. Lowering the flag lets
  // the following adds append. A stored error survives this and needs Clear.
  if (used) {
    FreeItems();
    used = 0;
  }
  if (error != 0) return;
  auto* item = new (std::nothrow) PictureMenuItem;
  if (item == nullptr) {
    error = kMenuNoMemory;
    return;
  }
  // The item is linked in only after both images exist, so a failure on the way leaves the list as
  // it was.
  const int r = qpcxFileTemp(picture, &item->picture);
  if (r != 0) {
    error = static_cast<int16_t>(r);
    delete item;
    return;
  }
  const int w = q_TempWidth(item->picture), h = q_TempHeight(item->picture);
  item->grey = static_cast<TempPtr>(farmalloc(q_TempSize(w, h)));
  if (item->grey == nullptr) {
    error = kMenuNoMemory;
    FreeImage(item->picture);
    delete item;
    return;
  }
  q_TempGrey(item->picture, item->grey);
  item->caption = caption != nullptr ? caption : "";
  item->callback = callback;
  if (last != nullptr) {
    last->next = item;
  } else {
    first = item;
  }
  last = item;
}

void PictureMenu::Draw(PictureMenuItem* item, bool chosen) {
  q_TempDisplay(chosen ? item->picture : item->grey, item->picture_x, item->picture_y);
  caption_font.Plot(item->caption.c_str(), item->caption_x, item->caption_y,
                    chosen ? kChosenCaption : kGreyCaption);
}

// Right and bottom edges are exclusive: a picture at x 20 covers 20 to 51. The gap between a
// picture and its caption belongs to no item.
PictureMenuItem* PictureMenu::ItemAt(int x, int y) {
  for (PictureMenuItem* item = first; item != nullptr; item = item->next) {
    const bool on_picture = x >= item->picture_x && x < item->picture_x + kPictureSize &&
                            y >= item->picture_y && y < item->picture_y + kPictureSize;
    const bool on_caption = x >= item->caption_x && x < item->caption_x + item->caption_w &&
                            y >= item->caption_y && y < item->caption_y + item->caption_h;
    if (on_picture || on_caption) return item;
  }
  return nullptr;
}

int PictureMenu::Run(int seconds, const char* title, int layout, int cx, int cy, int save,
                     MenuPollFunc poll, MenuPollFunc key_hook, void* argument) {
  // Set before the early returns, so even a Run that fails makes the next AddItem start a new
  // list.
  used = 1;
  if (cx < 0) cx = 160;
  if (cy < 0) cy = 100;
  if (error != 0) return error;
  if (first == nullptr) return kMenuNoItems;

  const int t = title != nullptr ? kTitleHeight : 0;
  int n = 0, widest = 0;
  for (PictureMenuItem* item = first; item != nullptr; item = item->next) {
    item->caption_w = static_cast<int16_t>(caption_font.Width(item->caption.c_str()));
    item->caption_h = kCaptionHeight;
    if (item->caption_w > widest) widest = item->caption_w;
    ++n;
  }
  int w = 0, h = 0, columns = 1;
  if (layout == 0) {
    w = widest + 56;
    // Three items under a title give 16 + 96 + 8 + 8 = 128.
    h = t + kPictureSize * n + 4 * (n - 1) + 8;
  } else {
    int rows = 1;
    // Finds the fewest rows whose width fits. Six items in one row need 56 * 5 + 72 = 352, too
    // wide; two rows give 3 columns and 184. One column needs 72, so the search ends.
    for (;; ++rows) {
      columns = (n - 1) / rows + 1;
      w = kGridPitchX * (columns - 1) + 72;
      if (w <= kMaxBoxWidth) break;
    }
    h = t + kGridPitchY * (rows - 1) + 58;
  }
  const int x = cx - w / 2;
  const int y = cy - h / 2;

  TempPtr saved = nullptr;
  if (save) {
    // Taken before anything is drawn, so a failure returns with the screen untouched. The area is
    // 2 pixels larger than the box on each side.
    saved = static_cast<TempPtr>(farmalloc(q_TempSize(w + 4, h + 4)));
    if (saved == nullptr) return kMenuNoMemory;
    q_DisplayTemp(saved, x - 2, y - 2, w + 4, h + 4);
  }

  ThreeDBox(x, y, w, h, 33, 34, 35);
  if (title != nullptr) {
    title_font.Set(15, 0, 2, 4, 32, -1, -1);
    title_font.Plot(title, 160, y + 8);
  }
  caption_font.Set(24, 0, 1, 8, 32, -1, -1);
  int i = 0;
  for (PictureMenuItem* item = first; item != nullptr; item = item->next, ++i) {
    if (layout == 0) {
      item->picture_x = static_cast<int16_t>(x + 8);
      item->picture_y = static_cast<int16_t>(y + t + kListPitch * i + 4);
      item->caption_x = static_cast<int16_t>(x + 48);
      item->caption_y = static_cast<int16_t>(item->picture_y + 7);
    } else {
      // The grid fills row by row: with 3 columns, item 4 (from 0) lands in column 1 of row 1.
      item->picture_x = static_cast<int16_t>(x + kGridPitchX * (i % columns) + 20);
      item->picture_y = static_cast<int16_t>(y + t + kGridPitchY * (i / columns) + 4);
      // Centres the caption under the picture: a width of 40 starts 4 pixels left of it.
      item->caption_x = static_cast<int16_t>(item->picture_x + 16 - item->caption_w / 2);
      item->caption_y = static_cast<int16_t>(item->picture_y + kPictureSize);
    }
    Draw(item, false);
  }
  SetMouseLimits(x, y, x + w - 1, y + h - 1);

  int index = 0;  // the chosen item, from 0
  auto item_at = [this](int k) {
    PictureMenuItem* item = first;
    while (k-- > 0 && item != nullptr) item = item->next;
    return item;
  };
  bool done = false, chosen = false;
  while (!done) {
    Draw(item_at(index), true);
    // Taken anew for each event, so seconds limits the idle time, not the whole life of the menu.
    const int32_t start = dos::time(nullptr);
    ShowMouse();
    int event = 0;
    while ((event = PollMouse()) == 0) {
      if ((seconds != 0 && start + seconds <= dos::time(nullptr)) ||
          (poll != nullptr && poll(argument) != 0)) {
        menu_mouse.last_event = kMenuCallBackStop;
        break;
      }
    }
    // The driver puts back the pixels it saved under the pointer, so the pointer must be gone
    // before items are redrawn.
    HideMouse();
    Draw(item_at(index), false);
    if (event == 0) break;  // time-out or poll: nothing chosen
    int key = menu_mouse.last_key;
    if (key == 0 || key == 224) key += 256;
    // The hook runs after mouse presses as well as keys, before the event is acted on.
    if (key_hook != nullptr && key_hook(argument) != 0) break;

    if (event == kMenuLeft || event == kMenuRight) {
      PictureMenuItem* under = ItemAt(menu_mouse.x, menu_mouse.y);
      int under_index = -1;
      for (int k = 0; k < n; ++k) {
        if (item_at(k) == under) under_index = k;
      }
      if (under_index >= 0) Draw(under, true);
      // The highlight follows the pointer while the button is held, and the item lit at release is
      // chosen. With none lit, under_index is -1 and the menu goes on with its old index.
      while (MouseReleased() == 0) {
        pc::empty_poll();  // lets the machine's input and clock move while the button is held
        GetMousePosition();
        PictureMenuItem* now = ItemAt(menu_mouse.x, menu_mouse.y);
        if (now == under) continue;
        if (under != nullptr) Draw(under, false);
        under = now;
        under_index = -1;
        for (int k = 0; k < n; ++k) {
          if (item_at(k) == under) under_index = k;
        }
        if (under != nullptr) Draw(under, true);
      }
      if (under != nullptr) Draw(under, false);
      if (under_index >= 0) {
        index = under_index;
        chosen = done = true;
      }
      continue;
    }
    if (event != kMenuKey) continue;
    switch (key) {
      case kEnter: chosen = done = true; break;
      case kEsc: done = true; break;
      case kUp:
        if (layout == 0) {
          if (index > 0) --index;
        } else {
          index = index >= columns ? index - columns : 0;
        }
        break;
      case kDown:
        if (layout == 0) {
          if (index < n - 1) ++index;
        } else {
          // A step past the last row goes to the last item: with 5 items in 3 columns, down from 2
          // gives 4. Up from the top row goes to item 0.
          index = index + columns < n ? index + columns : n - 1;
        }
        break;
      case kLeft:
        if (layout != 0 && index > 0) --index;
        break;
      case kRight:
        if (layout != 0 && index < n - 1) ++index;
        break;
      default: break;
    }
  }

  SetMouseLimits(0, 0, 319, 199);
  if (saved != nullptr) {
    q_TempDisplay(saved, x - 2, y - 2);
    farfree(saved);
  }
  if (!chosen) return 0;
  PictureMenuItem* item = item_at(index);
  // The call-back gets the item's own text, not a copy, and runs after the saved screen is back.
  if (item->callback != nullptr) return item->callback(item->caption.data());
  return index + 1;
}

int ChoosePlayMode(int players, int save, int cx, int cy, MenuPollFunc poll,
                   MenuPollFunc key_hook, void* argument) {
  PictureMenu menu;
  const std::string others = FindImage(players == 3 ? "MPlayer.pcc" : "2Player.pcc");
  menu.AddItem(others.c_str(), "With others", nullptr);
  const std::string alone = FindImage("1Player.pcc");
  menu.AddItem(alone.c_str(), "By myself", nullptr);
  // Drops keys typed earlier, which could otherwise answer the question at once.
  pc::bios_key_flush();
  int r = 0;
  do {
    // The items outlive a Run, so the loop can show the same menu again without adding them anew.
    r = menu.Run(300, "I want to play", 1, cx, cy, save, poll, key_hook, argument);
  } while (r == 32767);
  // Neither item has a call-back, so 1 and 2 are the items in the order they were added. Other
  // values, such as 0 or a load error, pass through.
  if (r == 1) return players == 3 ? 3 : 2;
  if (r == 2) return 1;
  return r;
}
