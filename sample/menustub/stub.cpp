// A stand-in for a program outside the suite that a program starts on exit: it appends
// one line, its own name and then its arguments separated by single blanks, to the file
// named by SUITE_STUB_LOG, or to stub.log in the current folder, and ends with code 0.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const char* name = std::strrchr(argv[0], '/');
  name = name ? name + 1 : argv[0];
  const char* log = std::getenv("SUITE_STUB_LOG");
  if (!log || !*log) log = "stub.log";
  std::FILE* f = std::fopen(log, "a");
  if (!f) {
    std::printf("Error: %s cannot write its log %s\n", name, log);
    return 1;
  }
  std::fputs(name, f);
  for (int i = 1; i < argc; ++i) {
    std::fputc(' ', f);
    std::fputs(argv[i], f);
  }
  std::fputc('\n', f);
  std::fclose(f);
  std::printf("%s started\n", name);
  return 0;
}
