/*
 * Passes sound calls on to SoundObject only while the sound-effects switch is on and answers 0
 * otherwise; naming a sound and asking for its status ignore the switch.
 */
#include "services/effect.h"

#include "services/soundswitch.h"

int EffectSound::SetName(const char* name, int tag, int rate) {
  return SoundObject::SetName(name, tag, rate);
}

int EffectSound::Play() { return sound_effects_on() ? SoundObject::Play() : 0; }
int EffectSound::Stop() { return sound_effects_on() ? SoundObject::Stop() : 0; }
int EffectSound::PlayWait() { return sound_effects_on() ? SoundObject::PlayWait() : 0; }
int EffectSound::Unload() { return sound_effects_on() ? SoundObject::Unload() : 0; }
int EffectSound::Busy() { return SoundObject::Busy(); }
