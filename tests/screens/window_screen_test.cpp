// The program in a real window on a virtual X display: the screenshot of
// the window is the headless snapshot of the same keys, scaled.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <bit>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_program.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/keyscript.h"
#include "platform/palette.h"
#include "tests/screens/process.h"

namespace {

using namespace std::chrono_literals;
using testing_support::Child;
using testing_support::Quote;
using testing_support::ScratchDir;
using testing_support::WaitUntil;

constexpr auto kLimit = 20s;  // generous: the program runs under the sanitizers
constexpr char kKeys[] = "Enter Down snap";

// A virtual display of 1600 × 1000 on a display number the server picks.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"},
                    std::vector<std::string>{}, fds[1], 3);
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (c == '\n' && !number.empty()) name_ = ":" + number;
  }
  const std::string& name() const { return name_; }  // empty when it did not start

 private:
  std::optional<Child> server_;
  std::string name_;
};

struct Screenshot {
  int width = 0, height = 0;
  std::vector<platform::Rgb> pixels;
};

uint32_t Big32(const std::string& d, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(d[at + i]);
  return v;
}

// An xwd dump of a 24-bit true-colour window.
std::optional<Screenshot> ParseXwd(const std::string& d) {
  if (d.size() < 100) return std::nullopt;
  const uint32_t headerSize = Big32(d, 0), width = Big32(d, 16), height = Big32(d, 20), byteOrder = Big32(d, 28),
                 bitsPerPixel = Big32(d, 44), bytesPerLine = Big32(d, 48), masks[3] = {Big32(d, 56), Big32(d, 60), Big32(d, 64)},
                 colours = Big32(d, 76);
  const size_t data = headerSize + 12 * static_cast<size_t>(colours);
  if (bitsPerPixel != 32 || d.size() < data + static_cast<size_t>(bytesPerLine) * height) return std::nullopt;
  Screenshot s{static_cast<int>(width), static_cast<int>(height), {}};
  s.pixels.reserve(static_cast<size_t>(width) * height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const size_t at = data + static_cast<size_t>(y) * bytesPerLine + 4 * static_cast<size_t>(x);
      uint32_t p = 0;
      for (size_t i = 0; i < 4; ++i) {
        const uint32_t byte = static_cast<unsigned char>(d[at + i]);
        p |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (3 - i));
      }
      uint8_t rgb[3];
      for (size_t k = 0; k < 3; ++k) rgb[k] = static_cast<uint8_t>((p & masks[k]) >> std::countr_zero(masks[k]));
      s.pixels.push_back({rgb[0], rgb[1], rgb[2]});
    }
  return s;
}

// What the headless front end's snapshot shows for the same keys.
std::vector<uint8_t> HeadlessSnapshot(platform::Adapter adapter) {
  std::ostringstream log;
  std::vector<uint8_t> pixels;
  platform::HeadlessFrontEnd frontEnd(platform::ParseKeyScript(kKeys).steps, "", log,
                                      [&](const platform::Graphics& screen, const platform::CellGrid&) {
                                        if (pixels.empty()) pixels = screen.Pixels();
                                      });
  platform::SetFrontEnd(&frontEnd);
  const int code = app::RunProgram(adapter);
  platform::SetFrontEnd(nullptr);
  EXPECT_EQ(code, 3);
  return pixels;
}

// "" when every pixel of the shot is the framebuffer's pixel at the scale.
std::string Difference(const Screenshot& shot, const std::vector<uint8_t>& frame, platform::Adapter adapter, int width,
                       int height, int scale) {
  if (shot.width != width * scale || shot.height != height * scale)
    return "window of " + std::to_string(shot.width) + " x " + std::to_string(shot.height);
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const platform::Rgb want =
          platform::PaletteColour(adapter, frame[static_cast<size_t>((y / scale) * width + x / scale)]);
      const platform::Rgb got = shot.pixels[static_cast<size_t>(y * shot.width + x)];
      if (got.r != want.r || got.g != want.g || got.b != want.b)
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs";
    }
  return "";
}

TEST(WindowScreenTest, WindowShowsTheHeadlessSnapshotScaled) {
  for (const char* tool : {"Xvfb", "xwd"})
    ASSERT_TRUE(testing_support::HaveTool(tool)) << tool << " is missing: tools/install-deps.sh installs it";
  struct Case {
    platform::Adapter adapter;
    const char* option;
    int width, height;
  };
  for (const Case& c : {Case{platform::Adapter::Vga, "--adapter=vga", 640, 350},
                        Case{platform::Adapter::Hercules, "--adapter=hercules", 720, 348}}) {
    SCOPED_TRACE(c.option);
    const std::vector<uint8_t> frame = HeadlessSnapshot(c.adapter);
    ScratchDir dir;
    { std::ofstream(dir / "keys") << kKeys << '\n'; }
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    Child program({TAVIRONA_BINARY, "--ui=window", c.option, "--keys=" + (dir / "keys"), "--snap=" + (dir / "shot")},
                  {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                   "ASAN_OPTIONS=detect_leaks=0"});  // SDL's D-Bus connection is never freed
    ASSERT_TRUE(program.started());
    // The snapshot is written once the window shows the same screen; the
    // script has run out then, and the program waits for the keyboard.
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(dir / "shot-001.png") || !program.Running(); }, kLimit));
    ASSERT_TRUE(program.Running()) << "the program ended";
    // The desktop takes the screen twice over, not three times.
    const int scale = 2;
    std::string difference = "no screenshot";
    WaitUntil(
        [&] {
          const auto dump = testing_support::Run("xwd -display " + display.name() + " -name Tavirona -silent 2>/dev/null");
          const auto shot = ParseXwd(dump.output);
          difference = shot ? Difference(*shot, frame, c.adapter, c.width, c.height, scale) : "no screenshot";
          return difference.empty();
        },
        kLimit);
    EXPECT_EQ(difference, "");
  }
}

// Started from a terminal, the program says there where it runs, so the
// terminal does not stand blank; started from anything else, it says nothing.
TEST(WindowScreenTest, AWindowStartedFromATerminalSaysWhereItRuns) {
  for (const char* tool : {"Xvfb", "script"})
    ASSERT_TRUE(testing_support::HaveTool(tool)) << tool << " is missing: tools/install-deps.sh installs it";
  VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
  ScratchDir dir;
  { std::ofstream(dir / "keys") << "Enter Esc \"a\"\n"; }
  const std::string program = "env DISPLAY=" + display.name() +
                              " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                              Quote(TAVIRONA_BINARY) + " --ui=window --keys=" + Quote(dir / "keys");
  // script gives the program a terminal of its own and copies what it writes there.
  const auto inTerminal = testing_support::Run("script -qec " + Quote(program) + " /dev/null </dev/null");
  EXPECT_EQ(inTerminal.status, 0) << inTerminal.output;
  EXPECT_NE(inTerminal.output.find("Tavirona runs in a window on " + display.name() + "; --ui=terminal runs it here.\r\n"),
            std::string::npos)
      << inTerminal.output;
  const auto notInTerminal = testing_support::Run(program + " 2>&1 </dev/null");
  EXPECT_EQ(notInTerminal.status, 0);
  EXPECT_EQ(notInTerminal.output, "");
}

}  // namespace
