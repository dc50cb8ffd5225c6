// A project state whose every saved value differs from the others.
#pragma once

#include <charconv>
#include <string>
#include <type_traits>

#include "platform/codepage.h"
#include "state/saved_variables.h"

namespace testing_support {

// The k-th saved value: texts with leading and trailing blanks and Czech
// letters, integers of both signs, reals of 15 significant digits over a wide
// range of exponents.
inline void FillDistinct(state::ProjectState& p) {
  int k = 0;
  state::ForEachSaved(p, [&](auto& value, const state::SavedVariable&) {
    using T = std::decay_t<decltype(value)>;
    ++k;
    if constexpr (std::is_same_v<T, std::string>) {
      value = std::string(" Zadaný výkon "_k) + std::to_string(k) + "  ";
    } else if constexpr (std::is_same_v<T, int16_t>) {
      value = static_cast<int16_t>(k * 97 - 20000);
    } else {
      const std::string digits = std::to_string(100000000000000LL + 7919LL * k);  // 15 digits
      const std::string text =
          (k % 3 == 0 ? "-" : "") + digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(k % 61 - 30);
      std::from_chars(text.data(), text.data() + text.size(), value);
    }
  });
}

}  // namespace testing_support
