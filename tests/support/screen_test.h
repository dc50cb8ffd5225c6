// Runs a design screen headless on the work window, over a project state
// that starts from the program's constants and an empty design, with a main
// menu whose flags the screen may set.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/record.h"
#include "platform/codepage.h"
#include "state/project_state.h"
#include "tests/support/design_test.h"
#include "tests/support/headless.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace testing_support {

// Characters of a UTF-8 text.
inline size_t Utf8Length(std::string_view utf8) {
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

class ScreenTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    ui::DisposeMenu(ui::mainMenu);
    ui::NewMenu(ui::mainMenu, 16, 2, 63, 22, "");
    for (int item = 1; item <= 19; ++item) ui::AddMenuItem(ui::mainMenu, "x", item == 1 || item >= 15);
  }
  void TearDown() override {
    // What the screen showed, to read beside a failure.
    if (HasFailure() && run_)
      for (const auto& snap : run_->snapshots()) std::cerr << snap.text << "\n";
    ui::DisposeMenu(ui::mainMenu);
    DesignTest::TearDown();
  }

  // Runs the screen on the keys; true when it returned. A snap after the
  // last key shows the screen as it was left.
  bool Run(const std::function<void()>& screen, std::string_view keys) {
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
  // A screen that takes the record: it is given the fixture's.
  bool Run(void (*screen)(state::ProjectState&), std::string_view keys) {
    return Run([screen] { screen(app::project); }, keys);
  }
  HeadlessRun& run() { return *run_; }
  // n characters at a client cell of a snapshot, as UTF-8.
  std::string At(size_t snap, int column, int row, size_t n) const {
    return Cells(run_->Line(snap, row + 1), static_cast<size_t>(column) + 1, n);
  }
  std::string Screen(size_t snap) const { return run_->snapshots().at(snap).text; }
  // A window's top frame line from x1 to x2 on row y1 of the screen, with the title in it.
  void ExpectFrame(size_t snap, int x1, int y1, int x2, const char* title) const {
    const std::string line = Cells(run_->Line(snap, y1), static_cast<size_t>(x1), static_cast<size_t>(x2 - x1 + 1));
    EXPECT_EQ(Cells(line, 0, 1), "┌") << line;
    EXPECT_EQ(Cells(line, static_cast<size_t>(x2 - x1), 1), "┐") << line;
    EXPECT_NE(line.find(title), std::string::npos) << line;
  }
  static bool Enabled(int item) { return ui::mainMenu->items[static_cast<size_t>(item - 1)].enabled; }

 private:
  std::unique_ptr<HeadlessRun> run_;
};

}  // namespace testing_support
