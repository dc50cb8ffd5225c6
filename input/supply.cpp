#include "input/supply.h"

#include <cstdio>

#include "platform/numbers.h"

namespace input {

namespace {

// A number as the catalogue prints it (0.5, 2415), or a dash for none.
std::string Column(Float6 value, int width) {
  char buffer[32];
  if (value == 0)
    std::snprintf(buffer, sizeof buffer, "%*s", width, "-");
  else
    std::snprintf(buffer, sizeof buffer, "%*g", width, value);
  return buffer;
}

}  // namespace

std::string SupplyRowText(const SupplyRow& row) {
  return platform::LeftAligned(row.maker, 11) + platform::LeftAligned(row.type, 14) + Column(row.frequency / 1000, 8) +
         Column(row.power, 9) + Column(row.voltage, 8) + Column(row.current, 8) + Column(row.efficiency, 9);
}

std::string WallThicknessText(Float6 thickness) { return "      " + platform::FormatReal(thickness, 0, 4) + " m"; }

}  // namespace input
