// Writes what the help window and the tips viewer read from the install tree: the
// palette picture "menu6.pcx" and the ten help button pictures in MATH\IMAGES, and the
// help font "help.GFT" in FONTS.
#include <cstdio>
#include <string>

#include "sample/help/art.h"
#include "sample/pictures/pcx_writer.h"

namespace {

bool Save(const std::string& path, const Canvas& c) {
  sample::Picture p(c.width, c.height);
  p.pixels = c.pixels;
  if (sample::write_pcx(path, p)) return true;
  std::fprintf(stderr, "Error: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <tree folder>\n", argv[0]);
    return 1;
  }
  const std::string images = sample::make_folder(argv[1], "MATH/IMAGES");
  const std::string fonts = sample::make_folder(argv[1], "FONTS");
  sample::make_folder(argv[1], "DATA");
  bool ok = Save(images + "menu6.pcx", MenuPicture());
  static const char* const kButtons[5] = {"hpup", "hpdn", "hppup", "hppdn", "hpesc"};
  for (int kind = 0; kind < 5; ++kind) {
    ok = Save(images + kButtons[kind] + "up.pcx", HelpButton(kind, false)) && ok;
    ok = Save(images + kButtons[kind] + "dn.pcx", HelpButton(kind, true)) && ok;
  }
  if (!WriteGft(fonts + "help.gft", HelpFont())) {
    std::fprintf(stderr, "Error: cannot write %shelp.gft\n", fonts.c_str());
    ok = false;
  }
  return ok ? 0 : 1;
}
