// tipdump: lists every record of a tip database.
#include <cstdio>

#include "tips/tipdump.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::printf("Usage: tipdump <tip database>\n");
    return 1;
  }
  return DumpDatabase(argv[1]);
}
