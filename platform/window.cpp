/*
 * Shows the framebuffer in an SDL window at a whole-number scale and turns SDL events into key
 * codes. Start loads SDL, opens the window and hands both over to the front end, whose destructor
 * closes them, so every other method relies on the global sdl being set. The two wait loops drive
 * everything else: they take keys from the queue, redraw when it is empty, then block for an event
 * and pass it to Handle. A close event asks its question from inside such a loop and so runs a
 * second loop on the same queue.
 */
#include "platform/window.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string_view>
#include <string>
#include <string_view>
#include <utility>

#include "platform/codepage.h"
#include "platform/keys.h"
#include "platform/library.h"
#include "platform/palette.h"

namespace platform {

namespace {

// What the window uses of SDL.
#define TAVIRONA_SDL_CALLS(X)                                                                                       \
  X(SDL_SetHint) X(SDL_Init) X(SDL_InitSubSystem) X(SDL_Quit) X(SDL_GetDisplayUsableBounds) X(SDL_CreateWindow)     \
  X(SDL_GetWindowBordersSize) X(SDL_SetWindowSize) X(SDL_SetWindowPosition) X(SDL_DestroyWindow)                     \
  X(SDL_GetWindowSurface) X(SDL_UpdateWindowSurface) X(SDL_CreateRGBSurfaceWithFormat) X(SDL_FreeSurface)           \
  X(SDL_MapRGB) X(SDL_FillRect) X(SDL_UpperBlit) X(SDL_StartTextInput) X(SDL_WaitEvent) X(SDL_OpenAudioDevice)     \
  X(SDL_WaitEventTimeout)                                                                                          \
  X(SDL_PauseAudioDevice) X(SDL_QueueAudio) X(SDL_CloseAudioDevice) X(SDL_GetError)

TAVIRONA_LIBRARY(Sdl, "libSDL2-2.0.so.0", TAVIRONA_SDL_CALLS)

const Sdl* sdl = nullptr;

// 220 Hz for 200 ms is 44 whole periods, so the wave ends where it began, at zero, and beeps
// queued back to back join without a jump.
constexpr int kToneHz = 220;
constexpr int kToneMs = 200;
constexpr int kSampleRate = 44100;

// Keys that type text must give 0 here: their characters arrive as SDL_TEXTINPUT, and a code from
// both events would enter the key twice.
int KeyCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return kEnter;
    case SDLK_ESCAPE: return kEsc;
    case SDLK_BACKSPACE: return kBackspace;
    case SDLK_TAB: return kTab;
    case SDLK_UP: return kUp;
    case SDLK_DOWN: return kDown;
    case SDLK_LEFT: return kLeft;
    case SDLK_RIGHT: return kRight;
    case SDLK_HOME: return kHome;
    case SDLK_END: return kEnd;
    case SDLK_PAGEUP: return kPgUp;
    case SDLK_PAGEDOWN: return kPgDn;
    default: break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) return FunctionKey(static_cast<int>(key - SDLK_F1) + 1);
  return 0;  // a key that types text, or one the program has no code for
}

// The largest whole scale at which the screen fits the space, at least 1.
int FitScale(int spaceWidth, int spaceHeight, int width, int height) {
  // Integer division rounds down: a 640x400 screen in 1920x1040 gives min(3, 2) = 2. A space
  // smaller than the screen gives 0, raised to 1, so the result may not fit. Width and height must
  // not be zero.
  return std::max(1, std::min(spaceWidth / width, spaceHeight / height));
}

}  // namespace

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::Start(Adapter adapter, std::function<bool()> confirmClose,
                                                      std::string& why) {
  // The display that is named, and only that: SDL would otherwise go on to
  // other drivers, which talk on standard error or open windows nobody sees.
  const bool driverNamed = std::getenv("SDL_VIDEODRIVER") != nullptr;
  // DISPLAY wins when both variables are set.
  const char* driver = std::getenv("DISPLAY") != nullptr           ? "x11"
                       : std::getenv("WAYLAND_DISPLAY") != nullptr ? "wayland"
                                                                   : nullptr;
  if (!driverNamed && driver == nullptr) {
    why = "no display is named (DISPLAY, WAYLAND_DISPLAY)";
    return nullptr;
  }
  sdl = LoadSdl();
  if (sdl == nullptr) {
    why = "SDL 2 cannot be loaded";
    return nullptr;
  }
  // A signal ends the program as it would without a window, not by the exit question.
  sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The driver hint has to stand before SDL_Init, which picks the driver. A driver the user named
  // is left alone.
  if (!driverNamed) sdl->SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  if (sdl->SDL_Init(SDL_INIT_VIDEO) != 0) {
    why = std::string("the display cannot be opened: ") + sdl->SDL_GetError();
    return nullptr;
  }
  Graphics screen;  // only for the adapter's size
  screen.Init(adapter);
  const int width = screen.Width(), height = screen.Height();
  // Preset to the screen's own size, so that a query which fills nothing in leads to scale 1.
  SDL_Rect desktop{0, 0, width, height};
  sdl->SDL_GetDisplayUsableBounds(0, &desktop);
  int scale = FitScale(desktop.w, desktop.h, width, height);
  SDL_Window* window = sdl->SDL_CreateWindow("Tavirona", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                                        height * scale, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    why = std::string("no window opens: ") + sdl->SDL_GetError();
    sdl->SDL_Quit();
    return nullptr;
  }
  // The frame the window manager adds must fit on the desktop too.
  int top = 0, left = 0, bottom = 0, right = 0;
  // Border sizes are known only once the window exists, hence the second fit. A 640x400 screen on
  // a 1280x800 desktop starts at scale 2; a 30-pixel title bar leaves 770 / 400 = 1, and the
  // window shrinks.
  if (sdl->SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) {
    const int fitting = FitScale(desktop.w - left - right, desktop.h - top - bottom, width, height);
    if (fitting < scale) {
      scale = fitting;
      sdl->SDL_SetWindowSize(window, width * scale, height * scale);
      sdl->SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  // From here the front end owns the window and SDL; the failures above had to clean up for
  // themselves.
  std::unique_ptr<WindowFrontEnd> fe(new WindowFrontEnd(window, std::move(confirmClose)));
  const char* named = std::getenv(driver != nullptr && std::string_view(driver) == "wayland" ? "WAYLAND_DISPLAY" : "DISPLAY");
  fe->display_ = named != nullptr ? named : std::getenv("SDL_VIDEODRIVER");
  fe->OpenAudio();
  return fe;
}

WindowFrontEnd::WindowFrontEnd(SDL_Window* window, std::function<bool()> confirmClose)
    : window_(window), confirmClose_(std::move(confirmClose)) {
  sdl->SDL_StartTextInput();
}

// The device, surface and window go before SDL_Quit, which ends the library they belong to.
// SDL_FreeSurface accepts the null of a window that was never drawn.
WindowFrontEnd::~WindowFrontEnd() {
  if (audio_ != 0) sdl->SDL_CloseAudioDevice(audio_);
  sdl->SDL_FreeSurface(scaled_);
  sdl->SDL_DestroyWindow(window_);
  sdl->SDL_Quit();
}

void WindowFrontEnd::OpenAudio() {
  // The sound libraries print their probing of missing cards on standard
  // error; a machine without sound simply stays silent.
  std::fflush(stderr);
  // Works on the descriptor, not the stream, because the libraries write to it themselves. Both
  // descriptors are needed for the detour; it is undone before the early return below, with or
  // without a device.
  const int savedStderr = dup(STDERR_FILENO);
  const int devNull = open("/dev/null", O_WRONLY);
  if (savedStderr >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
  if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    audio_ = sdl->SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  }
  if (savedStderr >= 0 && devNull >= 0) dup2(savedStderr, STDERR_FILENO);
  if (devNull >= 0) close(devNull);
  if (savedStderr >= 0) close(savedStderr);
  if (audio_ == 0) return;
  // 44100 * 200 / 1000 = 8820 samples.
  tone_.resize(static_cast<size_t>(kSampleRate * kToneMs / 1000));
  for (size_t i = 0; i < tone_.size(); ++i)
    tone_[i] = static_cast<int16_t>(6000 * std::sin(2 * std::numbers::pi * kToneHz * static_cast<double>(i) / kSampleRate));
  // SDL opens a device paused. With no callback given it plays what SDL_QueueAudio adds and is
  // silent in between.
  sdl->SDL_PauseAudioDevice(audio_, 0);
}

void WindowFrontEnd::Beep() {
  if (audio_ != 0) sdl->SDL_QueueAudio(audio_, tone_.data(), static_cast<Uint32>(tone_.size() * sizeof(int16_t)));
}

// Draws only when the framebuffer's stamp has moved or the window lost its pixels. The early
// returns on failure leave both marks untouched, so the next call tries again.
void WindowFrontEnd::Present() {
  const Graphics& g = Gfx();
  if (!stale_ && g.Stamp() == shownStamp_) return;
  // Fetched on each draw, since a resize makes SDL's earlier window surface invalid.
  SDL_Surface* surface = sdl->SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  const int width = g.Width(), height = g.Height();
  const int scale = FitScale(surface->w, surface->h, width, height);
  if (scaled_ == nullptr || scaled_->w != width * scale || scaled_->h != height * scale) {
    sdl->SDL_FreeSurface(scaled_);
    scaled_ = sdl->SDL_CreateRGBSurfaceWithFormat(0, width * scale, height * scale, 32, SDL_PIXELFORMAT_XRGB8888);
    if (scaled_ == nullptr) return;
  }
  std::array<Uint32, 16> colours{};
  for (int c = 0; c < 16; ++c) {
    const Rgb rgb = PaletteColour(g.adapter(), c);
    colours[static_cast<size_t>(c)] = sdl->SDL_MapRGB(scaled_->format, rgb.r, rgb.g, rgb.b);
  }
  // Each framebuffer row becomes one scaled row, copied down `scale` times.
  auto* base = static_cast<uint8_t*>(scaled_->pixels);
  // Rows are found through pitch, which counts bytes and may exceed the visible width. At scale 3,
  // source pixel x = 2 fills columns 6 to 8.
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<Uint32*>(base + static_cast<size_t>(y * scale) * static_cast<size_t>(scaled_->pitch));
    const uint8_t* source = &g.Pixels()[static_cast<size_t>(y * width)];
    for (int x = 0; x < width; ++x) std::fill_n(row + x * scale, scale, colours[source[x] & 15]);
    for (int k = 1; k < scale; ++k)
      std::copy_n(row, width * scale,
                  reinterpret_cast<Uint32*>(base + static_cast<size_t>(y * scale + k) * static_cast<size_t>(scaled_->pitch)));
  }
  // Black clears the margin around the centred picture: 1280x800 in a 1300x830 window lands at
  // (10, 15). In a window smaller than the screen the offsets turn negative and SDL clips the
  // edges.
  sdl->SDL_FillRect(surface, nullptr, sdl->SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_Rect place{(surface->w - scaled_->w) / 2, (surface->h - scaled_->h) / 2, scaled_->w, scaled_->h};
  sdl->SDL_UpperBlit(scaled_, nullptr, surface, &place);
  sdl->SDL_UpdateWindowSurface(window_);
  shownStamp_ = g.Stamp();
  stale_ = false;
}

void WindowFrontEnd::AskToClose() {
  if (asking_) return;  // a second close while the question is up changes nothing
  asking_ = true;
  // A destructor resets the flag so that it also clears when confirmClose_ or the ProgramEnd below
  // throws; otherwise later closes would be ignored.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{asking_};
  if (confirmClose_()) throw ProgramEnd{0};
}

void WindowFrontEnd::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      if (const int code = KeyCode(event.key.keysym.sym); code != 0) keys_.push_back(code);
      break;
    case SDL_TEXTINPUT: {
      const std::string_view text = event.text.text;
      for (size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        const size_t n = DecodeUtf8(text, pos, cp);
        // Text that does not decode ends the loop, dropping the rest of this event.
        if (n == 0) break;
        pos += n;
        const int code = ToKamenicky(cp);
        if ((cp >= 32 && cp < 127) || code >= 128) keys_.push_back(code);
        else Beep();  // a character the code page lacks
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) AskToClose();
      else if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        stale_ = true;
      break;
    default:
      break;
  }
}

// Queued keys are handed out before any drawing, so a burst of typing is not slowed by a redraw
// per key.
int WindowFrontEnd::WaitKey() {
  for (;;) {
    if (!keys_.empty()) {
      const int key = keys_.front();
      keys_.pop_front();
      return key;
    }
    Present();
    SDL_Event event;
    if (sdl->SDL_WaitEvent(&event) == 0) throw ProgramEnd{1};  // the display is gone
    Handle(event);
  }
}

std::optional<int> WindowFrontEnd::WaitKeyWithin(std::chrono::milliseconds wait) {
  // A fixed end time keeps events that give no key from prolonging the wait.
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (!keys_.empty()) {
      const int key = keys_.front();
      keys_.pop_front();
      return key;
    }
    Present();
    // Rounded up, so that a remaining 0.4 ms waits 1 ms instead of ending early as 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    SDL_Event event;
    // No event within the time, or none to be had: the time runs out either way.
    if (sdl->SDL_WaitEventTimeout(&event, static_cast<int>(left.count())) != 0) Handle(event);
  }
}

}  // namespace platform
