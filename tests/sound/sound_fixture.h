// A test of the sound services on a virtual clock, with the drivers of a chosen machine,
// the null sink, and a temporary drive T: that is also the install root.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/farheap.h"
#include "kit/findfile.h"
#include "platform/core/clock.h"
#include "platform/dos/process_setup.h"
#include "platform/sound/setup.h"
#include "services/soundswitch.h"
#include "temp_drive.h"

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::set_clock(&clock);
    dos::set_program_path("T:\\GAMES\\X.EXE");
    dos::set_command_tail("PT:\\");
    ResetBasePath();
    ::unsetenv("NID");
    drive.mkdir("math/sound");
    drive.mkdir("alpha");
    machine(snd::Drivers::kBoth);
  }
  void TearDown() override {
    snd::shutdown();
    SetFarHeapLimit(kFarHeapUnlimited);
    SetSoundVariant(SoundVariant::kCurrent);
    sound_data_set = 2;
    sound_status = 0;
    core::set_clock(nullptr);
  }

  // Powers the sound side on afresh with `drivers`; the switches start all off.
  void machine(snd::Drivers drivers, bool driver_copies_music = true) {
    snd::Setup s;
    s.drivers = drivers;
    s.output = snd::Output::kNull;
    s.music_driver_copies = driver_copies_music;
    snd::power_on(s);
    sound_status = 0;
  }
  void advance_ms(int64_t ms) { clock.advance(ms * 1000); }
  int64_t now_ms() { return clock.monotonic_us() / 1000; }

  // Writes a file into the sound folder and gives its DOS path.
  std::string sound_file(const std::string& name, const std::vector<uint8_t>& bytes) {
    drive.write("math/sound/" + name, std::string(bytes.begin(), bytes.end()));
    return "T:\\MATH\\SOUND\\" + name;
  }

  core::VirtualClock clock;
  TempDrive drive;
};

// A sample file of `count` literal samples of 128 at `rate`.
inline std::vector<uint8_t> flat_abt(uint16_t count, uint16_t rate) {
  std::vector<uint8_t> f = {static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8),
                            static_cast<uint8_t>(rate), static_cast<uint8_t>(rate >> 8), 8, 0, 0, 0, 128};
  for (uint16_t i = 1; i < count; ++i) f.push_back(0xC0);
  return f;
}
