/*
 * Builds and runs the problem bar: its pictures, fonts, buttons, answer boxes, clock, score and
 * message area. Buttons and function keys lead to the same action functions, which take no
 * arguments and reach the bar through cur_prob_bar, so they do nothing while that is null. Layouts
 * mark the boxes they place, and the bar then adds just those to its input group and later removes
 * them. The clock, score and buttons are redrawn over what is already on the screen, so the
 * remembered text and colours must match the pixels there.
 */
#include "problembar/probbar.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "kit/button.h"
#include "kit/draw.h"
#include "kit/fields.h"
#include "kit/findfile.h"
#include "kit/input.h"
#include "platform/dos/process.h"
#include "platform/pc/keyboard.h"
#include "problembar/checkhandlers.h"
#include "problembar/drawhandlers.h"
#include "problembar/stringbox.h"
#include "services/soundbox.h"

// Not an owner. The constructor does not set it, and the destructor clears it if it still points
// at the bar being destroyed.
fdp_prob_bar* cur_prob_bar = nullptr;

namespace {

// Each is 256 plus the key's BIOS scan code: F1 has scan code 59, which gives 315.
constexpr int kKeyF1 = 315, kKeyF3 = 317, kKeyF4 = 318, kKeyF5 = 319;
constexpr int kOutlineColour = 16;
constexpr int kButtonW = 51, kButtonH = 17;
// The widest clock text, with all digit segments lit. It fixes the width of the digit area and, as
// the remembered text, makes the next tick repaint the full digit background.
constexpr char kClockBlank[] = "188:88";

// The clock's display state, kept from problem to problem: the text on the digits now
// (drawn again in the digit background to switch its segments off) and the colours in use.
char g_clock_text[32] = "188:88";
// -1 means that no tick has chosen colours yet.
int g_clock_fg = -1;
int g_clock_bg = -1;

// Leaves the drawing colour changed, so callers save and restore it around their lines; Fill below
// restores it itself.
void Line(int x1, int y1, int x2, int y2, int colour) {
  q_setcolor(colour);
  rect(x1, y1, x2, y2);
}

void Fill(const Rect& r, int colour) {
  const int keep = q_getcolor();
  q_setcolor(colour);
  q_rectwh(0, r.r.x, r.r.y, r.r.w, r.r.h);
  q_setcolor(keep);
}

// Shows a button pressed for two ticks, as a hot key's answer.
void Flash(Button* b) {
  // Waits in a loop, so nothing else runs until the timer expires. The released drawing must
  // follow the pressed one, because each shifts the button's picture by a pixel.
  if (b == nullptr) return;
  const Rectangle& r = b->hit.r;
  DrawBarButton(1, r.x, r.y, r.w, r.h);
  Timer t;
  t.Start(2.0, nullptr, 0);
  while (t.Check() != kTimerExpired) {
  }
  DrawBarButton(0, r.x, r.y, r.w, r.h);
}

// The clock stands still while the help is shown. The bar is used again after the callback, so the
// callback must not destroy it.
int HelpAction() {
  fdp_prob_bar* bar = cur_prob_bar;
  if (bar == nullptr) return 0;
  bar->clock.Pause();
  if (bar->help_callback != nullptr) bar->help_callback();
  bar->clock.Resume();
  return 0;
}

int HoldAction() {
  fdp_prob_bar* bar = cur_prob_bar;
  if (bar == nullptr) return 0;
  bar->clock.Pause();
  bar->clock.Resume();
  return 0;
}

int SoundAction() {
  fdp_prob_bar* bar = cur_prob_bar;
  if (bar == nullptr) return 0;
  bar->clock.Pause();
  sound_settings();
  bar->clock.Resume();
  return 0;
}

// Starting from two passes, the first leaves one and turns the arrow to the warning colour; the
// second leaves none and paints it in the button background. After that a pass has no effect.
int PassAction() {
  fdp_prob_bar* bar = cur_prob_bar;
  if (bar == nullptr || bar->passes_left == 0) return 0;
  --bar->passes_left;
  if (bar->passes_left == 1) bar->SetPassArrowColor(bar->attributes.pass_arrow_warning_color);
  else if (bar->passes_left == 0) bar->SetPassArrowColor(bar->attributes.button_bg_color);
  bar->ResetClockDisplay();
  bar->StartProblem();
  return 0;
}

// Works once per problem, until ResetClockDisplay gives the restart back.
int RestartAction() {
  fdp_prob_bar* bar = cur_prob_bar;
  if (bar == nullptr || bar->clock_restarts_left == 0) return 0;
  bar->clock.Restart();
  --bar->clock_restarts_left;
  // The remembered text is blanked so that the next tick repaints the whole digit background,
  // which the fill below wipes out.
  std::strcpy(g_clock_text, kClockBlank);
  if (bar->clock_restarts_left == 0) {
    const bool hide = curstate != nullptr && curstate->mact();
    if (hide) curstate->MouseOff();
    Fill(bar->clock_box, bar->attributes.clock_bg_color);
    bar->small_font.Plot("F5", bar->clock_box.r.x + 1, bar->clock_box.r.y + 1,
                         bar->attributes.clock_digit_bg_warning_color);
    if (hide) curstate->MouseOn();
  }
  return 0;
}

Button* SlotButton(int slot) {
  return cur_prob_bar != nullptr ? cur_prob_bar->actions[slot].button : nullptr;
}

int HelpKey() { return HelpAction(); }
// The key flashes the button before the action runs, so the pass and restart keys flash even when
// none is left.
int SoundKey() {
  Flash(SlotButton(fdp_prob_bar::kSoundSlot));
  return SoundAction();
}
int PassKey() {
  Flash(SlotButton(fdp_prob_bar::kPassSlot));
  return PassAction();
}
int RestartKey() {
  Flash(SlotButton(fdp_prob_bar::kRestartSlot));
  return RestartAction();
}

}  // namespace

// Ends the program with code 1 when the attribute file cannot be read or the input group cannot be
// made, so a constructed bar has both.
fdp_prob_bar::fdp_prob_bar(ProbBarFn help, const char* attribute_file) : help_callback(help) {
  set_attribute_defaults(attributes);
  if (read_attribute_file(attributes, attribute_file) != 0) dos::exit(1);
  pass_arrow_color = attributes.pass_arrow_start_color;
  button_picture = FindImage(attributes.button_image_name.c_str(), 2);
  small_font = FindFont("pbar5x4.gft", 2);
  problem_font = FindFont("pbar5x7.gft", 2);
  clock_font = FindFont("led5x9.gft", 2);
  score_font = FindFont("led5x9.gft", 2);
  for (Font* f : {&small_font, &problem_font, &clock_font}) f->Set(-1, 0, 1, 8, 32, -1, -1);
  score_font.Set(-1, 0, 1, 8, 32, 2, -1);
  score = 0;
  clock_restarts_left = 1;
  passes_left = 2;
  wrong_in_a_row = 0;

  input_fields.reset(new (std::nothrow) Fields(0));
  if (input_fields == nullptr || input_fields->GetHotKey() == nullptr) {
    std::printf("Error: Unable to allocate the input_fields in fdp_prob_bar\n");
    std::fflush(stdout);
    dos::exit(1);
  }
  HotKey* keys = input_fields->GetHotKey();
  keys->AddKey(kKeyF1, HelpKey);
  keys->AddKey(kKeyF3, SoundKey);
  keys->AddKey(kKeyF4, PassKey);
  keys->AddKey(kKeyF5, RestartKey);

  // The outline covers columns 0 to 214 and rows 146 to 200. A horizontal problem has rows 147 to
  // 169, the dividing line row 170 and the message rows from 171; a vertical one has columns 1 to
  // 67, the line column 68 and the message columns from 69.
  problem_area = Rect(0, 146, 215, 55);
  hproblem = Rect(1, 147, 213, 23);
  hmessage = Rect(1, 171, 213, 29);
  htext = Rect(13, 173, 197, 25);
  vproblem = Rect(1, 147, 67, 53);
  vmessage = Rect(69, 147, 145, 53);
  vtext = Rect(81, 149, 129, 49);
  pass_arrow = Rect(281, 151, 23, 10);
  clock_box = Rect(269, 167, 47, 13);
  // Sized by the clock font, so the font must be loaded before this.
  clock_digits = Rect(278, 169, clock_font.Width(kClockBlank), clock_font.CellHeight());
  score_rect = Rect(242, 187, 55, 13);

  struct Place {
    int slot, x, y;
    int (*action)();
  };
  for (const Place& p : {Place{kHelpSlot, 215, 147, HelpAction}, Place{kSoundSlot, 215, 165, SoundAction},
                         Place{kPassSlot, 267, 147, PassAction},
                         Place{kRestartSlot, 267, 165, RestartAction}}) {
    buttons[p.slot] = std::make_unique<Button>(*input_fields, DrawBarButton, p.x, p.y, kButtonW, kButtonH);
    // `buttons` owns the button; the action entry just points at it.
    actions[p.slot] = {buttons[p.slot].get(), p.action};
  }
  // This slot has no button, so FindAction cannot return it.
  actions[kHoldSlot] = {nullptr, HoldAction};

  // box_store owns the boxes and `boxes` points at them. They get their colours here and stay
  // without size until a drawing handler places them.
  for (int i = 0; i < kNumAnswerBoxes; ++i) {
    box_store[i] = std::make_unique<StringBox>();
    box_store[i]->Reset(0, 0, 0, 0, 0, nullptr, nullptr, attributes.answer_font_color,
                        attributes.answer_cursor_color, attributes.answer_box_interior_color,
                        attributes.answer_box_light_edge_color, attributes.answer_box_dark_edge_color);
    boxes[i].box = box_store[i].get();
    boxes[i].in_use = 0;
  }

  // The objective must be loaded before the orientation is read, since that comes from it; without
  // an objective the bar is horizontal.
  master.Load(nullptr);
  install_drawing_fns();
  install_check_answer_fns();
  message_shown = 0;
  orientation = static_cast<int16_t>(master.GetOrientation());
  problem_rect = orientation == 2 ? &vproblem : &hproblem;
  message_rect = orientation == 2 ? &vmessage : &hmessage;
  text_rect = orientation == 2 ? &vtext : &htext;
}

fdp_prob_bar::~fdp_prob_bar() {
  // Another bar may have become the current one, and that pointer must stay.
  if (cur_prob_bar == this) cur_prob_bar = nullptr;
  // The buttons and boxes leave the group before it goes.
  for (int i = 0; i < kNumAnswerBoxes; ++i) input_fields->remove(box_store[i].get());
  for (auto& b : buttons) {
    input_fields->remove(b.get());
    b.reset();
  }
  input_fields.reset();
  for (auto& b : box_store) b.reset();
}

// A negative score keeps the present one.
int fdp_prob_bar::Display(int32_t new_score) {
  // The picture goes first because the rest is drawn over it. It brings the arrow back in its
  // start colour, so a changed colour has to be applied again.
  button_picture.Plot(214, 146);
  DrawProblemArea();
  if (pass_arrow_color != attributes.pass_arrow_start_color)
    pass_arrow.ChangeColor(attributes.pass_arrow_start_color, pass_arrow_color);
  if (new_score >= 0) score = new_score;
  ShowScore(score);
  return 0;
}

void fdp_prob_bar::ShowScore(int32_t new_score) {
  score = new_score;
  char text[16];
  std::snprintf(text, sizeof text, "%07ld", static_cast<long>(score));
  // Draws the unlit segments first and the score over them, padded to seven digits: 42 shows as
  // "0000042".
  score_font.Plot("8888888", score_rect.r.x + 1, score_rect.r.y, attributes.score_digit_bg_color);
  score_font.Plot(text, score_rect.r.x + score_rect.r.w - score_font.Width(text), score_rect.r.y,
                  attributes.score_digit_fg_color);
}

int fdp_prob_bar::WriteMastered() { return master.WriteMastered(); }

// Chooses the rectangles again from the orientation, so a problem laid out the other way needs
// this call before it is drawn.
void fdp_prob_bar::DrawProblemArea() {
  const int keep = q_getcolor();
  q_setcolor(kOutlineColour);
  q_rectangle(kOutline, 0, 146, 214, 200);
  const bool vertical = orientation == 2;
  problem_rect = vertical ? &vproblem : &hproblem;
  message_rect = vertical ? &vmessage : &hmessage;
  text_rect = vertical ? &vtext : &htext;
  if (vertical) Line(68, 147, 68, 200, kOutlineColour);
  else Line(1, 170, 214, 170, kOutlineColour);
  q_setcolor(keep);
  Fill(*message_rect, attributes.problem_area_color);
  DrawDescription(*text_rect);
  Fill(*problem_rect, attributes.problem_area_color);
}

void fdp_prob_bar::DrawDescription(const Rect& text) {
  // Set on each call because ShowReduceMessage leaves the problem font with other settings.
  for (Font* f : {&problem_font, &small_font})
    f->Set(attributes.problem_color, attributes.button_bg_color, 1, 8, 32, -1, -1);
  problem_font.WrapPlot(master.GetDescription(), text.r.x, text.r.y, text.r.w, text.r.h);
}

// Replaces the description once; message_shown prevents a second drawing until ClearMessage
// restores the description.
void fdp_prob_bar::ShowReduceMessage() {
  if (message_shown) return;
  Fill(*message_rect, attributes.problem_area_color);
  problem_font.Set(attributes.problem_color, attributes.button_bg_color, 2, 4, 32, -1, -1);
  problem_font.Plot("Reduce your answer.", message_rect->r.x + message_rect->r.w / 2,
                    message_rect->r.y + message_rect->r.h / 2);
  message_shown = 1;
}

void fdp_prob_bar::ClearMessage() {
  if (!message_shown) return;
  Fill(*message_rect, attributes.problem_area_color);
  DrawDescription(*text_rect);
  message_shown = 0;
}

// Call it after the problem has been drawn, since drawing is what marks the boxes. Old text is
// emptied before a box joins the group.
void fdp_prob_bar::AddAnswerBoxes() {
  for (AnswerBox_t& b : boxes) {
    if (!b.in_use) continue;
    b.box->SetString("");
    input_fields->add(b.box);
  }
}

// Goes by the same marks and clears them, so the next problem starts with no box in use.
void fdp_prob_bar::RemoveAnswerBoxes() {
  for (AnswerBox_t& b : boxes) {
    if (!b.in_use) continue;
    input_fields->remove(b.box);
    b.in_use = 0;
  }
}

void fdp_prob_bar::ResetClockDisplay() {
  clock_restarts_left = 1;
  Fill(clock_box, attributes.clock_bg_color);
  small_font.Plot("F5", clock_box.r.x + 1, clock_box.r.y + 1, attributes.button_label_color);
  std::strcpy(g_clock_text, kClockBlank);
}

// Recolours the pixels that have the old colour, so pass_arrow_color must be what is on the
// screen.
void fdp_prob_bar::SetPassArrowColor(int colour) {
  pass_arrow.ChangeColor(pass_arrow_color, colour);
  pass_arrow_color = static_cast<int16_t>(colour);
}

int fdp_prob_bar::FindAction(const void* field) const {
  if (field == nullptr) return -1;
  for (int i = 0; i < kNumActions; ++i)
    if (actions[i].button != nullptr && actions[i].button == field) return i;
  return -1;
}

// Returns the timer's state, and redraws the digits just when the remaining time has changed by a
// hundredth or the timer reports a non-zero state, which shows as 0.00.
int fdp_prob_bar::BarClockTick() {
  fdp_prob_bar* bar = cur_prob_bar;
  if (bar == nullptr) return 0;
  const probbar_attributes& a = bar->attributes;
  const int r = bar->clock.Check();
  if (r == kTimerExpired) bar->clock_ran_out = true;
  const double value = r != 0 ? 0.0 : bar->clock.RemainingChanged(0.01);
  if (value < 0.0) return r;
  // Cuts to hundredths, so 9.876 shows as 9.87 where printing alone would round it to 9.88.
  const double secs = std::floor(value * 100.0) / 100.0;

  if (g_clock_fg < 0) {
    g_clock_fg = a.clock_digit_fg_warning_color;
    g_clock_bg = a.clock_digit_bg_warning_color;
  }
  // Exactly 10.00 seconds already has the warning colours.
  const int fg = secs > 10.0 ? a.clock_digit_fg_color : a.clock_digit_fg_warning_color;
  const int bg = secs > 10.0 ? a.clock_digit_bg_color : a.clock_digit_bg_warning_color;
  if (fg != g_clock_fg) {
    g_clock_fg = fg;
    g_clock_bg = bg;
    // With new colours the full background must be redrawn, not just the segments of the last
    // text.
    std::strcpy(g_clock_text, kClockBlank);
  }

  const Rect pointer(curstate != nullptr ? curstate->mousex : 0, curstate != nullptr ? curstate->mousey : 0, 16, 16);
  // The mouse pointer is hidden just when its 16 by 16 square touches the digits, which avoids
  // flicker on the other ticks.
  const bool hide = curstate != nullptr && curstate->mact() && pointer.Overlaps(bar->clock_digits);
  if (hide) curstate->MouseOff();
  Font& f = bar->clock_font;
  const int right = bar->clock_digits.r.x + bar->clock_digits.r.w;
  // Painting the old text in the background colour switches its segments off without clearing the
  // area; both texts end at the same right edge.
  f.Plot(g_clock_text, right - f.Width(g_clock_text), bar->clock_digits.r.y, g_clock_bg);
  char text[32];
  std::snprintf(text, sizeof text, "%6.2f", secs);
  const char* shown = text;
  while (*shown == ' ') ++shown;
  std::snprintf(g_clock_text, sizeof g_clock_text, "%s", shown);
  f.Plot(g_clock_text, right - f.Width(g_clock_text), bar->clock_digits.r.y, g_clock_fg);
  if (hide) curstate->MouseOn();
  return r;
}

// Pressing moves the button's face one pixel down and right, and releasing moves it back, so the
// two states must alternate. The light and dark edges swap to match.
void DrawBarButton(int state, int x, int y, int w, int h) {
  const fdp_prob_bar* bar = cur_prob_bar;
  if (bar == nullptr) return;
  const probbar_attributes& a = bar->attributes;
  InputState drawing;
  const int keep = q_getcolor();
  const int x2 = x + w - 1, y2 = y + h - 1;
  int top_left, bottom_right;
  if (state) {
    // The copy overlaps itself and goes downwards, so it runs from the bottom row up; otherwise
    // rows would be overwritten before they are read. It carries the old top and left edges
    // inwards, and the two lines below paint over them.
    Rect(x, y, w - 2, h - 2).CopyBottomUp(1, 1);
    Line(x + 1, y + 1, x2 - 1, y + 1, a.button_bg_color);
    Line(x + 1, y + 1, x + 1, y2 - 1, a.button_bg_color);
    top_left = a.button_dark_edge_color;
    bottom_right = a.button_light_edge_color;
  } else {
    Rect(x + 1, y + 1, w - 2, h - 2).CopyTo(-1, -1);
    Line(x + 1, y2 - 1, x2 - 1, y2 - 1, a.button_bg_color);
    Line(x2 - 1, y + 1, x2 - 1, y2 - 1, a.button_bg_color);
    top_left = a.button_light_edge_color;
    bottom_right = a.button_dark_edge_color;
  }
  // The edges come last because the released copy writes over the top and left ones.
  Line(x, y, x2 - 1, y, top_left);
  Line(x, y, x, y2, top_left);
  Line(x + 1, y2, x2, y2, bottom_right);
  Line(x2, y, x2, y2, bottom_right);
  q_setcolor(keep);
}

void FlushKeyboard() {
  while (pc::bios_key_check()) pc::bios_key_read();
}
