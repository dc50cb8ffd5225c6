#include "platform/terminal.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstring>
#include <string_view>

#include "platform/graphics.h"

// Last: it defines macros with common names.
#include <curses.h>

namespace platform {

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;

// The ANSI number of each EGA colour's dark half (EGA counts blue first).
constexpr std::array<int, 8> kEgaToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

int NearestEga(Rgb c) {
  int best = 0;
  for (int k = 1; k < 16; ++k)
    if (Distance(c, kEgaPalette[static_cast<size_t>(k)]) < Distance(c, kEgaPalette[static_cast<size_t>(best)])) best = k;
  return best;
}

// The 6 × 6 × 6 cube and the grey ramp of the 256-colour palette; its first
// sixteen are left out, since every terminal theme paints them differently.
int Nearest256(Rgb c) {
  static constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
  int best = 16, bestDistance = 1 << 30;
  for (int n = 16; n < 256; ++n) {
    const int k = n - 16;
    const Rgb p = n < 232 ? Rgb{static_cast<uint8_t>(kLevels[static_cast<size_t>(k / 36)]),
                                static_cast<uint8_t>(kLevels[static_cast<size_t>(k / 6 % 6)]),
                                static_cast<uint8_t>(kLevels[static_cast<size_t>(k % 6)])}
                          : Rgb{static_cast<uint8_t>(8 + 10 * (n - 232)), static_cast<uint8_t>(8 + 10 * (n - 232)),
                                static_cast<uint8_t>(8 + 10 * (n - 232))};
    if (const int d = Distance(c, p); d < bestDistance) best = n, bestDistance = d;
  }
  return best;
}

int Luminance(Rgb c) { return 299 * c.r + 587 * c.g + 114 * c.b; }

ColourDepth DepthOf(int colours) {
  if (colours >= 0x1000000) return ColourDepth::Direct;
  if (colours >= 256) return ColourDepth::Palette256;
  if (colours >= 16) return ColourDepth::Sixteen;
  if (colours >= 8) return ColourDepth::Eight;
  return ColourDepth::None;
}

constexpr std::array<int, 9> kFatalSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// What a signal handler needs to give the terminal back: async-signal-safe
// calls only, so the bytes endwin would send are worked out beforehand.
struct Restore {
  int fd = -1;
  termios shellModes{};
  std::array<char, 256> bytes{};
  size_t size = 0;
  std::array<struct sigaction, kFatalSignals.size()> previous{};
};
Restore restore;

void RestoreAndDie(int signal) {
  // A terminal that is gone takes nothing; there is nothing more to do then.
  [[maybe_unused]] const ssize_t written = write(restore.fd, restore.bytes.data(), restore.size);
  tcsetattr(restore.fd, TCSANOW, &restore.shellModes);
  // The handler was reset on entry: the signal does what it would have done.
  raise(signal);
}

void AppendCapability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return;
  const size_t n = std::min(std::strlen(s), restore.bytes.size() - restore.size);
  std::memcpy(restore.bytes.data() + restore.size, s, n);
  restore.size += n;
}

void CatchSignals(int fd) {
  restore.fd = fd;
  restore.size = 0;
  AppendCapability("sgr0");
  AppendCapability("cnorm");
  AppendCapability("rmcup");
  struct sigaction action{};
  action.sa_handler = RestoreAndDie;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kFatalSignals.size(); ++i) {
    sigaction(kFatalSignals[i], &action, &restore.previous[i]);
    // A signal the parent had us ignore (nohup, a background job) stays ignored.
    if (restore.previous[i].sa_handler == SIG_IGN) sigaction(kFatalSignals[i], &restore.previous[i], nullptr);
  }
}

void ReleaseSignals() {
  for (size_t i = 0; i < kFatalSignals.size(); ++i) sigaction(kFatalSignals[i], &restore.previous[i], nullptr);
}

// ncursesw draws wide characters only in a UTF-8 locale; the terminal is
// taken to speak UTF-8 whatever the locale says.
bool UseUtf8() {
  if (std::setlocale(LC_CTYPE, "") != nullptr && std::string_view(nl_langinfo(CODESET)) == "UTF-8") return true;
  return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
}

}  // namespace

TerminalStyle StyleFor(Rgb fg, Rgb bg, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::Direct: {
      // Direct-colour terminal types read numbers below 8 as the ANSI colours,
      // so black goes as the nearest number above them.
      const auto pack = [](Rgb c) { return std::max(c.r << 16 | c.g << 8 | c.b, 8); };
      return {pack(fg), pack(bg), false, false};
    }
    case ColourDepth::Palette256:
      return {Nearest256(fg), Nearest256(bg), false, false};
    case ColourDepth::Sixteen: {
      const int f = NearestEga(fg), b = NearestEga(bg);
      return {kEgaToAnsi[static_cast<size_t>(f & 7)] + (f & 8), kEgaToAnsi[static_cast<size_t>(b & 7)] + (b & 8), false,
              false};
    }
    case ColourDepth::Eight: {
      const int f = NearestEga(fg), b = NearestEga(bg);
      return {kEgaToAnsi[static_cast<size_t>(f & 7)], kEgaToAnsi[static_cast<size_t>(b & 7)], f >= 8, false};
    }
    case ColourDepth::None:
      break;
  }
  return {-1, -1, false, Luminance(bg) > Luminance(fg)};
}

std::unique_ptr<TerminalFrontEnd> TerminalFrontEnd::Start(std::FILE* in, std::FILE* out) {
  if (!UseUtf8()) return nullptr;
  termios shellModes{};
  const bool isTerminal = tcgetattr(fileno(out), &shellModes) == 0;
  ::screen* s = newterm(nullptr, out, in);
  if (s == nullptr) return nullptr;
  std::unique_ptr<TerminalFrontEnd> fe(new TerminalFrontEnd(s));
  if (isTerminal) {
    restore.shellModes = shellModes;
    CatchSignals(fileno(out));
  }
  return fe;
}

TerminalFrontEnd::TerminalFrontEnd(::screen* screen) : screen_(screen) {
  cbreak();  // Ctrl-C, Ctrl-Z and Ctrl-\ keep their signals
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // the decoder reads the sequences itself
  meta(stdscr, TRUE);
  leaveok(stdscr, TRUE);
  curs_set(0);
  if (has_colors()) {
    start_color();
    depth_ = DepthOf(COLORS);
  }
  erase();
}

TerminalFrontEnd::~TerminalFrontEnd() {
  endwin();
  if (restore.fd >= 0) ReleaseSignals();
  restore.fd = -1;
  delscreen(screen_);
}

bool TerminalFrontEnd::Fits() const { return COLS >= kColumns && LINES >= kRows; }

int TerminalFrontEnd::Pair(const TerminalStyle& style) {
  if (depth_ == ColourDepth::None) return 0;
  const auto it = std::find(pairs_.begin(), pairs_.end(), style);
  if (it != pairs_.end()) return static_cast<int>(it - pairs_.begin()) + 1;
  const int pair = static_cast<int>(pairs_.size()) + 1;
  // Out of pairs, the rest is drawn in the terminal's own colours.
  if (pair >= COLOR_PAIRS || init_extended_pair(pair, style.fg, style.bg) == ERR) return 0;
  pairs_.push_back(style);
  return pair;
}

void TerminalFrontEnd::Draw() {
  const Adapter adapter = Gfx().adapter();
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const Cell& cell = grid_.At(column, row);
      const TerminalStyle style = StyleFor(PaletteColour(adapter, cell.fg), PaletteColour(adapter, cell.bg), depth_);
      int pair = Pair(style);
      const wchar_t text[2] = {static_cast<wchar_t>(cell.ch), L'\0'};
      cchar_t c;
      setcchar(&c, text, (style.bold ? A_BOLD : A_NORMAL) | (style.reverse ? A_REVERSE : A_NORMAL), 0, &pair);
      mvwadd_wch(stdscr, row, column, &c);
    }
}

void TerminalFrontEnd::Present() {
  if (!Fits()) {
    if (!request_) {
      erase();
      mvaddstr(0, 0, "Zvětšete terminál alespoň na 80 × 25 znaků.");
      refresh();
      request_ = true;
    }
    return;
  }
  if (request_) {
    Redraw();
    return;
  }
  // ncurses sends only what differs from what the terminal shows.
  if (grid_.Update(Gfx())) Draw();
  refresh();
}

void TerminalFrontEnd::Redraw() {
  request_ = false;
  grid_.Update(Gfx());
  erase();
  Draw();
  clearok(curscr, TRUE);
  refresh();
}

void TerminalFrontEnd::Beep() { beep(); }

int TerminalFrontEnd::WaitKey() {
  using Clock = KeyDecoder::Clock;
  for (;;) {
    if (const auto key = decoder_.Next()) {
      if (*key == kNoMeaning) Beep();
      else if (Fits()) return *key;
      continue;  // keys typed at the request to enlarge are dropped
    }
    Present();
    const auto deadline = decoder_.Deadline();
    int wait = -1;
    if (deadline) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
      wait = static_cast<int>(std::max(left.count(), std::chrono::milliseconds::rep{0}));
    }
    timeout(wait);
    errno = 0;
    const int c = getch();
    const auto now = Clock::now();
    if (c == KEY_RESIZE) {
      // The terminal may have moved or dropped what it showed.
      if (Fits()) Redraw();
      else request_ = false;
    } else if (c != ERR) {
      decoder_.Feed(static_cast<unsigned char>(c), now);
    } else if (deadline) {
      decoder_.Expire(now);
    } else if (errno != EINTR) {
      throw ProgramEnd{1};  // the terminal is gone
    }
  }
}

}  // namespace platform
