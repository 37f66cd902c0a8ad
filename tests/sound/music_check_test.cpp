// The checks that keep broken music files away from the synthesiser library, and what the
// driver and the background music make of a file that fails them.
#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/pc/keyboard.h"
#include "platform/sound/music.h"
#include "platform/sound/musiccheck.h"
#include "services/music.h"
#include "services/sounddrv.h"
#include "music_files.h"
#include "sound_fixture.h"
#include "xmi_writer.h"

namespace {

// The edited XMI cases start from this file, and the offsets below hold for its layout alone.
Bytes SampleXmi() { return EncodeXmi({{0, 60, 0, 60, 100}, {60, 60, 1, 64, 100}}, {0, 32}); }

// Offsets in SampleXmi: the XDIR form (22 bytes), the CAT header and type, the XMID
// form's header and type, then the EVNT chunk.
constexpr size_t kInfoCount = 20;
// The CAT tag stands at 22, its length at 26, its type at 30; the inner FORM follows at 34 with
// its length at 38, and the EVNT tag at 46.
constexpr size_t kCatSize = 26;
constexpr size_t kEvntSize = 50;
constexpr size_t kEvents = 54;

// Overwrites four bytes in place, highest first; the vector must already reach at + 4.
void put_be32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// SampleXmi with its events replaced (the chunk sizes follow).
Bytes XmiWithEvents(const Bytes& events) {
  Bytes x = SampleXmi();
  x.resize(kEvents);
  x.insert(x.end(), events.begin(), events.end());
  // Chunks start at even offsets. The pad byte counts in the enclosing sizes but not in the EVNT
  // length itself.
  if (events.size() & 1) x.push_back(0);
  const uint32_t padded = static_cast<uint32_t>(events.size() + (events.size() & 1));
  put_be32(x, kEvntSize, static_cast<uint32_t>(events.size()));
  // Eleven bytes of events give an EVNT length of 11, padded 12, so the XMID form says 24 and the
  // CAT 36.
  put_be32(x, kEvntSize - 12, 4 + 8 + padded);      // the XMID form
  put_be32(x, kCatSize, 4 + 8 + 4 + 8 + padded);    // the CAT
  return x;
}

// Sets files to accept beside near neighbours to refuse. The tempo pair shows the exact border:
// 2777 x 9 = 24993, which whole-number division by 25000 turns into 0, while 2778 x 9 = 25002
// gives 1. Only the first tempo sets the division, so a later tempo of 0 passes.
TEST(MusicCheck, XmiFilesAreTakenOnlyWhenEveryChunkAndEventFits) {
  const Bytes good = SampleXmi();
  // Both tags are checked before the edits: if the encoder's layout moved, the fixed offsets would
  // damage other bytes and the cases would no longer test what their names say.
  ASSERT_EQ(std::string(good.begin() + 30, good.begin() + 34), "XMID");
  ASSERT_EQ(std::string(good.begin() + 46, good.begin() + 50), "EVNT");
  struct Case {
    const char* name;
    Bytes file;
    bool ok;
  };
  Bytes two_sequences = good;
  // The INFO count is stored low byte first, unlike the chunk lengths, so this one byte makes it
  // 2.
  two_sequences[kInfoCount] = 2;
  Bytes lone_form(good.begin() + 34, good.end());  // FORM XMID without XDIR and CAT
  Bytes no_info = good;
  no_info[12] = 'J';
  Bytes not_cat = good;
  not_cat[22] = 'L';
  Bytes evnt_past_form = good;
  put_be32(evnt_past_form, kEvntSize, 0x1000);
  Bytes odd_form = good;
  // The CAT's contents start at 30, so size - 30 is the exact length and the added 1 reaches just
  // past the file.
  put_be32(odd_form, kCatSize, static_cast<uint32_t>(good.size() - 30 + 1));
  const Case cases[] = {
      {"our own file", good, true},
      {"a lone XMID form", lone_form, true},
      {"long delays and a second tempo", XmiWithEvents({0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0xFF, 0x51, 3, 7, 0xA1, 0x20,
                                                        0xFF, 0x51, 3, 7, 0xA1, 0x20, 0xFF, 0x2F, 0}), true},
      {"the FORM length FFFFFFF5", HugeFormXmi(), false},
      {"an EVNT past its form, its CAT and the file", OverrunningXmi(), false},
      {"an EVNT past its form", evnt_past_form, false},
      {"a CAT one byte longer than the file", odd_form, false},
      {"an INFO that counts two sequences of one", two_sequences, false},
      {"no INFO chunk", no_info, false},
      {"no CAT after the XDIR form", not_cat, false},
      {"events without their end", XmiWithEvents({0xC0, 0x00, 0x90, 60, 100, 0x3C}), false},
      {"a note without its duration", XmiWithEvents({0x90, 60, 100, 0xFF, 0x2F, 0}), false},
      {"a data byte of 80h", XmiWithEvents({0xB0, 0x87, 0x10, 0xFF, 0x2F, 0}), false},
      {"a system message longer than the chunk", XmiWithEvents({0xF0, 0x20, 1, 2, 0xFF, 0x2F, 0}), false},
      {"a first tempo of two bytes", XmiWithEvents({0xFF, 0x51, 2, 7, 0xA1, 0xFF, 0x2F, 0}), false},
      // The converter's division is the first tempo x 9 / 25000; 0 fails it half-way.
      {"a first tempo of 2777 microseconds", XmiWithEvents({0xFF, 0x51, 3, 0x00, 0x0A, 0xD9, 0xFF, 0x2F, 0}), false},
      {"a first tempo of 2778 microseconds", XmiWithEvents({0xFF, 0x51, 3, 0x00, 0x0A, 0xDA, 0xFF, 0x2F, 0}), true},
      {"a later tempo of 0", XmiWithEvents({0xFF, 0x51, 3, 7, 0xA1, 0x20, 0xFF, 0x51, 3, 0, 0, 0, 0xFF, 0x2F, 0}), true},
      {"a status the converter does not know", XmiWithEvents({0xF3, 0x01, 0xFF, 0x2F, 0}), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(snd::xmi_well_formed(c.file.data(), static_cast<uint32_t>(c.file.size())), c.ok) << c.name;
  // Any file cut short.
  for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(snd::xmi_well_formed(good.data(), static_cast<uint32_t>(n))) << n;
}

// Running status lasts only across channel events: 60, 0 after status 91h is taken, but 64, 100
// after a meta event is not. A delta time has at most four bytes of seven bits each, so 81h 00h
// means 128 ticks and a fifth byte is refused.
TEST(MusicCheck, MidiFilesAreTakenOnlyWithWholeTracksOfWholeEvents) {
  const Bytes good = TwoNoteMidi();
  struct Case {
    const char* name;
    Bytes file;
    bool ok;
  };
  Bytes long_header = good;
  // Low byte of the header length, which is 6 in the good file.
  long_header[7] = 8;
  Bytes smpte = good;
  // A set top bit in the division means time code instead of ticks per quarter note.
  smpte[12] = 0xE7;
  Bytes zero_division = good;
  zero_division[12] = zero_division[13] = 0;
  Bytes past_end = good;
  past_end[21] += 1;  // the track says one byte more than there is
  const Case cases[] = {
      {"two notes", good, true},
      {"two tracks of format 1", MidiFile(1, 96, {MidiTrack({0x00, 0xFF, 0x51, 3, 7, 0xA1, 0x20}),
                                                  MidiTrack({0x00, 0x91, 60, 90, 0x81, 0x00, 60, 0})}), true},
      {"a system-exclusive message", MidiFile(0, 96, {MidiTrack({0x00, 0xF0, 3, 0x7E, 0x09, 0xF7})}), true},
      {"a junk track of 4 bytes", JunkTrackMidi(), false},
      {"a Roland GS message of 6 bytes", ShortRolandMidi(), false},
      {"a Roland GS message of 7 bytes",
       MidiFile(0, 96, {MidiTrack({0x00, 0xF0, 7, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0xF7})}), true},
      {"a short message that is not Roland's", MidiFile(0, 96, {MidiTrack({0x00, 0xF0, 2, 0x43, 0xF7})}), true},
      {"a header of 8 bytes", long_header, false},
      {"format 0 with two tracks", MidiFile(0, 96, {MidiTrack({}), MidiTrack({})}), false},
      {"format 3", MidiFile(3, 96, {MidiTrack({})}), false},
      {"no track", MidiFile(1, 96, {}), false},
      {"a time-code division", smpte, false},
      {"a division of 0", zero_division, false},
      {"a track past the end", past_end, false},
      {"a track without its end", MidiFile(0, 96, {MidiTrack({0x00, 0x90, 60, 100}, false)}), false},
      {"events after the end", MidiFile(0, 96, {MidiTrack({0x00, 0xFF, 0x2F, 0x00, 0x00, 0x90, 60, 100})}), false},
      {"an end with data", MidiFile(0, 96, {MidiTrack({0x00, 0xFF, 0x2F, 0x01, 0x00}, false)}), false},
      {"running status at the start", MidiFile(0, 96, {MidiTrack({0x00, 60, 100})}), false},
      {"running status after a meta event", MidiFile(0, 96, {MidiTrack({0x00, 0x90, 60, 100, 0x00, 0xFF, 0x01, 0,
                                                                        0x00, 64, 100})}), false},
      {"a data byte of 80h", MidiFile(0, 96, {MidiTrack({0x00, 0x90, 0x80, 100})}), false},
      {"a system common message", MidiFile(0, 96, {MidiTrack({0x00, 0xF2, 0x01, 0x02})}), false},
      {"a meta event longer than the track", MidiFile(0, 96, {MidiTrack({0x00, 0xFF, 0x01, 0x10, 'a'})}), false},
      {"a tempo of two bytes", MidiFile(0, 96, {MidiTrack({0x00, 0xFF, 0x51, 2, 7, 0xA1})}), false},
      {"a delta of five bytes", MidiFile(0, 96, {MidiTrack({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 100})}), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(snd::midi_well_formed(c.file.data(), static_cast<uint32_t>(c.file.size())), c.ok) << c.name;
  // The good file has a single track that ends with the file, so losing even the last byte leaves
  // it incomplete. Length 0 is tried too.
  for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(snd::midi_well_formed(good.data(), static_cast<uint32_t>(n))) << n;
}

// Gives the driver test and the background music test the same bad files. In the last one the
// chunk sizes and event lengths all fit; its trouble is the six-byte Roland message, the same one
// that ShortRolandMidi carries.
class BrokenMusic : public SoundTest {
 protected:
  // Files that crashed the synthesiser library; the last one only once converted to MIDI.
  const std::vector<Bytes> broken = {HugeFormXmi(), OverrunningXmi(), JunkTrackMidi(), ShortRolandMidi(),
                                     XmiWithEvents({0xF0, 6, 0x41, 0x10, 0x42, 0x12, 0x40, 0xF7, 0xFF, 0x2F, 0})};
};

TEST_F(BrokenMusic, TheMusicDriverRefusesItWithOrWithoutItsCopy) {
  for (bool copies : {true, false}) {
    machine(snd::Drivers::kBoth, copies);
    // The files go to one machine in a row, so the good file afterwards also shows that no refusal
    // left the driver stuck.
    for (const Bytes& b : broken) {
      EXPECT_EQ(SndRegisterSequence(b.data(), static_cast<int32_t>(b.size())), 0) << b.size();
      // A refused file must leave nothing to start, neither itself nor an earlier sequence.
      EXPECT_EQ(SndPlaySequence(0), 0);
      EXPECT_FALSE(snd::music_playing());
    }
    // A good file after them plays.
    const Bytes good = TwoNoteMidi();
    // The result tells the two ways of taking a file apart: 1 with the driver's copy, 2 without; 0
    // is left for a refusal.
    EXPECT_EQ(SndRegisterSequence(good.data(), static_cast<int32_t>(good.size())), copies ? 1 : 2);
    EXPECT_EQ(SndPlaySequence(0), 1);
  }
}

TEST_F(BrokenMusic, BackgroundMusicStaysSilent) {
  machine(snd::Drivers::kBoth);
  init_sound();
  for (const Bytes& b : broken) {
    const std::string path = sound_file("broken.xmi", b);
    {
      // The inner block destroys this object before the variant changes below.
      BackgroundMusic m(path.c_str());
      // The first Play reports the refusal as -6; the next one returns 0, so the error is told
      // once.
      EXPECT_EQ(m.Play(), -6) << b.size();
      EXPECT_EQ(m.Play(), 0);
      EXPECT_FALSE(snd::music_playing());
    }
    // The older variant frees the refused file and waits for a key.
    SetSoundVariant(SoundVariant::kTessra);
    // The key has to be waiting before SetName, which would otherwise wait for one that nobody
    // presses.
    ASSERT_TRUE(pc::bios_key_store(0x1C0D));
    BackgroundMusic older;
    EXPECT_EQ(older.SetName(path.c_str(), 0, 8000), 0) << b.size();
    // An empty key buffer proves that SetName really took the key.
    EXPECT_FALSE(pc::bios_key_check());
    EXPECT_EQ(older.Play(), 0);
    EXPECT_FALSE(snd::music_playing());
    // The next round begins with the current variant again, and later tests must not inherit the
    // older one.
    SetSoundVariant(SoundVariant::kCurrent);
  }
}

// True as soon as one of the two configuration files opens for reading; the song cannot be played
// without instruments.
bool PatchSetPresent() {
  for (const char* c : {"/etc/wildmidi/wildmidi.cfg", "/usr/share/midi/freepats/freepats.cfg"})
    if (FILE* f = std::fopen(c, "r")) {
      std::fclose(f);
      return true;
    }
  return false;
}

class MusicDriver : public SoundTest {};

TEST_F(MusicDriver, ACopyrightNoticeDoesNotPileUpInTheLibrary) {
  if (!PatchSetPresent()) GTEST_SKIP() << "no MIDI patch set installed";
  // The library keeps every copyright notice it reads; the song is opened at every start.
  Bytes events = {0x00, 0xFF, 0x02, 0x9F, 0x20};  // a notice of 4000 bytes
  // The length bytes 9Fh 20h mean 31 x 128 + 32 = 4000, so exactly that many characters must
  // follow.
  events.resize(events.size() + 4000, 'c');
  events.insert(events.end(), {0x00, 0x90, 60, 100, 0x60, 60, 0});
  const Bytes song = MidiFile(0, 96, {MidiTrack(events)});
  // The first start loads what the library keeps for good.
  ASSERT_EQ(SndRegisterSequence(song.data(), static_cast<int32_t>(song.size())), 1);
  ASSERT_EQ(SndPlaySequence(0), 1);
  // Counts the heap bytes in use, taken after the first start so that one-time loading is left
  // out.
  const size_t before = mallinfo2().uordblks;
  // A hundred starts that each kept the notice would add 400000 bytes, four times the limit below.
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(SndRegisterSequence(song.data(), static_cast<int32_t>(song.size())), 1);
    ASSERT_EQ(SndPlaySequence(0), 1);
  }
  // Stopped before measuring, so that the song still playing weighs less in the result.
  SndStopSequence();
  EXPECT_LT(mallinfo2().uordblks, before + 100000);
}

}  // namespace
