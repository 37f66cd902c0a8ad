// The error box: its bevelled frame and text, closed by a key read from the BIOS (the mouse
// does nothing), the key buffer emptied, the screen put back byte for byte.
#include <gtest/gtest.h>

#include "kit/errorbox.h"
#include "platform/pc/keyboard.h"
#include "tests/kit_boxes/box_fixture.h"

namespace {

using boxtest::At;
using boxtest::Grab;
using boxtest::keys_seen;

class ErrorBoxTest : public boxtest::Screen {};

TEST_F(ErrorBoxTest, ShowsErrorAndLineUntilAKey) {
  boxtest::PaintPattern();
  const boxtest::Screenshot before = Grab();
  Script("click 160 100\nkey a\n");
  ErrorBox(-26, 22);
  ASSERT_EQ(keys_seen().size(), 1u);
  const boxtest::Screenshot& s = keys_seen()[0].screen;
  // The frame from (98, 88) to (221, 111), the face inside it.
  EXPECT_EQ(At(s, 98, 88), 35);
  EXPECT_EQ(At(s, 99, 89), 33);
  EXPECT_EQ(At(s, 221, 111), 33);
  EXPECT_EQ(At(s, 98, 111), 34);
  EXPECT_EQ(At(s, 100, 90), 34);
  EXPECT_EQ(At(s, 97, 88), At(before, 97, 88));
  EXPECT_EQ(At(s, 222, 111), At(before, 222, 111));
  // "Error #-26 on line 22": 21 characters of 4 pixels, centred on column 160.
  const int half = 21 * boxtest::kErrorW / 2;
  EXPECT_EQ(At(s, 160 - half, 100), 15);
  EXPECT_EQ(At(s, 160 + half - 1, 100), 15);
  EXPECT_EQ(At(s, 160 - half - 1, 100), 34);
  EXPECT_EQ(At(s, 160 + half, 100), 34);
  EXPECT_EQ(At(s, 160, 91), 34);
  EXPECT_EQ(At(s, 160, 108), 34);

  EXPECT_EQ(Grab(), before);
  EXPECT_FALSE(pc::bios_key_check());
}

TEST_F(ErrorBoxTest, KeysAlreadyWaitingCloseItAndAreAllDiscarded) {
  boxtest::PaintPattern();
  const boxtest::Screenshot before = Grab();
  ASSERT_TRUE(pc::bios_key_store('x'));
  ASSERT_TRUE(pc::bios_key_store(0x1C0D));
  ASSERT_TRUE(pc::bios_key_store(0x3F00));
  ErrorBox(3, 4);
  EXPECT_FALSE(pc::bios_key_check());
  EXPECT_EQ(Grab(), before);
  EXPECT_EQ(ElapsedMs(), 0);
}

}  // namespace
