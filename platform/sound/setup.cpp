/*
 * Keeps the one shared sound state and takes it through its life. startup turns the environment
 * into a Setup; power_on shuts down what ran before, resets the state under the lock and only then
 * opens the device; shutdown undoes it all. ready() starts sound on first use, and the open device
 * pulls its output from mix().
 */
#include "platform/sound/setup.h"

#include <SDL.h>
#include <strings.h>

#include <cstdlib>

#include "platform/sound/state.h"

namespace snd {
namespace detail {

State& state() {
  static State s;
  return s;
}

State& ready() {
  State& s = state();
  if (!s.started) startup();
  return s;
}

}  // namespace detail

namespace {

SDL_AudioDeviceID g_device = 0;
bool g_exit_registered = false;

void on_audio(void*, Uint8* stream, int len) {
  // A frame is two 16-bit samples, 4 bytes, so a request of 4096 bytes asks for 1024 frames.
  mix(reinterpret_cast<int16_t*>(stream), len / 4);
}

void close_device() {
  if (!g_device) return;
  SDL_CloseAudioDevice(g_device);  // waits for the callback to return
  g_device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Opens the audio device, separate from the video; the null sink when none opens.
void open_device(int rate) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = on_audio;
  SDL_AudioSpec have{};
  g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!g_device) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(g_device, 0);
}

bool setting_is(const char* value, const char* name) { return ::strcasecmp(value, name) == 0; }

}  // namespace

void startup() {
  Setup setup;
  if (const char* d = std::getenv("SUITE_SOUND_DRIVERS"); d && *d) {
    if (setting_is(d, "none")) setup.drivers = Drivers::kNone;
    else if (setting_is(d, "digital")) setup.drivers = Drivers::kDigital;
    else if (setting_is(d, "music")) setup.drivers = Drivers::kMusic;
  }
  if (const char* script = std::getenv("SUITE_SCRIPT"); script && *script) setup.output = Output::kNull;
  if (const char* o = std::getenv("SUITE_SOUND_OUTPUT"); o && setting_is(o, "null"))
    setup.output = Output::kNull;
  power_on(setup);
  if (!g_exit_registered) {
    g_exit_registered = true;
    // power_on has built the static state by now, so this handler, registered later, runs before
    // that state is destroyed.
    std::atexit(shutdown);
  }
}

void power_on(const Setup& setup) {
  shutdown();
  {
    auto& s = detail::state();
    std::lock_guard<std::recursive_mutex> hold(s.lock);
    s.setup = setup;
    s.digital = detail::DigitalState{};
    // shutdown has already closed the song, so no open handle is lost by this reset.
    s.music = detail::MusicState{};
    s.started = true;
  }
  if (setup.output == Output::kDevice && setup.drivers != Drivers::kNone)
    open_device(kMixRate);
}

void shutdown() {
  // Comes before the lock is taken: closing waits for the callback, which needs the lock to mix,
  // so holding it here could deadlock.
  close_device();
  auto& s = detail::state();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  if (s.digital.flag) *s.digital.flag = 0;
  s.digital = detail::DigitalState{};
  detail::release_music(s);
  s.started = false;
}

const Setup& setup() { return detail::ready().setup; }

bool device_open() { return g_device != 0; }

}  // namespace snd
