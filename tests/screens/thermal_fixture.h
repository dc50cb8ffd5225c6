// Runs a thermal screen headless on the work window, over a project state
// that starts from the program's constants and an empty design.
#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/initial_values.h"
#include "platform/codepage.h"
#include "state/project_state.h"
#include "tests/support/headless.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace testing_support {

inline std::string K(const char* utf8) { return *platform::Utf8ToKamenicky(utf8); }

class ThermalScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_ = state::project;
    state::project = state::ProjectState{};
    app::InitConstants();
    app::NewProject();
    ui::DisposeMenu(ui::mainMenu);
    ui::NewMenu(ui::mainMenu, 16, 2, 63, 22, "");
    for (int item = 1; item <= 19; ++item) ui::AddMenuItem(ui::mainMenu, "x", item == 1 || item >= 15);
  }
  void TearDown() override {
    // What the screen showed, to read beside a failure.
    if (HasFailure() && run_)
      for (const auto& snap : run_->snapshots()) std::cerr << snap.text << "\n";
    ui::DisposeMenu(ui::mainMenu);
    state::project = kept_;
  }

  // Runs the screen on the keys; true when it returned. A snap after the
  // last key shows the screen as it was left.
  bool Run(void (*screen)(), std::string_view keys) {
    run_.reset();  // its front end goes before the next one is set
    run_ = std::make_unique<HeadlessRun>(keys);
    bool left = false;
    run_->Run([&] {
      ui::OpenFixedWindow(0, 0, 78, 23, "", ui::desktopColours);
      screen();
      left = true;
      ui::ReadKeyCode();
    });
    return left;
  }
  HeadlessRun& run() { return *run_; }
  // n characters at a client cell of a snapshot, as UTF-8.
  std::string At(size_t snap, int column, int row, size_t n) const {
    return Cells(run_->Line(snap, row + 1), static_cast<size_t>(column) + 1, n);
  }
  std::string Screen(size_t snap) const { return run_->snapshots().at(snap).text; }
  static bool Enabled(int item) { return ui::mainMenu->items[static_cast<size_t>(item - 1)].enabled; }

 private:
  state::ProjectState kept_;
  std::unique_ptr<HeadlessRun> run_;
};

}  // namespace testing_support
