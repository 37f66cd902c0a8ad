// The drill's use of the record manager: the two records written after each chart in
// network mode.
#pragma once
#include <cstdint>

#include "games/mastery/recordcall.h"

// Adds the current try to the attempt log and sets ATTEMPTS; errors leave through abt.
void WriteAttemptLog();
// Adds the current try's time to the pupil's statistics record (and the progress made on
// mastery); a missing record is reported and left alone.
void UpdateStatistics();
