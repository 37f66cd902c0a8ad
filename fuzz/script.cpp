// The headless display's script: parsed whole, then run on the virtual PC while a program
// polls the keyboard, the mouse and the clock (long waits pass a tick a poll, so the run
// is cut after a number of polls). Its shots and its end are left out of the run, as they
// would write files anywhere and end the harness; Ctrl-C and Ctrl-Break reach a handler
// of the harness instead of ending it. A clock line would join a shared clock in a file
// of its choosing and wait in real time for stations that never come: the whole parse
// names a file of the harness that is no clock instead, so the line is checked and the
// clock refused at once, and the run leaves the line out. The clock file has a harness
// of its own.
#include <cctype>
#include <memory>
#include <sstream>

#include "fuzz/support.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/mouse.h"
#include "platform/pc/scripted_display.h"
#include "platform/pc/ticks.h"

namespace {

// The script with every "clock" line's file replaced by `clock_file`, and without its
// "clock", "shot" and "end" lines when `clock_file` is empty.
std::string Harmless(const std::string& text, const std::string& clock_file) {
  std::istringstream lines(text);
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first, file;
    words >> first;
    for (char& c : first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (clock_file.empty()) {
      if (first != "clock" && first != "shot" && first != "end") out += line + "\n";
    } else if (first == "clock" && words >> file) {
      out += "clock " + clock_file;
      for (std::string w; words >> w;) out += " " + w;
      out += "\n";
    } else {
      out += line + "\n";
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  static const std::string no_clock = [] {
    fuzz::PutFile("NOCLOCK", "not a shared clock");
    return fuzz::Tree() + "NOCLOCK";
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  {
    pc::ScriptedDisplay parsed;
    parsed.add_script(Harmless(text, no_clock), &error);
  }
  auto display = std::make_unique<pc::ScriptedDisplay>();
  pc::ScriptedDisplay* run = display.get();
  // A closing key ends a pause that the script leaves the machine in, as the end of a
  // script file ends the program; the run would wait for a key for ever otherwise.
  if (!run->add_script(Harmless(text, "") + "key Esc\n", &error)) return 0;
  pc::power_on(std::move(display));
  pc::set_vector(pc::kVecCtrlC, [] {});
  pc::set_vector(pc::kVecBreak, [] {});
  int buttons = 0;
  pc::mouse_reset(&buttons);
  for (long polls = 0; !run->done() && polls < 200000; ++polls) {
    if (pc::bios_key_check()) pc::bios_key_read();
    int x = 0, y = 0, b = 0;
    pc::mouse_get(&x, &y, &b);
    pc::bios_ticks();
  }
  pc::power_on(std::make_unique<pc::ScriptedDisplay>());
  return 0;
}
