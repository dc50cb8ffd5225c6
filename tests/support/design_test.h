// A new design of its own for a calculation test, and a test over the global
// project state for the screens: it starts from the program's constants and
// an empty design, and the state is put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/initial_values.h"
#include "app/record.h"
#include "input/calculations.h"
#include "platform/codepage.h"
#include "state/project_state.h"
#include "thermal/losses.h"

namespace testing_support {

// The Kamenický bytes of a UTF-8 text.
inline std::string K(const char* utf8) { return *platform::Utf8ToKamenicky(utf8); }

// A new project's state: the start-up's mu0 and lining materials, nothing designed.
inline state::ProjectState NewDesign() {
  state::ProjectState p;
  p.mu0 = input::kMu0;
  thermal::ResetMaterials(p);
  return p;
}

class DesignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_ = app::project;
    app::project = state::ProjectState{};
    app::InitConstants();
    app::NewProject();
  }
  void TearDown() override { app::project = kept_; }

 private:
  state::ProjectState kept_;
};

}  // namespace testing_support
