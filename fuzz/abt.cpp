// .abt sounds: loaded and decoded by a sound object as the games play their effects, and
// decoded from memory into a block of exactly the sample count the file states.
#include <vector>

#include "fuzz/support.h"
#include "platform/sound/setup.h"
#include "services/effect.h"
#include "services/sounddrv.h"
#include "services/soundswitch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  const std::string path = fuzz::PutFile("MATH/SOUND/FUZZ.ABT", data, size);
  sound_status = kSoundEffects | kSoundDriverFound | kSoundDigitalFound;
  {
    EffectSound effect;
    effect.SetName(path.data(), 0, 8000);
    effect.Play();
    int16_t out[2 * 256];
    snd::mix(out, 256);
    effect.Stop();
  }
  const uint16_t count = SndSampleCount(data, static_cast<uint32_t>(size));
  std::vector<uint8_t> target(count);
  if (SndDecodeSample(data, static_cast<uint32_t>(size), target.data()) > count)
    fuzz::Fail("the decoder wrote more samples than the file states");
  return 0;
}
