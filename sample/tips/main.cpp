// Writes the tips viewer's part of the sample tree: the tip files in DATA, the picture one
// of them shows in MATH\IMAGES, the tip data file DATA\TIPS.DAT and the tip database
// DATA\TIPS.DB built from it.
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "sample/pictures/pcx_writer.h"
#include "sample/tips/tiptexts.h"
#include "tips/tipbuild.h"

namespace {

// One group a record: the objective line (number, name, description), its tips, a separator.
const char kTipData[] =
    "1 18_07 Addition facts to 18\n"
    "count doubles dblplus1 mk10 adding9s finalwrd\n"
    "----\n"
    "2 ADD10 Addition facts to 10\n"
    "counton findlgdb doubles mk10\n"
    "----\n"
    "3 SUB18 Subtraction facts to 18\n"
    "countbck countup subfrm10 findmiss finalwrd\n"
    "----\n"
    "4 MUL81 Multiplication facts to 81\n"
    "0proper mulby0 mulby1 mulby2 mulby3 mulby4 mulby5 mulby9 mulby10s squares break#s\n"
    "----\n"
    "5 DIV81 Division facts to 81\n"
    "0indiv 1indiv fastdiv findmiss facts finalwrd\n"
    "----\n"
    "6 PLACE Adding and carrying\n"
    "placeval remember lft2rght breakapt finalwrd\n";

// Writes text with DOS line ends, as the tip files were kept.
bool WriteDosText(const std::string& path, const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') out += '\r';
    out += *p;
  }
  std::ofstream f(path, std::ios::binary);
  f << out;
  if (f.good()) return true;
  std::fprintf(stderr, "Error: cannot write %s\n", path.c_str());
  return false;
}

// A ten frame: two rows of five boxes, seven of them holding a red counter.
sample::Picture TenFrame() {
  constexpr int kCell = 14;
  sample::Picture p(5 * kCell + 1, 2 * kCell + 1, 24);
  for (int i = 0; i < 10; ++i) {
    const int x = (i % 5) * kCell, y = (i / 5) * kCell;
    p.fill(x, y, kCell + 1, kCell + 1, 16);
    p.fill(x + 1, y + 1, kCell - 1, kCell - 1, 15);
    if (i < 7) p.fill(x + 4, y + 4, kCell - 7, kCell - 7, 4);
  }
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <tree folder>\n", argv[0]);
    return 1;
  }
  const std::string data = sample::make_folder(argv[1], "DATA");
  const std::string images = sample::make_folder(argv[1], "MATH/IMAGES");
  bool ok = true;
  for (int i = 0; i < kTipTextCount; ++i)
    ok = WriteDosText(data + kTipTexts[i].file, kTipTexts[i].text) && ok;
  if (!sample::write_pcx(images + kTenFramePicture, TenFrame())) {
    std::fprintf(stderr, "Error: cannot write %s%s\n", images.c_str(), kTenFramePicture);
    ok = false;
  }
  if (!WriteDosText(data + "TIPS.DAT", kTipData)) return 1;

  // The builder takes DOS paths: the tree is seen as drive S: for it.
  ::setenv("DOSDRIVE_S", argv[1], 1);
  if (BuildDatabase("S:\\DATA\\TIPS.DAT", "S:\\DATA\\TIPS.DB") != 0) return 1;
  return ok ? 0 : 1;
}
