// .gft fonts: loaded by the kit's Font, then measured, drawn in every alignment and face
// and word-wrapped in a box, with every character the font may hold.
#include "fuzz/support.h"
#include "kit/font.h"
#include "platform/gx/gxtext.h"

namespace {

// Every character code once, and a paragraph with a line end and a word too long for its
// box.
std::string AllCharacters() {
  std::string s;
  for (int c = 1; c < 256; ++c) s += static_cast<char>(c);
  return s;
}
const char kParagraph[] =
    "Add the tens, then the ones.\nA veryveryveryveryveryverylongword breaks anywhere.";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  const std::string path = fuzz::PutFile("FONTS/FUZZ.GFT", data, size);
  static const std::string all = AllCharacters();
  Font font(path.c_str());
  if (font.Valid != kFontLoaded) return 0;
  int w = 0, h = 0;
  font.GetCell(&w, &h);
  font.Width(all.c_str());
  for (int c = 0; c < 256; ++c) font.Width(static_cast<char>(c));
  const int aligns[][2] = {{txLEFT, txTOP}, {txCENTER, txMIDDLE}, {txRIGHT, txBASELINE}, {txLEFT, txBOTTOM}};
  int i = 0;
  for (const auto& a : aligns) {
    font.Set(15, 3, a[0], a[1], i % 2 ? txUNDERLINE | txBACKGROUND : 0, i, 2);
    font.Plot(all.c_str(), 160, 100);
    font.Plot(all.c_str(), -50 * i, 199);
    font.Plot(static_cast<char>(0x41 + i), 319, 0);
    ++i;
  }
  font.GetPos(&w, &h);
  font.Set(-1, -1, txLEFT, txTOP, 0, 0, -1);
  font.WrapPlot(kParagraph, 10, 10, 120, 60);
  font.WrapPlot(all.c_str(), 0, 0, 320, 200);
  font.WrapPlot(kParagraph, 300, 190, 20, 10);
  return 0;
}
