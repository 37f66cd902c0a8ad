// The small error box the games show when they leave after an error.
#pragma once

// Shows "Error #<error> on line <line>" in a bevelled box in the middle of the screen until
// a key is pressed (read straight from the BIOS: no remote exit check, no mouse), empties
// the key buffer and puts the screen back as it was.
void ErrorBox(int error, int line);
