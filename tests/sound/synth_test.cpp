/*
 * Renders a short sequence through the real synthesiser and checks for silence before it is
 * started, sound while it plays and silence after it is stopped.
 */
#include <cstdlib>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sound/music.h"
#include "services/sounddrv.h"
#include "sound_fixture.h"
#include "xmi_writer.h"

namespace {

// True when one of two usual patch configurations can be opened; without instrument patches the
// test is skipped.
bool patch_set_present() {
  for (const char* c : {"/etc/wildmidi/wildmidi.cfg", "/usr/share/midi/freepats/freepats.cfg"})
    if (FILE* f = std::fopen(c, "r")) {
      std::fclose(f);
      return true;
    }
  return false;
}

class Synth : public SoundTest {};

TEST_F(Synth, RendersOurXmiToSound) {
  if (!patch_set_present()) GTEST_SKIP() << "no MIDI patch set installed";
  const std::vector<uint8_t> xmi =
      EncodeXmi({{0, 120, 0, 60, 120}, {0, 120, 0, 64, 120}, {0, 120, 1, 36, 110}}, {0, 32});
  ASSERT_EQ(SndRegisterSequence(xmi.data(), static_cast<int32_t>(xmi.size())), 1);
  // Two samples, left and right, for each of the 4096 frames.
  std::vector<int16_t> out(2 * 4096);
  snd::mix(out.data(), 4096);
  for (int16_t v : out) ASSERT_EQ(v, 0) << "registered music must not play before it is started";

  ASSERT_EQ(SndPlaySequence(0), 1);
  long energy = 0;
  for (int i = 0; i < 8; ++i) {
    snd::mix(out.data(), 4096);
    // Absolute values, because the positive and negative halves of a wave would cancel out.
    for (int16_t v : out) energy += std::abs(v);
  }
  EXPECT_GT(energy, 1000000);

  SndStopSequence();
  snd::mix(out.data(), 4096);
  for (int16_t v : out) ASSERT_EQ(v, 0);
}

}  // namespace
