// The objective engine's reports: in graphics mode they appear in the kit's message box
// (closed by OK, the screen put back), in text mode on standard output.
#include <gtest/gtest.h>

#include "objective/fdperror.h"
#include "platform/gx/gxkernel.h"
#include "tests/kit_boxes/box_fixture.h"

namespace {

using boxtest::Grab;
using boxtest::keys_seen;

class EngineReportTest : public boxtest::Screen {};

TEST_F(EngineReportTest, GraphicsModeShowsTheReportInAnOkBox) {
  ASSERT_EQ(GXGETMODE(), gxGRAPHICS);
  boxtest::PaintPattern();
  // Taken after painting, so that it can prove both that the box was drawn and that it was removed
  // completely.
  const boxtest::Screenshot before = Grab();
  Script("key Enter\n");
  testing::internal::CaptureStdout();
  // 13 is the answer of the OK box, handed back by the report.
  EXPECT_EQ(fdp_error_message("Bad operand.", "fdpread", 42, kFdpError), 13);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing printed in graphics mode";
  // Stops the test here if no key was seen, as the next check reads the first record.
  ASSERT_EQ(keys_seen().size(), 1u) << "the box waited for the key";
  EXPECT_NE(keys_seen()[0].screen, before) << "the box was on the screen";
  EXPECT_EQ(Grab(), before) << "the screen is put back";
  EXPECT_EQ(boxtest::calls().abt, 0);
}

TEST_F(EngineReportTest, FatalReportLeavesThroughAbtAfterTheBox) {
  Script("key Enter\n");
  // The fixture's abt only counts and returns, so control comes back here and the report's own
  // result of 0 can be checked.
  EXPECT_EQ(fdp_error_message("Too many errors.", "fdpdata", 7, kFdpFatal), 0);
  EXPECT_EQ(keys_seen().size(), 1u);
  EXPECT_EQ(boxtest::calls().abt, 1);
}

TEST_F(EngineReportTest, TextModePrintsBothLines) {
  // The fixture starts in graphics mode, so text mode has to be chosen here; the next SetUp sets
  // graphics again.
  GXSETMODE(gxTEXT);
  testing::internal::CaptureStdout();
  fdp_error_message("Careful.", "fdpcode", 9, kFdpWarning);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "FDP Warning: Careful.\nFile: fdpcode, Line: 9\n");
  // No key is scripted: the report must return without waiting for one.
  EXPECT_TRUE(keys_seen().empty());
}

}  // namespace
