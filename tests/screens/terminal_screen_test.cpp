// The program in a real terminal: tmux at 80 × 25, typed into with send-keys
// and read with capture-pane.
#include <gtest/gtest.h>
#include <signal.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "tests/screens/process.h"
#include "tests/support/headless.h"

namespace {

using namespace std::chrono_literals;
using testing_support::Cells;
using testing_support::HeadlessRun;
using testing_support::Quote;
using testing_support::Run;
using testing_support::ScratchDir;
using testing_support::WaitUntil;

constexpr auto kLimit = 20s;  // generous: the program runs under the sanitizers

std::string TrimEnd(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// A tmux server of the test's own, its socket in the scratch folder, so that
// parallel tests and a user's sessions never meet.
class Tmux {
 public:
  explicit Tmux(const ScratchDir& dir) : socket_(dir / "tmux") {}
  ~Tmux() { Run(Base() + " kill-server 2>/dev/null"); }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  bool Start(const std::string& command, int rows = 25) {
    return Run(Base() + " new-session -d -x 80 -y " + std::to_string(rows) + " -s t " + Quote(command)).status == 0;
  }
  // The pane's lines, without the blanks at their ends.
  std::vector<std::string> Screen() {
    std::istringstream in(Run(Base() + " capture-pane -p -t t").output);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(TrimEnd(line));
    return lines;
  }
  std::string Line(int row, bool escapes = false) {
    return HeadlessRun::LineOf(Run(Base() + " capture-pane -p -t t" + (escapes ? " -e" : "")).output, row);
  }
  // The cells of a row from a column on.
  std::string Text(int column, int row, size_t length) { return Cells(Line(row), static_cast<size_t>(column), length); }
  bool WaitForText(int column, int row, const std::string& text) {
    return WaitUntil([&] { return Text(column, row, Length(text)) == text; }, kLimit);
  }
  void Keys(const std::string& args) { Run(Base() + " send-keys -t t " + args); }
  void Resize(int rows) { Run(Base() + " resize-window -t t -x 80 -y " + std::to_string(rows)); }
  // As a user closes the terminal window: the pane's programs get SIGHUP.
  void Close() { Run(Base() + " kill-server 2>/dev/null"); }
  std::string Format(const std::string& format) { return Run(Base() + " display -p -t t " + Quote(format)).output; }

  static size_t Length(const std::string& utf8) {
    size_t n = 0;
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
  }

 private:
  // The panes get the size they are made with, whatever sizes the tests set.
  std::string Base() const { return "env -u LINES -u COLUMNS tmux -S " + Quote(socket_) + " -f /dev/null"; }
  std::string socket_;
};

constexpr char kNoTmux[] = "tmux is missing: tools/install-deps.sh installs it";

// The program in the pane with its pid, exit code and the terminal's modes
// afterwards in files. The shell survives a Ctrl-C by its trap, and stays
// until the server goes, so that the pane's state can be read.
std::string Command(const ScratchDir& dir, const std::string& program) {
  const std::string inner = "echo $$ > " + Quote(dir / "pid") + "; exec env TERM=tmux-256color " + program;
  return "trap true INT; sh -c " + Quote(inner) + "; code=$?; stty -a > " + Quote(dir / "stty") + "; echo $code > " +
         Quote(dir / "rc") + "; exec sleep 600";
}

std::string ProgramCommand(const ScratchDir& dir) {
  return Command(dir, Quote(TAVIRONA_BINARY) + " --ui=terminal");
}

// The exit code once the program ended, or "" when it did not in time.
std::string ExitCode(const ScratchDir& dir) {
  std::string rc;
  WaitUntil(
      [&] {
        rc = testing_support::ReadFile(dir / "rc");
        return !rc.empty() && rc.back() == '\n';
      },
      kLimit);
  return rc.empty() ? rc : rc.substr(0, rc.size() - 1);
}

void ExpectNormalModes(const ScratchDir& dir, Tmux& tmux) {
  std::istringstream words(testing_support::ReadFile(dir / "stty"));
  std::vector<std::string> flags;
  for (std::string w; words >> w;) flags.push_back(w);
  for (const char* flag : {"echo", "icanon", "isig"}) {
    EXPECT_NE(std::find(flags.begin(), flags.end(), flag), flags.end()) << flag;
    EXPECT_EQ(std::find(flags.begin(), flags.end(), std::string("-") + flag), flags.end()) << flag;
  }
  EXPECT_EQ(tmux.Format("cursor #{cursor_flag} alternate #{alternate_on}"), "cursor 1 alternate 0\n");
}

struct Colours {
  int fg = -1, bg = -1;
  bool reverse = false;
  bool operator==(const Colours&) const = default;
};

// The colour numbers (256-colour or ANSI) and reverse video in force at a
// column of a line captured with escapes.
Colours ColoursAt(const std::string& line, size_t column) {
  Colours c;
  size_t visible = 0;
  for (size_t pos = 0; pos < line.size();) {
    if (line.compare(pos, 2, "\x1b[") == 0) {
      const size_t end = line.find('m', pos);
      if (end == std::string::npos) break;
      std::vector<int> params;
      std::istringstream in(line.substr(pos + 2, end - pos - 2));
      for (std::string p; std::getline(in, p, ';');) params.push_back(p.empty() ? 0 : std::stoi(p));
      if (params.empty()) params.push_back(0);
      for (size_t i = 0; i < params.size(); ++i) {
        const int p = params[i];
        if (p == 0) c = {};
        else if (p == 7) c.reverse = true;
        else if (p == 27) c.reverse = false;
        else if (p >= 30 && p <= 37) c.fg = p - 30;
        else if (p >= 40 && p <= 47) c.bg = p - 40;
        else if (p >= 90 && p <= 97) c.fg = p - 90 + 8;
        else if (p == 39) c.fg = -1;
        else if (p == 49) c.bg = -1;
        else if ((p == 38 || p == 48) && i + 2 < params.size() && params[i + 1] == 5) {
          (p == 38 ? c.fg : c.bg) = params[i + 2];
          i += 2;
        }
      }
      pos = end + 1;
      continue;
    }
    if (visible == column) return c;
    char32_t cp = 0;
    pos += std::max<size_t>(platform::DecodeUtf8(line, pos, cp), 1);
    ++visible;
  }
  return {-2, -2};
}

TEST(TerminalScreenTest, TitleThenMenuThenExitQuestionThenExit) {
  ASSERT_TRUE(testing_support::HaveTool("tmux")) << kNoTmux;
  ScratchDir dir;
  Tmux tmux(dir);
  ASSERT_TRUE(tmux.Start(ProgramCommand(dir)));
  ASSERT_TRUE(tmux.WaitForText(11, 2, "Tavirona")) << tmux.Line(2);
  EXPECT_EQ(tmux.Text(47, 8, 17), "Výpočet parametrů");
  EXPECT_EQ(tmux.Text(53, 12, 4), "pecí");

  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText(18, 3, "Zadání vstupních hodnot")) << tmux.Line(3);
  EXPECT_EQ(tmux.Text(27, 2, 26), " Výpočet kelímkových pecí ");
  EXPECT_EQ(tmux.Text(18, 21, 33), "Načtení parametrů pece ze souboru");
  // The highlight swaps the menu's colours: green on black against black
  // on green (the 256-colour cube's 34 and 16).
  EXPECT_EQ(ColoursAt(tmux.Line(3, true), 18), (Colours{34, 16}));
  EXPECT_EQ(ColoursAt(tmux.Line(4, true), 18), (Colours{16, 34}));
  EXPECT_EQ(tmux.Format("#{cursor_flag}"), "0\n") << "no form waits";

  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitForText(24, 18, "Chceš opravdu skončit (A/N) ?")) << tmux.Line(18);
  EXPECT_EQ(tmux.Text(26, 19, 25), "Stiskni zvolenou klávesu.");

  tmux.Keys("a");
  EXPECT_EQ(ExitCode(dir), "0");
  ExpectNormalModes(dir, tmux);
}

TEST(TerminalScreenTest, SignalsGiveTheTerminalBack) {
  ASSERT_TRUE(testing_support::HaveTool("tmux")) << kNoTmux;
  struct Case {
    const char* name;
    int signal;  // sent by kill, or by Ctrl-C when SIGINT
    const char* exitCode;
  };
  for (const Case& c : {Case{"Ctrl-C", SIGINT, "130"}, Case{"SIGTERM", SIGTERM, "143"}, Case{"SIGHUP", SIGHUP, "129"}}) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    Tmux tmux(dir);
    ASSERT_TRUE(tmux.Start(ProgramCommand(dir)));
    ASSERT_TRUE(tmux.WaitForText(11, 2, "Tavirona")) << tmux.Line(2);
    if (c.signal == SIGINT) tmux.Keys("C-c");
    else kill(std::stoi(testing_support::ReadFile(dir / "pid")), c.signal);
    EXPECT_EQ(ExitCode(dir), c.exitCode);
    ExpectNormalModes(dir, tmux);
  }
}

TEST(TerminalScreenTest, KeysReachTheProgramAsTheirCodes) {
  ASSERT_TRUE(testing_support::HaveTool("tmux")) << kNoTmux;
  ScratchDir dir;
  Tmux tmux(dir);
  const std::vector<int> expected = {315, 324, 337, 327, 135, 27, 8, 9, 13, 'x'};
  ASSERT_TRUE(tmux.Start(Command(dir, Quote(TAVIRONA_KEY_ECHO) + " " + Quote(dir / "keys") + " " +
                                          std::to_string(expected.size()))));
  ASSERT_TRUE(tmux.WaitForText(0, 0, "ready")) << tmux.Line(0);
  tmux.Keys("F1 F10 NPage Home");
  tmux.Keys("-l č");
  tmux.Keys("Escape");
  tmux.Keys("-H 1b 5b 39 39 7e");  // an unknown sequence: a beep and no key
  tmux.Keys("BSpace Tab Enter x");
  ASSERT_EQ(ExitCode(dir), "0");
  std::istringstream lines(testing_support::ReadFile(dir / "keys"));
  std::vector<int> codes;
  for (int code; lines >> code;) codes.push_back(code);
  EXPECT_EQ(codes, expected);
}

TEST(TerminalScreenTest, AFormsCursorCellIsTheTerminalsCursor) {
  ASSERT_TRUE(testing_support::HaveTool("tmux")) << kNoTmux;
  ScratchDir dir;
  Tmux tmux(dir);
  ASSERT_TRUE(tmux.Start(ProgramCommand(dir)));
  ASSERT_TRUE(tmux.WaitForText(11, 2, "Tavirona")) << tmux.Line(2);
  tmux.Keys("Enter Enter Enter");  // item 1, on to the content field: "     0.00" in cells 30 to 38 of row 5
  ASSERT_TRUE(tmux.WaitForText(4, 5, "Celkový obsah")) << tmux.Line(5);
  const auto cursorAt = [&](const std::string& place) {
    return WaitUntil([&] { return tmux.Format("#{cursor_flag} #{cursor_x},#{cursor_y}") == "1 " + place + "\n"; },
                     kLimit);
  };
  // The units digit, then after "." the first decimal.
  EXPECT_TRUE(cursorAt("34,5")) << tmux.Format("#{cursor_flag} #{cursor_x},#{cursor_y}");
  tmux.Keys("-l 2.");
  EXPECT_TRUE(cursorAt("36,5")) << tmux.Format("#{cursor_flag} #{cursor_x},#{cursor_y}");
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitForText(18, 3, "Zadání vstupních hodnot")) << tmux.Line(3);
  EXPECT_TRUE(WaitUntil([&] { return tmux.Format("#{cursor_flag}") == "0\n"; }, kLimit));
}

TEST(TerminalScreenTest, EightColourAndMonochromeTerminalsKeepEveryTextVisible) {
  ASSERT_TRUE(testing_support::HaveTool("tmux")) << kNoTmux;
  for (const char* term : {"xterm", "vt100"}) {
    SCOPED_TRACE(term);
    ScratchDir dir;
    Tmux tmux(dir);
    ASSERT_TRUE(tmux.Start(Command(dir, "env TERM=" + std::string(term) + " " + Quote(TAVIRONA_BINARY) +
                                            " --ui=terminal")));
    ASSERT_TRUE(tmux.WaitForText(11, 2, "Tavirona")) << tmux.Line(2);
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitForText(18, 3, "Zadání vstupních hodnot")) << tmux.Line(3);
    const std::string title = tmux.Line(2, true), current = tmux.Line(3, true), next = tmux.Line(4, true);
    if (std::string(term) == "xterm") {
      // The menu's title, brown on yellow: red on the dark yellow.
      EXPECT_EQ(ColoursAt(title, 30), (Colours{1, 3})) << title;
    } else {
      // The current item in reverse video from frame to frame, gaps
      // included; the next item and its gaps not.
      for (int column = 17; column <= 62; ++column) {
        EXPECT_TRUE(ColoursAt(current, static_cast<size_t>(column)).reverse) << column;
        EXPECT_FALSE(ColoursAt(next, static_cast<size_t>(column)).reverse) << column;
      }
    }
  }
}

TEST(TerminalScreenTest, AnUnknownTerminalTypeEndsWithExitCode1AndSaysSo) {
  ASSERT_TRUE(testing_support::HaveTool("tmux")) << kNoTmux;
  ScratchDir dir;
  Tmux tmux(dir);
  ASSERT_TRUE(tmux.Start(Command(dir, "env TERM=no-such-terminal " + Quote(TAVIRONA_BINARY) + " --ui=terminal")));
  EXPECT_EQ(ExitCode(dir), "1");
  EXPECT_EQ(tmux.Text(0, 0, 74), "tavirona: no terminal: the terminal type no-such-terminal is not known") << tmux.Line(0);
}

// The size is the pane's, from the start as on every resize, not the
// terminal type's 24 rows.
TEST(TerminalScreenTest, ATerminalTooSmallIsAskedToGrowFromTheStart) {
  ASSERT_TRUE(testing_support::HaveTool("tmux")) << kNoTmux;
  ScratchDir dir;
  Tmux tmux(dir);
  const std::string request = "Zvětšete terminál alespoň na 80 × 24 znaků.";
  const auto onlyTheRequest = [&] {
    const std::vector<std::string> shown = tmux.Screen();
    return !shown.empty() && shown[0] == request &&
           std::all_of(shown.begin() + 1, shown.end(), [](const std::string& line) { return line.empty(); });
  };
  ASSERT_TRUE(tmux.Start(ProgramCommand(dir), 20));
  ASSERT_TRUE(WaitUntil(onlyTheRequest, kLimit)) << tmux.Line(0);
  tmux.Keys("Enter");  // dropped: the title still waits once the pane is large enough
  tmux.Resize(25);
  ASSERT_TRUE(tmux.WaitForText(11, 2, "Tavirona")) << tmux.Line(2);
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText(18, 21, "Načtení parametrů pece ze souboru")) << tmux.Line(21);
  tmux.Resize(20);
  ASSERT_TRUE(WaitUntil(onlyTheRequest, kLimit)) << tmux.Line(0);
  tmux.Resize(24);
  EXPECT_TRUE(tmux.WaitForText(18, 21, "Načtení parametrů pece ze souboru")) << tmux.Line(21);
}

// A key script of the keys that leave the program running, drawn at random.
std::string RandomKeys(int count) {
  static const char* const kKeys[] = {"Up",  "Down", "Up",    "Down",      "Enter", "Enter", "Esc", "Home", "End",
                                      "PgUp", "PgDn", "Tab",  "Backspace", "F1",    "F2",    "F3",  "F6",   "F10",
                                      "\"1\"", "\"0\"", "\".\"", "\"7\"", "\"x\"", "\"č\""};
  std::mt19937 random(20261224);
  std::uniform_int_distribution<size_t> pick(0, std::size(kKeys) - 1);
  std::string keys;
  for (int i = 0; i < count; ++i) keys += std::string(kKeys[pick(random)]) + (i % 16 == 15 ? "\n" : " ");
  return keys;
}

TEST(TerminalScreenTest, AfterALongRandomKeyScriptTheTerminalShowsTheHeadlessScreen) {
  ASSERT_TRUE(testing_support::HaveTool("tmux")) << kNoTmux;
  const std::string keys = RandomKeys(400) + " snap\n";
  for (const int rows : {25, 24}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    ScratchDir headless, terminal;
    for (const ScratchDir* dir : {&headless, &terminal}) {
      std::ofstream(*dir / "keys") << keys;
    }
    const std::string printer = " --printer=print.out --keys=keys --snap=shot";
    ASSERT_EQ(testing_support::Run("cd " + Quote(headless.path().string()) + " && " + Quote(TAVIRONA_BINARY) + " --ui=headless" + printer +
                  " 2>/dev/null")
                  .status,
              3);
    std::istringstream expected(testing_support::ReadFile(headless / "shot-001.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(expected, line);) lines.push_back(TrimEnd(line));
    ASSERT_EQ(lines.size(), 25u);
    ASSERT_EQ(lines[24], "") << "the view of 24 rows starts at row 0";
    lines.resize(static_cast<size_t>(rows));

    Tmux tmux(terminal);
    ASSERT_TRUE(tmux.Start("cd " + Quote(terminal.path().string()) + " && exec env TERM=tmux-256color " +
                               Quote(TAVIRONA_BINARY) + " --ui=terminal" + printer,
                           rows));
    // The snapshot is written once the terminal shows the same.
    ASSERT_TRUE(WaitUntil([&] { return !testing_support::ReadFile(terminal / "shot-001.png").empty(); }, kLimit));
    EXPECT_TRUE(WaitUntil([&] { return tmux.Screen() == lines; }, 5s));
    const std::vector<std::string> shown = tmux.Screen();
    for (size_t row = 0; row < lines.size(); ++row)
      EXPECT_EQ(row < shown.size() ? shown[row] : "", lines[row]) << "row " << row;
    if (HasFailure())
      for (const std::string& line : shown) std::cerr << line << '\n';
  }
}

}  // namespace

// F5 on a complete design's results page in a real terminal: while the
// normal mesh is solved the busy box shows the coarse mesh's figures, which
// are the table's coarse row once the check ends.
TEST(TerminalScreenTest, TheFieldChecksBusyBoxShowsTheCoarseFiguresWhileTheFinerRuns) {
  ASSERT_TRUE(testing_support::HaveTool("tmux")) << kNoTmux;
  ASSERT_TRUE(testing_support::HaveTool("gmsh") && testing_support::HaveTool("getdp"))
      << "gmsh or getdp is missing: tools/install-deps.sh installs them";
  ScratchDir dir;
  std::filesystem::copy_file(std::filesystem::path(TAVIRONA_SOURCE_DIR) / "docs" / "PEC1.par", dir / "PEC1.par");
  Tmux tmux(dir);
  ASSERT_TRUE(tmux.Start(Command(dir, Quote(TAVIRONA_BINARY) + " --ui=terminal " + Quote(dir / "PEC1.par"))));
  ASSERT_TRUE(tmux.WaitForText(11, 2, "Tavirona")) << tmux.Line(2);
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText(18, 3, "Zadání vstupních hodnot")) << tmux.Line(3);
  for (int i = 0; i < 9; ++i) tmux.Keys("Down");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText(30, 3, "M    E    T    O    D    A")) << tmux.Line(3);
  tmux.Keys("F5");

  // One capture holds both lines of the busy box.
  const std::string prefix = "Předběžně: R ";
  std::string preliminary;
  bool normalLevel = false;
  ASSERT_TRUE(WaitUntil(
      [&] {
        for (const std::string& line : tmux.Screen()) {
          if (const size_t at = line.find(prefix); at != std::string::npos) preliminary = line.substr(at + prefix.size());
          if (line.find("Řeší se pole na střední síti") != std::string::npos) normalLevel = true;
        }
        return !preliminary.empty();
      },
      kLimit))
      << "no preliminary figure while the normal mesh is solved";
  EXPECT_TRUE(normalLevel);
  const auto shows = [&](const std::string& text) {
    for (const std::string& line : tmux.Screen())
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  const std::string r = preliminary.substr(0, preliminary.find(' '));
  ASSERT_FALSE(r.empty()) << preliminary;

  // The table: the coarse row holds the same resistance.
  ASSERT_TRUE(WaitUntil([&] { return tmux.Line(1).find("Kontrola induktoru polem") != std::string::npos; }, kLimit * 3))
      << tmux.Line(1);
  bool found = false;
  for (const std::string& line : tmux.Screen())
    if (line.find("hrubé") != std::string::npos) found = line.find(" " + r + " ") != std::string::npos;
  EXPECT_FALSE(shows(prefix)) << "the busy box is gone";
  EXPECT_TRUE(found) << r;
  // The complete design's resistance is known to half a percent.
  const std::string error = " chyba";
  std::string percent;
  for (const std::string& line : tmux.Screen())
    if (const size_t at = line.find(error); at != std::string::npos) percent = line.substr(at + error.size());
  ASSERT_FALSE(percent.empty());
  EXPECT_LT(std::stod(percent), 0.5) << percent;
  if (!found)
    for (const std::string& line : tmux.Screen()) std::cerr << line << '\n';
}

// Ctrl-C, or the terminal closed, while F5's solver runs: neither the
// solver nor the folder of its files is left behind. After a kill -9 the
// solver goes too; its folder waits for the next check.
TEST(TerminalScreenTest, ClosingTheTerminalDuringTheFieldCheckLeavesNoSolverAndNoFolder) {
  ASSERT_TRUE(testing_support::HaveTool("tmux")) << kNoTmux;
  enum class End { kCtrlC, kClosed, kKilled };
  for (const End end : {End::kCtrlC, End::kClosed, End::kKilled}) {
    SCOPED_TRACE(end == End::kCtrlC ? "Ctrl-C" : end == End::kClosed ? "terminal closed" : "kill -9");
    ScratchDir dir;
    std::filesystem::create_directories(dir / "tmp");
    std::filesystem::create_directories(dir / "bin");
    // A gmsh that waits as for a large mesh.
    for (const char* program : {"gmsh", "getdp"}) {
      const std::filesystem::path fake = dir.path() / "bin" / program;
      std::ofstream(fake) << "#!/bin/sh\necho $$ > " << Quote(dir / "solver.pid") << "\nexec sleep 60\n";
      std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    }
    std::filesystem::copy_file(std::filesystem::path(TAVIRONA_SOURCE_DIR) / "docs" / "PEC1.par", dir / "PEC1.par");
    Tmux tmux(dir);
    ASSERT_TRUE(tmux.Start(Command(dir, "env PATH=" + Quote(dir / "bin") + ":\"$PATH\" TMPDIR=" + Quote(dir / "tmp") + " " +
                                            Quote(TAVIRONA_BINARY) + " --ui=terminal " + Quote(dir / "PEC1.par"))));
    ASSERT_TRUE(tmux.WaitForText(11, 2, "Tavirona")) << tmux.Line(2);
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitForText(18, 3, "Zadání vstupních hodnot")) << tmux.Line(3);
    tmux.Keys("Down Down Down Down Down Down Down Down Down Enter");
    ASSERT_TRUE(tmux.WaitForText(30, 3, "M    E    T    O    D    A")) << tmux.Line(3);
    tmux.Keys("F5");
    std::string solver;
    ASSERT_TRUE(WaitUntil(
        [&] {
          solver = testing_support::ReadFile(dir / "solver.pid");
          return !solver.empty() && solver.back() == '\n';
        },
        kLimit));
    const int program = std::stoi(testing_support::ReadFile(dir / "pid"));
    if (end == End::kCtrlC) tmux.Keys("C-c");
    else if (end == End::kClosed) tmux.Close();
    else kill(program, SIGKILL);
    EXPECT_TRUE(WaitUntil([&] { return kill(program, 0) != 0; }, kLimit)) << "the program ended";
    EXPECT_TRUE(WaitUntil([&] { return kill(std::stoi(solver), 0) != 0; }, 5s)) << "the solver ended with it";
    EXPECT_EQ(std::filesystem::is_empty(dir / "tmp"), end != End::kKilled);
  }
}

// A sweep that runs past a second shows a bar on a terminal's standard
// error, and takes it away at the end; the CSV goes elsewhere untouched.
TEST(TerminalScreenTest, ALongSweepShowsItsProgressOnTheTerminal) {
  ASSERT_TRUE(testing_support::HaveTool("tmux")) << kNoTmux;
  ScratchDir dir;
  std::filesystem::copy_file(std::filesystem::path(TAVIRONA_SOURCE_DIR) / "docs" / "PEC1.par", dir / "PEC1.par");
  Tmux tmux(dir);
  ASSERT_TRUE(tmux.Start(Command(dir, Quote(TAVIRONA_BINARY) + " sweep " + Quote(dir / "PEC1.par") +
                                          " --vary supplyFrequency=1:1000000:1 --show etaMean >" + Quote(dir / "out.csv"))));
  EXPECT_TRUE(WaitUntil([&] { return tmux.Line(0).rfind("sweep [", 0) == 0; }, kLimit)) << tmux.Line(0);
  EXPECT_EQ(ExitCode(dir), "0");
  EXPECT_EQ(TrimEnd(tmux.Line(0)), "") << "the bar is taken away";
  const std::string csv = testing_support::ReadFile(dir / "out.csv");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1000001);
  EXPECT_EQ(csv.find("sweep ["), std::string::npos);
}
