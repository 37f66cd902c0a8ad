// Help data files (the games' help and the tips viewer's tip files): read into a help
// window, whose text and picture lines are then drawn at the scroll offsets the window's
// buttons reach. The pictures the files name are the sample tree's. A picture wider than
// the window ends the program, as it must: the harness passes over a file that names one.
#include <string>

#include "fuzz/support.h"
#include "kit/tempbuffer.h"
#include "services/help.h"
#include "services/helpdata.h"

namespace {

constexpr int kWidth = 300;

// Reads only the file's pictures, and notes whether one of them is too wide to show.
class WidestPicture : public HelpDataTarget {
 public:
  void AddText(const char*) override {}
  void AddImage(const char* path) override {
    TempBuffer picture;
    picture = path;
    if (picture.Width() > kWidth) too_wide = true;
  }
  void SetMargins(int, int) override {}
  bool too_wide = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  fuzz::WithSamplePictures();
  const std::string path = fuzz::PutFile("DATA/FUZZHELP.TXT", data, size);
  WidestPicture pictures;
  ReadHelpData(path.c_str(), 2, pictures);
  if (pictures.too_wide) return 0;
  Help help(10, 8, kWidth, 184);
  help.ReadDataFile(path.c_str(), 2);
  const int top = help.text_y, bottom = help.text_y + help.text_height;
  for (int offset = 0; offset <= help.line_count * help.line_height && offset < 4000;
       offset += help.line_height > 0 ? help.line_height : 1) {
    if (!(help.DrawLines(top, bottom, offset) & 2)) break;
  }
  return 0;
}
