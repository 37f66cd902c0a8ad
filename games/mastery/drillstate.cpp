/*
 * Keeps the drill's one state object, built on the first call of Drill() and shared by every
 * function here. StartDrill must run before the group or font is used, while FreeProblems also
 * works without it and may be repeated.
 */
#include "games/mastery/drillstate.h"

#include "kit/findfile.h"

MasteryDrill& Drill() {
  static MasteryDrill drill;
  return drill;
}

void StartDrill() {
  MasteryDrill& d = Drill();
  d.group = std::make_unique<Fields>(kFieldsStandard);
  d.font = std::make_unique<Font>(FindFont("SMT18.GFT"));
}

void FreeProblems() {
  MasteryDrill& d = Drill();
  // The problems are fields of the group: the group forgets them before they go.
  if (d.group) d.group->ResetList();
  for (auto& array : d.problems) array.reset();
  d.places.reset();
}

bool DebugDrill() {
  const MasteryDrill& d = Drill();
  // The empty check must come first, since groups[0] exists only after parameters are loaded.
  return !d.groups.empty() && (d.groups[0].Flags & MathFlag::debug) != 0;
}

bool ThirdTryEnded() {
  const MasteryDrill& d = Drill();
  // The third try is attempt 2, over once tryEnded is set; attempt 3 counts without the flag.
  return d.attempt >= kTries || (d.attempt == kTries - 1 && d.tryEnded);
}
