// The headless front end: keys from a key script, snapshots on request,
// beeps as lines on standard error.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/cells.h"
#include "platform/frontend.h"
#include "platform/keyscript.h"

namespace platform {

class HeadlessFrontEnd : public FrontEnd {
 public:
  // With an empty prefix, snap steps are skipped.
  HeadlessFrontEnd(std::vector<ScriptStep> steps, std::string snapPrefix, std::ostream& log);

  // Takes the snapshots that come before the next key, then returns it; when
  // the script has run out, takes a final snapshot and ends the run with 3.
  int ReadKey() override;
  void Beep() override;

  // What each snap step saw, kept for tests that run in the same process.
  struct Snapshot {
    std::string text;
    std::string attributes;
    std::vector<uint8_t> pixels;
  };

  int beeps() const { return beeps_; }
  const std::vector<Snapshot>& snapshots() const { return snapshots_; }

 private:
  void Snap();

  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  std::string prefix_;
  std::ostream& log_;
  CellGrid grid_;
  int beeps_ = 0;
  std::vector<Snapshot> snapshots_;
};

}  // namespace platform
