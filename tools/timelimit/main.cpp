// Tempofix: rescales the time limits of a sequence database or of a compiled objective.
#include "kit/program.h"
#include "platform/dos/process.h"
#include "tools/timelimit/tempofix.h"

// The tool never leaves on an engine report: the reader and writer give their failure back.
void abt(int, int) {}
int instructions() { return 0; }

int main(int argc, char** argv) {
  dos::startup(argc, argv);
  dos::exit(Tempofix(argc, argv));
}
