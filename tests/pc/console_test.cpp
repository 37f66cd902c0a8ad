// Standard output on the PC's screen: the teletype in the text mode and in mode 13h, the
// C run-time's stream, std::cout and a DOS write to handle 1, each also copied to the
// host's standard output, and the text screen as the display shows it.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "pc_fixture.h"
#include "platform/dos/crt.h"
#include "platform/dos/file.h"
#include "platform/pc/bios_text.h"
#include "platform/pc/font8x8.h"
#include "platform/pc/frame.h"
#include "platform/pc/video.h"

namespace {

class ConsoleTest : public PcTest {
 protected:
  void TearDown() override {
    dos::route_standard_output(false);
    PcTest::TearDown();
  }
  // Row `row` of text page 0, trailing blanks dropped.
  static std::string TextRow(int row) {
    std::string s;
    for (int col = 0; col < pc::kTextColumns; ++col)
      s += static_cast<char>(pc::text_memory()[(row * pc::kTextColumns + col) * 2]);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  static uint8_t Attribute(int row, int col) {
    return pc::text_memory()[(row * pc::kTextColumns + col) * 2 + 1];
  }
  static int Cursor() {
    int row, col;
    pc::bios_get_cursor(0, &row, &col);
    return row * 100 + col;
  }
  // Whether text cell (row, col) of mode 13h shows `ch` in `colour` on colour 0.
  static bool CellShows(int row, int col, char ch, int colour) {
    const uint8_t* glyph = pc::bios_font8x8() + static_cast<uint8_t>(ch) * 8;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const uint8_t want = (glyph[y] & (0x80 >> x)) ? colour : 0;
        if (pc::video_memory()[(row * 8 + y) * 320 + col * 8 + x] != want) return false;
      }
    return true;
  }
  // Runs `write` with the host's standard output caught; what reached it.
  template <typename F>
  static std::string HostCopy(F write) {
    std::fflush(stdout);
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return "(no pipe)";
    const int saved = dup(STDOUT_FILENO);
    dup2(pipe_fds[1], STDOUT_FILENO);
    close(pipe_fds[1]);
    write();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::string got;
    char buf[256];
    ssize_t n;
    while ((n = read(pipe_fds[0], buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
    close(pipe_fds[0]);
    return got;
  }
};

TEST_F(ConsoleTest, TheTeletypeInTheTextModeWritesTheTextScreen) {
  struct Case {
    const char* what;
    const char* bytes;  // as DOS writes them to handle 1: no newline translation
    const char* rows[3];
    int cursor;  // row * 100 + column
  };
  const Case cases[] = {
      {"CR LF starts a new row", "AB\r\nC", {"AB", "C", ""}, 101},
      {"LF alone keeps the column", "AB\nC", {"AB", "  C", ""}, 103},
      {"BS moves back without erasing", "AB\bX\b", {"AX", "", ""}, 1},
      {"BEL writes nothing", "A\aB", {"AB", "", ""}, 2},
      {"a tab reaches the next multiple of 8", "ab\tc\td", {"ab      c       d", "", ""}, 17},
  };
  for (const Case& c : cases) {
    pc::bios_set_video_mode(0x03);
    const std::string host = HostCopy([&] { dos::standard_output(c.bytes, std::strlen(c.bytes), false); });
    EXPECT_EQ(host, c.bytes) << c.what << ": the host gets the bytes as written";
    for (int r = 0; r < 3; ++r) EXPECT_EQ(TextRow(r), c.rows[r]) << c.what << " row " << r;
    EXPECT_EQ(Cursor(), c.cursor) << c.what;
  }

  pc::bios_set_video_mode(0x03);
  const std::string line(81, 'w');
  dos::standard_output(line.data(), line.size(), false);
  EXPECT_EQ(TextRow(0), std::string(80, 'w'));
  EXPECT_EQ(TextRow(1), "w");
  EXPECT_EQ(Cursor(), 101);
}

TEST_F(ConsoleTest, TheTextScreenScrollsUpPastTheLastRow) {
  pc::bios_set_video_mode(0x03);
  // The bottom row's first cell in another attribute: the new row takes the cursor's.
  pc::text_memory()[(24 * 80) * 2 + 1] = 0x1E;
  pc::bios_set_cursor(0, 0, 0);
  dos::standard_output("top\r\n", 5, false);
  pc::bios_set_cursor(0, 24, 5);
  dos::standard_output("end\r\n", 5, false);
  EXPECT_EQ(TextRow(0), "") << "the first row left the screen";
  EXPECT_EQ(TextRow(23), "     end");
  EXPECT_EQ(TextRow(24), "");
  EXPECT_EQ(Cursor(), 2400);
  EXPECT_EQ(Attribute(23, 0), 0x1E) << "the row moved up with its attributes";
  EXPECT_EQ(Attribute(23, 5), 0x07) << "the teletype leaves a cell's attribute";
  EXPECT_EQ(Attribute(24, 0), 0x1E) << "the new row is in the attribute found at the cursor";
  EXPECT_EQ(Attribute(24, 79), 0x1E);
}

TEST_F(ConsoleTest, InMode13hTextIsDrawnInColour7AtTheCursor) {
  pc::bios_set_video_mode(0x13);
  std::memset(pc::video_memory(), 44, pc::kVideoBytes);
  pc::bios_set_cursor(0, 3, 0);
  dos::standard_output("Hi\r\n!", 5, false);
  EXPECT_TRUE(CellShows(3, 0, 'H', 7));
  EXPECT_TRUE(CellShows(3, 1, 'i', 7));
  EXPECT_TRUE(CellShows(4, 0, '!', 7));
  EXPECT_EQ(pc::video_memory()[3 * 8 * 320 + 2 * 8], 44) << "the picture beside the text stays";
  EXPECT_EQ(Cursor(), 401);
  EXPECT_EQ(pc::text_memory()[0], ' ') << "mode 13h has no text screen to write";
}

TEST_F(ConsoleTest, EveryWayOfPrintingReachesTheScreenAndTheHost) {
  pc::bios_set_video_mode(0x03);
  dos::route_standard_output(true);
  const std::string host = HostCopy([] {
    std::printf("Error: %d\n", -3);
    std::puts("puts");
    std::fputs("fputs\n", stdout);
    std::putchar('c');
    std::putchar('\n');
    std::cout << "cout" << std::endl;
    uint32_t done = 0;
    EXPECT_EQ(dos::write(dos::kStdOutHandle, "dos\n", 4, &done), 0);
    EXPECT_EQ(done, 4u);
  });
  dos::route_standard_output(false);
  EXPECT_EQ(host, "Error: -3\nputs\nfputs\nc\ncout\ndos\n");
  // The run-time's stream ends its lines with CR LF; the DOS write sends LF alone.
  const char* rows[] = {"Error: -3", "puts", "fputs", "c", "cout", "dos", ""};
  for (int r = 0; r < 7; ++r) EXPECT_EQ(TextRow(r), rows[r]) << "row " << r;
  EXPECT_EQ(Cursor(), 603);

  // Given back, printf no longer reaches the screen.
  HostCopy([] { std::printf("later\n"); });
  EXPECT_EQ(TextRow(6), "");
}

TEST_F(ConsoleTest, TheTextScreenIsShownAs80By25CellsOf8By8Pixels) {
  pc::bios_set_video_mode(0x03);
  int w, h;
  pc::frame_size(&w, &h);
  EXPECT_EQ(w * 1000 + h, 640200);
  pc::bios_set_cursor(0, 1, 79);
  pc::bios_write_char('A', 0, 0x9E, 1);  // yellow on blue, with the blink bit
  std::vector<uint8_t> rgb(pc::kMaxFrameBytes);
  display_->grab(rgb.data(), false);
  uint8_t yellow[3], blue[3], black[3];
  pc::dac_read(14, 1, yellow);
  pc::dac_read(1, 1, blue);
  pc::dac_read(0, 1, black);
  auto is = [&](int x, int y, const uint8_t* dac) {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * 640 + x) * 3];
    for (int c = 0; c < 3; ++c)
      if (p[c] != ((dac[c] << 2) | (dac[c] >> 4))) return false;
    return true;
  };
  const uint8_t* glyph = pc::bios_font8x8() + 'A' * 8;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_TRUE(is(79 * 8 + x, 8 + y, (glyph[y] & (0x80 >> x)) ? yellow : blue)) << x << "," << y;
  EXPECT_TRUE(is(78 * 8 + 7, 8, black)) << "the cell before keeps the mode set's black";

  pc::bios_set_video_mode(0x13);
  pc::frame_size(&w, &h);
  EXPECT_EQ(w * 1000 + h, 320200);
}

}  // namespace
