// A front end that cannot start ends the run with exit code 1 and one line
// that says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "tests/screens/process.h"

namespace {

using testing_support::Quote;

TEST(FrontEndChoiceTest, NoDisplayAndNoTerminalEndWithExitCode1AndOneLine) {
  struct Case {
    const char* what;
    std::string environment, options;
    const char* line;
  };
  const std::string none = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
  const Case cases[] = {
      {"window without a display", none, "--ui=window", "tavirona: no window: no display is named (DISPLAY, WAYLAND_DISPLAY)\n"},
      // SDL's D-Bus connection is never freed; the leak check would speak.
      {"window on a display that is not there", none + " DISPLAY=:31987 ASAN_OPTIONS=detect_leaks=0", "--ui=window",
       "tavirona: no window: the display cannot be opened: "},
      {"terminal on a pipe", none, "--ui=terminal",
       "tavirona: no terminal: standard input and output are not both a terminal\n"},
      {"the choice on a pipe", none, "",
       "tavirona: no window: no display is named (DISPLAY, WAYLAND_DISPLAY); no terminal: standard input and output are "
       "not both a terminal\n"},
  };
  for (const Case& c : cases) {
    // Standard input and output are no terminal: /dev/null and the pipe.
    const auto result = testing_support::Run(c.environment + " " + Quote(TAVIRONA_BINARY) +
                                             " " + c.options + " </dev/null 2>&1");
    EXPECT_EQ(result.status, 1) << c.what;
    EXPECT_EQ(result.output.compare(0, std::strlen(c.line), c.line), 0) << c.what << ": " << result.output;
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << c.what << ": " << result.output;
  }
}

}  // namespace

// SDL and what it pulls in are loaded only when the window starts; cairo only
// when a print-out is made into a PDF.
TEST(FrontEndChoiceTest, LibrariesLoadOnlyForWhatUsesThem) {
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
    EXPECT_EQ(result.output.find("libcairo"), std::string::npos) << c.what << '\n' << result.output;
  }
}
