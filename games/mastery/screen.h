// The drill's screen: the display set-up, the palette and the panel with the pupil's
// progress lights and names.
#pragma once

// Chooses the VGA display, puts it in graphics mode unless it already is, and sets the
// mode (stand-alone or network) from NID.
void SetUpDisplay();
// Clears the screen, takes the palette of frame2.pcx and draws the panel.
void DrawScreen();
// The frame, the progress lights and the objective and pupil names.
void DrawPanel();
