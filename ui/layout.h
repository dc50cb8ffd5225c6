// The layout vocabulary of the screens: fixed texts and rows of input
// fields, each a table in the screen's code.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "ui/form.h"
#include "ui/layer.h"

namespace ui {

// A fixed text at a client cell.
struct Label {
  int column, row;
  std::string_view text;
};

void WriteLabels(std::span<const Label> labels);

// One input field of a screen's table. Its check and help carry the screen
// they act on; a row without a check is display-only unless its state says
// otherwise.
struct FieldRow {
  int number;  // from 1, its place in the form: checks send the cursor back by
               // it
  int column, row;
  Field::Variable variable;
  int width, decimals;  // decimals count for a real alone
  Action check = {}, help = {};
  std::optional<uint8_t> state = {};
};

// A check or help that is a member function of the screen object it acts on.
template <class Screen>
Action Act(Screen* screen, int (Screen::*f)()) {
  return [screen, f] { return (screen->*f)(); };
}

// Creates the rows' fields in order. Rows must be numbered from `first` as
// they are made (the first field of a form is 1): a row out of its place is
// a fault of the table, not of the user, and throws std::logic_error.
void InFields(std::span<const FieldRow> rows, int first = 1);

}  // namespace ui
