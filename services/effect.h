// A sound effect that stays silent while the pupil has switched sound effects off.
#pragma once

#include "services/soundobj.h"

class EffectSound : public SoundObject {
 public:
  EffectSound() = default;

  int SetName(const char* name, int tag, int rate) override;
  // Play, Stop, PlayWait and Unload act only while sound effects are on; else 0.
  int Play() override;
  int Stop() override;
  int PlayWait() override;
  int Unload() override;
  // The driver's status, whatever the switch.
  int Busy() override;
};
