/*
 * Sets the graphics mode and draws the screen behind the problems. DrawScreen clears it, loads the
 * frame palette and calls DrawPanel, which is enough by itself between pages because the palette
 * stays. SetUpDisplay must come first, as it sets both the mode and the standalone flag that
 * DrawPanel reads.
 */
#include "games/mastery/screen.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "games/mastery/drillstate.h"
#include "kit/alpha.h"
#include "kit/draw.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/program.h"
#include "platform/dos/process.h"
#include "platform/gx/gxkernel.h"
#include "platform/gx/pcxtoolkit.h"
#include "platform/pc/video.h"

namespace {

void Fill(int x1, int y1, int x2, int y2, int colour) {
  q_setcolor(colour);
  rect(x1, y1, x2, y2);
}
void Outline(int x1, int y1, int x2, int y2, int colour) {
  q_setcolor(colour);
  q_rectangle(kOutline, x1, y1, x2, y2);
}

// A record-file value read as an integer; a missing key counts as 0.
int16_t ReadNumber(const char* key) {
  char value[kAlphaValueBuffer] = "";
  AlphaRead(key, value);
  return static_cast<int16_t>(std::atoi(value));
}

}  // namespace

void SetUpDisplay() {
  GXSETDISPLAY(gxVGA_13);
  if (pc::bios_video_mode() != 0x13) GXSETMODE(gxGRAPHICS);
  const char* nid = dos::get_env("NID");
  // No NID, or an NID of 0, means standalone; other values select the network mode.
  Drill().standalone = !nid || std::strcmp(nid, "0") == 0 ? 1 : 0;
}

void DrawScreen() {
  Fill(0, 0, 319, 199, 0);
  uint8_t palette[768];
  if (int rc = PCXGETFILEPALETTE(gxVGA_13, FindImage("frame2.pcx"), palette)) abt(rc, 348);
  if (int rc = GXSETDISPLAYPALETTE(palette)) abt(rc, 350);
  DrawPanel();
}

void DrawPanel() {
  Fill(4, 4, 315, 195, 32);
  Outline(0, 0, 319, 199, 23);
  Outline(1, 1, 318, 198, 28);
  Outline(2, 2, 317, 189, 23);
  Outline(3, 3, 316, 188, 0);
  Fill(1, 190, 318, 198, 28);
  if (int rc = PCXFILEDISPLAY(FindImage("drklites.pcc"), 150, 191, 0)) abt(rc, 377);

  const int16_t total = ReadNumber("TOTALSEQ");
  // A missing TOTALSEQ reads as 0 and would divide by zero, so the lights are then left dark.
  if (total != 0) {
    // Tenths of the way, rounded down: SEQCOUNT 7 of TOTALSEQ 20 gives 70 / 20 = 3, lit at x 149,
    // 158 and 167.
    const int16_t lights = static_cast<int16_t>(static_cast<int16_t>(ReadNumber("SEQCOUNT") * 10) / total);
    const std::string lit = FindImage("britlite.pcc");
    for (int i = 0; i < std::min<int>(lights, 10); ++i) PCXFILEDISPLAY(lit.c_str(), 149 + 9 * i, 191, 0);
  }

  Font small(FindFont("bit5x8.gft"));
  small.Set(0, 0, txLEFT, txBASELINE, 32, -1, -1);
  char value[kAlphaValueBuffer] = "";
  AlphaRead("COBJ", value);
  small.Plot(value, 271, 197);
  char first[kAlphaValueBuffer] = "";
  AlphaRead("FNAME", first);
  small.Plot(first, 8, 197);
  if (!Drill().standalone) {
    char last[kAlphaValueBuffer] = "";
    AlphaRead("LNAME", last);
    // The first name starts at 8, so 14 leaves 6 pixels between the names: a width of 40 puts the
    // last name at 54.
    small.Plot(last, small.Width(first) + 14, 197);
  }
}
