/*
 * Writes the results page of a compensation that has already been calculated and stored in the
 * project state. A constant table lists the page's lines in order, each with its condition, its
 * text, a function that fetches its value and the decimals to show. The page function walks the
 * table, skips lines that do not fit the transformer setting, packs the rest without gaps, and
 * puts a mark where a value had no divisor. Warnings follow below the table, and a key press
 * clears the page.
 */
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "compensation/compensation.h"
#include "compensation/compensation_screen.h"
#include "platform/codepage.h"
#include "state/project_state.h"
#include "ui/screen.h"

namespace compensation {

namespace {

using state::ProjectState;

// A stored transformer text that is neither of the two choices matches only kAlways, so the lines
// of both variants drop out.
enum class Shown { kAlways, kTransformer, kNoTransformer };

// A line's value, none where a divisor of the calculation was 0.
using Value = std::optional<Float6> (*)(const ProjectState&);

// The value is a plain function pointer, which lets lambdas without captures stand in a constexpr
// table.
struct PageLine {
  Shown when;
  std::string_view text;  // empty: the line naming the side
  Value value;            // none for a line of text alone
  int decimals;
};

// False for the primary side and also for a text that names no side.
bool Secondary(const ProjectState& p) { return kSides.Holds(p.compensation.compensationSide, Side::kSecondary); }

// The value argument is worked out before the call, so it suits stored results and products; a
// division by the tested quantity has to be guarded by its own return.
std::optional<Float6> Unless(bool missing, Float6 value) {
  if (missing) return std::nullopt;
  return value;
}

// The power factor's line, which shows the load character beside it.
constexpr int kPowerFactorDecimals = 5;

// The order here is the order on the page. With a transformer 17 lines are shown, in rows 2 to 18;
// without one 13, in rows 2 to 14.
constexpr std::array<PageLine, 20> kLines = {{
    {Shown::kTransformer, "Pec je napájena přez přizpůsobovací trnsformátor"_k, nullptr, 0},
    {Shown::kTransformer, {}, nullptr, 0},
    {Shown::kAlways, "Účiník po kompenzaci             [-]="_k,
     [](const ProjectState& p) {
       // This must be the divisor the calculation used: the furnace's apparent power for secondary
       // compensation, the transformer's primary one otherwise. The stored power factor is 0 in
       // both an undefined and a true zero case, so it cannot tell them apart.
       const Float6 apparent = Secondary(p) ? p.compensation.furnaceApparentPower : p.compensation.transformerPrimaryS;
       return Unless(apparent == 0, p.compensation.cosPhiCompensated);
     },
     kPowerFactorDecimals},
    {Shown::kAlways, "Výkon P odebíraný ze sítě       [kW]="_k,
     [](const ProjectState& p) {
       // The network power was divided first by 1 - addLossShare / 100, then by supplyEfficiency /
       // 100; either one being 0 leaves no value.
       return Unless(p.input.supplyEfficiency == 0 || p.electrical.addLossShare == 100,
                     p.compensation.networkActivePower);
     },
     3},
    {Shown::kAlways, "Výkon P odebíraný ze zdroje     [kW]="_k,
     [](const ProjectState& p) { return Unless(p.electrical.addLossShare == 100, p.compensation.supplyActivePower); },
     3},
    {Shown::kTransformer, "Výkon P na prim. straně trafa   [kW]="_k,
     [](const ProjectState& p) { return std::optional(p.compensation.transformerPrimaryP); }, 3},
    {Shown::kTransformer, "Výkon Q na prim. straně trafa [kvar]="_k,
     [](const ProjectState& p) { return std::optional(p.compensation.transformerPrimaryQ); }, 3},
    {Shown::kTransformer, "Výkon S na prim. straně trafa  [kVA]="_k,
     [](const ProjectState& p) { return std::optional(p.compensation.transformerPrimaryS); }, 3},
    {Shown::kNoTransformer, "Výkon P dodávaný do pece        [kW]="_k,
     [](const ProjectState& p) { return std::optional(p.compensation.furnaceActivePower); }, 3},
    {Shown::kNoTransformer, "Výkon Q dodávaný do pece      [kvar]="_k,
     [](const ProjectState& p) { return std::optional(p.compensation.furnaceReactivePower); }, 3},
    {Shown::kNoTransformer, "Výkon S dodávaný do pece       [kVA]="_k,
     [](const ProjectState& p) { return std::optional(p.compensation.furnaceApparentPower); }, 3},
    {Shown::kTransformer, "Primární napětí                  [V]="_k,
     [](const ProjectState& p) { return std::optional(p.compensation.transformerPrimaryVoltage); }, 3},
    {Shown::kAlways, "Napětí na svorkách induktoru     [V]="_k,
     [](const ProjectState& p) { return std::optional(p.compensation.transformerSecondaryVoltage); }, 3},
    {Shown::kAlways, "Proud odebíraný ze zdroje        [A]="_k,
     [](const ProjectState& p) { return std::optional(p.compensation.supplyCurrent); }, 3},
    {Shown::kTransformer, "Proud na sekundární straně trafa [A]="_k,
     [](const ProjectState& p) { return std::optional(p.compensation.transformerSecondaryCurrent); }, 3},
    {Shown::kAlways, "Proud kondenzátorové baterie     [A]="_k,
     [](const ProjectState& p) {
       // Tested before dividing. The factor 1000 turns kvar per volt into amperes: 600 kvar at 500
       // V is 1200 A.
       if (p.compensation.capacitorVoltage == 0) return std::optional<Float6>();
       return std::optional(p.compensation.capacitorBankPower / p.compensation.capacitorVoltage * 1000);
     },
     3},
    {Shown::kAlways, "Proud induktoru                  [A]="_k,
     [](const ProjectState& p) { return std::optional(p.compensation.methodCurrent); }, 3},
    // Without a capacitor's power at the supply frequency there is no count.
    {Shown::kAlways, "Výkon Q kond. baterie         [kvar]="_k,
     [](const ProjectState& p) {
       return Unless(p.compensation.capacitorUnitPower == 0, p.compensation.capacitorBankPower);
     },
     3},
    {Shown::kAlways, "Jm. výkon kond. baterie       [kvar]="_k,
     [](const ProjectState& p) {
       // The rated sum, unlike the bank power above it, ignores the working voltage. Ten
       // capacitors of 100 kvar rated at 1000 V but run at 500 V and rated frequency show 1000
       // here and 250 there.
       return Unless(p.compensation.capacitorUnitPower == 0,
                     p.compensation.capacitorCount * p.compensation.capacitorRatedPower);
     },
     3},
    {Shown::kAlways, "Počet kondenzátorů v baterii     [-]="_k,
     [](const ProjectState& p) {
       return Unless(p.compensation.capacitorUnitPower == 0, p.compensation.capacitorCount);
     },
     3},
}};

bool Holds(Shown when, const ProjectState& p) {
  switch (when) {
    case Shown::kAlways:
      return true;
    case Shown::kTransformer:
      return kTransformers.Holds(p.compensation.matchingTransformer, Transformer::kWith);
    case Shown::kNoTransformer:
      return kTransformers.Holds(p.compensation.matchingTransformer, Transformer::kWithout);
  }
  // Reached only by a value outside the enumerators.
  return false;
}

// An unknown side gives an empty text, and the page still uses up the row.
std::string_view SideText(const ProjectState& p) {
  if (Secondary(p)) return "Kompenzace na sekundární straně"_k;
  if (kSides.Holds(p.compensation.compensationSide, Side::kPrimary)) return "Kompenzace na primární strně"_k;
  return {};
}

// Empty for a power factor of 1, which has no inductive or capacitive character.
std::string_view LoadSuffix(const ProjectState& p) {
  if (kLoadCharacters.Holds(p.compensation.loadCharacter, LoadCharacter::kInductive)) return "(ind)";
  if (kLoadCharacters.Holds(p.compensation.loadCharacter, LoadCharacter::kCapacitive)) return "(kap)";
  return {};
}

constexpr int kTextColumn = 12;
constexpr int kValueColumn = 50;
constexpr int kValueWidth = 12;
constexpr std::string_view kNoValue = "           -";

}  // namespace

void AfterCompensationScreen(const ProjectState& p) {
  ui::SetTitle(" Parametry pece po kompenzaci "_k);
  int row = 2;
  for (const PageLine& line : kLines) {
    if (!Holds(line.when, p)) continue;
    // An empty table text is the marker for the line naming the side.
    ui::WriteAt(kTextColumn, row, line.text.empty() ? SideText(p) : line.text);
    if (line.value) {
      if (const std::optional<Float6> value = line.value(p))
        ui::ShowReal(kValueColumn, row, *value, kValueWidth, line.decimals);
      else
        ui::WriteAt(kValueColumn, row, kNoValue);
    }
    // The decimals double as the marker of the power factor's line, so another line given 5
    // decimals would get the load character too.
    if (line.decimals == kPowerFactorDecimals) ui::WriteAt(64, row, LoadSuffix(p));
    ++row;
  }
  // The calculation refuses neither a negative bank nor one that falls short,
  // nor a method that asks more than the supply gives: the page says so.
  ++row;
  // With an inductive target the requirement is p * (tan φ - target), which drops below 0 once the
  // furnace's own tan φ is under the target.
  if (p.compensation.requiredCompPower < 0)
    ui::WriteAt(2, row++, "Potřebný výkon baterie je záporný: účiník pece je vyšší než požadovaný"_k);
  // The row advances only for a warning that holds, so a single one leaves no gap.
  for (const auto& [holds, text] : {std::pair{MissesPowerFactor(p), kMissesPowerFactor},
                                    std::pair{MethodAboveSupply(p), kMethodAboveSupply}})
    if (holds) ui::WriteAt(2, row++, std::string("Upozornění: "_k) + std::string(text));
  // Holds the page until a key is pressed; which key it was does not matter.
  ui::ReadKeyCode();
  ui::SetTitle("");
  ui::ClearWindow();
}

}  // namespace compensation
