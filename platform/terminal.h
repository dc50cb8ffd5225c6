// The terminal front end: the 80 × 25 cells as the recogniser reads them, on
// a terminal of 80 × 24 or more; ncursesw takes the terminal over and reads
// it, the cells that changed go out in the terminal type's own sequences;
// keys from the terminal's bytes; the bell as the beep.
#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics.h"
#include "platform/interactive.h"
#include "platform/palette.h"
#include "platform/terminal_input.h"

struct screen;  // ncurses' SCREEN, kept out of everyone else's sight

namespace platform {

enum class ColourDepth { None, Eight, Sixteen, Palette256, Direct };

// How a cell's colours are shown: terminal colour numbers, or for a terminal
// without colours the reverse attribute.
struct TerminalStyle {
  int fg = -1, bg = -1;  // -1 where the terminal has no colours
  bool bold = false;     // the bright half of the foregrounds on an eight-colour terminal
  bool reverse = false;
  bool operator==(const TerminalStyle&) const = default;
};

// The style of a cell's text and background colours (the adapter's colour
// numbers) on a terminal of the depth.
TerminalStyle StyleFor(Adapter adapter, int fg, int bg, ColourDepth depth);

class TerminalFrontEnd : public InteractiveFrontEnd {
 public:
  // Takes over the terminal on the two streams (TERM names its type); none,
  // with the reason in `why`, when it cannot drive it. The terminal is given
  // back on destruction, and also when a signal ends the program.
  static std::unique_ptr<TerminalFrontEnd> Start(std::FILE* in, std::FILE* out, std::string& why);
  ~TerminalFrontEnd() override;
  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  // Sends the cells that changed, or the request to enlarge a small terminal.
  void Present() override;
  // Sends every cell again, as when the terminal may have lost them.
  void Redraw();
  void Beep() override;

 protected:
  int WaitKey() override;
  std::optional<int> WaitKeyWithin(std::chrono::milliseconds wait) override;

 private:
  // The next key; none once `until` has passed without one (never without `until`).
  std::optional<int> WaitKeyUntil(std::optional<KeyDecoder::Clock::time_point> until);
  // What a terminal cell shows; `known` is false where the terminal may show anything.
  struct Shown {
    char32_t ch = U' ';
    TerminalStyle style;
    bool known = false;
    bool operator==(const Shown&) const = default;
  };

  // Whether a terminal cell showing `b` shows what `a` does.
  static bool Looks(const Shown& a, const Shown& b);

  TerminalFrontEnd(::screen* screen, std::FILE* out);
  bool Fits() const;
  int RowsShown() const;
  const TerminalStyle& Style(int fg, int bg);
  void WantedRow(int row, std::array<Shown, 80>& wanted);
  void SendRow(int terminalRow, const std::array<Shown, 80>& wanted);
  void MoveTo(int row, int column);
  void SetPen(const TerminalStyle& style);
  void ShowCursor(bool visible);
  void Forget();
  void Flush();

  ::screen* screen_;
  std::FILE* out_;
  // The terminal type's strings, none where it has none.
  struct Capabilities {
    const char *cup, *ech, *sgr0, *bold, *rev, *setaf, *setab, *civis, *cnorm, *clear;
  } caps_{};
  ColourDepth depth_ = ColourDepth::None;
  bool request_ = false;  // the request to enlarge is on show
  CellGrid grid_;
  int top_ = 0;  // the grid row on the terminal's first row
  std::array<Shown, 80 * 25> shown_{};
  bool forgotten_ = true;  // every row is to be compared, not only those that changed
  std::array<std::optional<TerminalStyle>, 256> styles_{};  // by text colour * 16 + background
  Adapter stylesFor_ = Adapter::Vga;
  // The terminal's state as the bytes sent so far leave it.
  TerminalStyle pen_;
  bool penKnown_ = false;
  int cursorRow_ = -1, cursorColumn_ = -1;  // -1: not known
  bool cursorVisible_ = false;
  bool lastCellScrolls_ = false;  // writing the bottom right cell scrolls the screen
  bool eraseWorks_ = false;       // erased cells take the background colour set
  std::string bytes_;             // the frame being built
  KeyDecoder decoder_;
};

}  // namespace platform
