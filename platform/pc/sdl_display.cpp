#include "platform/pc/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <deque>

#include "platform/pc/video.h"

namespace pc {
namespace {

// The open window, for the test events.
uint32_t g_window_id = 0;

// The picture is shown at 320 x 240 logical pixels: 4:3, as a VGA monitor showed mode 13h.
constexpr int kLogicalWidth = 320;
constexpr int kLogicalHeight = 240;

struct PcKey {
  uint8_t scan;
  uint8_t prefix;
};

// Host key positions to PC scan codes (set 1); a zero scan code has no PC key.
PcKey pc_key(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) {
    static const uint8_t kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                         0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                         0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    return {kLetters[s - SDL_SCANCODE_A], 0};
  }
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_0)
    return {static_cast<uint8_t>(0x02 + (s - SDL_SCANCODE_1)), 0};
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F10)
    return {static_cast<uint8_t>(0x3B + (s - SDL_SCANCODE_F1)), 0};
  switch (s) {
    case SDL_SCANCODE_RETURN: return {0x1C, 0};
    case SDL_SCANCODE_ESCAPE: return {0x01, 0};
    case SDL_SCANCODE_BACKSPACE: return {0x0E, 0};
    case SDL_SCANCODE_TAB: return {0x0F, 0};
    case SDL_SCANCODE_SPACE: return {0x39, 0};
    case SDL_SCANCODE_MINUS: return {0x0C, 0};
    case SDL_SCANCODE_EQUALS: return {0x0D, 0};
    case SDL_SCANCODE_LEFTBRACKET: return {0x1A, 0};
    case SDL_SCANCODE_RIGHTBRACKET: return {0x1B, 0};
    case SDL_SCANCODE_BACKSLASH: return {0x2B, 0};
    case SDL_SCANCODE_NONUSBACKSLASH: return {0x2B, 0};
    case SDL_SCANCODE_SEMICOLON: return {0x27, 0};
    case SDL_SCANCODE_APOSTROPHE: return {0x28, 0};
    case SDL_SCANCODE_GRAVE: return {0x29, 0};
    case SDL_SCANCODE_COMMA: return {0x33, 0};
    case SDL_SCANCODE_PERIOD: return {0x34, 0};
    case SDL_SCANCODE_SLASH: return {0x35, 0};
    case SDL_SCANCODE_CAPSLOCK: return {0x3A, 0};
    case SDL_SCANCODE_F11: return {0x57, 0};
    case SDL_SCANCODE_F12: return {0x58, 0};
    case SDL_SCANCODE_PRINTSCREEN: return {0x37, 0xE0};
    case SDL_SCANCODE_SCROLLLOCK: return {0x46, 0};
    case SDL_SCANCODE_PAUSE: return {0x45, 0xE1};
    case SDL_SCANCODE_INSERT: return {0x52, 0xE0};
    case SDL_SCANCODE_HOME: return {0x47, 0xE0};
    case SDL_SCANCODE_PAGEUP: return {0x49, 0xE0};
    case SDL_SCANCODE_DELETE: return {0x53, 0xE0};
    case SDL_SCANCODE_END: return {0x4F, 0xE0};
    case SDL_SCANCODE_PAGEDOWN: return {0x51, 0xE0};
    case SDL_SCANCODE_RIGHT: return {0x4D, 0xE0};
    case SDL_SCANCODE_LEFT: return {0x4B, 0xE0};
    case SDL_SCANCODE_DOWN: return {0x50, 0xE0};
    case SDL_SCANCODE_UP: return {0x48, 0xE0};
    case SDL_SCANCODE_NUMLOCKCLEAR: return {0x45, 0};
    case SDL_SCANCODE_KP_DIVIDE: return {0x35, 0xE0};
    case SDL_SCANCODE_KP_MULTIPLY: return {0x37, 0};
    case SDL_SCANCODE_KP_MINUS: return {0x4A, 0};
    case SDL_SCANCODE_KP_PLUS: return {0x4E, 0};
    case SDL_SCANCODE_KP_ENTER: return {0x1C, 0xE0};
    case SDL_SCANCODE_KP_1: return {0x4F, 0};
    case SDL_SCANCODE_KP_2: return {0x50, 0};
    case SDL_SCANCODE_KP_3: return {0x51, 0};
    case SDL_SCANCODE_KP_4: return {0x4B, 0};
    case SDL_SCANCODE_KP_5: return {0x4C, 0};
    case SDL_SCANCODE_KP_6: return {0x4D, 0};
    case SDL_SCANCODE_KP_7: return {0x47, 0};
    case SDL_SCANCODE_KP_8: return {0x48, 0};
    case SDL_SCANCODE_KP_9: return {0x49, 0};
    case SDL_SCANCODE_KP_0: return {0x52, 0};
    case SDL_SCANCODE_KP_PERIOD: return {0x53, 0};
    case SDL_SCANCODE_LCTRL: return {0x1D, 0};
    case SDL_SCANCODE_LSHIFT: return {0x2A, 0};
    case SDL_SCANCODE_LALT: return {0x38, 0};
    case SDL_SCANCODE_RCTRL: return {0x1D, 0xE0};
    case SDL_SCANCODE_RSHIFT: return {0x36, 0};
    case SDL_SCANCODE_RALT: return {0x38, 0xE0};
    default: return {0, 0};
  }
}

class HostClock final : public core::Clock {
 public:
  explicit HostClock(core::Clock& host) : host_(host) {}
  int64_t wall_us() override { return host_.wall_us(); }
  int64_t monotonic_us() override { return host_.monotonic_us(); }
  void sleep_us(int64_t us) override { host_.sleep_us(us); }

 private:
  core::Clock& host_;
};

class SdlDisplay final : public Backend {
 public:
  SdlDisplay() : clock_(core::host_clock()) {}
  ~SdlDisplay() override {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool open(const char* title, std::string* error) {
    // The machine handles SIGINT itself (as Ctrl-C); SDL must not turn it into a quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(error);
    window_ = SDL_CreateWindow(title && *title ? title : "Quill", SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, kLogicalWidth * 3, kLogicalHeight * 3,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) return fail(error);
    g_window_id = SDL_GetWindowID(window_);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return fail(error);
    SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    if (!texture_) return fail(error);
    SDL_ShowCursor(SDL_DISABLE);
    std::memset(last_, 0, sizeof last_);
    draw();
    return true;
  }

  core::Clock& clock() override { return clock_; }
  bool shows_frames() const override { return true; }

  bool poll_event(HostEvent* ev) override {
    SDL_Event e;
    while (pending_.empty() && SDL_PollEvent(&e)) translate(e);
    if (pending_.empty()) return false;
    *ev = pending_.front();
    pending_.pop_front();
    return true;
  }

  void present(const uint8_t* rgb) override {
    std::memcpy(last_, rgb, sizeof last_);
    draw();
  }

  void wait_until(int64_t deadline_us) override {
    const int64_t left = deadline_us - clock_.monotonic_us();
    if (left <= 0 || !pending_.empty()) return;
    const int ms = static_cast<int>(std::min<int64_t>((left + 999) / 1000, 1000));
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, ms)) translate(e);
  }

 private:
  bool fail(std::string* error) {
    if (error) *error = SDL_GetError();
    return false;
  }

  void draw() {
    SDL_UpdateTexture(texture_, nullptr, last_, kScreenWidth * 3);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  void translate(const SDL_Event& e) {
    HostEvent ev;
    switch (e.type) {
      case SDL_QUIT:
        ev.kind = HostEvent::kQuit;
        pending_.push_back(ev);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          draw();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const PcKey k = pc_key(e.key.keysym.scancode);
        if (!k.scan) break;
        ev.kind = HostEvent::kKey;
        ev.scan = k.scan;
        ev.prefix = k.prefix;
        ev.down = e.type == SDL_KEYDOWN;
        pending_.push_back(ev);
        break;
      }
      case SDL_MOUSEMOTION:
        ev.kind = HostEvent::kMouseMove;
        to_screen(e.motion.x, e.motion.y, &ev);
        pending_.push_back(ev);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int b = -1;
        if (e.button.button == SDL_BUTTON_LEFT) b = 0;
        else if (e.button.button == SDL_BUTTON_RIGHT) b = 1;
        else if (e.button.button == SDL_BUTTON_MIDDLE) b = 2;
        if (b < 0) break;
        // The position first, so that the press is seen where it happened.
        ev.kind = HostEvent::kMouseMove;
        to_screen(e.button.x, e.button.y, &ev);
        pending_.push_back(ev);
        ev.kind = HostEvent::kMouseButton;
        ev.button = b;
        ev.down = e.type == SDL_MOUSEBUTTONDOWN;
        pending_.push_back(ev);
        break;
      }
      default:
        break;
    }
  }

  // Logical coordinates (320 x 240) to screen pixels (320 x 200).
  static void to_screen(int lx, int ly, HostEvent* ev) {
    ev->x = std::clamp(lx, 0, kScreenWidth - 1);
    ev->y = std::clamp(ly * kScreenHeight / kLogicalHeight, 0, kScreenHeight - 1);
  }

  HostClock clock_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::deque<HostEvent> pending_;
  uint8_t last_[kVideoBytes * 3];
};

}  // namespace

std::unique_ptr<Backend> open_sdl_display(const char* title, std::string* error) {
  auto d = std::make_unique<SdlDisplay>();
  if (!d->open(title, error)) return nullptr;
  return d;
}

bool sdl_post_key(const char* key_name, bool down) {
  const SDL_Scancode sc = SDL_GetScancodeFromName(key_name);
  if (sc == SDL_SCANCODE_UNKNOWN) return false;
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.windowID = g_window_id;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
  return SDL_PushEvent(&e) == 1;
}

void sdl_post_mouse(int window_x, int window_y, int button, bool down) {
  SDL_Event e{};
  if (button < 0) {
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = g_window_id;
    e.motion.x = window_x;
    e.motion.y = window_y;
  } else {
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    static const uint8_t kButtons[3] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    e.button.windowID = g_window_id;
    e.button.button = kButtons[std::clamp(button, 0, 2)];
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = window_x;
    e.button.y = window_y;
  }
  SDL_PushEvent(&e);
}

void sdl_post_quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

}  // namespace pc
