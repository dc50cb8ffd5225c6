// The headless front end: keys from a key script, snapshots on request,
// beeps as lines on standard error.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/cells.h"
#include "platform/frontend.h"
#include "platform/graphics.h"
#include "platform/keyscript.h"

namespace platform {

class HeadlessFrontEnd : public FrontEnd {
 public:
  // Shown each snap step's screen and its cells, for whoever runs the
  // program in the same process.
  using SnapHandler = std::function<void(const Graphics& screen, const CellGrid& cells)>;

  // With a prefix, each snap step writes the next PREFIX-NNN files; a handler
  // sees every snapshot taken. With neither, snap steps are skipped. No
  // snapshot is kept in memory.
  HeadlessFrontEnd(std::vector<ScriptStep> steps, std::string snapPrefix, std::ostream& log, SnapHandler onSnap = {});

  // Takes the snapshots that come before the next key, then returns it; when
  // the script has run out, writes a final snapshot under the prefix and
  // ends the run with 3.
  int ReadKey() override;
  // A script cannot time its keys: while work goes on, only an Esc that is
  // the script's next step is taken (it cancels); anything else waits for
  // the next ReadKey, so that a script reads the same however long the work takes.
  std::optional<int> ReadKeyWithin(std::chrono::milliseconds wait) override;
  void Beep() override;

  int beeps() const { return beeps_; }
  bool snapshotsLost() const { return snapshotsLost_; }  // a snapshot could not be written

 private:
  void Snap();

  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  std::string prefix_;
  std::ostream& log_;
  SnapHandler onSnap_;
  CellGrid grid_;
  int snapshots_ = 0;
  int beeps_ = 0;
  bool snapshotsLost_ = false;
};

}  // namespace platform
