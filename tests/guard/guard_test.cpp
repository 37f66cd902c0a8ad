// The program guard: system keys, NumLock, the memory line, critical errors and the
// description query.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "guard/guard.h"
#include "kit/alpha.h"
#include "kit/findfile.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/process_setup.h"
#include "platform/pc/font8x8.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/scripted_display.h"
#include "platform/pc/ticks.h"
#include "platform/pc/video.h"

// Defined outside the unnamed namespace, so other translation units can link to both. A call to
// abt comes back to its caller here instead of ending the test program.
void abt(int, int) {}
int instructions() { return 0; }

namespace {

using pc::keyboard_input;

// Sends the key down and then up with the same prefix, so no key stays held for the next step.
void press(uint8_t scan, uint8_t prefix = 0) {
  keyboard_input(scan, prefix, true);
  keyboard_input(scan, prefix, false);
}
// The modifier is held around the whole key press. The prefix goes to the key alone, never to the
// modifier.
void with(uint8_t mod, uint8_t scan, uint8_t prefix = 0) {
  keyboard_input(mod, 0, true);
  press(scan, prefix);
  keyboard_input(mod, 0, false);
}

// True when text cell `col` of the top row shows `ch` in colour 15 on 0.
bool cell_shows(int col, char ch) {
  // Each glyph is 8 bytes, one a row. The cast keeps characters above 127 from giving a negative
  // offset.
  const uint8_t* glyph = pc::bios_font8x8() + static_cast<unsigned char>(ch) * 8;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // The highest bit is the leftmost pixel: x = 0 tests 0x80 and x = 7 tests 0x01.
      const uint8_t want = (glyph[y] & (0x80 >> x)) ? 15 : 0;
      if (pc::video_memory()[y * 320 + col * 8 + x] != want) return false;
    }
  return true;
}

// Gives each test a freshly started machine in mode 13h, with the guard initialised but not
// installed and the error count at zero. Tests that need the guard in place install it themselves.
class GuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    auto d = std::make_unique<pc::ScriptedDisplay>();
    // Kept only to reach the clock and the script later; ownership goes to the machine in the next
    // step, so the pointer must not be deleted here.
    display_ = d.get();
    pc::power_on(std::move(d));
    pc::bios_set_video_mode(0x13);
    InitProgramGuard();
    ResetCriticalErrorCount();
  }
  void TearDown() override {
    // The guard goes first, while the machine whose vectors it restores is still running. A test
    // may have removed it already; a second removal is harmless, as NumLockIsOnOnlyWhileInstalled
    // checks.
    RemoveProgramGuard();
    pc::shutdown();
  }
  pc::ScriptedDisplay* display_ = nullptr;
};

TEST_F(GuardTest, SystemKeysDoNothingWhileInstalled) {
  InstallProgramGuard();
  press(0x37, 0xE0);        // Print Screen
  with(0x1D, 0x2E);         // Ctrl-C: DOS would end the program here
  with(0x1D, 0x45, 0xE1);   // Ctrl-Break
  // Still running; Ctrl-Break left its 0000h, Ctrl-C's word was emptied by it.
  EXPECT_EQ(pc::bios_key_read(), 0x0000);
  pc::request_ctrl_c();     // SIGINT from the terminal
  pc::pump();
  // The eight pixel rows of the top text line must stay black: neither a message nor the memory
  // line may appear.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(pc::video_memory()[y * 320 + x], 0);
}

TEST_F(GuardTest, PauseCannotHoldTheGame) {
  InstallProgramGuard();
  std::string error;
  ASSERT_TRUE(display_->add_script("key Pause\nkey a", &error));
  // The high byte is the scan code 1Eh, the low byte the character 61h, 'a'.
  EXPECT_EQ(pc::bios_key_read(), 0x1E61) << "the key after Pause is typed, not eaten";
  EXPECT_FALSE(pc::bios_keyboard_flags()[1] & pc::kKb2Pause);
}

TEST_F(GuardTest, NumLockIsOnOnlyWhileInstalled) {
  EXPECT_FALSE(pc::bios_shift_status() & pc::kKbNumLock);
  InstallProgramGuard();
  // The second install must change nothing. If it saved the vectors again it would save the
  // guard's own, and the checks after the removal would not find the BIOS and DOS ones.
  InstallProgramGuard();
  EXPECT_TRUE(pc::bios_shift_status() & pc::kKbNumLock);
  EXPECT_EQ(ProgramGuardInstalled(), 1);
  press(0x48);  // keypad 8 types a digit
  // Scan code 48h with 38h, '8'. Without NumLock the same key is the up arrow and carries no
  // digit.
  EXPECT_EQ(pc::bios_key_read(), 0x4838);
  RemoveProgramGuard();
  RemoveProgramGuard();
  EXPECT_FALSE(pc::bios_shift_status() & pc::kKbNumLock);
  // The vectors found at the install are back.
  EXPECT_EQ(pc::get_vector(pc::kVecKeyboard), &pc::bios_keyboard_interrupt);
  EXPECT_EQ(pc::get_vector(pc::kVecCtrlC), &pc::default_ctrl_c);
  EXPECT_EQ(pc::get_vector(pc::kVecBreak), &pc::default_break);
  EXPECT_EQ(pc::get_vector(pc::kVecPrintScreen), &pc::default_print_screen);
}

TEST_F(GuardTest, ShiftCtrlBreakWithScrollLockShowsFreeMemory) {
  InstallProgramGuard();
  // Shift stays down over both Ctrl-Breaks, so Scroll Lock is the only difference between them.
  keyboard_input(0x2A, 0, true);
  with(0x1D, 0x45, 0xE1);
  EXPECT_TRUE(cell_shows(0, ' ')) << "no Scroll Lock: nothing shown";
  press(0x46);  // Scroll Lock on
  with(0x1D, 0x45, 0xE1);
  keyboard_input(0x2A, 0, false);
  const char* text = "Memory: ";
  for (int i = 0; text[i]; ++i) EXPECT_TRUE(cell_shows(i, text[i])) << i;
  // The label is 8 characters long and fills cells 0 to 7, so the figure starts in cell 8.
  EXPECT_FALSE(cell_shows(8, ' ')) << "a number follows";
}

TEST_F(GuardTest, HundredDiskErrorsAreIgnoredAndTheNextAborts) {
  InstallProgramGuard();
  // 0 tells DOS to ignore the error and 2 to abort the program. Calls 1 to 100 are ignored, call
  // 101 aborts.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(CriticalErrorHandler(2, 0x0000), 0) << i;
  display_->virtual_clock().advance(120LL * 1000000);  // a quiet time forgives no disk error
  EXPECT_EQ(CriticalErrorHandler(2, 0x0000), 2);
  const char* text = "Hardware Error 2.  Aborting.";
  for (int i = 0; text[i]; ++i) EXPECT_TRUE(cell_shows(i, text[i])) << i;
  // The abort path has to take the guard out itself, before TearDown does.
  EXPECT_EQ(ProgramGuardInstalled(), 0);
}

TEST_F(GuardTest, AWriteFaultReachesTheHandlerAndStillFails) {
  InstallProgramGuard();
  // /dev/full refuses every write as a full disk does.
  int h = -1;
  if (dos::open("C:\\DEV\\FULL", dos::kAccessWrite | dos::kDenyNone, &h) != dos::kOk)
    GTEST_SKIP() << "no /dev/full here";
  // Starts at a value the write cannot leave by chance, so the 0 below proves that it was set.
  uint32_t done = 99;
  EXPECT_EQ(dos::write(h, "x", 1, &done), dos::kErrWriteFault) << "ignore never means success";
  EXPECT_EQ(done, 0u);
  dos::close(h);
  // The handler counted it: 99 more are ignored, the hundred-and-first aborts.
  for (int i = 0; i < 99; ++i) ASSERT_EQ(CriticalErrorHandler(2, 0x0000), 0) << i;
  EXPECT_EQ(CriticalErrorHandler(2, 0x0000), 2);
}

TEST_F(GuardTest, OtherErrorsAreForgivenAfterAQuietMinute) {
  const uint32_t start = pc::bios_ticks();
  // These calls differ from the disk errors in both arguments, and the guard is not installed: the
  // handler counts without it.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(CriticalErrorHandler(9, 0x8000), 0);
  EXPECT_GE(pc::bios_ticks() - start, 100u) << "each error waits for a tick";
  // 61 seconds in microseconds, just over the minute that clears the count. The next hundred
  // therefore start from zero, and being only ticks apart they are not forgiven before the
  // hundred-and-first.
  display_->virtual_clock().advance(61LL * 1000000);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(CriticalErrorHandler(9, 0x8000), 0);
  EXPECT_EQ(CriticalErrorHandler(9, 0x8000), 2) << "without a quiet minute the count goes on";
}

// Runs DescriptionCheck in a child with the given arguments; its exit code (7 when the
// check returned).
int run_query(const std::string& root, std::vector<std::string> args) {
  // The check may end its process, so it runs in a child. The environment and base path set there
  // do not reach the parent either.
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DOSDRIVE_Q", root.c_str(), 1);
    unsetenv("NID");
    dos::set_command_tail("PQ:\\");
    ResetBasePath();
    std::vector<char*> argv;
    // The pointers lead into args, which is this function's own copy and outlives the call.
    for (auto& a : args) argv.push_back(a.data());
    DescriptionCheck(static_cast<int>(argv.size()), argv.data(), "Fish and numbers", "Top fishers");
    // _exit skips the exit handlers and the stdio buffers copied from the parent, which would
    // otherwise be flushed twice.
    _exit(7);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // -1 marks a child ended by a signal, which no exit code can be mistaken for.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(GuardTest, DescriptionQueryWritesBothKeysAndEnds) {
  char dir[] = "/tmp/guardqXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  mkdir((std::string(dir) + "/ALPHA").c_str(), 0755);
  // Without the third argument the check returns and the child reaches its own exit code 7; with
  // it the check ends the process with 0.
  EXPECT_EQ(run_query(dir, {"game", "K"}), 7);
  EXPECT_EQ(run_query(dir, {"game", "K", "query"}), 0);
  // The child's setting is gone with the child, so the parent maps drive Q itself before it reads
  // the file.
  setenv("DOSDRIVE_Q", dir, 1);
  char value[kAlphaValueBuffer] = "";
  EXPECT_EQ(AlphaReadFile("Q:\\ALPHA\\0.alf", "DESCRIPTION", value), 0);
  EXPECT_STREQ(value, "Fish and numbers");
  EXPECT_EQ(AlphaReadFile("Q:\\ALPHA\\0.alf", "HIGHTITLE", value), 0);
  EXPECT_STREQ(value, "Top fishers");
  std::system((std::string("rm -rf ") + dir).c_str());
}

}  // namespace
