/*
 * Runs the virtual PC from the program's own polls. pump() takes host events from the display,
 * feeds them to the keyboard and mouse, and shows the picture if a new frame has begun; the idle
 * functions sleep until the next tick and then pump. startup() chooses a display and hands it to
 * power_on(), which installs its clock and resets the devices. The state is plain globals, so
 * apart from the atomic Ctrl-C request it belongs to one thread.
 */
#include "platform/pc/machine.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/dos/critical.h"
#include "platform/dos/crt.h"
#include "platform/dos/process.h"
#include "platform/pc/console.h"
#include "platform/pc/critical_error.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/mouse.h"
#include "platform/pc/ports.h"
#include "platform/pc/retrace.h"
#include "platform/pc/scripted_display.h"
#include "platform/pc/sdl_display.h"
#include "platform/pc/ticks.h"
#include "platform/pc/ticks_base.h"
#include "platform/pc/video.h"

namespace pc {

extern std::atomic<bool> g_ctrl_c_requested;

namespace {

constexpr int kEmptyPollsBeforeWait = 3;

std::unique_ptr<Backend> g_display;
bool g_clock_installed = false;
ExitHook g_exit_hook = nullptr;
bool g_exiting = false;
bool g_quit_pending = false;
bool g_in_pump = false;
int g_empty = 0;

// What was last shown, to present only a changed picture.
uint8_t g_shown_video[kVideoBytes];
uint8_t g_shown_text[kTextPageBytes];
int g_shown_mode = -1;
uint32_t g_shown_dac = 0;
bool g_shown_pointer = false;
int g_shown_px = -1, g_shown_py = -1;
bool g_shown_any = false;
int64_t g_shown_at = 0;
uint8_t g_rgb[kMaxFrameBytes];

// Compares the live screen with the copies saved at the last present; the pointer's position
// counts only while it is shown, so moving a hidden mouse causes no redraw.
bool frame_changed() {
  int px = 0, py = 0;
  const bool shown = mouse_pointer_shown();
  if (shown) mouse_pointer_pixel(&px, &py);
  return !g_shown_any || g_shown_dac != dac_generation() || shown != g_shown_pointer ||
         (shown && (px != g_shown_px || py != g_shown_py)) ||
         g_shown_mode != bios_video_mode() ||
         std::memcmp(g_shown_video, video_memory(), kVideoBytes) != 0 ||
         std::memcmp(g_shown_text, text_memory(), kTextPageBytes) != 0;
}

void present_changed() {
  if (!g_display || !g_display->shows_frames() || !frame_changed()) return;
  const int64_t now = core::clock().monotonic_us();
  std::memcpy(g_shown_video, video_memory(), kVideoBytes);
  std::memcpy(g_shown_text, text_memory(), kTextPageBytes);
  g_shown_mode = bios_video_mode();
  g_shown_dac = dac_generation();
  g_shown_pointer = mouse_pointer_shown();
  mouse_pointer_pixel(&g_shown_px, &g_shown_py);
  g_shown_any = true;
  g_shown_at = now;
  compose_frame(g_rgb, true);
  int width, height;
  frame_size(&width, &height);
  g_display->present(g_rgb, width, height);
}

// A new picture is shown once a frame: the first poll of a frame shows what changed.
void present_if_due() {
  // Until something has been shown there is no frame to compare with, so the first picture goes
  // out at once.
  if (g_shown_any && frame_number(core::clock().monotonic_us()) == frame_number(g_shown_at)) return;
  present_changed();
}

void dispatch_input(const HostEvent& ev) {
  switch (ev.kind) {
    case HostEvent::kKey: keyboard_input(ev.scan, ev.prefix, ev.down, ev.host_char); break;
    case HostEvent::kMouseMove: mouse_input_position(ev.x, ev.y); break;
    case HostEvent::kMouseButton: mouse_input_button(ev.button, ev.down); break;
    case HostEvent::kQuit: g_quit_pending = true; break;
    case HostEvent::kNone: break;
  }
}

bool paused() { return bios_keyboard_flags()[1] & kKb2Pause; }

// The Pause key holds the machine, as the BIOS does, until another key ends it; the
// display stays alive meanwhile.
void pause_loop() {
  // A key event clears the Pause flag through the keyboard interrupt. Quit is tested too, so that
  // closing the window ends a paused program.
  while (paused() && !g_quit_pending && g_display) {
    present_if_due();
    g_display->wait_until(tick_time_us(ticks_now() + 1));
    HostEvent ev;
    while (g_display->poll_event(&ev)) dispatch_input(ev);
  }
}

void run_exit_hook() {
  g_quit_pending = false;
  // The exit hook may poll and meet a second quit; g_exiting makes that one do nothing, so the
  // hook runs once.
  if (g_exiting) return;
  g_exiting = true;
  if (g_exit_hook) g_exit_hook();
  dos::exit(0);
}

void on_sigint(int) { request_ctrl_c(); }

}  // namespace

// Replaces any earlier display and resets vectors and exit hook, so handlers and hooks must be
// installed after this call.
void power_on(std::unique_ptr<Backend> display) {
  shutdown();
  g_display = std::move(display);
  if (g_display) {
    core::set_clock(&g_display->clock());
    g_clock_installed = true;
  }
  bios_set_video_mode(0x03);
  keyboard_reset();
  mouse_power_on();
  reset_vectors();
  ports_reset();
  ticks_rebase();
  dos::set_console_device(console_output);
  g_exit_hook = nullptr;
  // Device failures of the DOS layer reach the critical-error vector.
  dos::set_critical_error_hook(raise_critical_error);
  g_exiting = g_quit_pending = g_in_pump = false;
  g_empty = 0;
  g_shown_any = false;
}

Backend* display() { return g_display.get(); }

void shutdown() {
  if (g_clock_installed) {
    // The clock belongs to the display, so it is taken out of use before the display is destroyed.
    core::set_clock(nullptr);
    g_clock_installed = false;
  }
  g_display.reset();
}

void startup() {
  std::unique_ptr<Backend> d;
  std::string error;
  // An empty setting counts as unset and opens the window.
  if (const char* script = std::getenv(kScriptSetting); script && *script) {
    auto sd = std::make_unique<ScriptedDisplay>();
    if (!sd->load_script_file(script, &error)) {
      std::printf("Error: script %s: %s\n", script, error.c_str());
      dos::exit(1);
    }
    d = std::move(sd);
  } else {
    // The window is titled with the program's file name.
    std::string title = dos::program_path() ? dos::program_path() : "";
    // C:\GAMES\PLAY.EXE gives the title PLAY.EXE.
    if (const size_t cut = title.find_last_of("\\/"); cut != std::string::npos) title.erase(0, cut + 1);
    d = open_sdl_display(title.c_str(), &error);
    if (!d) {
      std::printf("Error: cannot open the window: %s\n", error.c_str());
      dos::exit(1);
    }
  }
  power_on(std::move(d));
  dos::route_standard_output(true);
  std::signal(SIGINT, on_sigint);
  std::atexit(shutdown);
}

void set_exit_hook(ExitHook hook) { g_exit_hook = hook; }

void pump() {
  // A handler raised below may poll the keyboard and so call pump() again; the nested call returns
  // at once and leaves the events to the outer loop.
  if (g_in_pump) return;
  g_in_pump = true;
  // Reads and clears the request in one step, so several requests between two polls raise the
  // vector once.
  if (g_ctrl_c_requested.exchange(false)) raise_interrupt(kVecCtrlC);
  if (g_display) {
    HostEvent ev;
    while (g_display->poll_event(&ev)) {
      dispatch_input(ev);
      // Checked after each key, so events queued behind Pause are handled by the pause loop.
      if (ev.kind == HostEvent::kKey) pause_loop();
      if (g_quit_pending) break;
    }
    present_if_due();
  }
  // Cleared before the exit hook runs, so that the hook can still pump events and show pictures.
  g_in_pump = false;
  if (g_quit_pending) run_exit_hook();
}

void present_frame() { present_changed(); }

void poll_found() { g_empty = 0; }

void empty_poll() {
  // The first two empty polls in a row return at once and the third sleeps, which keeps a busy
  // polling loop from using the whole processor.
  if (++g_empty >= kEmptyPollsBeforeWait) idle_wait();
}

void idle_wait() {
  g_empty = 0;
  core::Clock& c = core::clock();
  int64_t deadline = tick_time_us(ticks_now() + 1);
  if (g_display) {
    // With a changed picture still unshown, wakes at the start of the next frame if that comes
    // before the tick, so the pump() below can present it.
    if (g_display->shows_frames() && g_shown_any && frame_changed())
      deadline = std::min(deadline, frame_start_us(frame_number(g_shown_at) + 1));
    g_display->wait_until(deadline);
  } else {
    c.sleep_us(deadline - c.monotonic_us());
  }
  pump();
}

}  // namespace pc
