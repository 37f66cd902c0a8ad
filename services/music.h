// The game's background music: a MIDI file (".xmi") handed whole to the music driver and
// played as sequence 0. The music file, its data and what the driver holds are one state
// that the whole program shares. Tessra and Twinlock carry an older variant (see
// SetSoundVariant), picked when the program starts.
#pragma once

#include "services/soundobj.h"

class BackgroundMusic : public SoundObject {
 public:
  // Notes in sound_status whether the music driver is there.
  BackgroundMusic();
  // The same, then SetName(name, 0, 8000): the games' constructor.
  explicit BackgroundMusic(const char* name);
  // With the music driver: stops the music and frees the program's music data.
  ~BackgroundMusic() override;

  // Names the music file (empty: no music) and frees the current music. Without the music
  // driver a real name switches music off and gives −1; else 0. The older variant loads
  // and registers the file at once and gives the driver's answer.
  int SetName(const char* name, int tag, int rate) override;
  // Loads and registers the file when needed, then plays sequence 0: the driver's answer,
  // 0 when nothing plays, −5 when the file cannot be loaded, −6 when the driver refused it.
  int Play() override;
  // Stops the music while music is on and the driver is there. Returns 0.
  int Stop() override;
  // Stops the music and frees the program's data (the driver is not told). Returns 1.
  int Unload() override;
};
