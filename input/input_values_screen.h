// Main-menu item 1: the calculation mode, the charge and the metal, the
// supply and the inductor conductor.
#pragma once

namespace input {

void InputValues();

}  // namespace input
