/*
 * Draws the results screen after a try, settles whether the pupil has mastered the drill and holds
 * the screen until Enter. ShowResults loads the palette and fonts first, has DrawChartBackground
 * lay out the try panels and legend, then draws the bars over them. The drill state returned by
 * Drill() supplies the tries and standards and takes back the mastered flag, which then picks the
 * heading and message. Outside stand-alone and debug runs, the records are written before the
 * Enter prompt appears.
 */
#include "games/mastery/results.h"

#include <cstdint>
#include <string>

#include "games/mastery/chart.h"
#include "games/mastery/drillstate.h"
#include "games/mastery/records.h"
#include "kit/alpha.h"
#include "kit/draw.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/program.h"
#include "platform/gx/gxkernel.h"
#include "platform/gx/pcxtoolkit.h"

namespace {

// Sunken and raised bevels drawn on this colour use 49 to 52, so those palette entries belong with
// it.
constexpr int kBack = 48;

void Fill(int x1, int y1, int x2, int y2, int colour) {
  q_setcolor(colour);
  rect(x1, y1, x2, y2);
}

// The panel labels of the tries.
constexpr const char* kTryLabels[kTries] = {"First Try", "Second Try", "Third Try"};

}  // namespace

// The two rings lie wholly outside the rectangle, reaching two pixels beyond each edge, so the
// inside may be filled before or after. Mode 1 reverses the four shades of mode 0: with c = 48 the
// top is 52 and the bottom 49 in mode 0, but 49 and 52 in mode 1.
void DrawBevel(int mode, int x, int y, int w, int h, int c) {
  const int top = mode == 0 ? c + 4 : c + 1;
  const int left = mode == 0 ? c + 3 : c + 2;
  const int right = mode == 0 ? c + 2 : c + 3;
  const int bottom = mode == 0 ? c + 1 : c + 4;
  Fill(x - 2, y - h - 2, x + w + 1, y - h - 2, top);
  Fill(x - 1, y - h - 1, x + w, y - h - 1, top);
  Fill(x - 2, y - h - 1, x - 2, y + 2, left);
  Fill(x - 1, y - h, x - 1, y + 1, left);
  Fill(x + w + 1, y - h - 1, x + w + 1, y, right);
  Fill(x + w + 2, y - h - 2, x + w + 2, y + 1, right);
  Fill(x, y + 1, x + w + 1, y + 1, bottom);
  Fill(x - 1, y + 2, x + w + 2, y + 2, bottom);
}

void RainbowText(Font& font, const char* text, int x, int y, int spacing) {
  font.Set(86, kBack, txLEFT, txBASELINE, -1, spacing, -1);
  // Characters are plotted one by one from the left, so centring is done here by stepping back
  // half the text's width.
  int pen = x - font.Width(text) / 2;
  int colour = 86;
  for (const char* p = text; *p; ++p) {
    font.Plot(*p, pen, y, colour, kBack);
    pen += font.Width(*p) + spacing;
    // After 104 the colour returns to 86, so the twentieth character has the first one's colour
    // again.
    colour = colour == 104 ? 86 : colour + 1;
  }
}

void DrawChartBackground(Font& title, Font& values, int left, int baseline, int height, int width,
                         int gap, float scale) {
  MasteryDrill& d = Drill();
  // Row of the 100 mark at the given scale; it splits each panel into an upper and a lower zone.
  const int standard = baseline - static_cast<int>(100 * scale);
  // The try labels below are plotted without an alignment of their own and rely on this centring.
  title.Set(-1, -1, txCENTER, txBASELINE, 32, -1, -1);
  Fill(0, 0, 319, 199, kBack);
  DrawBevel(1, 2, 197, 315, 195, kBack);
  for (int t = 0; t < kTries; ++t) {
    // Bars are placed through PanelLeft, so both must give the same left edge for a try.
    const int p = left + gap + t * (gap + width);
    const bool current = t == d.attempt;
    DrawBevel(0, p, baseline, width, height, kBack);
    title.Plot(kTryLabels[t], p + width / 2, baseline - height - 10, current ? 15 : 28, kBack);
    Fill(p, baseline - height, p + width, standard, current ? 53 : 54);
    Fill(p, standard, p + width, baseline, current ? 52 : 0);
  }
  DrawBevel(1, 43, baseline + 8, 7, 2, 55);
  Fill(43, baseline + 6, 50, baseline + 8, 55);
  values.Plot(" = Accuracy", 52, baseline + 10, 15, kBack, txLEFT, txBASELINE);
  const char* speed = " = Problems / Minute";
  // Works back from the right end: a text 120 wide gives k = 149, and the text then runs from 158
  // to 278.
  const int k = 278 - 9 - values.Width(speed);
  DrawBevel(1, k, baseline + 8, 7, 2, 75);
  Fill(k, baseline + 6, k + 7, baseline + 8, 75);
  values.Plot(speed, k + 9, baseline + 10, 15, kBack, txLEFT, txBASELINE);
}

int ShowResults() {
  MasteryDrill& d = Drill();
  using namespace chart;
  Fill(0, 0, 319, 199, 0);
  uint8_t palette[768];
  if (int rc = PCXGETFILEPALETTE(gxVGA_13, FindImage("drill.pcc"), palette); rc < 0) abt(rc, 545);
  if (int rc = GXSETDISPLAYPALETTE(palette); rc < 0) abt(rc, 547);

  Font title(FindFont("TMS19.GFT"));
  title.Set(19, kBack, txCENTER, txBASELINE, 33, 2, -1);
  Font values(FindFont("smt13.gft"));
  values.Set(15, kBack, txCENTER, txBASELINE, 32, 0, -1);
  DrawChartBackground(title, values, 2, kBaseline, kHeight, kPanelWidth, kGap, kScale);

  const MathParms& g = d.groups[0];
  const int standards = (g.AccMast > 0) + (g.TimeMast > 0);
  const int width = BarWidth(standards);
  bool acc_ok = false, rate_ok = false;
  // Earlier tries are drawn again in dimmer roles, and each pass overwrites acc_ok and rate_ok, so
  // after the loop they describe the current try.
  for (int t = 0; t <= d.attempt && t < kTries; ++t) {
    const bool current = t == d.attempt;
    const int text_colour = current ? 15 : 26;
    int x = PanelLeft(t) + kBarGap;
    // Captures x by reference and moves it past the bar, so a second bar lands beside the first
    // and a lone speed bar takes the first place.
    const auto draw_bar = [&](const Bar& bar, int colour, int text_x) {
      DrawBevel(1, x, kBaseline, width, bar.height, colour);
      Fill(x, kBaseline - bar.height, x + width, kBaseline, colour);
      // A bar of 12 pixels or less has no room for its text.
      if (bar.height > 12)
        values.Plot(bar.text.c_str(), text_x, kBaseline - bar.height, text_colour, kBack, txCENTER, txTOP);
      x += width + kBarGap;
    };
    // With neither standard set there is no bar to draw (and no width to give one).
    if (g.AccMast != 0 && width > 0) {
      const Bar bar = AccuracyBar(d.correct[t], d.count, g.AccMast);
      acc_ok = bar.ok;
      draw_bar(bar, current ? 55 : 60, x + width / 2 - (bar.height >= g.AccMast ? 1 : 0));
    }
    if (g.TimeMast != 0 && width > 0) {
      const Bar bar = SpeedBar(d.perProblem[t], g.TimeMast);
      rate_ok = bar.ok;
      draw_bar(bar, current ? 75 : 80, x + width / 2);
    }
    // The bars' bevels have painted over the two rows under the baseline; this restores the
    // panel's bottom edge in its own shade, kBack + 1.
    q_setcolor(49);
    q_rectangle(kOutline, PanelLeft(t) + 1, kBaseline + 1, PanelLeft(t) + kPanelWidth, kBaseline + 2);
  }
  d.mastered = static_cast<int16_t>(chart::Mastered(g.AccMast, g.TimeMast, acc_ok, rate_ok));

  char fname[kAlphaValueBuffer] = "";
  AlphaRead("FNAME", fname);
  const std::string name = PupilName(fname, d.standalone != 0);
  const std::string heading = StatsTitle(name);
  // The shadow goes first, two pixels right and down, so that the heading covers it.
  title.Plot(heading.c_str(), 162, 14, 19, kBack, txCENTER, txBASELINE);
  if (d.mastered)
    RainbowText(title, heading.c_str(), 160, 12, 2);
  else
    title.Plot(heading.c_str(), 160, 12, 15, kBack, txCENTER, txBASELINE);

  const std::string way = "WAY TO GO, " + name + "!";
  const std::string again = "TRY AGAIN, " + name + "!";
  if (d.mastered) {
    title.Plot(way.c_str(), 162, 193, 19, kBack, txCENTER, txBASELINE);
    RainbowText(title, way.c_str(), 160, 191, 2);
  } else if (d.attempt < kTries - 1) {
    // Reached only while another try remains; a last try without mastery gets no message.
    title.Plot(again.c_str(), 162, 193, 19, kBack, txCENTER, txBASELINE);
    title.Plot(again.c_str(), 160, 191, 15, kBack, txCENTER, txBASELINE);
  }

  const char* wait = "Please wait . . .";
  const int w2 = values.Width(wait) / 2;
  DrawBevel(0, 160 - w2, kBaseline + 23, 2 * w2, 8, kBack);
  Fill(160 - w2, kBaseline + 15, 160 + w2, kBaseline + 23, 8);
  values.Plot(wait, 160, kBaseline + 22, 15, kBack, txCENTER, txBASELINE);
  if (!d.standalone && !DebugDrill()) {
    WriteAttemptLog();
    UpdateStatistics();
  }
  // Repaints the same box to wipe the waiting text before the prompt goes in.
  Fill(160 - w2, kBaseline + 15, 160 + w2, kBaseline + 23, 8);
  values.Plot("Press Enter.", 160, kBaseline + 22, 14, kBack, txCENTER, txBASELINE);
  d.group->WaitEnter(30);
  return d.mastered;
}
