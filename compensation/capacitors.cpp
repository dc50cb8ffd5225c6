#include "compensation/capacitors.h"

#include "platform/numbers.h"

namespace compensation {

namespace {

// A number in its column of the list, or blanks for an empty column.
std::string Column(Float6 value, int width, int decimals) {
  return value == 0 ? std::string(static_cast<size_t>(width), ' ') : platform::FormatReal(value, width, decimals);
}

}  // namespace

std::string CapacitorRowText(const CapacitorRow& row) {
  std::string text(row.type);
  text.resize(13, ' ');
  return text + Column(row.frequency / 1000, 5, 2) + Column(row.power, 6, 0) + Column(row.voltage / 1000, 8, 3) +
         Column(row.current, 6, 0) + Column(row.capacitance, 7, 2) + Column(row.permittedVoltage / 1000, 10, 2) +
         Column(row.permittedFrequency / 1000, 8, 0) + Column(row.tanDelta, 10, 3);
}

}  // namespace compensation
