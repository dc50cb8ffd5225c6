#include "platform/terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/codepage.h"
#include "platform/frontend.h"
#include "platform/graphics.h"
#include "platform/process.h"

// Last: it defines macros with common names.
#include <curses.h>

namespace platform {

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kFewestRows = 24;  // every screen draws on rows 0 to 23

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
  CleanUpForSignal(signal);
  // The handler was reset on entry: the signal does what it would have done.
  raise(signal);
}

// A string capability of the terminal type; none where it has none.
const char* Capability(const char* name) {
  const char* s = tigetstr(name);
  return s == nullptr || s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

// A capability's bytes with its parameters put in, less the delays ("$<5>")
// that only slow terminals wait for; empty where the terminal type has none.
std::string Sequence(const char* capability, int p1 = 0, int p2 = 0) {
  if (capability == nullptr) return {};
  const std::string_view s = std::strchr(capability, '%') ? tiparm(capability, p1, p2) : capability;
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s.compare(i, 2, "$<") == 0) {
      const size_t end = s.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

void AppendCapability(const char* name) {
  const std::string s = Sequence(Capability(name));
  const size_t n = std::min(s.size(), restore.bytes.size() - restore.size);
  std::memcpy(restore.bytes.data() + restore.size, s.data(), n);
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

TerminalStyle StyleFor(Adapter adapter, int fg, int bg, ColourDepth depth) {
  const Rgb f = PaletteColour(adapter, fg), b = PaletteColour(adapter, bg);
  switch (depth) {
    case ColourDepth::Direct: {
      // Direct-colour terminal types read numbers below 8 as the ANSI colours,
      // so black goes as the nearest number above them.
      const auto pack = [](Rgb c) { return std::max(c.r << 16 | c.g << 8 | c.b, 8); };
      return {pack(f), pack(b), false, false};
    }
    case ColourDepth::Palette256:
      return {Nearest256(f), Nearest256(b), false, false};
    case ColourDepth::Sixteen: {
      const int nf = NearestEga(f), nb = NearestEga(b);
      return {kEgaToAnsi[static_cast<size_t>(nf & 7)] + (nf & 8), kEgaToAnsi[static_cast<size_t>(nb & 7)] + (nb & 8),
              false, false};
    }
    case ColourDepth::Eight: {
      // Backgrounds have only the dark half. Text whose colour falls on its
      // background's goes in the nearest colour that stands out from it.
      const int nb = NearestEga(b) & 7;
      int nf = NearestEga(f);
      if ((nf & 7) == nb && fg != bg) {
        int best = -1;
        for (int k = 0; k < 16; ++k)
          if ((k & 7) != nb && (best < 0 || Distance(f, kEgaPalette[static_cast<size_t>(k)]) <
                                                 Distance(f, kEgaPalette[static_cast<size_t>(best)])))
            best = k;
        nf = best;
      }
      return {kEgaToAnsi[static_cast<size_t>(nf & 7)], kEgaToAnsi[static_cast<size_t>(nb)], nf >= 8, false};
    }
    case ColourDepth::None:
      break;
  }
  // Reverse video where the background is the lighter. The colour adapter's
  // windows are blue, green, cyan or red with black text on the lighter ones;
  // black is the background only of the bars that swap a window's colours
  // (the current item of a menu or list), so text on black is the reversed.
  if (adapter == Adapter::Vga && bg == 0) return {-1, -1, false, fg != 0};
  if (adapter == Adapter::Vga && fg == 0) return {-1, -1, false, false};
  return {-1, -1, false, Luminance(b) > Luminance(f)};
}

namespace {

// The size the terminal has now, as the kernel knows it. Without the
// environment ncurses would keep the terminal type's 24 rows, at the start
// and on every resize alike.
void TakeTerminalSize(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) resize_term(size.ws_row, size.ws_col);
}

}  // namespace

std::unique_ptr<TerminalFrontEnd> TerminalFrontEnd::Start(std::FILE* in, std::FILE* out, std::string& why) {
  if (!UseUtf8()) {
    why = "no UTF-8 locale for the terminal";
    return nullptr;
  }
  termios shellModes{};
  const bool isTerminal = tcgetattr(fileno(out), &shellModes) == 0;
  // LINES and COLUMNS, which a shell may have exported from another
  // terminal, count only where the output is none; a terminal's size is
  // its own (TakeTerminalSize).
  use_env(!isTerminal);
  ::screen* s = newterm(nullptr, out, in);
  if (s == nullptr) {
    const char* type = std::getenv("TERM");
    why = type == nullptr || *type == '\0' ? "TERM names no terminal type"
                                            : std::string("the terminal type ") + type + " is not known";
    return nullptr;
  }
  std::unique_ptr<TerminalFrontEnd> fe(new TerminalFrontEnd(s, out));
  if (isTerminal) {
    TakeTerminalSize(fileno(out));
    restore.shellModes = shellModes;
    CatchSignals(fileno(out));
  }
  return fe;
}

TerminalFrontEnd::TerminalFrontEnd(::screen* screen, std::FILE* out) : screen_(screen), out_(out) {
  cbreak();  // Ctrl-C, Ctrl-Z and Ctrl-\ keep their signals
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // the decoder reads the sequences itself
  meta(stdscr, TRUE);
  leaveok(stdscr, TRUE);
  curs_set(0);
  caps_ = {Capability("cup"),  Capability("ech"),  Capability("sgr0"),  Capability("bold"),  Capability("rev"),
           Capability("setaf"), Capability("setab"), Capability("civis"), Capability("cnorm"), Capability("clear")};
  if (caps_.setaf != nullptr && caps_.setab != nullptr) depth_ = DepthOf(tigetnum("colors"));
  lastCellScrolls_ = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  // Erasing leaves the background colour set only where the terminal says so.
  eraseWorks_ = depth_ != ColourDepth::None && tigetflag("bce") > 0;
  // ncurses clears the screen once; from then on its idea of the screen is
  // left untouched, so that it never sends anything over the cells.
  erase();
  refresh();
}

TerminalFrontEnd::~TerminalFrontEnd() {
  // The shell gets the terminal's own colours and the cursor at the bottom.
  bytes_ += Sequence(caps_.sgr0);
  MoveTo(LINES - 1, 0);
  Flush();
  endwin();
  if (restore.fd >= 0) ReleaseSignals();
  restore.fd = -1;
  delscreen(screen_);
}

bool TerminalFrontEnd::Fits() const { return COLS >= kColumns && LINES >= kFewestRows; }

int TerminalFrontEnd::RowsShown() const { return std::min(LINES, kRows); }

const TerminalStyle& TerminalFrontEnd::Style(int fg, int bg) {
  const Adapter adapter = Gfx().adapter();
  if (adapter != stylesFor_) {
    styles_ = {};
    stylesFor_ = adapter;
  }
  std::optional<TerminalStyle>& style = styles_[static_cast<size_t>((fg & 15) * 16 + (bg & 15))];
  if (!style) style = StyleFor(adapter, fg & 15, bg & 15, depth_);
  return *style;
}

// A blank shows only its background, so it takes the text colour of the
// text beside it on the same background: a gap between words costs no change
// of colours, and a bar of reverse video stays whole.
void TerminalFrontEnd::WantedRow(int row, std::array<Shown, 80>& wanted) {
  std::array<int, kColumns> fg{};
  for (int column = 0; column < kColumns; ++column) {
    const Cell& cell = grid_.At(column, row);
    fg[static_cast<size_t>(column)] = cell.ch == U' ' && !cell.cursor ? -1 : cell.fg;
  }
  // The text after a blank first: it is sent after the blank.
  for (int pass = 0; pass < 2; ++pass)
    for (int k = 0; k < kColumns; ++k) {
      const int column = pass == 0 ? kColumns - 1 - k : k, from = pass == 0 ? column + 1 : column - 1;
      if (fg[static_cast<size_t>(column)] >= 0 || from < 0 || from >= kColumns) continue;
      if (grid_.At(from, row).bg == grid_.At(column, row).bg) fg[static_cast<size_t>(column)] = fg[static_cast<size_t>(from)];
    }
  for (int column = 0; column < kColumns; ++column) {
    const Cell& cell = grid_.At(column, row);
    const int f = fg[static_cast<size_t>(column)];
    wanted[static_cast<size_t>(column)] = {cell.ch, Style(f < 0 ? cell.bg : f, cell.bg), true};
  }
}

void TerminalFrontEnd::MoveTo(int row, int column) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  bytes_ += Sequence(caps_.cup, row, column);
  cursorRow_ = row;
  cursorColumn_ = column;
}

void TerminalFrontEnd::SetPen(const TerminalStyle& style) {
  if (penKnown_ && style == pen_) return;
  // Attributes go off only all together, and the colours with them.
  if (!penKnown_ || (pen_.bold && !style.bold) || (pen_.reverse && !style.reverse)) {
    bytes_ += Sequence(caps_.sgr0);
    pen_ = {};
  }
  if (style.bold && !pen_.bold) bytes_ += Sequence(caps_.bold);
  if (style.reverse && !pen_.reverse) bytes_ += Sequence(caps_.rev);
  if (style.fg >= 0 && style.fg != pen_.fg) bytes_ += Sequence(caps_.setaf, style.fg);
  if (style.bg >= 0 && style.bg != pen_.bg) bytes_ += Sequence(caps_.setab, style.bg);
  pen_ = style;
  penKnown_ = true;
}

bool TerminalFrontEnd::Looks(const Shown& a, const Shown& b) {
  if (!a.known || !b.known || a.ch != b.ch) return false;
  if (a.ch != U' ') return a.style == b.style;
  return a.style.bg == b.style.bg && a.style.reverse == b.style.reverse;
}

// The changed cells of a row, each run of them after one cursor move, in as
// few changes of colour as their looks allow: a blank goes in whatever text
// colour is set. A short stretch of unchanged cells between two runs goes
// again when that takes fewer bytes than the move; a stretch of blanks is
// erased at once when that takes fewer than the blanks.
void TerminalFrontEnd::SendRow(int terminalRow, const std::array<Shown, 80>& wanted) {
  Shown* shown = &shown_[static_cast<size_t>(terminalRow * kColumns)];
  const int last = terminalRow == RowsShown() - 1 && lastCellScrolls_ ? kColumns - 1 : kColumns;
  const auto want = [&](int column) -> const Shown& { return wanted[static_cast<size_t>(column)]; };
  const auto inPen = [&](int column) { return penKnown_ && Looks({want(column).ch, pen_, true}, want(column)); };
  const char* cup = caps_.cup;
  const char* ech = eraseWorks_ ? caps_.ech : nullptr;
  for (int column = 0; column < last;) {
    if (Looks(shown[column], want(column))) {
      ++column;
      continue;
    }
    if (terminalRow == cursorRow_ && cursorColumn_ >= 0 && column > cursorColumn_ && cup != nullptr) {
      std::string gap;
      bool same = true;
      for (int k = cursorColumn_; k < column && same; ++k) {
        same = inPen(k);
        gap += EncodeUtf8(want(k).ch);
      }
      if (same && gap.size() < Sequence(cup, terminalRow, column).size()) {
        bytes_ += gap;
        for (int k = cursorColumn_; k < column; ++k) shown[k] = {want(k).ch, pen_, true};
        cursorColumn_ = column;
      }
    }
    MoveTo(terminalRow, column);
    if (!inPen(column)) SetPen(want(column).style);
    if (want(column).ch != U' ') {
      bytes_ += EncodeUtf8(want(column).ch);
      shown[column] = want(column);
      ++column;
    } else {
      // The blanks of this look from here, up to the last that changes.
      int end = column + 1, used = column + 1;
      for (; end < last && want(end).ch == U' ' && inPen(end); ++end)
        if (!Looks(shown[end], want(end))) used = end + 1;
      const int n = used - column;
      size_t erase = ech != nullptr && !pen_.reverse && n > 1 ? Sequence(ech, n).size() : SIZE_MAX;
      // The cursor stays where erasing starts; a change right after needs a move.
      if (erase != SIZE_MAX && used < last && !Looks(shown[used], want(used)) && cup != nullptr)
        erase += Sequence(cup, terminalRow, used).size();
      for (int k = column; k < used; ++k) shown[k] = {U' ', pen_, true};
      const int first = column;
      column = used;
      if (erase < static_cast<size_t>(n)) {
        bytes_ += Sequence(ech, n);
        cursorColumn_ = first;
        continue;
      }
      bytes_.append(static_cast<size_t>(n), ' ');
    }
    // Past the last column the cursor's place depends on the terminal.
    cursorColumn_ = column < kColumns ? column : -1;
    if (cursorColumn_ < 0) cursorRow_ = -1;
  }
}

void TerminalFrontEnd::ShowCursor(bool visible) {
  if (visible == cursorVisible_) return;
  bytes_ += Sequence(visible ? caps_.cnorm : caps_.civis);
  cursorVisible_ = visible;
}

void TerminalFrontEnd::Forget() {
  shown_ = {};
  forgotten_ = true;
  penKnown_ = false;
  cursorRow_ = cursorColumn_ = -1;
}

void TerminalFrontEnd::Flush() {
  if (bytes_.empty()) return;
  std::fwrite(bytes_.data(), 1, bytes_.size(), out_);
  std::fflush(out_);
  bytes_.clear();
}

void TerminalFrontEnd::Present() {
  if (!Fits()) {
    if (!request_) {
      Forget();
      ShowCursor(false);
      bytes_ += Sequence(caps_.clear);
      SetPen({});
      bytes_ += "Zvětšete terminál alespoň na 80 × 24 znaků.";
      cursorRow_ = cursorColumn_ = -1;
      Flush();
      request_ = true;
    }
    return;
  }
  if (request_) {
    Redraw();
    return;
  }
  grid_.Update(Gfx());
  // A terminal of 24 rows shows rows 0 to 23, where every screen draws; while
  // anything stands on row 24 it shows rows 1 to 24 instead.
  int top = 0;
  if (RowsShown() < kRows)
    for (int column = 0; column < kColumns && top == 0; ++column)
      if (!(grid_.At(column, kRows - 1) == Cell{U' ', 0, 0})) top = 1;
  if (top != top_) {
    top_ = top;
    Forget();
  }
  std::array<Shown, 80> wanted;
  for (int row = 0; row < RowsShown(); ++row) {
    if (!forgotten_ && !grid_.RowChanged(row + top_)) continue;
    WantedRow(row + top_, wanted);
    SendRow(row, wanted);
  }
  forgotten_ = false;
  const std::optional<CellPosition> typing = TypingCell();
  const bool onShow = typing && typing->row - top_ >= 0 && typing->row - top_ < RowsShown() && typing->column >= 0 &&
                      typing->column < kColumns;
  if (onShow) MoveTo(typing->row - top_, typing->column);
  ShowCursor(onShow);
  Flush();
}

void TerminalFrontEnd::Redraw() {
  request_ = false;
  Forget();
  bytes_ += Sequence(caps_.clear);
  Present();
}

void TerminalFrontEnd::Beep() { beep(); }

int TerminalFrontEnd::WaitKey() { return *WaitKeyUntil(std::nullopt); }

std::optional<int> TerminalFrontEnd::WaitKeyWithin(std::chrono::milliseconds wait) {
  return WaitKeyUntil(KeyDecoder::Clock::now() + wait);
}

std::optional<int> TerminalFrontEnd::WaitKeyUntil(std::optional<KeyDecoder::Clock::time_point> until) {
  using Clock = KeyDecoder::Clock;
  for (;;) {
    if (const auto key = decoder_.Next()) {
      if (*key == kNoMeaning) Beep();
      else if (Fits()) return *key;
      continue;  // keys typed at the request to enlarge are dropped
    }
    Present();
    auto deadline = decoder_.Deadline();
    if (until && (!deadline || *until < *deadline)) deadline = until;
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
      TakeTerminalSize(fileno(out_));
      // ncurses sends its own idea of the new screen at once, so that it has
      // nothing left to send; the terminal may have moved or dropped what it showed.
      refresh();
      if (Fits()) Redraw();
      else request_ = false;
    } else if (c != ERR) {
      decoder_.Feed(static_cast<unsigned char>(c), now);
    } else if (decoder_.Deadline()) {
      decoder_.Expire(now);
    } else if (until && now >= *until) {
      return std::nullopt;
    } else if (!until && errno != EINTR) {
      throw ProgramEnd{1};  // the terminal is gone
    }
  }
}

}  // namespace platform
