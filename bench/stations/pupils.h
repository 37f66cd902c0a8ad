// The pupils of the load test and the keys its record stations write, shared by the bench
// and the record station program.
#pragma once
#include <cstdio>
#include <string>

namespace bench {

// The pupil id (NID) of station k: its number.
inline std::string PupilId(int station) { return std::to_string(station); }
// The value of FNAME: a first name of its own for every pupil, and a surname.
inline std::string FirstNameLine(const std::string& id) { return "P" + id + " Lee"; }
inline std::string FirstName(const std::string& id) { return "P" + id; }
inline std::string Login(const std::string& id) { return "pupil" + id; }

// Keys of the record stations: each station's own keys (in its pupil's file and in the
// shared files) and the key that every station using a file writes.
constexpr int kOwnKeys = 4;
constexpr const char* kSharedKey = "BENCHSHARED";
inline std::string OwnKey(int station, int slot) {
  char key[16];
  std::snprintf(key, sizeof key, "BENCH%02dK%d", station, slot);
  return key;
}
// A value that says who wrote it, in which run and as which write of that run.
inline std::string OwnValue(int station, int round, long serial) {
  return std::to_string(station) + ":" + std::to_string(round) + ":" + std::to_string(serial);
}

}  // namespace bench
