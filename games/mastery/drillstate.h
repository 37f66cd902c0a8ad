// The program-wide state of the mastery drill: the tries and their results, the mode, the
// parameter groups, the problems of the current try and its timing.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "drill/aparms.h"
#include "drill/problem.h"
#include "kit/fields.h"
#include "kit/font.h"
#include "kit/rect.h"

constexpr int kTries = 3;

struct MasteryDrill {
  int16_t attempt = 0;            // the current try, 0..2 (3 after the third)
  int16_t correct[kTries] = {};   // problems right in each try (of count)
  float perProblem[kTries] = {};  // seconds per problem, help and penalty seconds left out
  int16_t mastered = 0;
  bool tryEnded = false;          // the current try is over and its chart is shown
  int16_t standalone = 1;         // NID unset or "0"
  std::vector<MathParms> groups;
  int16_t count = 0;              // P: problems of one try (Problems of the first group)
  // The try's problems and the two arrays used while reordering them; places of the try.
  std::unique_ptr<Problem[]> problems[3];
  std::unique_ptr<Rectangle[]> places;
  int32_t start = 0, end = 0;     // of the current try, seconds (dos::time)
  int32_t helpSeconds = 0, penaltySeconds = 0;
  int32_t helpTicks = 0;          // ticks of the last help not yet given to the problem timer
  int32_t problemStart = 0;       // ticks
  int16_t limit = 0;              // ticks allowed for the problem being asked
  // The game's field group (standard mode) and its font SMT18.GFT; made by StartDrill.
  std::unique_ptr<Fields> group;
  std::unique_ptr<Font> font;
};

// The one drill of the program.
MasteryDrill& Drill();

// Makes the game's field group and font, before anything else of the drill runs.
void StartDrill();
// Frees the problem arrays and the places.
void FreeProblems();

// The third try is over: its chart is shown, or the tries have all been made.
bool ThirdTryEnded();

// The first parameter group's flags carry the debug bit.
bool DebugDrill();
