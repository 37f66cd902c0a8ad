// Hintshow: shows the strategy tips of one maths objective in a help window, then starts
// the menu program again.
//   hintshow <P + install root> <tip database> <record number> <objective name>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kit/bitmap.h"
#include "kit/findfile.h"
#include "kit/input.h"
#include "kit/program.h"
#include "platform/dos/process.h"
#include "platform/gx/gxkernel.h"
#include "platform/gx/pcxtoolkit.h"
#include "platform/pc/machine.h"
#include "services/helpvariant.h"
#include "tips/showtips.h"

namespace {
constexpr const char* kModule = "HINTSHOW";
constexpr const char* kMenuProgram = "vestry.exe";
}  // namespace

// Starts the menu program in place of Hintshow. When it cannot be started the program
// ends here with the start's failure code, so that no caller (the help window's idle
// time-out among them) goes on as if it had left.
void abt(int, int) {
  const int rc = dos::exec(kMenuProgram, {});
  std::printf("Error: Unable to start %s (DOS error %d)\n", kMenuProgram, rc);
  dos::exit(255);
}

int instructions() { return 0; }

int main(int argc, char** argv) {
  dos::startup(argc, argv);
  if (argc < 5) {
    std::printf("Error: Too few arguments\n");
    std::printf("Error: Usage Hintshow <quill home> <db name> <record name> <objective name>\n");
    dos::exit(1);
  }
  pc::startup();
  SetButtonBitsVariant(ButtonBits::kCopied);
  InputStartup();
  kit_graphics_startup();
  SetHelpVariant(HelpVariant::kTipsViewer);
  if (int rc = GXSETDISPLAY(gxVGA_13)) {
    std::printf("Error: unable to set display(%d %d %s)\n", rc, 37, kModule);
    dos::exit(1);
  }
  if (int rc = GXSETMODE(gxGRAPHICS)) {
    std::printf("Error: unable to set mode(%d %d %s)\n", rc, 44, kModule);
    dos::exit(1);
  }
  uint8_t palette[768];
  if (int rc = PCXGETFILEPALETTE(gxVGA_13, FindImage("menu6.pcx", 2), palette)) {
    std::printf("Error: unable to get palette from file %s(%d %d %s)\n", "menu6.pcx", rc, 52,
                kModule);
    dos::exit(1);
  }
  if (int rc = GXSETDISPLAYPALETTE(palette)) {
    std::printf("Error: unable to set palette(%d %d %s)\n", rc, 59, kModule);
    dos::exit(1);
  }

  // The record number as the run-time's atoi reads it: leading digits, else 0.
  long record = std::strtol(argv[3], nullptr, 10);
  if (record > INT32_MAX) record = INT32_MAX;
  if (record < INT32_MIN) record = INT32_MIN;
  ShowTips(argv[2], static_cast<int32_t>(record), argv[4]);
  abt(0, 0);
  return 255;
}
