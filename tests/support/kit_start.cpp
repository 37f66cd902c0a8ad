/*
 * Runs the start-up calls in order: the base path is reset once the new arguments are in place,
 * and input and graphics start after the PC is powered on.
 */
#include "tests/support/kit_start.h"

#include "kit/bitmap.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/input.h"
#include "platform/dos/process.h"
#include "platform/pc/machine.h"
#include "platform/pc/scripted_display.h"

namespace suitetest {

void StartKitOnTree(const std::string& tree, const char* program,
                    std::unique_ptr<pc::Backend> display) {
  std::string arg0 = program;
  std::string arg1 = "PC:";
  // A tree of /tmp/a gives PC:\tmp\a.
  for (char c : tree) arg1 += c == '/' ? '\\' : c;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  dos::startup(2, argv);
  ResetBasePath();
  SetFontKeyWait(nullptr);
  pc::power_on(display ? std::move(display) : std::make_unique<pc::ScriptedDisplay>());
  InputStartup();
  kit_graphics_startup();
}

}  // namespace suitetest
