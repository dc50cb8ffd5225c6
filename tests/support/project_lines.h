// A project file's lines by the name of what they hold, as export names them
// ("mainMenu[12]", "currentAir", "sideLayers[2].thickness"), so a test reads
// the value it means whatever line the file gives it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "state/project_state.h"
#include "state/saved_variables.h"

namespace testing_support {

// The names of the lines in file order: the main menu's flags, then the saved variables.
inline const std::vector<std::string>& FileLineNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (int item = 1; item <= state::kMenuFlagLines; ++item) v.push_back("mainMenu[" + std::to_string(item) + "]");
    state::ProjectState p;
    state::ForEachSaved(p, [&](const auto&, const state::SavedVariable& saved) { v.push_back(saved.FullName()); });
    return v;
  }();
  return names;
}

// The line number (from 1) of a saved name; 0, failing the test, for a name that is none.
inline int FileLineOf(std::string_view name) {
  const std::vector<std::string>& names = FileLineNames();
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) {
    ADD_FAILURE() << "no saved variable " << name;
    return 0;
  }
  return static_cast<int>(it - names.begin()) + 1;
}

// The name of a line (from 1).
inline std::string NameOfLine(int line) { return FileLineNames().at(static_cast<size_t>(line - 1)); }

// The line of `lines` that holds the name.
template <class Lines>
auto& LineNamed(Lines& lines, std::string_view name) {
  return lines.at(static_cast<size_t>(FileLineOf(name) - 1));
}

}  // namespace testing_support
