// Help data files (the games' help and the tips viewer's tip files): read into a help
// window, whose text and picture lines are then drawn at the scroll offsets the window's
// buttons reach.
#include "fuzz/support.h"
#include "services/help.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  const std::string path = fuzz::PutFile("DATA/FUZZHELP.TXT", data, size);
  Help help(10, 8, 300, 184);
  help.ReadDataFile(path.c_str(), 2);
  const int top = help.text_y, bottom = help.text_y + help.text_height;
  for (int offset = 0; offset <= help.line_count * help.line_height && offset < 4000;
       offset += help.line_height > 0 ? help.line_height : 1) {
    if (!(help.DrawLines(top, bottom, offset) & 2)) break;
  }
  return 0;
}
