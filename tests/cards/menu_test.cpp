// The picture menu: layout, grey and coloured items, choosing by keys, mouse, time-out and
// poll, and the play-mode question of the card game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "games/cards/menumouse.h"
#include "games/cards/picturemenu.h"
#include "platform/pc/mouse.h"
#include "platform/pc/video.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

using fieldtest::Pixel;

// The path ends in a slash, so a file name can be appended directly.
std::string Images() { return fieldtest::tree() + "MATH/IMAGES/"; }

// Filled while the menu is running, because the coloured item has turned grey by the time the call
// returns.
std::vector<int> g_seen;
int g_polls = 0;
// A poll hook that samples only on its first call, before a key can have moved the choice, and
// returns 0 to let the menu go on.
int SampleItems(void*) {
  if (g_seen.empty()) {
    g_seen.push_back(Pixel(120, 87));  // first picture of the play-mode menu
    g_seen.push_back(Pixel(176, 87));  // second
  }
  ++g_polls;
  return 0;
}
// Any hook that returns 1 ends the menu with nothing chosen; it serves below both as the poll hook
// and as the key hook.
int StopAtOnce(void*) { return 1; }
// The 100 keeps the result apart from an item number, so a test can tell that the call back's
// value came through.
int CaptionLength(char* caption) { return 100 + static_cast<int>(std::string(caption).size()); }

class MenuTest : public fieldtest::Screen {
 protected:
  void SetUp() override {
    fieldtest::Screen::SetUp();
    namespace fs = std::filesystem;
    const std::string fonts = fieldtest::tree() + "FONTS/";
    for (const char* f : {"smt13.gft", "smt18.gft"}) {
      // Both names get the glyphs of bit5x4.gft. Without overwrite_existing the copy would fail as
      // soon as a file of that name was already in the tree.
      fs::copy_file(fonts + "bit5x4.gft", fonts + f, fs::copy_options::overwrite_existing);
    }
    // Each picture has its own colour, 40, 60 or 80, so a single screen pixel tells which picture
    // is there and whether it is in colour or grey.
    fieldtest::WritePcx(Images() + "2Player.pcc", 32, 32, 40);
    fieldtest::WritePcx(Images() + "1Player.pcc", 32, 32, 60);
    fieldtest::WritePcx(Images() + "MPlayer.pcc", 32, 32, 80);
    uint8_t rgb[3];
    // Components run from 0 to 63 as in the VGA's DAC: 40 is white, 60 black and 80 a dark blue.
    // They have to be set before AddItem, which makes the grey copies from the palette.
    const struct { int colour, r, g, b; } dac[] = {
        {40, 63, 63, 63}, {41, 63, 63, 63}, {60, 0, 0, 0}, {61, 0, 0, 0}, {80, 12, 24, 36}};
    for (const auto& d : dac) {
      rgb[0] = static_cast<uint8_t>(d.r);
      rgb[1] = static_cast<uint8_t>(d.g);
      rgb[2] = static_cast<uint8_t>(d.b);
      pc::dac_write(d.colour, 1, rgb);
    }
    g_seen.clear();
    g_polls = 0;
    // The mouse state is global; without this a mouse started by one test would still be started
    // in the next.
    menu_mouse = MenuMouse();
  }
  std::string Picture(const char* name) { return Images() + name; }
};

TEST_F(MenuTest, GreyCopiesFollowThePalette) {
  PictureMenu menu;
  menu.AddItem(Picture("2Player.pcc").c_str(), "a", nullptr);
  menu.AddItem(Picture("1Player.pcc").c_str(), "b", nullptr);
  menu.AddItem(Picture("MPlayer.pcc").c_str(), "c", nullptr);
  ASSERT_EQ(menu.error, 0);
  const PictureMenuItem* items[] = {menu.first, menu.first->next, menu.first->next->next};
  // A grey is 16 plus the sum of the three components divided by 12, so it lies in 16 to 31. White
  // gives 189 / 12 = 15 and so 31, black 16, and 72 / 12 = 6 makes 22.
  const int want[] = {31, 16, 16 + (12 + 24 + 36) / 12};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(q_TempWidth(items[i]->grey), 32);
    EXPECT_EQ(q_TempHeight(items[i]->grey), 32);
    // The pixels follow a four-byte header with the width and height; this is the pixel in row 5,
    // column 5 of a picture 32 wide.
    EXPECT_EQ(items[i]->grey[4 + 5 * 32 + 5], want[i]) << i;
  }
}

TEST_F(MenuTest, EmptyAndBrokenMenus) {
  PictureMenu empty;
  EXPECT_EQ(empty.Run(0, nullptr, 0, -1, -1, 0, nullptr, nullptr, nullptr), kMenuNoItems);

  PictureMenu broken;
  broken.AddItem(Picture("nothing.pcc").c_str(), "a", nullptr);
  // Kept for comparison: the later AddItem must not replace the first error, and Run has to return
  // that same code.
  const int error = broken.error;
  EXPECT_LT(error, 0);
  broken.AddItem(Picture("1Player.pcc").c_str(), "b", nullptr);
  EXPECT_EQ(broken.first, nullptr) << "nothing is added after an error";
  EXPECT_EQ(broken.Run(0, nullptr, 0, -1, -1, 0, nullptr, nullptr, nullptr), error);

  // The play-mode question builds its own menu, so a picture missing there must come out as the
  // same error. SetUp writes the file again for the next test.
  std::filesystem::remove(Picture("2Player.pcc"));
  EXPECT_EQ(ChoosePlayMode(2, 0, 159, 99, nullptr, nullptr, nullptr), error);
}

TEST_F(MenuTest, PlayModeMenuStandsWhereTheGameExpects) {
  fieldtest::PaintPattern();
  Script("key Enter\n");
  // The first picture stands for the number of players passed in, here 2, and the second for
  // playing alone, 1; Enter takes the first.
  EXPECT_EQ(ChoosePlayMode(2, 0, 159, 99, SampleItems, nullptr, nullptr), 2);
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0], 40) << "the chosen item in colour";
  // Colour 60 is black, whose grey is 16; the first picture's white becomes 31 once it is no
  // longer the chosen one.
  EXPECT_EQ(g_seen[1], 16) << "the other grey";
  EXPECT_EQ(Pixel(176, 87), 16);
  EXPECT_EQ(Pixel(120, 87), 31) << "after the choice every item is grey";
  // Inside the 128 x 74 box at (95, 62); outside it the screen is as it was.
  EXPECT_EQ(Pixel(100, 130), 34);
  // The box covers x 95 to 222, so 90 and 230 lie just beyond its two sides.
  EXPECT_EQ(Pixel(90, 100), fieldtest::PatternAt(90, 100));
  EXPECT_EQ(Pixel(230, 100), fieldtest::PatternAt(230, 100));
}

TEST_F(MenuTest, PlayModeByKeys) {
  struct Case {
    const char* script;
    int players, want;
  } cases[] = {
      {"key Enter\n", 2, 2},
      {"key Enter\n", 3, 3},
      {"key Right\nkey Enter\n", 2, 1},
      {"key Left\nkey Enter\n", 2, 2},
      {"key Right\nkey Right\nkey Enter\n", 2, 1},
      {"key Down\nkey Enter\n", 2, 1},
      {"key Down\nkey Up\nkey Enter\n", 2, 2},
      {"key x\nkey Right\nkey Esc\n", 2, 0},
  };
  // The choice stops at both ends instead of wrapping: Left on the first item stays there, as does
  // a second Right on the last. Down and Up work like Right and Left here, x is ignored, and Esc
  // gives 0.
  for (const Case& c : cases) {
    Script(c.script);
    EXPECT_EQ(ChoosePlayMode(c.players, 0, 159, 99, nullptr, nullptr, nullptr), c.want)
        << c.script;
  }
}

TEST_F(MenuTest, TimeOutAndPollEndWithNothingChosen) {
  EXPECT_EQ(ChoosePlayMode(2, 0, 159, 99, StopAtOnce, nullptr, nullptr), 0);
  // One second more than the menu's 300, so the time-out and not the end of the script ends the
  // wait.
  Script("wait 301s\n");
  EXPECT_EQ(ChoosePlayMode(2, 0, 159, 99, nullptr, nullptr, nullptr), 0);
  EXPECT_GE(Elapsed(), 300);
  Script("key Right\n");
  // The key hook is asked when Right arrives, and its 1 ends the menu before any Enter.
  EXPECT_EQ(ChoosePlayMode(2, 0, 159, 99, nullptr, StopAtOnce, nullptr), 0) << "key hook";
}

// In the list, Down and Up stop at the ends and Right does nothing. In the grid the rows are 1 to
// 4 and 5 to 7: Down from 1 gives 5, a further Down in the bottom row goes to the last item, and
// Up in the top row goes to the first. Right runs on from 4 to 5 and stops at 7.
TEST_F(MenuTest, ListAndGridMoves) {
  struct Case {
    int layout, items;
    const char* script;
    int want;
  } cases[] = {
      {0, 3, "key Down\nkey Down\nkey Down\nkey Enter\n", 3},
      {0, 3, "key Up\nkey Right\nkey Enter\n", 1},
      {0, 3, "key Down\nkey Down\nkey Up\nkey Enter\n", 2},
      // Seven items make a grid of two rows of four.
      {1, 7, "key Down\nkey Enter\n", 5},
      {1, 7, "key Down\nkey Down\nkey Enter\n", 7},
      {1, 7, "key Right\nkey Right\nkey Down\nkey Up\nkey Enter\n", 3},
      {1, 7, "key Right\nkey Up\nkey Enter\n", 1},
      {1, 7, "key Left\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Enter\n", 7},
  };
  for (const Case& c : cases) {
    PictureMenu menu;
    // The same picture serves for every item, since only the number of the chosen one is compared.
    for (int i = 0; i < c.items; ++i) menu.AddItem(Picture("1Player.pcc").c_str(), "item", nullptr);
    Script(c.script);
    EXPECT_EQ(menu.Run(0, "Title", c.layout, -1, -1, 0, nullptr, nullptr, nullptr), c.want)
        << c.layout << ": " << c.script;
  }
}

TEST_F(MenuTest, SavedScreenIsPutBackAndCallBacksGiveTheResult) {
  fieldtest::PaintPattern();
  PictureMenu menu;
  menu.AddItem(Picture("1Player.pcc").c_str(), "One", CaptionLength);
  menu.AddItem(Picture("2Player.pcc").c_str(), "Second", CaptionLength);
  Script("key Down\nkey Enter\n");
  // The sixth argument, 1, asks for the screen to be put back. The result is the call back's and
  // not item number 2: Second has six letters, and 100 + 6 = 106.
  EXPECT_EQ(menu.Run(0, nullptr, 0, -1, -1, 1, nullptr, nullptr, nullptr), 106);
  for (int y = 0; y < 200; y += 7) {
    for (int x = 0; x < 320; x += 5) ASSERT_EQ(Pixel(x, y), fieldtest::PatternAt(x, y));
  }
  // Adding after a run starts a new list.
  menu.AddItem(Picture("1Player.pcc").c_str(), "Only", nullptr);
  // One item only, so the two of the finished run are no longer in the list.
  EXPECT_EQ(menu.first, menu.last);
}

TEST_F(MenuTest, TheModuleTakesPressesAndReleasesFromTheDriverCounts) {
  ASSERT_EQ(InitMouse(), 1);
  // A whole click of the right button between two polls, then a left press and release.
  pc::mouse_input_position(100, 50);
  // Button 1 is the right one and 0 the left. The button is up again before the poll, so its
  // present state would show nothing; only the counts keep the click.
  pc::mouse_input_button(1, true);
  pc::mouse_input_button(1, false);
  EXPECT_EQ(PollMouse(), kMenuRight);
  EXPECT_EQ(menu_mouse.press_count, 1);
  EXPECT_EQ(menu_mouse.press_x, 100);
  EXPECT_EQ(menu_mouse.press_y, 50);
  EXPECT_EQ(MouseReleased(), kMenuRight);
  EXPECT_EQ(menu_mouse.release_x, 100);
  // Reading a count uses it up, so the same click is not reported twice.
  EXPECT_EQ(PollMouse(), 0);
  EXPECT_EQ(MouseReleased(), 0);

  pc::mouse_input_position(120, 60);
  pc::mouse_input_button(0, true);
  pc::mouse_input_button(1, true);
  EXPECT_EQ(PollMouse(), kMenuLeft);  // the left button is asked first
  EXPECT_EQ(menu_mouse.press_x, 120);
  EXPECT_EQ(PollMouse(), kMenuRight);
  // The pointer moves between press and release, so the two stored positions must differ: 120, 60
  // for the press and 130, 70 for the release.
  pc::mouse_input_position(130, 70);
  pc::mouse_input_button(0, false);
  EXPECT_EQ(MouseReleased(), kMenuLeft);
  EXPECT_EQ(menu_mouse.release_x, 130);
  EXPECT_EQ(menu_mouse.release_y, 70);
  // A release leaves last_event alone; it still names the last press that was polled.
  EXPECT_EQ(menu_mouse.last_event, kMenuRight);
}

TEST_F(MenuTest, TheMouseChoosesWhenStarted) {
  ASSERT_EQ(InitMouse(), 1);
  struct Case {
    const char* script;
    int want;
  } cases[] = {
      {"click 180 90\n", 1},
      {"click 120 90\n", 2},
      {"move 180 90\npress\nmove 120 90\nrelease\n", 2},
      {"click 100 130\nkey Enter\n", 2},  // a release off the items goes on waiting
  };
  for (const Case& c : cases) {
    Script(c.script);
    // The place of the release decides, not that of the press: the drag from the second picture to
    // the first gives 2.
    EXPECT_EQ(ChoosePlayMode(2, 0, 159, 99, nullptr, nullptr, nullptr), c.want) << c.script;
  }
}

}  // namespace
