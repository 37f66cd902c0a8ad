/*
 * Turns a program start with a Q argument into a query that records two texts and exits.
 */
#include "guard/guard.h"
#include "kit/alpha.h"
#include "platform/dos/process.h"

void DescriptionCheck(int argc, char** argv, const char* description, const char* title) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == 'Q' || argv[i][0] == 'q') {
      AlphaWrite("DESCRIPTION", description);
      AlphaWrite("HIGHTITLE", title);
      dos::exit(0);
    }
  }
}
