// A test over the project state: it starts from the program's constants and
// an empty design, and the state is put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/initial_values.h"
#include "platform/codepage.h"
#include "state/project_state.h"

namespace testing_support {

// The Kamenický bytes of a UTF-8 text.
inline std::string K(const char* utf8) { return *platform::Utf8ToKamenicky(utf8); }

class DesignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_ = state::project;
    state::project = state::ProjectState{};
    app::InitConstants();
    app::NewProject();
  }
  void TearDown() override { state::project = kept_; }

 private:
  state::ProjectState kept_;
};

}  // namespace testing_support
