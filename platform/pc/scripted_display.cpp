/*
 * Plays a text script as if it were a person at the PC, on a clock that moves only when the
 * program waits. add_script turns each line into actions and queues them once the whole text is
 * understood; wait_until then takes them from the queue, moving time, writing pictures or putting
 * input into ready_, from which poll_event hands it out. Lines that choose the mouse driver or a
 * shared clock take effect while the text is parsed, so they must come before other commands.
 */
#include "platform/pc/scripted_display.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/dos/process.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/mouse.h"
#include "platform/pc/ticks.h"
#include "platform/pc/ticks_base.h"
#include "platform/pc/video.h"

namespace pc {
namespace {

// After the script has ended the program, it gets this much time to leave on its own.
constexpr int64_t kGraceAfterEndUs = 3600LL * 1000000LL;

struct KeyName {
  const char* name;
  uint8_t scan;
  uint8_t prefix;
};

// Names are in lower case because parse_key lowers the script's word before comparing. The prefix
// separates keys that share a scan code: up is 0x48 with 0xE0, kp8 is 0x48 without.
const KeyName kKeyNames[] = {
    {"enter", 0x1C, 0},      {"esc", 0x01, 0},        {"escape", 0x01, 0},
    {"tab", 0x0F, 0},        {"backspace", 0x0E, 0},  {"space", 0x39, 0},
    {"f1", 0x3B, 0},         {"f2", 0x3C, 0},         {"f3", 0x3D, 0},
    {"f4", 0x3E, 0},         {"f5", 0x3F, 0},         {"f6", 0x40, 0},
    {"f7", 0x41, 0},         {"f8", 0x42, 0},         {"f9", 0x43, 0},
    {"f10", 0x44, 0},        {"f11", 0x57, 0},        {"f12", 0x58, 0},
    {"up", 0x48, 0xE0},      {"down", 0x50, 0xE0},    {"left", 0x4B, 0xE0},
    {"right", 0x4D, 0xE0},   {"home", 0x47, 0xE0},    {"end", 0x4F, 0xE0},
    {"pgup", 0x49, 0xE0},    {"pgdn", 0x51, 0xE0},    {"ins", 0x52, 0xE0},
    {"del", 0x53, 0xE0},     {"kp0", 0x52, 0},        {"kp1", 0x4F, 0},
    {"kp2", 0x50, 0},        {"kp3", 0x51, 0},        {"kp4", 0x4B, 0},
    {"kp5", 0x4C, 0},        {"kp6", 0x4D, 0},        {"kp7", 0x47, 0},
    {"kp8", 0x48, 0},        {"kp9", 0x49, 0},        {"kp.", 0x53, 0},
    {"kp+", 0x4E, 0},        {"kp-", 0x4A, 0},        {"kp*", 0x37, 0},
    {"kp/", 0x35, 0xE0},     {"kpenter", 0x1C, 0xE0}, {"numlock", 0x45, 0},
    {"capslock", 0x3A, 0},   {"scrolllock", 0x46, 0}, {"pause", 0x45, 0xE1},
    {"prtsc", 0x37, 0xE0},   {"printscreen", 0x37, 0xE0},
    {"shift", 0x2A, 0},      {"rshift", 0x36, 0},     {"ctrl", 0x1D, 0},
    {"rctrl", 0x1D, 0xE0},   {"alt", 0x38, 0},        {"ralt", 0x38, 0xE0},
};

// The keys of the printable characters: unshifted and shifted rows of the US layout.
struct CharKey {
  uint8_t scan;
  bool shift;
};

// The two strings and kScans run in parallel, so an entry added to one must be added to all three.
// 'A' stands at index 24 of the shifted row, which gives scan code 0x1E with Shift. A character in
// neither row gives false.
bool char_key(char c, CharKey* k) {
  static const char* const kPlain = "1234567890-=qwertyuiop[]asdfghjkl;'`\\zxcvbnm,./";
  static const char* const kShifted = "!@#$%^&*()_+QWERTYUIOP{}ASDFGHJKL:\"~|ZXCVBNM<>?";
  static const uint8_t kScans[] = {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,
                                   0x0C, 0x0D, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
                                   0x18, 0x19, 0x1A, 0x1B, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23,
                                   0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2B, 0x2C, 0x2D, 0x2E,
                                   0x2F, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35};
  if (c == ' ') {
    *k = {0x39, false};
    return true;
  }
  for (int i = 0; kPlain[i]; ++i) {
    if (kPlain[i] == c) { *k = {kScans[i], false}; return true; }
    if (kShifted[i] == c) { *k = {kScans[i], true}; return true; }
  }
  return false;
}

std::string lower(std::string s) {
  // The cast keeps characters above 127 from reaching std::tolower as negative values, for which
  // it is undefined.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

ScriptedDisplay::Action key_action(uint8_t scan, uint8_t prefix, bool down) {
  ScriptedDisplay::Action a;
  a.ev.kind = HostEvent::kKey;
  a.ev.scan = scan;
  a.ev.prefix = prefix;
  a.ev.down = down;
  return a;
}

// A key name without modifiers: its scan code, prefix and whether Shift is needed.
bool parse_key(const std::string& name, uint8_t* scan, uint8_t* prefix, bool* shift) {
  *shift = false;
  *prefix = 0;
  // A single character keeps its case, so A asks for Shift and a does not; longer names match in
  // either case.
  if (name.size() == 1) {
    CharKey k;
    if (!char_key(name[0], &k)) return false;
    *scan = k.scan;
    *shift = k.shift;
    return true;
  }
  const std::string l = lower(name);
  for (const KeyName& k : kKeyNames)
    if (l == k.name) {
      *scan = k.scan;
      *prefix = k.prefix;
      return true;
    }
  return false;
}

// "Ctrl-Shift-X" into its modifiers (scan codes to hold) and the key itself.
bool parse_combo(const std::string& text, std::vector<uint8_t>* mods, std::string* key) {
  // Takes one modifier off the front per turn: Ctrl-Shift-X leaves 0x1D and 0x2A in mods and X as
  // the key.
  std::string rest = text;
  for (;;) {
    const std::string l = lower(rest);
    uint8_t mod = 0;
    size_t len = 0;
    if (l.rfind("shift-", 0) == 0) { mod = 0x2A; len = 6; }
    else if (l.rfind("ctrl-", 0) == 0) { mod = 0x1D; len = 5; }
    else if (l.rfind("alt-", 0) == 0) { mod = 0x38; len = 4; }
    // A prefix with nothing behind it is left as the key, and parse_key then refuses it. The minus
    // key still works with a modifier: ctrl-- gives Ctrl and the key "-".
    if (!mod || rest.size() == len) break;
    mods->push_back(mod);
    rest = rest.substr(len);
  }
  if (lower(rest) == "break") {  // Ctrl-Break is Ctrl with Pause
    // Plain break gets Ctrl as well, while Ctrl-Break does not get it twice.
    if (std::find(mods->begin(), mods->end(), 0x1D) == mods->end()) mods->push_back(0x1D);
    rest = "pause";
  }
  *key = rest;
  return !rest.empty();
}

bool parse_button(const std::string& word, int* button) {
  const std::string l = lower(word);
  // An empty word means the left button, so click and press may leave the button out.
  if (l.empty() || l == "left") *button = 0;
  else if (l == "right") *button = 1;
  else if (l == "middle") *button = 2;
  else return false;
  return true;
}

bool parse_int(const std::string& s, long* v) {
  if (s.empty()) return false;
  char* end = nullptr;
  *v = std::strtol(s.c_str(), &end, 10);
  // The whole word must be a number, so 12x is refused. A number too large for long comes back as
  // its limit, which the callers' range checks then refuse.
  return end && *end == '\0';
}

// "300s", "5 ticks", "250ms": the amount and its unit.
bool parse_duration(const std::string& args, ScriptedDisplay::Action* a) {
  std::string s;
  // Dropping all white space makes "5 ticks" and "5ticks" the same.
  for (char c : args)
    if (!std::isspace(static_cast<unsigned char>(c))) s += static_cast<char>(std::tolower(c));
  size_t i = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  // Twelve digits at most keep both std::stoll and the later multiplication by 1000000 inside 64
  // bits. A sign is refused here because no digit comes first, and 1.5s fails below on its unit
  // ".5s".
  if (i == 0 || i > 12) return false;
  const int64_t n = std::stoll(s.substr(0, i));
  const std::string unit = s.substr(i);
  if (unit == "s" || unit == "sec" || unit == "seconds" || unit == "second") {
    a->kind = ScriptedDisplay::Action::kWaitUs;
    a->amount = n * 1000000;
  } else if (unit == "ms") {
    a->kind = ScriptedDisplay::Action::kWaitUs;
    a->amount = n * 1000;
  } else if (unit == "ticks" || unit == "tick") {
    a->kind = ScriptedDisplay::Action::kWaitTicks;
    a->amount = n;
  } else {
    return false;
  }
  return true;
}

// Modifiers go down before the key and come up after it in reverse order, so the key is struck
// while all are held: ctrl-a gives 0x1D down, 0x1E down, 0x1E up, 0x1D up.
void add_press(std::vector<ScriptedDisplay::Action>* out, const std::vector<uint8_t>& mods,
               uint8_t scan, uint8_t prefix, bool shift) {
  std::vector<uint8_t> held = mods;
  // Shift named in the combination already serves a character that needs it, so it is not pressed
  // a second time.
  if (shift && std::find(held.begin(), held.end(), 0x2A) == held.end()) held.push_back(0x2A);
  for (uint8_t m : held) out->push_back(key_action(m, 0, true));
  out->push_back(key_action(scan, prefix, true));
  out->push_back(key_action(scan, prefix, false));
  for (auto it = held.rbegin(); it != held.rend(); ++it) out->push_back(key_action(*it, 0, false));
}

// One line into its actions; an error text when the line is not understood.
std::string parse_line(const std::string& raw, bool first_command,
                       std::vector<ScriptedDisplay::Action>* out) {
  std::string line = raw;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  size_t start = line.find_first_not_of(" \t");
  // Blank lines and comments add no action, so they may stand before mouse none and clock.
  if (start == std::string::npos || line[start] == '#') return "";
  line = line.substr(start);
  const size_t sp = line.find_first_of(" \t");
  const std::string cmd = lower(line.substr(0, sp));
  // Only one separator is cut off, so that type keeps further spaces, leading and trailing, as
  // text to be typed.
  const std::string rest = sp == std::string::npos ? "" : line.substr(sp + 1);
  std::istringstream words(rest);
  std::vector<std::string> w;
  for (std::string t; words >> t;) w.push_back(t);
  using A = ScriptedDisplay::Action;

  if (cmd == "mouse") {
    if (w.size() != 1 || lower(w[0]) != "none") return "expected: mouse none";
    if (!first_command) return "mouse none must come before any other command";
    // Takes effect during parsing and queues nothing, so a clock line may still follow.
    set_mouse_driver_loaded(false);
    return "";
  }
  if (cmd == "key" || cmd == "down" || cmd == "up") {
    if (w.size() != 1) return "expected one key name";
    std::vector<uint8_t> mods;
    std::string key;
    uint8_t scan, prefix;
    bool shift;
    if (!parse_combo(w[0], &mods, &key) || !parse_key(key, &scan, &prefix, &shift))
      return "unknown key " + w[0];
    // Ctrl-C is Ctrl with the C key: a letter's case only matters without modifiers.
    if (!mods.empty() && key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0])))
      shift = false;
    if (cmd == "key") {
      add_press(out, mods, scan, prefix, shift);
    } else {
      // down A is refused because it would need Shift as well; a script holds Shift with its own
      // line, down shift, and lets go with up shift.
      if (!mods.empty() || shift) return "down and up take a single key";
      out->push_back(key_action(scan, prefix, cmd == "down"));
    }
    return "";
  }
  if (cmd == "type") {
    for (char c : rest) {
      CharKey k;
      // Presses already added for earlier characters do no harm on an error, since add_script then
      // drops the whole parsed list.
      if (!char_key(c, &k)) return std::string("no key types '") + c + "'";
      add_press(out, {}, k.scan, 0, k.shift);
    }
    return "";
  }
  if (cmd == "move" || cmd == "click") {
    long x, y;
    if (w.size() < 2 || !parse_int(w[0], &x) || !parse_int(w[1], &y)) return "expected X Y";
    if (x < 0 || x > 319 || y < 0 || y > 199) return "X Y outside 0..319, 0..199";
    int button = 0;
    // click takes two or three words, the third being the button; move takes exactly two.
    if (cmd == "click" ? (w.size() > 3 || !parse_button(w.size() == 3 ? w[2] : "", &button))
                       : w.size() != 2)
      return cmd == "click" ? "expected: click X Y [left|right|middle]" : "expected: move X Y";
    // The move is queued ahead of the button, so the press and release are counted at the new
    // place. A click is three actions: move, down, up.
    A m;
    m.ev.kind = HostEvent::kMouseMove;
    m.ev.x = static_cast<int>(x);
    m.ev.y = static_cast<int>(y);
    out->push_back(m);
    if (cmd == "click") {
      A b;
      b.ev.kind = HostEvent::kMouseButton;
      b.ev.button = button;
      b.ev.down = true;
      out->push_back(b);
      b.ev.down = false;
      out->push_back(b);
    }
    return "";
  }
  if (cmd == "press" || cmd == "release") {
    int button = 0;
    if (w.size() > 1 || !parse_button(w.empty() ? "" : w[0], &button))
      return "expected: " + cmd + " [left|right|middle]";
    A b;
    b.ev.kind = HostEvent::kMouseButton;
    b.ev.button = button;
    b.ev.down = cmd == "press";
    out->push_back(b);
    return "";
  }
  if (cmd == "wait") {
    A a;
    if (!w.empty() && lower(w[0]) == "until") {
      // The rest after the word "until": a time since the start of the clock.
      const std::string when = rest.substr(lower(rest).find("until") + 5);
      // Only s and ms are accepted, as the end is a clock time: ticks parse as kWaitTicks and fail
      // here. "wait until 5s" leaves an amount of 5000000.
      if (!parse_duration(when, &a) || a.kind != A::kWaitUs) return "expected: wait until N s|ms";
      a.kind = A::kWaitUntilUs;
      out->push_back(a);
      return "";
    }
    if (!parse_duration(rest, &a)) return "expected: wait N s|ms|ticks";
    out->push_back(a);
    return "";
  }
  if (cmd == "clock") {
    long n, k;
    if (w.size() != 3 || !parse_int(w[1], &n) || !parse_int(w[2], &k)) return "expected: clock FILE N K";
    if (!first_command) return "clock must come before any other command";
    // Checked while still long, so the casts to int below cannot lose anything.
    if (n < 1 || n > SharedClock::kMaxStations || k < 1 || k > n)
      return "expected a station K of N stations, 1 <= K <= N <= 64";
    A a;
    a.kind = A::kClock;
    a.path = w[0];
    a.stations = static_cast<int>(n);
    a.station = static_cast<int>(k);
    // This action only carries the values to add_script, which joins the clock and takes the
    // action out again.
    out->push_back(a);
    return "";
  }
  if (cmd == "idle" || cmd == "end") {
    if (!w.empty()) return cmd + " takes nothing";
    A a;
    a.kind = cmd == "idle" ? A::kIdle : A::kEnd;
    out->push_back(a);
    return "";
  }
  if (cmd == "shot") {
    if (w.empty() || w.size() > 2 || (w.size() == 2 && lower(w[1]) != "pointer"))
      return "expected: shot FILE [pointer]";
    A a;
    a.kind = A::kShot;
    a.path = w[0];
    a.pointer = w.size() == 2;
    out->push_back(a);
    return "";
  }
  return "unknown command " + cmd;
}

}  // namespace

ScriptedDisplay::ScriptedDisplay() = default;
ScriptedDisplay::~ScriptedDisplay() = default;

bool ScriptedDisplay::add_script(const std::string& text, std::string* error) {
  // Actions are collected apart, so a line that fails leaves the queue as it was.
  std::vector<Action> parsed;
  std::istringstream in(text);
  int n = 0;
  // Once actions are queued or the program has waited, a further script can no longer choose the
  // mouse or the clock.
  bool first = actions_.empty() && waits_ == 0;
  for (std::string line; std::getline(in, line);) {
    ++n;
    const size_t before = parsed.size();
    const std::string why = parse_line(line, first && parsed.empty(), &parsed);
    if (!why.empty()) {
      if (error) *error = "line " + std::to_string(n) + ": " + why;
      return false;
    }
    // A clock line adds exactly one action, so looking at the last one is enough.
    if (parsed.size() != before && parsed.back().kind == Action::kClock) {
      // The shared clock is joined at once: the program runs on it from its start.
      const Action a = parsed.back();
      parsed.pop_back();
      if (shared_) {
        if (error) *error = "line " + std::to_string(n) + ": a second clock";
        return false;
      }
      std::string why;
      shared_ = SharedClock::Join(a.path, a.stations, a.station, &why);
      if (!shared_) {
        if (error) *error = "line " + std::to_string(n) + ": shared clock " + a.path + ": " + why;
        return false;
      }
      // Leaves first as it is, so mouse none may still come after the clock line.
      continue;
    }
    if (parsed.size() != before) first = false;
  }
  actions_.insert(actions_.end(), parsed.begin(), parsed.end());
  return true;
}

bool ScriptedDisplay::load_script_file(const char* path, std::string* error) {
  std::ifstream f(path);
  if (!f) {
    if (error) *error = "cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  // A script from a file ends the program when it runs out; text given to add_script alone does
  // not ask for this.
  end_when_done_ = true;
  return add_script(ss.str(), error);
}

core::Clock& ScriptedDisplay::clock() {
  if (shared_) return *shared_;
  return clock_;
}

// Takes an absolute time, while the private clock wants a step. Callers pass at least the present
// time, so that step is not negative.
void ScriptedDisplay::advance_to(int64_t t) {
  if (shared_) {
    shared_->advance_to(t);
  } else {
    clock_.advance(t - clock_.monotonic_us());
  }
}

// A wait leaves the queue when it begins, so an empty queue alone does not mean that the script is
// through; wait_end_ is negative while no wait runs.
bool ScriptedDisplay::done() const { return actions_.empty() && wait_end_ < 0; }

void ScriptedDisplay::grab(uint8_t* rgb, bool with_pointer) const { compose_frame(rgb, with_pointer); }

bool ScriptedDisplay::poll_event(HostEvent* ev) {
  if (ready_.empty()) return false;
  *ev = ready_.front();
  ready_.pop_front();
  return true;
}

// Plays the script up to the next point where the program must get its turn: an input event, time
// moved on, or the end. Actions that take no time, such as a shot, are worked off in the loop on
// the way. Each call yields at most one new event, so the program can react before the next one.
void ScriptedDisplay::wait_until(int64_t deadline_us) {
  // Counted even when the call returns at once, as add_script uses it to tell whether the program
  // has begun waiting.
  ++waits_;
  // Events not yet fetched come first; time stands still until poll_event has emptied the queue.
  if (!ready_.empty()) return;
  for (;;) {
    const int64_t now = clock().monotonic_us();
    if (wait_end_ >= 0) {
      // Stops at the nearer of the two times, so a long wait spans several calls. With an end at
      // 250000 and deadlines 100000, 200000 and 300000, the clock goes to 100000, 200000 and
      // 250000, and only the last call clears the wait.
      advance_to(std::max(now, std::min(deadline_us, wait_end_)));
      if (clock().monotonic_us() >= wait_end_) wait_end_ = -1;
      return;
    }
    if (actions_.empty()) {
      // Queues the closing end action once; ended_ is set when it is played, which keeps this
      // branch from repeating it.
      if (end_when_done_ && !ended_) {
        Action end;
        end.kind = Action::kEnd;
        actions_.push_back(end);
        continue;
      }
      // Measured on the script's clock, so a program that goes on waiting after the quit event is
      // stopped here instead of running forever.
      if (ended_ && now - ended_at_ > kGraceAfterEndUs) {
        std::printf("Error: the program did not end after its script\n");
        dos::exit(1);
      }
      advance_to(std::max(now, deadline_us));
      return;
    }
    const Action& next = actions_.front();
    // The key stays at the front, so everything behind it is held back too and keeps its order.
    // Mouse events are not held back this way.
    if (next.kind == Action::kInput && next.ev.kind == HostEvent::kKey && !keyboard_ready_for_key()) {
      // The program has not taken the key before this one: time goes on without it.
      advance_to(std::max(now, deadline_us));
      return;
    }
    // Copied before pop_front, which destroys the element that next refers to.
    Action a = next;
    actions_.pop_front();
    switch (a.kind) {
      case Action::kInput:
        ready_.push_back(a.ev);
        return;
      case Action::kShot: {
        int width, height;
        frame_size(&width, &height);
        // The size is asked for at each shot because it depends on the video mode; three bytes a
        // pixel, as compose_frame writes them.
        std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
        grab(rgb.data(), a.pointer);
        write_png(a.path.c_str(), rgb.data(), width, height);
        continue;
      }
      case Action::kWaitUs:
        // Going round the loop again reaches the wait_end_ branch, which does the actual moving of
        // time.
        wait_end_ = now + a.amount;
        continue;
      case Action::kWaitUntilUs:
        // A time already past becomes the present one, so the wait ends in the same call and the
        // clock does not go back.
        wait_end_ = std::max(now, a.amount);
        continue;
      case Action::kWaitTicks:
        // Counts from the current tick, not from the present microsecond, so the wait ends at the
        // time tick_time_us gives for that later tick.
        wait_end_ = tick_time_us(ticks_now() + static_cast<uint32_t>(a.amount));
        continue;
      case Action::kIdle:
        // Uses up one wait of the program to its full deadline, without input.
        advance_to(std::max(now, deadline_us));
        return;
      case Action::kEnd: {
        // Only asks the program to quit. The time is noted for the grace period, and actions
        // queued behind the end still play if the program keeps waiting.
        ended_ = true;
        ended_at_ = now;
        HostEvent q;
        q.kind = HostEvent::kQuit;
        ready_.push_back(q);
        return;
      }
      case Action::kClock:
        continue;
    }
  }
}

}  // namespace pc
