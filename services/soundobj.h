// One digitised sound effect kept in a sample file (".abt"): named once, loaded and
// decoded on its first play, played, stopped and freed through the digitised-sound driver.
#pragma once
#include <cstdint>

#include "services/sounddrv.h"

class SoundObject {
 public:
  // Notes in sound_status whether the digitised-sound driver is there; nothing loaded.
  SoundObject();
  // Stops the sample that plays (with the driver) and frees the object's samples.
  virtual ~SoundObject();
  SoundObject(const SoundObject&) = delete;
  SoundObject& operator=(const SoundObject&) = delete;

  // Loads the samples on first use and starts them: 0, 2 (the file cannot be loaded) or
  // 3 (no memory for the samples).
  virtual int DoPlay();
  // The sample file's path as stored (upper case).
  virtual const char* GetName();
  // Names the sample file (upper-cased, at most 128 characters); another name than the
  // stored one frees the loaded samples. The rate is replaced by the file's at the first
  // play. Does nothing without the digitised-sound driver. Returns 0.
  virtual int SetName(const char* name, int tag, int rate);
  // Stops whatever sample plays and starts this one; does not wait. DoPlay's result, or
  // 0 without the driver.
  virtual int Play();
  // Stops the sample that plays (whichever object's it is). Returns 0.
  virtual int Stop();
  // Play, then waits until nothing plays.
  virtual int PlayWait();
  // Frees the samples: 2 while the driver still plays a sample (nothing freed), 1 when
  // they were freed, 0 when there was nothing to free or no driver.
  virtual int Unload();
  // The playing flag that the driver keeps.
  virtual int IsPlaying();
  // The driver's status: non-zero while any sample plays; 0 without the driver.
  virtual int Busy();

 protected:
  static constexpr int kMaxName = 128;

  int16_t tag_ = 0;
  uint16_t playing_ = 0;
  SoundRecord record_;
  char name_[kMaxName + 1] = {};

 private:
  void free_samples();
};
