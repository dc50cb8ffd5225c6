// The results of the electrical design for the chosen turns and the real
// winding: the four columns of the results page (three methods and their
// mean) and the transfer of one method's values to the compensation.
// Functions of the project state passed in; nothing here draws.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/codepage.h"
#include "state/choice.h"
#include "state/project_state.h"

namespace electrical {

using state::Float6;

// The columns in the order of the page and of the method pick lists.
enum class Method { kAirTransformer, kIntroducedResistance, kMagneticResistance, kMean };
inline constexpr int kMethodCount = 4;

// The methods as methodName, coolingLossMethod and shieldLossMethod hold them,
// and as the method pick lists show them.
inline constexpr state::ChoiceTable<Method, kMethodCount> kMethods = {{{
    {Method::kAirTransformer, "Vzduchového transformátoru"_k, "  Metoda vzduchového transformátoru"_k},
    {Method::kIntroducedResistance, "Vnesených odporů"_k, "  Metoda vnesených odporů"_k},
    {Method::kMagneticResistance, "Magnetických odporů"_k, "  Metoda magnetických odporů"_k},
    {Method::kMean, "Střední hodnoty"_k, "  Střední hodnoty"_k},
}}};
static_assert(state::InEnumOrder(kMethods));

// A method's stored column of the results page.
const state::ResultColumn& StoredColumn(const state::ProjectState& p, Method m);

// One computed column. A value that a zero divisor leaves without a value is
// none; it is stored as 0 and shown as a mark.
struct Column {
  // False for a method whose circuit has no value (stored as zeros), and for
  // the mean of the three when one of them has none: such a column shows marks.
  bool defined = true;
  Float6 r1 = 0;       // [Ohm/turn²] winding resistance
  Float6 rCharge = 0;  // [Ohm/turn²] resistance introduced by the charge
  Float6 r = 0;        // [Ohm/turn²] r1 + rCharge; the mean of the three for the mean
  Float6 x = 0;        // [Ohm/turn²]
  Float6 z = 0;        // [Ohm/turn²]
  std::optional<Float6> eta, cosPhi;
  std::optional<Float6> current;                                  // [A]
  std::optional<Float6> chargePower, reactivePower, windingLoss;  // [kW], [kvar], [kW]
  std::optional<Float6> usefulPower, meltTime, networkPower;      // [kW], [h], [kW]
  std::optional<Float6> currentDensity;                           // [A/mm²]
  std::optional<Float6> meltingRate;                              // [t/h]
};

enum class ResultsStatus {
  kComputed,
  kNoSupplyEfficiency,  // "Špatná hodnota parametru: ezr   "
  kNoTurns,             // "Špatná hodnota parametru: vzv   "
};

struct ResultsPage {
  ResultsStatus status = ResultsStatus::kComputed;
  std::array<Column, kMethodCount> columns{};  // by Method
  Float6 conductorSection = 0;                 // [m²] current-carrying section
  Float6 rMeanSum = 0;                         // [Ohm/turn²] r1 + rCharge of the mean
  Float6 inductorVoltage = 0;                  // [V]
  int turns = 0;
};

// Heat losses above the power the charge takes: a useful power below zero,
// and with it a negative efficiency and melting rate.
inline bool LossesAboveChargePower(std::optional<Float6> usefulPower) { return usefulPower && *usefulPower < 0; }
inline constexpr std::string_view kLossesAboveChargePower = "tepelné ztráty jsou větší než výkon dodaný do vsázky"_k;

// The page from the methods' values stored in p (run the methods first), the
// chosen turns and branches, the conductor and the heat balance.
ResultsPage ComputeResults(const state::ProjectState& p);
// Stores a computed page's columns and section into p.
void StoreResults(const ResultsPage& page, state::ProjectState& p);

// The compensation's inputs taken from one method's stored results.
struct MethodValues {
  Float6 activePower = 0;  // [kW] chargePower + windingLoss + shieldLosses + shuntLosses - totalHeatLosses
  Float6 reactivePower = 0;
  Float6 current = 0;
  Float6 cosPhi = 0;
  std::optional<Float6> tanPhi;  // x/R; none when R is 0, and methodTanPhi stays
  Float6 efficiency = 0;
  Float6 chargePower = 0;
  Float6 windingLoss = 0;
};

struct MethodTransfer {
  std::optional<MethodValues> method;  // none when the name names no method
  Float6 inductorTerminalVoltage = 0;  // taken in every case
};

MethodTransfer TransferMethod(const state::ProjectState& p, std::string_view methodName);
// Stores the transfer into the compensation inputs of p; true when a method matched.
bool StoreTransfer(const MethodTransfer& transfer, state::ProjectState& p);

}  // namespace electrical
