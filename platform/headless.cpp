/*
 * Plays a key script by moving next_ once through the steps, so a step taken is not seen again.
 * ReadKey handles snap steps on its way to a key; each updates the cell grid from the framebuffer,
 * then calls the handler, then writes the files.
 */
#include "platform/headless.h"

#include <utility>

#include "platform/keys.h"
#include "platform/snapshot.h"

namespace platform {

HeadlessFrontEnd::HeadlessFrontEnd(std::vector<ScriptStep> steps, std::string snapPrefix, std::ostream& log,
                                   SnapHandler onSnap)
    : steps_(std::move(steps)), prefix_(std::move(snapPrefix)), log_(log), onSnap_(std::move(onSnap)) {}

void HeadlessFrontEnd::Snap() {
  if (prefix_.empty() && !onSnap_) return;
  grid_.Update(Gfx());
  if (onSnap_) onSnap_(Gfx(), grid_);
  if (prefix_.empty()) return;
  // Counted before writing, so a failed snapshot uses up its number and the run goes on.
  ++snapshots_;
  if (WriteSnapshot(prefix_, snapshots_, Gfx(), grid_)) return;
  snapshotsLost_ = true;
  log_ << "cannot write snapshot " << SnapshotName(prefix_, snapshots_) << '\n';
}

int HeadlessFrontEnd::ReadKey() {
  while (next_ < steps_.size() && steps_[next_].kind == ScriptStep::Kind::Snap) {
    Snap();
    ++next_;
  }
  if (next_ == steps_.size()) {
    // With a handler but no prefix, the script's end takes no snapshot.
    if (!prefix_.empty()) Snap();
    throw ProgramEnd{3};
  }
  return steps_[next_++].code;
}

std::optional<int> HeadlessFrontEnd::ReadKeyWithin(std::chrono::milliseconds wait) {
  if (next_ < steps_.size() && steps_[next_].kind == ScriptStep::Kind::Key && steps_[next_].code == kEsc)
    return steps_[next_++].code;
  return FrontEnd::ReadKeyWithin(wait);
}

void HeadlessFrontEnd::Beep() {
  ++beeps_;
  log_ << "beep\n";
  log_.flush();
}

}  // namespace platform
