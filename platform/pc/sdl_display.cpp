/*
 * Shows the program's frames in an SDL window and turns SDL's events into PC key, pointer and quit
 * events. A frame goes from present() into last_, and draw() sends it through the texture to the
 * window. Input goes from SDL's queue through translate() into pending_, and poll_event() hands it
 * out one event at a time. The window's handles are also kept in globals, which the test functions
 * at the end use to push made-up events along the same path.
 */
#include "platform/pc/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/pc/cp437.h"
#include "platform/pc/frame.h"
#include "platform/pc/video.h"

namespace pc {
namespace {

// The open window, for the test events and queries.
uint32_t g_window_id = 0;
// Copies of the open display's handles, not owners: open() sets them and the destructor clears
// them, so the test queries find null when there is no window.
SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
// The modifiers held, as the test events report them.
uint16_t g_posted_mod = 0;

// The picture is shown 4:3, as a VGA monitor showed it: mode 13h at 320 x 240 logical
// pixels, the text mode at 640 x 480.
constexpr int kLogicalWidth = 320;
constexpr int kLogicalHeight = 240;
int logical_height(int width) { return width * 3 / 4; }

// A scan code as sent for a press, and the byte that goes before it: 0 for none, 0xE0 for the
// extended keys, 0xE1 for Pause.
struct PcKey {
  uint8_t scan;
  uint8_t prefix;
};

// Host key positions to PC scan codes (set 1); a zero scan code has no PC key.
PcKey pc_key(SDL_Scancode s) {
  // SDL numbers the letters in alphabetical order, the PC by their place on the keyboard, so a
  // table is needed: A gives 0x1E, B gives 0x30.
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) {
    static const uint8_t kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                         0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                         0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    return {kLetters[s - SDL_SCANCODE_A], 0};
  }
  // SDL puts 0 after 9, as the PC does, so the row maps by an offset: 1 gives 0x02 and 0 gives
  // 0x0B.
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_0)
    return {static_cast<uint8_t>(0x02 + (s - SDL_SCANCODE_1)), 0};
  // F1 to F10 run from 0x3B to 0x44. F11 and F12 do not follow on from them and are in the switch
  // below.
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
    case SDL_SCANCODE_NONUSBACKSLASH: return {0x56, 0};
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
    // Shares 0x45 with NumLock; only the prefix tells them apart.
    case SDL_SCANCODE_PAUSE: return {0x45, 0xE1};
    // From here to Up, the keys have the codes of the keypad keys with the same meaning, plus
    // 0xE0: Insert is 0xE0 0x52, keypad 0 is plain 0x52.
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

// The keys of the typing area, whose character comes from the host's keyboard layout;
// the keypad and the other keys keep the PC's own words.
bool typing_key(PcKey k) {
  // Keeps the keypad's slash out: its code 0x35 is in the ranges below, but it carries 0xE0.
  if (k.prefix != 0) return false;
  const uint8_t s = k.scan;
  // The gaps leave out Backspace and Tab (0x0E, 0x0F), Enter and Ctrl (0x1C, 0x1D) and left Shift
  // (0x2A). 0x39 is Space and 0x56 the extra key of the 102-key keyboard.
  return (s >= 0x02 && s <= 0x0D) || (s >= 0x10 && s <= 0x1B) || (s >= 0x1E && s <= 0x29) ||
         (s >= 0x2B && s <= 0x35) || s == 0x39 || s == 0x56;
}

// Passes each call on to a clock held by reference, which must outlive this object.
class HostClock final : public core::Clock {
 public:
  explicit HostClock(core::Clock& host) : host_(host) {}
  int64_t wall_us() override { return host_.wall_us(); }
  int64_t monotonic_us() override { return host_.monotonic_us(); }
  void sleep_us(int64_t us) override { host_.sleep_us(us); }

 private:
  core::Clock& host_;
};

// Owns the window, the renderer and the texture. The texture, width_, height_ and last_ describe
// one picture size and change together in size_picture().
class SdlDisplay final : public Backend {
 public:
  SdlDisplay() : clock_(core::host_clock()) {}
  ~SdlDisplay() override {
    // Each handle is tested because open() may have stopped halfway. The order is the reverse of
    // creation, as the texture belongs to the renderer and the renderer to the window.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    g_window = nullptr;
    g_renderer = nullptr;
    g_window_id = 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool open(const char* title, std::string* error) {
    // The machine handles SIGINT itself (as Ctrl-C); SDL must not turn it into a quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Nearest-pixel scaling, for sharp pixels. SDL reads this hint when a texture is created, so
    // it has to be set before size_picture() runs.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(error);
    // Three window pixels to each logical one: the window opens at 960 x 720.
    window_ = SDL_CreateWindow(title && *title ? title : "Quill", SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, kLogicalWidth * 3, kLogicalHeight * 3,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) return fail(error);
    g_window_id = SDL_GetWindowID(window_);
    g_window = window_;
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    // A second try with SDL's software renderer, for a host where the default choice cannot be
    // created.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return fail(error);
    g_renderer = renderer_;
    if (!size_picture(kScreenWidth, kScreenHeight)) return fail(error);
    SDL_ShowCursor(SDL_DISABLE);
    // Typed characters arrive as text in the host's keyboard layout.
    SDL_StartTextInput();
    // Puts the black picture up at once, before the program presents its first frame.
    draw();
    return true;
  }

  core::Clock& clock() override { return clock_; }
  bool shows_frames() const override { return true; }

  // One SDL event may give no host event (a key the PC lacks) or two (a button), so SDL's queue is
  // read until pending_ holds something. *ev is untouched when the result is false.
  bool poll_event(HostEvent* ev) override {
    SDL_Event e;
    while (pending_.empty() && SDL_PollEvent(&e)) translate(e);
    if (pending_.empty()) return false;
    *ev = pending_.front();
    pending_.pop_front();
    return true;
  }

  // Expects width * height * 3 bytes, rows packed without padding. If a texture of a new size
  // cannot be made, the frame is dropped and the old picture stays.
  void present(const uint8_t* rgb, int width, int height) override {
    if ((width != width_ || height != height_) && !size_picture(width, height)) return;
    // The copy lets draw() repaint after the window is uncovered or resized, when the program has
    // sent no new frame.
    std::memcpy(last_.data(), rgb, last_.size());
    draw();
  }

  // May return before the deadline: when any SDL event arrives, or after one second at most. The
  // caller has to look at the clock and call again if it still wants to wait.
  void wait_until(int64_t deadline_us) override {
    const int64_t left = deadline_us - clock_.monotonic_us();
    if (left <= 0 || !pending_.empty()) return;
    // Rounded up to whole milliseconds: 300 us left gives (300 + 999) / 1000 = 1 ms. Rounding down
    // would give 0 and keep the caller spinning until the deadline.
    const int ms = static_cast<int>(std::min<int64_t>((left + 999) / 1000, 1000));
    SDL_Event e;
    // SDL has already taken this event off its queue, so it must go into pending_ here or it would
    // be lost.
    if (SDL_WaitEventTimeout(&e, ms)) translate(e);
  }

 private:
  // Call it straight after the SDL call that failed, since SDL_GetError() gives the latest error.
  bool fail(std::string* error) {
    if (error) *error = SDL_GetError();
    return false;
  }

  // A texture of the picture's size, shown 4:3 with sharp pixels; the picture black.
  bool size_picture(int width, int height) {
    // The new texture is made before the old one is destroyed, so a failure leaves the old picture
    // and its sizes in use.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24,
                                       SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!t) return false;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = t;
    width_ = width;
    height_ = height;
    last_.assign(static_cast<size_t>(width) * height * 3, 0);
    // SDL scales this area to the window and adds bars where the shape differs. It also reports
    // mouse positions in these coordinates, which to_screen() counts on.
    SDL_RenderSetLogicalSize(renderer_, width, logical_height(width));
    return true;
  }

  // Alt+Enter: between the window and the whole screen; the picture keeps its 4:3 shape
  // and sharp pixels in both.
  void toggle_full_screen() {
    // The flag for desktop full screen includes this bit, so the test holds for the mode set
    // below.
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    draw();
  }

  // The character the host's layout typed with a key going down: the text event that the
  // window system sends right after it, in code page 437; with Ctrl, the control code of
  // the letter the key shows. Left Alt keeps the PC's own word, as does AltGr when it adds
  // nothing to the key (Alt on a US layout).
  int16_t host_char(const SDL_KeyboardEvent& k) {
    const uint16_t mod = k.keysym.mod;
    const SDL_Keycode sym = k.keysym.sym;
    SDL_Event next;
    // Only a text event at the very front of the queue is taken, as one further back belongs to a
    // later key. This works only while the key's own event is the last one pulled.
    const bool text = SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
                      next.type == SDL_TEXTINPUT &&
                      SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1;
    if (mod & KMOD_LALT) return kNoHostChar;
    if (mod & KMOD_CTRL) {
      if (mod & KMOD_ALT) return kNoHostChar;
      // Goes by the letter the layout shows, not by the key's position: Ctrl with c gives 99 - 97
      // + 1 = 3.
      return sym >= 'a' && sym <= 'z' ? static_cast<int16_t>(sym - 'a' + 1) : kNoHostChar;
    }
    if (!text) {
      // A dead key (or one the layout leaves without a character) types nothing yet.
      return (sym & SDLK_SCANCODE_MASK) ? kHostCharNone : kNoHostChar;
    }
    const uint32_t cp = utf8_first(next.text.text);
    // AltGr added nothing if the text is the key's own letter, small or capital: for the key a
    // (97), a text of 97 or of 65.
    if ((mod & KMOD_RALT) && sym >= 'a' && sym <= 'z' && (cp == static_cast<uint32_t>(sym) ||
                                                          cp == static_cast<uint32_t>(sym - 32))) {
      return kNoHostChar;
    }
    // A character that code page 437 lacks types nothing, instead of falling back to the PC's word
    // for the key.
    const int byte = cp437_from_unicode(cp);
    return byte < 0 ? kHostCharNone : static_cast<int16_t>(byte);
  }

  void draw() {
    // The last argument is the length of a row in bytes, 960 for a picture 320 wide.
    SDL_UpdateTexture(texture_, nullptr, last_.data(), width_ * 3);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clears the whole target each time, so the bars beside the picture stay black.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  // Adds zero, one or two host events to the back of pending_. For a key going down it may also
  // take the next text event from SDL's queue, so call it on each event before pulling another.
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
        const SDL_Scancode sc = e.key.keysym.scancode;
        const bool down = e.type == SDL_KEYDOWN;
        const bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
        if (enter && down && (e.key.keysym.mod & KMOD_ALT)) {
          // Alt+Enter is the window's own: the program never sees the Enter.
          if (!e.key.repeat) toggle_full_screen();
          // Remembered by position, so a swallowed keypad Enter does not hide the main Enter.
          swallowed_enter_ = sc;
          break;
        }
        // Catches the release, and the repeats that come once Alt is let go first. Without this
        // the program would see an Enter come up that never went down.
        if (enter && sc == swallowed_enter_) {
          if (!down) swallowed_enter_ = SDL_SCANCODE_UNKNOWN;
          break;
        }
        const PcKey k = pc_key(sc);
        if (!k.scan) break;
        ev.kind = HostEvent::kKey;
        ev.scan = k.scan;
        ev.prefix = k.prefix;
        ev.down = down;
        // Releases and keys outside the typing area keep the default host_char of a new HostEvent.
        if (down && typing_key(k)) ev.host_char = host_char(e.key);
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
        // Extra mouse buttons give nothing, not even the move.
        if (b < 0) break;
        // The position first, so that the press is seen where it happened.
        ev.kind = HostEvent::kMouseMove;
        to_screen(e.button.x, e.button.y, &ev);
        pending_.push_back(ev);
        // The same ev is used again, so the button event carries the position too.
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

  // Logical coordinates (320 x 240, or 640 x 480 in text mode) to screen pixels (320 x 200).
  void to_screen(int lx, int ly, HostEvent* ev) const {
    // In text mode, logical 638, 479 gives 638 * 320 / 640 = 319 and 479 * 200 / 480 = 199. The
    // clamp holds a pointer over the bars to the picture's edge.
    ev->x = std::clamp(lx * kScreenWidth / width_, 0, kScreenWidth - 1);
    ev->y = std::clamp(ly * kScreenHeight / logical_height(width_), 0, kScreenHeight - 1);
  }

  HostClock clock_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  // Translated events the program has not taken yet; while there are some, wait_until() returns at
  // once.
  std::deque<HostEvent> pending_;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> last_;
  // The Enter of an Alt+Enter, whose repeats and release are the window's too.
  SDL_Scancode swallowed_enter_ = SDL_SCANCODE_UNKNOWN;
};

}  // namespace

// When open() fails, the half-open display is destroyed on return; the reason is already copied to
// *error by then.
std::unique_ptr<Backend> open_sdl_display(const char* title, std::string* error) {
  auto d = std::make_unique<SdlDisplay>();
  if (!d->open(title, error)) return nullptr;
  return d;
}

bool sdl_post_key(const char* key_name, bool down, const char* text, const char* layout_key) {
  // SDL gives the 102-key keyboard's extra key no name.
  const SDL_Scancode sc = std::strcmp(key_name, "NonUSBackslash") == 0
                              ? SDL_SCANCODE_NONUSBACKSLASH
                              : SDL_GetScancodeFromName(key_name);
  // Both name checks come before any change to the held modifiers, so an unknown name leaves no
  // trace.
  if (sc == SDL_SCANCODE_UNKNOWN) return false;
  SDL_Keycode sym = SDL_GetKeyFromScancode(sc);
  if (layout_key != nullptr) {
    sym = SDL_GetKeyFromName(layout_key);
    if (sym == SDLK_UNKNOWN) return false;
  }
  // A modifier's own event already shows its new state: left Shift going down has KMOD_LSHIFT set,
  // and going up has it cleared. For other keys the bit is 0 and the held set stays as it was.
  uint16_t bit = 0;
  switch (sc) {
    case SDL_SCANCODE_LSHIFT: bit = KMOD_LSHIFT; break;
    case SDL_SCANCODE_RSHIFT: bit = KMOD_RSHIFT; break;
    case SDL_SCANCODE_LCTRL: bit = KMOD_LCTRL; break;
    case SDL_SCANCODE_RCTRL: bit = KMOD_RCTRL; break;
    case SDL_SCANCODE_LALT: bit = KMOD_LALT; break;
    case SDL_SCANCODE_RALT: bit = KMOD_RALT; break;
    default: break;
  }
  if (down) g_posted_mod |= bit;
  else g_posted_mod &= static_cast<uint16_t>(~bit);
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.windowID = g_window_id;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  // Pushed events do not change SDL's own keyboard state, so the modifiers have to be tracked
  // here.
  e.key.keysym.mod = g_posted_mod;
  if (SDL_PushEvent(&e) != 1) return false;
  if (text == nullptr || !down) return true;
  // Pushed straight after the key, because host_char() accepts only the event next in the queue.
  // Text too long for the event's array is cut.
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  t.text.windowID = g_window_id;
  std::snprintf(t.text.text, sizeof t.text.text, "%s", text);
  return SDL_PushEvent(&t) == 1;
}

bool sdl_full_screen() { return g_window && (SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN); }

void sdl_logical_size(int* width, int* height) {
  *width = *height = 0;
  if (g_renderer) SDL_RenderGetLogicalSize(g_renderer, width, height);
}

void sdl_post_mouse(int window_x, int window_y, int button, bool down) {
  SDL_Event e{};
  if (button < 0) {
    e.type = SDL_MOUSEMOTION;
    // SDL's renderer turns window coordinates into logical ones only for events that bear its own
    // window's id.
    e.motion.windowID = g_window_id;
    e.motion.x = window_x;
    e.motion.y = window_y;
  } else {
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    static const uint8_t kButtons[3] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    e.button.windowID = g_window_id;
    // A number above 2 counts as the middle button.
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
