// The window front end: the framebuffer in an SDL2 window, scaled by a whole
// number; keys from SDL's key and text events; the beep through SDL audio.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/interactive.h"

union SDL_Event;
struct SDL_Surface;
struct SDL_Window;

namespace platform {

class WindowFrontEnd : public InteractiveFrontEnd {
 public:
  // Opens the window for the adapter's screen; none, with the reason in
  // `why`, when no display is named (DISPLAY, WAYLAND_DISPLAY or
  // SDL_VIDEODRIVER) or SDL cannot open one. Closing
  // the window asks `confirmClose`, which reads its answer through this front
  // end; yes ends the run with exit code 0, no goes back to the wait.
  static std::unique_ptr<WindowFrontEnd> Start(Adapter adapter, std::function<bool()> confirmClose, std::string& why);
  ~WindowFrontEnd() override;
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  void Present() override;
  void Beep() override;

  // The display the window is on, as named to the program (":0", "wayland-0").
  const std::string& display() const { return display_; }

 protected:
  int WaitKey() override;
  std::optional<int> WaitKeyWithin(std::chrono::milliseconds wait) override;

 private:
  WindowFrontEnd(SDL_Window* window, std::function<bool()> confirmClose);
  void OpenAudio();
  void Handle(const ::SDL_Event& event);
  void AskToClose();

  SDL_Window* window_;
  std::function<bool()> confirmClose_;
  std::string display_;
  SDL_Surface* scaled_ = nullptr;  // the framebuffer in true colour at the current scale
  uint64_t shownStamp_ = 0;
  bool stale_ = true;  // the window needs its pixels again
  bool asking_ = false;
  std::deque<int> keys_;
  uint32_t audio_ = 0;  // no device: the beep is silent
  std::vector<int16_t> tone_;
};

}  // namespace platform
