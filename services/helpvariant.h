// Which help window a program carries. The viewer is linked into five programs, and two
// of them carry an older one; each program picks its own in main, before any window.
#pragma once

enum class HelpVariant {
  // Text, pictures, the help data file and the margin command (the board and tile games).
  kFull,
  // Text only, filled with AddText: no help data file, no pictures, no margin command
  // (the card game and the mastery drill); those calls do nothing.
  kTextOnly,
  // The full window, and a screen backup that cannot be written, or cannot be put back
  // after the leave button or the out-of-memory stop, ends the program with code 1 (the
  // tips viewer).
  kTipsViewer,
};

void SetHelpVariant(HelpVariant variant);
HelpVariant GetHelpVariant();
