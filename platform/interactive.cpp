/*
 * Feeds a script's keys to the program and presents the framebuffer at each read; once `next_`
 * reaches the end, reads go to the derived class's WaitKey and WaitKeyWithin.
 */
#include "platform/interactive.h"

#include <utility>

#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/snapshot.h"

namespace platform {

void InteractiveFrontEnd::PlayFirst(std::vector<ScriptStep> steps, std::string snapPrefix) {
  steps_ = std::move(steps);
  // Any rest of an earlier script is dropped, but snapshot numbers go on.
  next_ = 0;
  prefix_ = std::move(snapPrefix);
}

int InteractiveFrontEnd::ReadKey() {
  if (next_ == steps_.size()) return WaitKey();
  // Shown before the snapshot is written, so that whoever waits for the
  // file finds the display showing the same.
  Present();
  for (; next_ < steps_.size() && steps_[next_].kind == ScriptStep::Kind::Snap; ++next_) {
    if (prefix_.empty()) continue;
    ++snapshots_;
    if (!WriteSnapshot(prefix_, snapshots_, Gfx(), snapGrid_))
      failedSnapshots_.push_back(SnapshotName(prefix_, snapshots_));
  }
  // Tested again because snap steps may have been the last, leaving no key to return.
  if (next_ == steps_.size()) return WaitKey();
  return steps_[next_++].code;
}

std::optional<int> InteractiveFrontEnd::ReadKeyWithin(std::chrono::milliseconds wait) {
  if (next_ == steps_.size()) return WaitKeyWithin(wait);
  Present();
  // Returns at once; any other step stays for ReadKey.
  if (steps_[next_].kind == ScriptStep::Kind::Key && steps_[next_].code == kEsc) return steps_[next_++].code;
  return FrontEnd::ReadKeyWithin(wait);
}

}  // namespace platform
