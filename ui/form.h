// Forms of input fields.
#pragma once

#include <array>

namespace ui {

// Validators, help procedures and function-key handlers. A validator's
// result 0 accepts; k >= 1 sends the cursor to field k.
using Action = int (*)();

// No validator, no help, no handler.
int NoAction();

// The handlers of F2 to F10, at their key numbers.
extern std::array<Action, 11> fKeyHandler;

}  // namespace ui
