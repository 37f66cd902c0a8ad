// tipbuild: writes a tip database from a tip data file.
#include <cstdio>

#include "tips/tipbuild.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::printf("Usage: tipbuild <tip data file> <tip database>\n");
    return 1;
  }
  return BuildDatabase(argv[1], argv[2]);
}
