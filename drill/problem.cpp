/*
 * Takes one drill problem from generation to verdict as a field on the screen. Generate fills
 * Prob, Size or Display records where the box lies, and GetNumAns loops on input while Key builds
 * num and pos from the keystrokes. When the loop ends, fgcolor may change from a colour to an
 * instruction for deactivate, which repaints the box accordingly. GetNum wraps the entry and
 * judges it from num and pos, which keep their values afterwards.
 */
#include "drill/problem.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "drill/digits.h"
#include "drill/problayout.h"
#include "drill/probgen.h"
#include "kit/draw.h"
#include "kit/fields.h"
#include "kit/input.h"
#include "platform/dos/process.h"

namespace {

constexpr int kEsc = 27;
constexpr int kEnter = 13;
constexpr int kBackspace = 8;
constexpr int kFaceBackground = 32;
constexpr int kTypedBackground = 32;
// Keys and the three button presses; time-outs always come through.
constexpr int kEntryMask = EV_KEY | EV_LBUTTON_DOWN | EV_RBUTTON_DOWN | EV_MBUTTON_DOWN;
// Where the box of a problem that was never laid out stands.
constexpr int kUnplacedRight = 160;
constexpr int kUnplacedCentre = 100;
constexpr int kFontFailExit = 255;

}  // namespace

Problem::Problem() = default;

Problem::~Problem() = default;

void Problem::Set(Fields& group) {
  group.add(this);
  num = -1;
  pos = 0;
}

void Problem::SetFont(Font* font) { hfont = font; }

int Problem::Generate(const MathParms* groups, int count) {
  // The generator does not fill these four; -1 marks them unset, and GetNumAns chooses its own
  // values if no layout has replaced them.
  Prob.x = Prob.y = Prob.Width = Prob.Height = -1;
  return GenerateProblem(groups, count, &Prob);
}

void Problem::CheckFont(const char* message) const {
  // Having no font passes the check, since that selects the digit pictures.
  if (hfont == nullptr || hfont->Valid == kFontLoaded) return;
  std::fputs(message, stdout);
  std::fflush(stdout);
  dos::exit(kFontFailExit);
}

Rectangle Problem::Size(int x, int y) {
  CheckFont("Font Freed before use in Problem::Size\n");
  return LayoutProblem(x, y, &Prob, hfont, 0, 0);
}

Rectangle Problem::Display(int x, int y, int drawbox) {
  CheckFont("Font Freed before use in Problem::Display\n");
  return LayoutProblem(x, y, &Prob, hfont, 1, drawbox);
}

int32_t Problem::RightAnswer() const {
  // A damaged record's blank reads as the answer rather than past the numbers.
  const int blank = Prob.Blank >= 0 && Prob.Blank <= 3 ? Prob.Blank : 0;
  return Prob.Number[blank];
}

void Problem::FillBox(int colour) const {
  q_setcolor(colour);
  rect(Prob.x - Prob.Width, Prob.y - Prob.Height / 2, Prob.x, Prob.y + Prob.Height / 2);
}

void Problem::DrawFrame() const {
  // The frame lies one pixel outside the fill, so refilling the box leaves it intact; deactivate
  // clears out to these same bounds.
  q_setcolor(kProbBoxFrame);
  q_rectangle(kOutline, Prob.x - Prob.Width - 1, Prob.y - Prob.Height / 2 - 1, Prob.x + 1,
              Prob.y + Prob.Height / 2 + 1);
}

long Problem::GetNumAns(ProblemCallBack callback, void* arg, int x, int y, int w, int h,
                        int maxdig, int bg, int fg, int check) {
  InputState state;
  pos = 0;
  // An entry without digits therefore yields 0, and only pos tells it from a typed 0.
  num = 0;
  CheckFont("Font Freed before use in Problem::GetNumAns\n");
  if (hfont != nullptr) hfont->Set(-1, -1, txRIGHT, txMIDDLE, kFaceBackground, -1, -1);

  if (w != -1) Prob.Width = static_cast<int16_t>(w);
  if (h != -1) Prob.Height = static_cast<int16_t>(h);
  std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(Prob.Number[0]));
  if (Prob.Width == -1) {
    Prob.Width = static_cast<int16_t>(hfont != nullptr
                                          ? hfont->Width(buf)
                                          : kDigitAdvance * static_cast<int>(std::strlen(buf)));
  }
  if (Prob.Height == -1) {
    Prob.Height = static_cast<int16_t>(
        hfont != nullptr ? hfont->CellHeight() - hfont->txhdr.txdescent : kDigitRows);
  }

  if (x >= 0 && y >= 0) {
    // The caller gives a centre but Prob.x is a right edge: x = 100 with Width 24 gives 112. The
    // width must be settled before this.
    Prob.x = static_cast<int16_t>(x + Prob.Width / 2);
    Prob.y = static_cast<int16_t>(y);
  } else if (Prob.x == -1 || Prob.y == -1) {
    Prob.x = kUnplacedRight;
    Prob.y = kUnplacedCentre;
  }
  fgcolor = static_cast<int16_t>(fg);
  bgcolor = static_cast<int16_t>(bg);
  if (maxdig > 0) Prob.MaxDig = static_cast<int16_t>(maxdig);

  if (fields != nullptr) fields->activate(this);
  FillBox(kProbBoxInside);
  DrawFrame();
  if (fields != nullptr) state.TimeOut(fields->next_timeout, fields->timeoutfunc);

  int code = 0;
  bool esc = false;
  for (;;) {
    InputEvent ev;
    const int type = state.Get(ev, kEntryMask);
    if (type == 0) {
      // The call-back runs only when no event is waiting; a null one just keeps the loop polling.
      if (callback != nullptr && (code = callback(arg)) != 0) break;
      continue;
    }
    // An idle time-out (its handler has run) is handed to the group like any event; the
    // group takes no time-out, so the entry goes on. The handlers of the games leave the
    // program; one that returns must store a new expiry in the group, or the expired one
    // handed back below is due again at the next poll.
    FieldsResult r;
    if (fields != nullptr) {
      r = fields->Event(ev);
    } else if ((ev.type & EV_KEY) && Key(ev.key) != 0) {
      r = FieldsResult(this);
    }
    if (!r.empty()) {
      esc = (ev.type & EV_KEY) && ev.key == kEsc;
      break;
    }
    if (fields != nullptr) state.TimeOut(fields->next_timeout, fields->timeoutfunc);
  }

  switch (code) {
    case 0: break;
    case kProbCbWrong:
    case kProbCbQuitWrong: fgcolor = kProbWrongColour; break;
    case kProbCbKeep:
    case kProbCbQuitKeep: break;
    default: fgcolor = kProbShowNothing; break;
  }
  // Only an entry ended by a key is checked here. Esc also leaves code at 0, so a wrong number is
  // wiped then too.
  if (check != 0 && code == 0 && num != RightAnswer()) fgcolor = kProbClearBox;
  if (fields != nullptr) {
    fields->activate(nullptr);
  } else {
    deactivate();
  }

  if (esc) return kProbEsc;
  if (code < 0) return code;
  // Returned as it is, 2000 would read as a typed number, hence the negative result. Other
  // positive codes fall through and return num.
  if (code >= kProbCbWrong && code <= kProbCbHide) return kProbCbEnded;
  return num;
}

int Problem::GetNum(ProblemCallBack callback, void* arg, int x, int y, int bg, int fg,
                    int check) {
  const long r = GetNumAns(callback, arg, x, y, -1, -1, -1, bg, fg, check);
  if (r == kProbEsc) return kProbEsc;
  if (r == kProbCbEnded) return Correct() ? 1 : kProbCbNotRight;
  if (r < 0) return static_cast<int16_t>(r);
  // num is 0 when nothing was typed, so without the test of pos an empty entry would pass whenever
  // the right answer is 0.
  return pos > 0 && r == RightAnswer() ? 1 : 0;
}

int Problem::Key(int key) {
  CheckFont("Font for Fields-Problem freed too soon. (in Prob::Key\n");
  if (key == kEsc) return 1;
  if (key == kEnter && pos > 0) return 1;
  if (key >= '0' && key <= '9' && pos < Prob.MaxDig) {
    const int digit = key - '0';
    // A lone 0 is replaced, not extended: 0 then 5 gives num 5 with pos 1, so leading zeros do not
    // use up MaxDig.
    if (num == 0 && pos == 1) pos = 0;
    // A digit that would take the number past 32 bits is not taken.
    if (num <= (INT32_MAX - digit) / 10) {
      // With num at 214748364 a 7 still gets here, as (2147483647 - 7) / 10 equals num, but an 8
      // gives 214748363 and is dropped.
      num = num * 10 + digit;
      ++pos;
    }
  } else if (key == kBackspace && pos > 0) {
    --pos;
    num /= 10;
  }

  FillBox(kProbBoxInside);
  if (pos >= 1 && pos <= Prob.MaxDig) {
    if (hfont != nullptr) {
      // 16 is the fill colour of the box, so digits in it would not show, and -1 is a mark, not a
      // colour; both, like 0, become 15.
      const int fg = (fgcolor == 16 || fgcolor == 0 || fgcolor == -1) ? 15 : fgcolor;
      char text[16];
      std::snprintf(text, sizeof text, "%ld", static_cast<long>(num));
      hfont->Plot(text, Prob.x, Prob.y, fg, kTypedBackground, txRIGHT, txMIDDLE, kFaceBackground);
    } else {
      DrawDigits(num, Prob.x + 1, Prob.y, 4, 4);
    }
  }
  DrawFrame();
  return 0;
}

int Problem::ClickWork(int, int) { return 0; }

void Problem::deactivate() {
  // kProbShowNothing stops here and leaves the box as it looks; kProbClearBox goes on to wipe it,
  // frame included.
  if (fgcolor < 0 && fgcolor != kProbClearBox) return;
  if (hfont != nullptr) CheckFont("Font for Fields-Problem freed too soon.(in Prob::deactivate\n");
  q_setcolor(bgcolor);
  rect(Prob.x - Prob.Width - 1, Prob.y - Prob.Height / 2 - 1, Prob.x + 1,
       Prob.y + Prob.Height / 2 + 1);
  if (fgcolor == kProbClearBox) return;
  if (hfont != nullptr) {
    int keep_fg = 0, keep_bg = 0;
    // The font is the caller's and may draw other things, so its colours are kept and put back
    // after the plot.
    hfont->GetColor(&keep_fg, &keep_bg);
    const bool right = Correct();
    char text[16];
    // A wrong or empty entry is replaced by the right number; the pupil's own number is shown here
    // only when it is correct.
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(right ? num : RightAnswer()));
    hfont->Plot(text, Prob.x, Prob.y, right ? fgcolor : kProbWrongColour, bgcolor, txRIGHT,
                txMIDDLE);
    hfont->Set(keep_fg, keep_bg, -1, -1, -1, -1, -1);
  } else if (num >= 0) {
    DrawDigits(num, Prob.x, Prob.y, 4, 4);
  }
}
