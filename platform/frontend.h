// What presents the framebuffer and delivers keys and beeps: the window,
// the terminal or a headless key script. The toolkit talks only to this.
#pragma once

namespace platform {

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Shows the framebuffer as it stands and waits for the next key code.
  virtual int ReadKey() = 0;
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
void Beep();

}  // namespace platform
