// The shared clock's group file as a station finds it, left by other stations, an earlier
// run or another program: joined as the last of the group's stations (the count the file
// gives, as a script names it), some group time let pass, and left; then joined again as
// the first station on the file as the last one left it. The joins give up at once when
// the others are not all there, so that no input waits in real time; refusing a file is
// no fault, a crash or a sanitizer report is.
#include <string>

#include "fuzz/support.h"
#include "platform/pc/shared_clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  fuzz::PutFile("CLOCK", data, size);
  const std::string path = fuzz::Tree() + "CLOCK";
  // The group's size follows the magic number.
  int stations = 2;
  if (size >= 8) {
    const uint32_t n = data[4] | data[5] << 8 | data[6] << 16 | static_cast<uint32_t>(data[7]) << 24;
    if (n >= 1 && n <= static_cast<uint32_t>(pc::SharedClock::kMaxStations)) stations = static_cast<int>(n);
  }
  for (int station : {stations, 1}) {
    std::string error;
    auto clock = pc::SharedClock::Join(path, stations, station, &error, 0);
    if (!clock) continue;
    clock->advance_to(clock->monotonic_us() + 1000);
    clock->wall_us();
    clock->leave();
  }
  return 0;
}
