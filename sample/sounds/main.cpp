// Writes the sample install tree's sounds into MATH\SOUND: the games' digitised effects as
// ".abt" sample files and their background music as short XMI files.
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "abt_writer.h"
#include "tones.h"
#include "xmi_writer.h"

namespace {

// The close comes first in the result so that it runs even after a short write, and because
// buffered bytes may fail to reach the disk only then.
bool write_file(const std::string& path, const std::vector<uint8_t>& data) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

// Equal temperament, 12 keys to the octave from key 69 at 440 Hz: key 81 gives 880 Hz and key 57
// gives 220 Hz.
double note_hz(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

// A tune of (key, length in eighths) on one channel with a bass line under it.
std::vector<uint8_t> tune(const std::vector<std::pair<int, int>>& melody, uint8_t program, int bass_root) {
  constexpr uint32_t kEighth = 30;  // 120 ticks a second: four eighths a second
  std::vector<XmiNote> notes;
  uint32_t at = 0;
  for (auto [key, eighths] : melody) {
    const uint32_t len = kEighth * static_cast<uint32_t>(eighths);
    // Key 0 is a rest: time moves on without a melody note. Notes stop 4 ticks early to part them
    // from the next, so two eighths last 56 of their 60 ticks. Lengths must be at least 1, since 0
    // would wrap the unsigned subtraction.
    if (key > 0) notes.push_back({at, len - 4, 0, static_cast<uint8_t>(key), 96});
    // Bass notes start only where a melody entry, rests included, begins on a multiple of 120
    // ticks. They alternate between the root and 7 keys above: root 43 gives 43 at tick 0 and 50
    // at tick 120. A multiple that falls inside a long note gets no bass, as in the second half of
    // a closing note of 8 eighths.
    if (at % (kEighth * 4) == 0) {
      const int bass = bass_root + ((at / (kEighth * 4)) % 2 ? 7 : 0);
      notes.push_back({at, kEighth * 4 - 4, 1, static_cast<uint8_t>(bass), 80});
    }
    at += len;
  }
  return EncodeXmi(notes, {program, 32});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <tree folder>\n", argv[0]);
    return 1;
  }
  const std::string math = std::string(argv[1]) + "/MATH";
  const std::string folder = math + "/SOUND";
  // mkdir makes one level at a time, so the parent comes first; a folder that already exists is
  // accepted.
  for (const std::string& d : {math, folder}) {
    if (::mkdir(d.c_str(), 0777) != 0 && errno != EEXIST) {
      std::fprintf(stderr, "Error: cannot make %s\n", d.c_str());
      return 1;
    }
  }

  struct Effect {
    std::string name;
    std::vector<uint8_t> samples;
  };
  std::vector<Effect> effects = {
      {"fishswim.abt", Sweep(300, 700, 0.35, 0.6)},
      {"fshslurp.abt", Sweep(900, 150, 0.45, 0.7)},
      {"fshcrown.abt", Arpeggio({note_hz(72), note_hz(76), note_hz(79), note_hz(84)}, 0.15, 0.7)},
      {"tsrathud.abt", Thud(0.3, 7)},
  };
  // Row i holds the three keys, in playing order, of pq_snd<i>.abt.
  const int cheers[5][3] = {{60, 64, 67}, {62, 66, 69}, {64, 67, 72}, {67, 71, 74}, {72, 67, 76}};
  for (int i = 0; i < 5; ++i) {
    std::vector<double> hz;
    for (int key : cheers[i]) hz.push_back(note_hz(key));
    effects.push_back({"pq_snd" + std::to_string(i) + ".abt", Arpeggio(hz, 0.12, 0.7)});
  }
  // The card game's hidden pictures each have a sound of their own.
  for (int i = 0; i <= 16; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "^%02d.abt", i);
    // The two keys lie 7 apart and move up by one with each file: 60 and 67 for ^00.abt, 76 and 83
    // for ^16.abt.
    effects.push_back({name, Arpeggio({note_hz(60 + i), note_hz(67 + i)}, 0.14, 0.6)});
  }
  for (const Effect& e : effects) {
    if (!write_file(folder + "/" + e.name, EncodeAbt(e.samples, kToneRate))) {
      std::fprintf(stderr, "Error: cannot write %s\n", e.name.c_str());
      return 1;
    }
  }

  struct Music {
    const char* name;
    std::vector<uint8_t> data;
  };
  // The last two arguments of each tune are the melody's program and the bass root. All three
  // tunes are encoded here, before the first is written.
  const Music music[] = {
      {"fishback.xmi", tune({{67, 2}, {69, 2}, {71, 2}, {74, 2}, {72, 4}, {71, 4},
                             {69, 2}, {67, 2}, {64, 2}, {67, 2}, {69, 8}}, 11, 43)},
      {"spinsng.xmi", tune({{72, 1}, {74, 1}, {76, 2}, {79, 2}, {76, 2}, {74, 2}, {72, 2},
                            {0, 2}, {74, 2}, {76, 2}, {72, 8}}, 0, 48)},
      {"tsraback.xmi", tune({{64, 2}, {67, 2}, {71, 4}, {69, 2}, {67, 2}, {64, 4},
                             {62, 2}, {64, 2}, {67, 4}, {64, 8}}, 4, 40)},
  };
  for (const Music& m : music) {
    if (!write_file(folder + "/" + m.name, m.data)) {
      std::fprintf(stderr, "Error: cannot write %s\n", m.name);
      return 1;
    }
  }
  return 0;
}
