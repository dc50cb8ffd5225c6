#include "platform/headless.h"

#include <utility>

#include "platform/graphics.h"
#include "platform/snapshot.h"

namespace platform {

HeadlessFrontEnd::HeadlessFrontEnd(std::vector<ScriptStep> steps, std::string snapPrefix, std::ostream& log)
    : steps_(std::move(steps)), prefix_(std::move(snapPrefix)), log_(log) {}

void HeadlessFrontEnd::Snap() {
  grid_.Update(Gfx());
  snapshots_.push_back({grid_.Text(), grid_.Attributes(), Gfx().Pixels()});
  const int number = static_cast<int>(snapshots_.size());
  if (!prefix_.empty() && !WriteSnapshot(prefix_, number, Gfx(), grid_))
    log_ << "cannot write snapshot " << SnapshotName(prefix_, number) << '\n';
}

int HeadlessFrontEnd::ReadKey() {
  while (next_ < steps_.size() && steps_[next_].kind == ScriptStep::Kind::Snap) {
    Snap();
    ++next_;
  }
  if (next_ == steps_.size()) {
    if (!prefix_.empty()) Snap();
    throw ProgramEnd{3};
  }
  return steps_[next_++].code;
}

void HeadlessFrontEnd::Beep() {
  ++beeps_;
  log_ << "beep\n";
  log_.flush();
}

}  // namespace platform
