// What the window and the terminal front ends share: a key script, when one
// is given, is played first and shown as it goes, then the keyboard takes over.
#pragma once

#include <string>
#include <vector>

#include "platform/cells.h"
#include "platform/frontend.h"
#include "platform/keyscript.h"

namespace platform {

class InteractiveFrontEnd : public FrontEnd {
 public:
  // Snap steps write snapshots under the prefix; with an empty one they are skipped.
  void PlayFirst(std::vector<ScriptStep> steps, std::string snapPrefix);
  int ReadKey() final;
  // While a key script plays, only an Esc that is its next step is taken,
  // as in a headless run; after it, the keyboard.
  std::optional<int> ReadKeyWithin(std::chrono::milliseconds wait) final;

  // Brings the display up to date with the framebuffer.
  virtual void Present() = 0;

  // The snapshots that could not be written, for a word after the display is gone.
  const std::vector<std::string>& failedSnapshots() const { return failedSnapshots_; }

 protected:
  // Shows the framebuffer and waits for a key of the keyboard.
  virtual int WaitKey() = 0;
  // The same, at most `wait` long; none when no key came.
  virtual std::optional<int> WaitKeyWithin(std::chrono::milliseconds wait) = 0;

 private:
  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  std::string prefix_;
  int snapshots_ = 0;
  CellGrid snapGrid_;
  std::vector<std::string> failedSnapshots_;
};

}  // namespace platform
