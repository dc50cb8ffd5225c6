#include "platform/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/main_program.h"
#include "platform/cells.h"
#include "platform/frontend.h"
#include "platform/graphics.h"

namespace {

using platform::Gfx;

// SDL's dummy video driver: a real window front end without a display.
std::unique_ptr<platform::WindowFrontEnd> StartDummyWindow() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string why;
  return platform::WindowFrontEnd::Start(platform::Adapter::Vga, [] { return app::ConfirmExit(); }, why);
}

void PushKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

void PushText(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

void PushClose() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
}

TEST(WindowFrontEndTest, KeyAndTextEventsGiveKeyCodes) {
  Gfx().Init(platform::Adapter::Vga);
  const auto window = StartDummyWindow();
  ASSERT_NE(window, nullptr) << SDL_GetError();
  PushKey(SDLK_F1);
  PushKey(SDLK_F10);
  PushKey(SDLK_PAGEDOWN);
  PushKey(SDLK_HOME);
  PushKey(SDLK_a);  // its character comes as text
  PushText("aČ€ž");  // € has no code: a beep, no key
  PushKey(SDLK_BACKSPACE);
  PushKey(SDLK_ESCAPE);
  std::vector<int> codes;
  for (int i = 0; i < 9; ++i) codes.push_back(window->ReadKey());
  EXPECT_EQ(codes, (std::vector<int>{315, 324, 337, 327, 'a', 128, 145, 8, 27}));
}

// While work goes on, a key is waited for at most a while.
TEST(WindowFrontEndTest, AKeyIsWaitedForAtMostTheTimeGiven) {
  Gfx().Init(platform::Adapter::Vga);
  const auto window = StartDummyWindow();
  ASSERT_NE(window, nullptr) << SDL_GetError();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(window->ReadKeyWithin(std::chrono::milliseconds(60)));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
  PushKey(SDLK_ESCAPE);
  EXPECT_EQ(window->ReadKeyWithin(std::chrono::milliseconds(2000)), 27);
}

// Reads the grid at every wait, so that the screens the user saw can be checked.
class Watcher : public platform::FrontEnd {
 public:
  explicit Watcher(platform::FrontEnd& inner) : inner_(inner) {}
  int ReadKey() override {
    grid_.Update(Gfx());
    screens.push_back(grid_.Text() + grid_.Attributes());
    return inner_.ReadKey();
  }
  void Beep() override { inner_.Beep(); }
  std::vector<std::string> screens;

 private:
  platform::FrontEnd& inner_;
  platform::CellGrid grid_;
};

TEST(WindowFrontEndTest, ClosingAsksTheExitQuestionOverWhatIsShown) {
  Gfx().Init(platform::Adapter::Vga);
  const auto window = StartDummyWindow();
  ASSERT_NE(window, nullptr) << SDL_GetError();
  Watcher watcher(*window);
  platform::SetFrontEnd(&watcher);
  PushKey(SDLK_RETURN);  // past the title screen
  PushClose();
  PushText("n");
  PushKey(SDLK_DOWN);  // back in the menu
  PushClose();
  PushClose();  // a second close while asking changes nothing
  PushText("a");
  const int code = app::RunProgram(platform::Adapter::Vga);
  platform::SetFrontEnd(nullptr);
  EXPECT_EQ(code, 0);
  // Title, menu, question, menu after Down, question.
  ASSERT_EQ(watcher.screens.size(), 5u);
  const std::string question = "Chceš opravdu skončit (A/N) ?";
  const std::string item = "Zadání vstupních hodnot";
  for (const size_t asked : {2u, 4u}) {
    EXPECT_NE(watcher.screens[asked].find(question), std::string::npos) << watcher.screens[asked];
    EXPECT_NE(watcher.screens[asked].find(item), std::string::npos) << watcher.screens[asked];
  }
  EXPECT_EQ(watcher.screens[3].find(question), std::string::npos) << watcher.screens[3];
  EXPECT_NE(watcher.screens[3].find(item), std::string::npos) << watcher.screens[3];
  EXPECT_NE(watcher.screens[3], watcher.screens[1]);  // the same texts, the highlight moved
}

}  // namespace
