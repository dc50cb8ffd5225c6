/*
 * Undoes the voltage scaling of a loaded design's compensation values, dividing reactive power by
 * k squared and current by k: with k = 0.5, 100 A becomes 200 A.
 */
#include "state/project_state.h"

namespace state {

Float6 VoltageRatio(Float6 transformerSecondaryVoltage, Float6 inductorTerminalVoltage) {
  return inductorTerminalVoltage == 0 ? 0 : transformerSecondaryVoltage / inductorTerminalVoltage;
}

void TakeOverFromSaved(Compensation& c) {
  const Float6 k = VoltageRatio(c.transformerSecondaryVoltage, c.inductorTerminalVoltage);
  c.takenReactivePower = k == 0 ? c.methodReactivePower : c.methodReactivePower / (k * k);
  c.takenCurrent = k == 0 ? c.methodCurrent : c.methodCurrent / k;
}

}  // namespace state
