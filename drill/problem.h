// Problem: the field that holds one generated drill problem, lays it out and draws it, and
// takes the pupil's answer for its blank in a box of digits, polling a call-back of the
// caller between events (which is how the callers hold a time limit).
#pragma once
#include <cstdint>

#include "drill/aparms.h"
#include "drill/probdef.h"
#include "kit/field.h"
#include "kit/font.h"
#include "kit/rect.h"

class Fields;

// The caller's call-back during an entry: 0 goes on, any other code ends the entry.
using ProblemCallBack = int (*)(void* arg);

// Codes a call-back may return (any other non-zero code ends the entry as well).
enum : int {
  kProbCbWrong = 2000,        // the answer counts as it stands; a wrong one shows in colour 14
  kProbCbKeep = 2001,         // the same, keeping the outcome colour
  kProbCbHide = 2002,         // the same, showing nothing
  kProbCbQuitHide = -2000,    // ends with -2000, showing nothing
  kProbCbQuitKeep = -2001,    // ends with -2001, keeping the outcome colour
  kProbCbQuitWrong = -2002,   // ends with -2002, a wrong answer in colour 14
};

// Results of Problem::GetNumAns and Problem::GetNum besides the number and 1 / 0.
enum : int {
  kProbEsc = -27,            // the pupil pressed Esc
  kProbCbEnded = -3000,      // GetNumAns: a code 2000..2002 ended the entry
  kProbCbNotRight = -3001,   // GetNum: the same without a correct answer
};

// Box colours of the entry and the colour of a wrong or missing answer.
constexpr int kProbBoxInside = 16;
constexpr int kProbBoxFrame = 28;
constexpr int kProbWrongColour = 14;
// fgcolor values that show nothing / clear the box when the field is deactivated.
constexpr int kProbShowNothing = -1;
constexpr int kProbClearBox = -2;

class Problem : public Field {
 public:
  // No font, no digits typed, num -1.
  Problem();
  ~Problem() override;

  // Adds the field to the group; clears the typed digits (num -1, pos 0).
  void Set(Fields& group);
  // The font the problem is drawn in; null: the digit pictures.
  void SetFont(Font* font);
  // Generates the problem from the parameter groups (box position and size reset to -1);
  // returns the generator's code.
  int Generate(const MathParms* groups, int count);
  // Lays the problem out at (x, y) / and draws it (drawbox: outline an operand's box).
  Rectangle Size(int x, int y);
  Rectangle Display(int x, int y, int drawbox);

  // The answer entry in the box: x, y (both >= 0) the box centre, else where the layout
  // put it; w, h, maxdig of -1 keep the box size and the digit count. Returns the number
  // typed (0 when none), kProbEsc, kProbCbEnded or a negative call-back code.
  long GetNumAns(ProblemCallBack callback, void* arg, int x, int y, int w, int h, int maxdig,
                 int bgcolor, int fgcolor, int check);
  // The entry judged: 1 correct, 0 wrong, kProbEsc, kProbCbNotRight, or a negative
  // call-back code. A correct answer typed before a call-back ended the entry counts.
  int GetNum(ProblemCallBack callback, void* arg, int x, int y, int bgcolor, int fgcolor,
             int check);

  // Digits, Backspace, Enter (1 once a digit is typed) and Esc (1) while active.
  int Key(int key) override;
  // A click on the problem does nothing: 0.
  int ClickWork(int x, int y) override;
  // Shows the outcome as fgcolor says: the answer, a cleared box, or nothing.
  void deactivate() override;

  int GetOrientation() const { return Prob.Orientation; }
  // The parameter group the problem came from.
  int GetMPSubscript() const { return Prob.MathParm; }

  // The right number for the blank.
  int32_t RightAnswer() const;
  // A digit was typed and it makes the right number.
  bool Correct() const { return pos > 0 && num == RightAnswer(); }

  ProbDef Prob;
  Font* hfont = nullptr;
  int16_t fgcolor = 0;  // outcome colour; kProbShowNothing, kProbClearBox
  int16_t bgcolor = 0;  // background of the box when the outcome is shown
  int16_t pos = 0;      // digits typed
  int32_t num = -1;     // the number typed; -1 when the problem was (re)bound
  char buf[15] = {};    // text of the answer, to size the box

 private:
  // Ends the program when the font was freed before this use.
  void CheckFont(const char* message) const;
  void FillBox(int colour) const;
  void DrawFrame() const;
};
