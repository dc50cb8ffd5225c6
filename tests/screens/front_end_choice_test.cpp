// A front end that cannot start ends the run with exit code 1 and not a word.
#include <gtest/gtest.h>

#include <string>

#include "tests/screens/process.h"

namespace {

using testing_support::Quote;

TEST(FrontEndChoiceTest, NoDisplayAndNoTerminalEndWithExitCode1) {
  struct Case {
    const char* what;
    std::string environment, options;
  };
  const std::string none = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
  const Case cases[] = {
      {"window without a display", none, "--ui=window"},
      // SDL's D-Bus connection is never freed; the leak check would speak.
      {"window on a display that is not there", none + " DISPLAY=:31987 ASAN_OPTIONS=detect_leaks=0", "--ui=window"},
      {"terminal on a pipe", none, "--ui=terminal"},
      {"the choice on a pipe", none, ""},
  };
  for (const Case& c : cases) {
    // Standard input and output are no terminal: /dev/null and the pipe.
    const auto result = testing_support::Run(c.environment + " " + Quote(TAVIRONA_BINARY) +
                                             " " + c.options + " </dev/null 2>&1");
    EXPECT_EQ(result.status, 1) << c.what;
    EXPECT_EQ(result.output, "") << c.what;
  }
}

}  // namespace

// SDL and what it pulls in are loaded only when the window starts.
TEST(FrontEndChoiceTest, OnlyTheWindowLoadsSdl) {
  struct Case {
    const char* what;
    std::string command;
    bool loadsSdl;
  };
  const std::string binary = Quote(TAVIRONA_BINARY);
  const std::string keys = "echo 'Enter Esc \"a\"' | ";
  const Case cases[] = {
      {"headless", keys + "LD_DEBUG=libs " + binary + " --keys=-", false},
      {"terminal", "LD_DEBUG=libs " + binary + " --ui=terminal </dev/null", false},
      {"window", keys + "LD_DEBUG=libs SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + binary + " --ui=window --keys=-",
       true},
  };
  for (const Case& c : cases) {
    // The loader reports on standard error; the screen's bytes go nowhere.
    const auto result = testing_support::Run(c.command + " 2>&1 >/dev/null");
    EXPECT_EQ(result.output.find("libSDL2") != std::string::npos, c.loadsSdl) << c.what << '\n' << result.output;
  }
}
