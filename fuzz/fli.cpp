// FLI animations: played whole by FliAnim at two places of the screen, at the file's own
// speed and at once.
#include "fuzz/support.h"
#include "games/tiles/fliplay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  const std::string path = fuzz::PutFile("MATH/IMAGES/FUZZ.FLI", data, size);
  FliAnim(path.c_str(), 0, 0, -1, kFliAnyKey).Play();
  FliAnim(path.c_str(), 250, 150, 0, 27).Play();
  return 0;
}
