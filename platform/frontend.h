// What presents the framebuffer and delivers keys and beeps: the window,
// the terminal or a headless key script. The toolkit talks only to this.
#pragma once

#include <chrono>
#include <optional>

namespace platform {

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Shows the framebuffer as it stands and waits for the next key code.
  virtual int ReadKey() = 0;
  // The same, while work goes on beside: waits at most `wait`, and none
  // when no key came. One without a keyboard of its own just waits.
  virtual std::optional<int> ReadKeyWithin(std::chrono::milliseconds wait);
  virtual void Beep() = 0;
};

// Thrown from inside a wait to end the run with an exit code (a key script
// that ran out, a closed window); caught only by the program's entry point.
struct ProgramEnd {
  int exitCode;
};

void SetFrontEnd(FrontEnd* frontEnd);
FrontEnd* CurrentFrontEnd();

// Keyboard and speaker of the current front end.
int ReadKey();
std::optional<int> ReadKeyWithin(std::chrono::milliseconds wait);
// Whether Esc was typed, without waiting, for work that Esc gives up; other
// keys typed meanwhile are dropped.
bool EscPressed();
void Beep();

// A screen cell, counted from 0.
struct CellPosition {
  int column = 0, row = 0;
  bool operator==(const CellPosition&) const = default;
};

// ReadKey while a form waits for the key that goes to `cell`: meanwhile the
// cell is the typing cell, where a terminal shows its own cursor.
int ReadKeyTypingAt(CellPosition cell);
std::optional<CellPosition> TypingCell();

}  // namespace platform
