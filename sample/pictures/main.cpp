// Writes the first pictures of the install tree: the palette picture of MATH\IMAGES.
#include <cstdio>

#include "sample/pictures/pcx_writer.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <tree folder>\n", argv[0]);
    return 1;
  }
  const std::string images = sample::make_folder(argv[1], "MATH/IMAGES");
  // palette1.pcx: every colour of the suite palette as a 20 x 12 swatch, 16 to a row.
  sample::Picture swatches(320, 200, 0);
  for (int i = 0; i < 256; ++i) swatches.fill((i % 16) * 20, (i / 16) * 12, 20, 12, static_cast<uint8_t>(i));
  if (!sample::write_pcx(images + "palette1.pcx", swatches)) {
    std::fprintf(stderr, "Error: cannot write %spalette1.pcx\n", images.c_str());
    return 1;
  }
  return 0;
}
