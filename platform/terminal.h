// The terminal front end: the 80 × 25 cells as the recogniser reads them,
// drawn with ncursesw; keys from the terminal's bytes; the bell as the beep.
#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/interactive.h"
#include "platform/palette.h"
#include "platform/terminal_input.h"

struct screen;  // ncurses' SCREEN, kept out of everyone else's sight

namespace platform {

enum class ColourDepth { None, Eight, Sixteen, Palette256, Direct };

// How a cell's colours are shown: terminal colour numbers, or for a terminal
// without colours the reverse attribute where the background is the lighter.
struct TerminalStyle {
  int fg = -1, bg = -1;  // -1 where the terminal has no colours
  bool bold = false;     // the bright half of the foregrounds on an eight-colour terminal
  bool reverse = false;
  bool operator==(const TerminalStyle&) const = default;
};

TerminalStyle StyleFor(Rgb fg, Rgb bg, ColourDepth depth);

class TerminalFrontEnd : public InteractiveFrontEnd {
 public:
  // Takes over the terminal on the two streams (TERM names its type); none
  // when ncurses cannot drive it. The terminal is given back on destruction,
  // and also when a signal ends the program.
  static std::unique_ptr<TerminalFrontEnd> Start(std::FILE* in, std::FILE* out);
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

 private:
  explicit TerminalFrontEnd(::screen* screen);
  bool Fits() const;
  void Draw();
  int Pair(const TerminalStyle& style);

  ::screen* screen_;
  ColourDepth depth_ = ColourDepth::None;
  bool request_ = false;  // the request to enlarge is on show
  CellGrid grid_;
  std::vector<TerminalStyle> pairs_;  // pair n + 1 is pairs_[n]
  KeyDecoder decoder_;
};

}  // namespace platform
