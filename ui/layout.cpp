/*
 * Turns a screen's tables into labels written in the window and fields of the current form,
 * stopping at the first row numbered out of order.
 */
#include "ui/layout.h"

#include <stdexcept>
#include <string>

#include "ui/screen.h"

namespace ui {

void WriteLabels(std::span<const Label> labels) {
  for (const Label& label : labels) WriteAt(label.column, label.row, label.text);
}

void InFields(std::span<const FieldRow> rows, int first) {
  int number = first;
  for (const FieldRow& r : rows) {
    // Rows before the faulty one are fields already.
    if (r.number != number++)
      throw std::logic_error("field row " + std::to_string(r.number) + " made as field " + std::to_string(number - 1));
    const uint8_t state = r.state.value_or(r.check ? kEditable : kDisplayOnly);
    InField(r.column, r.row, r.variable, r.width, r.decimals, r.check, r.help, state);
  }
}

}  // namespace ui
