// The card game's changes to the parameter groups of the mastered objective.
#pragma once
#include <vector>

#include "drill/aparms.h"

// The answer time given to a group whose TimeMast is 0, in BIOS ticks.
constexpr int kCardDefaultTimeMast = 55;

// Every group: TimeMast 0 becomes 55; horizontal problems become vertical; three-operand
// groups become two-operand groups with MinAnswer 0.
void AdjustCardParms(MathParms* groups, int count);
