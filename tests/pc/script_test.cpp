// The script language of the headless display: what each command hands to the machine.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pc_fixture.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/video.h"

namespace {

// Feeds script text to the headless display and checks the events, virtual time and picture file
// that come out. Most tests queue lines with script() and run them with drain(), and keys() turns
// the key events into one string to compare. A script moves on only while the display is being
// waited on, so the click test steps through the waits by hand to see each event separately.
class ScriptTest : public PcTest {
 protected:
  // Runs the display's waits until the script is done, collecting what it hands over.
  std::vector<pc::HostEvent> drain() {
    std::vector<pc::HostEvent> out;
    // The bound keeps a script that never finishes from hanging the test; with waits of at most a
    // second it still leaves room for the 300 s script below.
    for (int i = 0; i < 1000 && !display_->done(); ++i) {
      display_->wait_until(now_us() + 1000000);
      pc::HostEvent ev;
      while (display_->poll_event(&ev)) out.push_back(ev);
    }
    return out;
  }
  static std::string keys(const std::vector<pc::HostEvent>& evs) {
    std::string s;
    char buf[16];
    for (const auto& e : evs) {
      if (e.kind != pc::HostEvent::kKey) continue;
      // Scan code in hex, then v for down or ^ for up. The trailing space belongs to each entry,
      // so expected strings end in one too.
      std::snprintf(buf, sizeof buf, "%s%02X%s ", e.prefix ? "E0:" : "", e.scan, e.down ? "v" : "^");
      s += buf;
    }
    return s;
  }
};

TEST_F(ScriptTest, BadLinesAreRefusedWithTheirLineNumber) {
  struct { const char* text; const char* error; } cases[] = {
      {"bogus", "line 1: unknown command bogus"},
      {"# fine\nkey Nope", "line 2: unknown key Nope"},
      {"move 400 10", "line 1: X Y outside 0..319, 0..199"},
      {"wait 5 years", "line 1: expected: wait N s|ms|ticks"},
      {"key a\nmouse none", "line 2: mouse none must come before any other command"},
      {"shot", "line 1: expected: shot FILE [pointer]"},
      {"click 1 2 sideways", "line 1: expected: click X Y [left|right|middle]"},
      {"type caf\xc3\xa9", "line 1: no key types '\xc3'"},
      {"wait until 5 ticks", "line 1: expected: wait until N s|ms"},
      {"clock /tmp/c 2", "line 1: expected: clock FILE N K"},
      {"clock /tmp/c 2 3", "line 1: expected a station K of N stations, 1 <= K <= N <= 64"},
      {"key a\nclock /tmp/c 2 1", "line 2: clock must come before any other command"},
  };
  for (auto& c : cases) {
    pc::ScriptedDisplay d;
    std::string error;
    EXPECT_FALSE(d.add_script(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error);
    // This holds even for "key a\nmouse none", whose first line is valid by itself.
    EXPECT_TRUE(d.done()) << "nothing of a bad script is kept";
  }
}

TEST_F(ScriptTest, KeysAndTextBecomeScanCodesWithShiftWhereNeeded) {
  script("key Ctrl-C\ntype A!\nkey Up\ndown Alt\nkey F10\nup Alt");
  // Typed text presses and releases Shift (2A) around each character that needs it, while down and
  // up leave Alt (38) held across other commands.
  EXPECT_EQ(keys(drain()),
            "1Dv 2Ev 2E^ 1D^ "          // Ctrl-C
            "2Av 1Ev 1E^ 2A^ 2Av 02v 02^ 2A^ "  // A !
            "E0:48v E0:48^ "            // Up
            "38v 44v 44^ 38^ ");        // Alt held around F10
}

TEST_F(ScriptTest, EachEventWaitsForTheProgramsNextWait) {
  // One click becomes three events, move, press and release, and each needs a wait of its own.
  script("click 10 20 right");
  pc::HostEvent ev;
  EXPECT_FALSE(display_->poll_event(&ev));
  display_->wait_until(now_us() + 1000);
  ASSERT_TRUE(display_->poll_event(&ev));
  EXPECT_EQ(ev.kind, pc::HostEvent::kMouseMove);
  EXPECT_EQ(ev.x, 10);
  EXPECT_EQ(ev.y, 20);
  EXPECT_FALSE(display_->poll_event(&ev));
  display_->wait_until(now_us() + 1000);
  ASSERT_TRUE(display_->poll_event(&ev));
  EXPECT_EQ(ev.kind, pc::HostEvent::kMouseButton);
  EXPECT_EQ(ev.button, 1);
  EXPECT_TRUE(ev.down);
  display_->wait_until(now_us() + 1000);
  ASSERT_TRUE(display_->poll_event(&ev));
  EXPECT_FALSE(ev.down);
  EXPECT_EQ(now_us(), 0) << "handing over input takes no time";
}

TEST_F(ScriptTest, WaitsMoveTheVirtualClock) {
  script("wait 300s\nwait 250ms\nwait 5 ticks");
  drain();
  // A tick is about 54,925.4 us, hence the two roundings. The upper bound is near 300.58 s, so
  // drain()'s one-second waits must return early when the script ends.
  EXPECT_GE(now_us(), 300250000 + 5 * 54925);
  EXPECT_LE(now_us(), 300250000 + 6 * 54926);

  // Until a time since the start; a time already passed waits for nothing.
  script("wait until 400s\nwait until 10s\nwait until 400500 ms");
  drain();
  EXPECT_EQ(now_us(), 400500000);
}

TEST_F(ScriptTest, EndAndTheEndOfAFileAskTheProgramToLeave) {
  script("end");
  auto evs = drain();
  ASSERT_EQ(evs.size(), 1u);
  EXPECT_EQ(evs[0].kind, pc::HostEvent::kQuit);

  // No script is added here, so the quit comes from the flag alone.
  pc::ScriptedDisplay d;  // a display that ends with its script
  d.set_end_when_done(true);
  d.wait_until(1000);
  pc::HostEvent ev;
  ASSERT_TRUE(d.poll_event(&ev));
  EXPECT_EQ(ev.kind, pc::HostEvent::kQuit);
}

TEST_F(ScriptTest, ShotWritesThePictureAsPng) {
  char dir[] = "/tmp/pcshotXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/s.png";
  pc::bios_set_video_mode(0x13);
  // Must follow the mode set, which clears video memory.
  pc::video_memory()[0] = 4;  // red in the default palette
  script(("shot " + path).c_str());
  drain();
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char head[24];
  ASSERT_EQ(std::fread(head, 1, 24, f), 24u);
  std::fclose(f);
  EXPECT_EQ(std::memcmp(head, "\x89PNG\r\n\x1a\n", 8), 0);
  // A PNG has its width at byte 16 and its height at byte 20, both big-endian.
  EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 320);
  EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 200);
  std::remove(path.c_str());
  rmdir(dir);
}

}  // namespace
