// fdp_prob_bar: the problem bar at the bottom of the board game's screen (y 146 to 200),
// which poses one objective problem per turn: the problem area with the answer boxes and
// the objective's description on the left, and on the right a picture with the help,
// sound, pass and restart-the-clock buttons, a countdown clock, a pass arrow and the score.
#pragma once
#include <cstdint>
#include <memory>

#include "kit/font.h"
#include "kit/rect.h"
#include "kit/tempbuffer.h"
#include "problembar/answerbox.h"
#include "problembar/attrfile.h"
#include "problembar/mastery.h"
#include "services/timer.h"

class Button;
class Fields;
class StringBox;

// A function of the game with no arguments: the help, or the result call-back of a problem.
using ProbBarFn = int (*)();

// Results of fdp_prob_bar::AskProblem besides the check-answer codes.
enum : int {
  kAskCorrect = 0,
  kAskCallBack = 16,  // the result call-back ended the problem
  kAskLeft = 32,      // Esc, or the idle time-out
};

class fdp_prob_bar {
 public:
  static constexpr int kNumActions = 5;
  enum Slot { kHelpSlot = 0, kHoldSlot = 1, kSoundSlot = 2, kPassSlot = 3, kRestartSlot = 4 };

  // Reads the attribute file (as given, not looked up), loads the picture and the fonts,
  // makes the field group with the bar's hot keys and buttons and the answer boxes, and
  // loads the objective (Load with no name). Ends the program with code 1 when the
  // attribute file cannot be opened.
  fdp_prob_bar(ProbBarFn help, const char* attribute_file);
  ~fdp_prob_bar();
  fdp_prob_bar(const fdp_prob_bar&) = delete;
  fdp_prob_bar& operator=(const fdp_prob_bar&) = delete;

  // Poses one problem and waits for its end: 0 correct, 32 left (Esc or the idle
  // time-out), 16 ended by the result call-back, any other value wrong. A negative score
  // keeps the one shown.
  int AskProblem(ProbBarFn result_callback, int32_t score);

  // Draws the whole bar; a score of 0 or more replaces the stored one. Returns 0.
  int Display(int32_t score);
  // Stores and shows the score in seven digits.
  void ShowScore(int32_t score);
  // Writes the mastered flag into the pupil's record file: AlphaWrite's result.
  int WriteMastered();
  // The next problem shows the objective's description box even when the objective stays.
  void ForceRequirements() { requirements_wanted = 1; }

  void DrawProblemArea();
  void DrawDescription(const Rect& text);
  void ShowReduceMessage();
  void ClearMessage();
  void AddAnswerBoxes();
  void RemoveAnswerBoxes();
  void ResetClockDisplay();
  void SetPassArrowColor(int colour);

  // Asking one problem.
  void StartProblem();
  void ActivateFirstBox();
  void MoveBetweenBoxes(int direction, int key);
  int CheckAnswer();
  void ClearAnswerBoxes();
  void ShowResult(int colour);
  void CountWrongAnswer();
  void ResetWrongCount() { wrong_in_a_row = 0; }
  int FindAction(const void* field) const;
  void display_requirements();

  // The clock's poll call-back of the wait for the answer.
  static int BarClockTick();
  // Whether the last wait ended because the problem's time ran out.
  bool ClockRanOut() const { return clock_ran_out; }

  probbar_attributes attributes;
  MasterObjective master;
  Timer clock;
  ProbBarFn result_callback = nullptr;
  ProbBarFn help_callback = nullptr;
  int32_t score = 0;
  int16_t clock_restarts_left = 1;
  int16_t passes_left = 2;
  int16_t wrong_in_a_row = 0;
  int16_t pass_arrow_color = 0;
  std::unique_ptr<Fields> input_fields;
  AnswerBox_t boxes[kNumAnswerBoxes];
  int16_t active_box = 0;
  struct Action {
    Button* button = nullptr;
    int (*action)() = nullptr;
  };
  Action actions[kNumActions];
  int16_t orientation = 1;
  Rect answer_place;
  int16_t answer_align = 0;
  int16_t message_shown = 0;
  TempBuffer button_picture;
  const Rect* problem_rect = nullptr;
  const Rect* message_rect = nullptr;
  const Rect* text_rect = nullptr;
  Rect problem_area, hproblem, hmessage, htext, vproblem, vmessage, vtext;
  Rect pass_arrow, clock_box, clock_digits, score_rect;
  Font small_font;
  Font problem_font;
  Font clock_font;
  Font score_font;
  int16_t requirements_wanted = 0;

 private:
  // Whether the field is one of the current problem's answer boxes.
  bool IsAnswerBox(const void* field) const;
  // Takes the active box from the group (a click on a box gives it the cursor).
  void SyncActiveBox();

  // The answer boxes the bar owns (boxes[i].box points at them).
  std::unique_ptr<StringBox> box_store[kNumAnswerBoxes];
  std::unique_ptr<Button> buttons[kNumActions];
  // Cleared by an idle end: the next problem arms the idle time-out again.
  bool idle_armed = false;
  // Set by the clock's call-back when the problem's time ran out.
  bool clock_ran_out = false;
};

// The bar that is asking a problem now (null between problems); the buttons, hot keys and
// the clock work on it.
extern fdp_prob_bar* cur_prob_bar;

// Draws a button of the bar pressed (state non-zero) or released, in the colours of the
// bar that is asking.
void DrawBarButton(int state, int x, int y, int w, int h);

// Drops every key waiting in the BIOS keyboard buffer.
void FlushKeyboard();
