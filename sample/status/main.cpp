// Writes the pictures of the pupil status screen into MATH\IMAGES: scale.pcc (the window)
// and snake.pcc (the snake). The keys the screen reads are written with the pupil's record
// file by the alpha generator.
#include <cstdio>

#include "sample/pictures/pcx_writer.h"
#include "sample/status/status_pictures.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <tree folder>\n", argv[0]);
    return 1;
  }
  const std::string images = sample::make_folder(argv[1], "MATH/IMAGES");
  if (!sample::write_pcx(images + "scale.pcc", sample::status_window()) ||
      !sample::write_pcx(images + "snake.pcc", sample::status_snake())) {
    std::fprintf(stderr, "Error: cannot write the status pictures in %s\n", images.c_str());
    return 1;
  }
  return 0;
}
