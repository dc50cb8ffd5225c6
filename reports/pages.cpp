/*
 * Builds the five result pages of a project in three forms: placed texts for the screen, plain
 * lines for a printer, and sections of a print document. Tables of rows hold the label, a function
 * that fetches the value, the decimals and a condition; the screen and printer have separate
 * tables, while the document's sections are derived from the screen's. Values that need computing
 * come from DerivedValuesOf, where a missing input leaves its dependants missing and a dash is
 * shown in their place. PrintOutOf runs FailedCheck before it builds a page, and a failing check
 * replaces that page by a message; Warnings add notes to a page that is still printed.
 */
#include "reports/pages.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "compensation/compensation.h"
#include "cooling/cooling.h"
#include "electrical/results.h"
#include "input/supply.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "reports/transliteration.h"

namespace reports {

namespace {

using state::ProjectState;

using platform::Finite;

// A missing operand or a zero divisor gives no value rather than an infinity, so chains such as
// Times(Quotient(a, b), 100) need no checks of their own.
std::optional<Float6> Quotient(std::optional<Float6> a, std::optional<Float6> b) {
  if (!a || !b || *b == 0) return std::nullopt;
  return Finite(*a / *b);
}

// The factor is a plain number, so only the first operand can be missing; a zero factor is fine
// and gives 0.
std::optional<Float6> Times(std::optional<Float6> a, Float6 factor) {
  if (!a) return std::nullopt;
  return Finite(*a * factor);
}

// What follows a row's label: nothing, a real, an integer or a text.
struct Value {
  // Decides which of the members below is read. A kReal with an empty real is still a value: it is
  // shown as a dash, whereas kNone shows nothing.
  enum class Kind { kNone, kReal, kInt, kText } kind = Kind::kNone;
  std::optional<Float6> real;
  int integer = 0;
  std::string_view text;
  // Read for kText alone; numbers take their place from the page's Columns, and the printed line
  // appends the text without looking at it.
  int textColumn = 0;       // where the screen writes a text value
  std::string_view suffix;  // written right after the value
};

// These fix only the kind and content; width and decimals come from the row and its layout. The
// suffix and the text are views, so what they point to must outlive the Value: literals or strings
// held by the project.
Value Real(std::optional<Float6> x, std::string_view suffix = {}) { return {Value::Kind::kReal, x, 0, {}, 0, suffix}; }
Value Int(int n) { return {Value::Kind::kInt, std::nullopt, n, {}, 0, {}}; }
Value Text(std::string_view text, int column = 0) { return {Value::Kind::kText, std::nullopt, 0, text, column, {}}; }

// Refers to the project without copying it, so the project must outlive the Values. The derived
// values are worked out once per page and shared by all its rows.
struct Values {
  const ProjectState& p;
  DerivedValues d;
};
using ValueOf = Value (*)(const Values&);
// When a row is shown; every time when none.
using Condition = bool (*)(const ProjectState&);

// With and without are two separate questions, not opposites: when Holds says no to both, neither
// group of rows appears.
bool WithTransformer(const ProjectState& p) {
  return compensation::kTransformers.Holds(p.compensation.matchingTransformer, compensation::Transformer::kWith);
}
bool WithoutTransformer(const ProjectState& p) {
  return compensation::kTransformers.Holds(p.compensation.matchingTransformer, compensation::Transformer::kWithout);
}
// The side counts only together with a transformer; a side left in the project after the
// transformer was dropped shows no row.
bool SecondaryCompensation(const ProjectState& p) {
  return WithTransformer(p) && compensation::kSides.Holds(p.compensation.compensationSide, compensation::Side::kSecondary);
}
bool PrimaryCompensation(const ProjectState& p) {
  return WithTransformer(p) && compensation::kSides.Holds(p.compensation.compensationSide, compensation::Side::kPrimary);
}
// True without a transformer as well as with one whose side matches neither. On screen page 3 it
// holds the line that a named side would fill.
bool NoCompensationSide(const ProjectState& p) { return !SecondaryCompensation(p) && !PrimaryCompensation(p); }
// The L-C symmetrisation belongs to a single-phase furnace on the network.
bool AtNetworkFrequency(const ProjectState& p) { return p.input.supplyFrequency == 50; }
// The three profiles share rows 18 to 21 of screen page 2. At most one can hold, so they never
// overwrite each other; any other number leaves those rows empty.
bool Profile1(const ProjectState& p) { return p.conductor.profileNumber == 1; }
bool Profile2(const ProjectState& p) { return p.conductor.profileNumber == 2; }
bool Profile3(const ProjectState& p) { return p.conductor.profileNumber == 3; }
// Shielded and Closed rows share the top of page 2's right column, so the two conditions must
// exclude each other.
bool Shielded(const ProjectState& p) {
  return input::kConstructions.Holds(p.input.constructionType, input::Construction::kShielded);
}
bool Closed(const ProjectState& p) {
  return input::kConstructions.Holds(p.input.constructionType, input::Construction::kClosed);
}

// The two leading blanks are the gap after the number: the screen turns them into an offset, the
// printer writes them out, and the print document makes one blank of them. A character that is
// neither gives no suffix.
std::string_view LoadSuffix(const ProjectState& p) {
  using compensation::LoadCharacter;
  if (compensation::kLoadCharacters.Holds(p.compensation.loadCharacter, LoadCharacter::kInductive)) return "  (ind)";
  if (compensation::kLoadCharacters.Holds(p.compensation.loadCharacter, LoadCharacter::kCapacitive)) return "  (kap)";
  return {};
}

// Used with the voltage ratio k: power goes with the square of the voltage, so a loss of 30 kW at
// k = 0.9 becomes 30 * 0.81 = 24.3 kW.
Float6 Squared(Float6 x) { return x * x; }

// ---------------------------------------------------------------- checks

struct Check {
  // A check guards the page it names and no other, which is why the same condition stands in the
  // table again for each page that needs it.
  Page page;
  bool (*fails)(const ProjectState&);
  std::string_view message;
  std::string_view english;  // for standard error
};

// In the order they run; page 1's fourth check reads otherwise on paper.
constexpr Check kChecks[] = {
    {Page::kElectrical, [](const ProjectState& p) { return p.compensation.inductorTerminalVoltage == 0; },
     "Chybná hodnota napětí induktoru"_k, "wrong value of the inductor voltage"},
    {Page::kElectrical, [](const ProjectState& p) { return p.losses.totalHeatLosses == 0; },
     "Chybná hodnota celkových tepelných ztrát"_k, "wrong value of the total heat losses"},
    {Page::kElectrical, [](const ProjectState& p) { return p.electrical.pMeanToMax == 0; },
     "Chybná hodnota parametru Pmax/Psr"_k, "wrong value of the ratio Pmax/Pmean"},
    {Page::kElectrical, [](const ProjectState& p) { return p.compensation.networkActivePower == 0; },
     "Chybná hodnota činného výkony odebíraného ze sítě"_k, "wrong value of the active power taken from the network"},
    {Page::kElectrical, [](const ProjectState& p) { return p.input.supplyFrequency == 0; },
     "Chybná hodnota kmitočtu"_k, "wrong value of the frequency"},
    {Page::kElectrical, [](const ProjectState& p) { return p.input.voltageDrop == 100; },
     "Chybná hodnota úbytku napětí napájení"_k, "wrong value of the supply's voltage drop"},
    {Page::kElectrical, [](const ProjectState& p) { return p.input.meltHeat == 0; }, "Chybná hodnota tepla"_k,
     "wrong value of the heat of the melt"},
    {Page::kGeometry, [](const ProjectState& p) { return p.compensation.inductorTerminalVoltage == 0; },
     "Chybná hodnota napětí induktoru"_k, "wrong value of the inductor voltage"},
    {Page::kGeometry, [](const ProjectState& p) { return p.input.crucibleContent == 0; },
     "Chybná hodnota objemu kelímku"_k, "wrong value of the crucible's volume"},
    {Page::kGeometry, [](const ProjectState& p) { return p.input.metalConductivity == 0; },
     "Chybná hodnota vodivosti vsázky"_k, "wrong value of the charge's conductivity"},
    {Page::kGeometry, [](const ProjectState& p) { return p.input.supplyFrequency == 0; }, "Chybná hodnota kmitočtu"_k,
     "wrong value of the frequency"},
    {Page::kCompensation, [](const ProjectState& p) { return p.compensation.capacitorVoltage == 0; },
     "Chybná hodnota napětí transformátoru"_k, "wrong value of the transformer voltage"},
    {Page::kPowerBalance, [](const ProjectState& p) { return p.compensation.inductorTerminalVoltage == 0; },
     "Chybná hodnota napětí induktoru"_k, "wrong value of the inductor voltage"},
};
// Replaces the message of the check that kNetworkPowerCheck points at, when the medium is the
// printer.
constexpr std::string_view kPrintedNetworkPowerMessage = "Chybná hodnota činného výkonu odeb. ze sítě"_k;
// The index into the whole of kChecks, counted from 0, not within a page: 3 is the test of
// networkActivePower. Adding, removing or moving an entry before it means changing this number
// too.
constexpr size_t kNetworkPowerCheck = 3;

// ---------------------------------------------------------------- screen pages

constexpr int kRunning = -1;  // the row after the page's last running row

// In character cells: where labels start, where values start and how wide a formatted number is. A
// value fills the cells from value to value + width - 1, and a suffix begins right after them.
struct Columns {
  int label, value, width;
};

// A row with no value function is a heading or a bare line. The value function and condition are
// plain pointers, so lambdas in the tables must capture nothing.
struct ScreenRow {
  int row;      // kRunning: the page's running row, which then moves on
  int columns;  // into the page's Columns
  std::string_view label;
  ValueOf value = nullptr;
  int decimals = 1;
  Condition when = nullptr;
};

// The spans point into the constant tables below. firstRunningRow matters only where the page has
// kRunning rows.
struct ScreenLayout {
  std::span<const Columns> columns;
  int firstRunningRow;
  std::span<const ScreenRow> rows;
};

// The number follows straight on from a full label: one of 29 characters that starts in column 1
// ends in column 29, and its value starts in column 30. On the right, 40 + 29 = 69. A longer label
// would be overlapped by its own value.
constexpr Columns kPage1Columns[] = {{1, 30, 7}, {40, 69, 7}};
// The left column and the first four rows on the right are fixed; the rest run on from row 5. With
// a transformer its voltages take rows 5 and 6 and the six symmetrising rows take 7 to 12; without
// one the block moves up to 5 to 10. Text values carry their own column: the construction type
// stands in 62, where its 22-character label from column 40 ends. Efficiencies are fractions and
// are multiplied by 100 here; the capacitance is multiplied by 1e6 to show microfarads.
constexpr ScreenRow kPage1Rows[] = {
    {1, 0, "Druh kovu"_k, [](const Values& v) { return Text(v.p.input.metalName, 17); }},
    {2, 0, "Obsah kelímku            [t]="_k, [](const Values& v) { return Real(v.p.input.crucibleContent); }},
    {3, 0, "Koncová teplota         [°C]="_k, [](const Values& v) { return Real(v.p.input.tk); }},
    {4, 0, "Kmitočet                [Hz]="_k, [](const Values& v) { return Real(v.p.input.supplyFrequency); }},
    {5, 0, "Napětí zdroje            [V]="_k, [](const Values& v) { return Real(v.d.supplyVoltage); }},
    {6, 0, "Napětí induktoru         [V]="_k,
     [](const Values& v) { return Real(v.p.compensation.transformerSecondaryVoltage); }},
    {7, 0, "Činný výkon :"_k},
    {8, 0, " - odebíraný ze sítě    [kW]="_k,
     [](const Values& v) { return Real(v.p.compensation.networkActivePower); }},
    {9, 0, " - odebíraný ze zdroje  [kW]="_k, [](const Values& v) { return Real(v.p.compensation.supplyActivePower); }},
    {10, 0, " - dodávaný do pece     [kW]="_k,
     [](const Values& v) { return Real(v.p.compensation.furnaceActivePower); }},
    {11, 0, "Účiník :"_k},
    {12, 0, " - před kompenzací       [-]="_k, [](const Values& v) { return Real(v.p.compensation.methodCosPhi); }, 5},
    {13, 0, " - po kompenzaci         [-]="_k, [](const Values& v) { return Real(v.p.compensation.cosPhiCompensated); },
     5},
    {14, 0, "Proud induktoru (nekomp) [A]="_k, [](const Values& v) { return Real(v.p.compensation.methodCurrent); }},
    {15, 0, "Proud zdroje po kompen.  [A]="_k, [](const Values& v) { return Real(v.p.compensation.supplyCurrent); }},
    {16, 0, "Účinnost pece:"_k},
    {17, 0, " - elektrická            [%]="_k,
     [](const Values& v) { return Real(v.p.compensation.methodEfficiency * 100); }},
    {18, 0, " - tepelná               [%]="_k, [](const Values& v) { return Real(Times(v.d.thermalEfficiency, 100)); }},
    {19, 0, " - celková               [%]="_k,
     [](const Values& v) { return Real(Times(v.d.thermalEfficiency, v.p.compensation.methodEfficiency * 100)); }},
    {20, 0, "Elektrotermická účinnost [%]="_k,
     [](const Values& v) { return Real(Times(Quotient(v.d.usefulPower, v.p.compensation.networkActivePower), 100)); }},
    {1, 1, "Tavicí výkon pece      [t/h]="_k, [](const Values& v) { return Real(v.d.meltingRate); }},
    {2, 1, "Spotřeba el. energie [kWh/t]="_k, [](const Values& v) { return Real(v.d.energyConsumption); }},
    {3, 1, "Podíl zbytkové taveniny  [%]="_k, [](const Values& v) { return Real(v.p.input.residualMeltShare); }},
    {4, 1, "Typ konstrukce pece:  "_k, [](const Values& v) { return Text(v.p.input.constructionType, 62); }},
    // The symmetrising block stands below the transformer's rows, when there are any.
    {kRunning, 1, "Trafo - U1               [V]="_k,
     [](const Values& v) { return Real(v.p.compensation.transformerPrimaryVoltage); }, 1, WithTransformer},
    {kRunning, 1, "Trafo - U2               [V]="_k,
     [](const Values& v) { return Real(v.p.compensation.transformerSecondaryVoltage); }, 1, WithTransformer},
    {kRunning, 1, "Symetrizační soustava L-C Steinmetzova"_k, nullptr, 1, AtNetworkFrequency},
    {kRunning, 1, "Napětí přizp. trafa.   [V]="_k,
     [](const Values& v) { return Real(v.p.input.networkTransformerVoltage); }, 1, AtNetworkFrequency},
    {kRunning, 1, "Reaktance tlumivky     [Ω]="_k, [](const Values& v) { return Real(v.d.symmetrisingReactance); }, 2,
     AtNetworkFrequency},
    {kRunning, 1, "Reaktance sym. kondenz.[Ω]="_k, [](const Values& v) { return Real(v.d.symmetrisingReactance); }, 2,
     AtNetworkFrequency},
    {kRunning, 1, "Indukčnost tlumivky    [H]="_k, [](const Values& v) { return Real(v.d.chokeInductance); }, 2,
     AtNetworkFrequency},
    {kRunning, 1, "Kapacita sym. kondenz.[uF]="_k, [](const Values& v) { return Real(Times(v.d.capacitance, 1e6)); }, 1,
     AtNetworkFrequency},
};

// The same columns as page 1, so labels keep to the same 29 characters.
constexpr Columns kPage2Columns[] = {{1, 30, 7}, {40, 69, 7}};
// Every row number here is fixed, so a hidden row leaves its line blank and nothing moves up. Rows
// that repeat a number rely on their conditions excluding each other. Lengths are shown with three
// decimals, and counts go through Int, which ignores the decimals.
constexpr ScreenRow kPage2Rows[] = {
    {1, 0, "Kelímek"_k},
    {2, 0, "Vnitřní průměr         d2[m]="_k, [](const Values& v) { return Real(v.p.dimensions.d2); }, 3},
    {3, 0, "Výška kovu             l2[m]="_k, [](const Values& v) { return Real(v.p.dimensions.l2); }, 3},
    {4, 0, "Výška menisku            [m]="_k, [](const Values& v) { return Real(v.d.meniscusHeight); }, 3},
    {5, 0, "Minimální výška kelímku  [m]="_k,
     [](const Values& v) {
       // Without a meniscus height there is no minimum height either; showing l2 alone would look
       // like a result. With 0.15 m of meniscus over 0.6 m of metal the row shows 0.750.
       return Real(v.d.meniscusHeight ? Finite(*v.d.meniscusHeight + v.p.dimensions.l2) : std::nullopt);
     },
     3},
    {6, 0, "Výška kelímku            [m]="_k, [](const Values& v) { return Real(v.p.dimensions.crucibleDepth); }, 3},
    {8, 0, "Induktor"_k},
    {9, 0, "Vnitřní průměr        d1v[m]="_k, [](const Values& v) { return Real(v.p.dimensions.d1v); }, 3},
    {10, 0, "Vnější průměr         d1z[m]="_k, [](const Values& v) { return Real(v.p.conductor.d1z); }, 3},
    {11, 0, "Vzdálenost kov-induktor  [m]="_k,
     [](const Values& v) { return Real((v.p.dimensions.d1v - v.p.dimensions.d2) / 2); }, 3},
    {12, 0, "Výška                  l1[m]="_k, [](const Values& v) { return Real(v.p.dimensions.l1); }, 3},
    {13, 0, "Počet závitů             [-]="_k, [](const Values& v) { return Int(v.p.conductor.turnCount); }},
    {14, 0, "Počet paralelních závitů [-]="_k, [](const Values& v) { return Int(v.p.conductor.parallelBranches); }},
    {15, 0, "Vzdálenost mezi závity   [m]="_k, [](const Values& v) { return Real(v.p.conductor.turnSpacing); }, 3},
    {17, 0, "Vodič vinutí"_k},
    {18, 0, "Profil s excentrickým otvorem"_k, nullptr, 3, Profile1},
    {19, 0, "Výška                  lz[m]="_k, [](const Values& v) { return Real(v.p.conductor.lz); }, 3, Profile1},
    {20, 0, "Šířka ze str. vsázky  drg[m]="_k, [](const Values& v) { return Real(v.p.input.drg); }, 3, Profile1},
    {21, 0, "Průměr otvoru          dw[m]="_k, [](const Values& v) { return Real(v.p.conductor.dw); }, 3, Profile1},
    {18, 0, "Obdelníkový profil"_k, nullptr, 3, Profile2},
    {19, 0, "Výška                  lz[m]="_k, [](const Values& v) { return Real(v.p.conductor.lz); }, 3, Profile2},
    {20, 0, "Šiřka                   h[m]="_k, [](const Values& v) { return Real(v.p.conductor.h); }, 3, Profile2},
    {21, 0, "Síla stěny            drg[m]="_k, [](const Values& v) { return Real(v.p.input.drg); }, 3, Profile2},
    {18, 0, "Kruhový profil"_k, nullptr, 3, Profile3},
    {19, 0, "Vnější průřez           lz[m]="_k, [](const Values& v) { return Real(v.p.conductor.lz); }, 3, Profile3},
    {20, 0, "Síla stěny             drg[m]="_k, [](const Values& v) { return Real(v.p.input.drg); }, 3, Profile3},
    {1, 1, "Stínění"_k, nullptr, 3, Shielded},
    {2, 1, "Tloušťka stínění         [m]="_k, [](const Values& v) { return Real(v.p.shield.gek); }, 3, Shielded},
    {3, 1, "Výška stínění            [m]="_k, [](const Values& v) { return Real(v.p.shield.lek); }, 3, Shielded},
    {4, 1, "Vnitřní průměr           [m]="_k, [](const Values& v) { return Real(v.p.shield.dek); }, 3, Shielded},
    {1, 1, "Bočníky"_k, nullptr, 3, Closed},
    {2, 1, "Počet bočníků            [-]="_k, [](const Values& v) { return Int(v.p.shunts.shuntCount); }, 3, Closed},
    {3, 1, "Mezera induktor-bočník   [m]="_k, [](const Values& v) { return Real(v.p.shunts.shuntGap); }, 3, Closed},
    {4, 1, "Výška                  lb[m]="_k, [](const Values& v) { return Real(v.p.shunts.shuntHeight); }, 3, Closed},
    {5, 1, "Délka                 dlb[m]="_k, [](const Values& v) { return Real(v.p.shunts.dlb); }, 3, Closed},
    {6, 1, "Šířka                 szb[m]="_k, [](const Values& v) { return Real(v.p.shunts.szb); }, 3, Closed},
    {7, 1, "Mezera na vyvezení    ods[m]="_k, [](const Values& v) { return Real(v.p.shunts.mp); }, 3, Closed},
    {8, 1, "Mezera mezi bočníky   odb[m]="_k, [](const Values& v) { return Real(v.p.shunts.mbActual); }, 3, Closed},
};

// A single column, with wider numbers than on the other pages: 12 cells leave room for eight
// places before the point and three decimals.
constexpr Columns kPage3Columns[] = {{12, 50, 12}};
constexpr ScreenRow kPage3Rows[] = {
    {kRunning, 0, "Pec je napájena přez přizpůsobovací transformátor"_k, nullptr, 3, WithTransformer},
    // The side's row is taken whether or not it names a side.
    {kRunning, 0, "Kompenzace na sekundární straně"_k, nullptr, 3, SecondaryCompensation},
    {kRunning, 0, "Kompenzace na primární straně"_k, nullptr, 3, PrimaryCompensation},
    {kRunning, 0, {}, nullptr, 3, NoCompensationSide},
    {kRunning, 0, "Účiník po kompenzaci             [-]="_k,
     [](const Values& v) { return Real(v.p.compensation.cosPhiCompensated, LoadSuffix(v.p)); }, 5},
    {kRunning, 0, "Výkon P odebíraný ze sítě       [kW]="_k,
     [](const Values& v) { return Real(v.p.compensation.networkActivePower); }, 3},
    {kRunning, 0, "Výkon P odebíraný ze zdroje     [kW]="_k,
     [](const Values& v) { return Real(v.p.compensation.supplyActivePower); }, 3},
    {kRunning, 0, "Výkon P primární strany trafa   [kW]="_k,
     [](const Values& v) { return Real(v.p.compensation.transformerPrimaryP); }, 3, WithTransformer},
    {kRunning, 0, "Výkon Q primární strany trafa [kvar]="_k,
     [](const Values& v) { return Real(v.p.compensation.transformerPrimaryQ); }, 3, WithTransformer},
    {kRunning, 0, "Výkon S primární strany trafa  [kVA]="_k,
     [](const Values& v) { return Real(v.p.compensation.transformerPrimaryS); }, 3, WithTransformer},
    {kRunning, 0, "Výkon P dodávaný do pece        [kW]="_k,
     [](const Values& v) { return Real(v.p.compensation.furnaceActivePower); }, 3, WithoutTransformer},
    {kRunning, 0, "Výkon Q dodávaný do pece      [kvar]="_k,
     [](const Values& v) { return Real(v.p.compensation.furnaceReactivePower); }, 3, WithoutTransformer},
    {kRunning, 0, "Výkon S dodávaný do pece       [kVA]="_k,
     [](const Values& v) { return Real(v.p.compensation.furnaceApparentPower); }, 3, WithoutTransformer},
    {kRunning, 0, "Primární napětí                  [V]="_k,
     [](const Values& v) { return Real(v.p.compensation.transformerPrimaryVoltage); }, 3, WithTransformer},
    {kRunning, 0, "Napětí na svorkách induktoru     [V]="_k,
     [](const Values& v) { return Real(v.p.compensation.transformerSecondaryVoltage); }, 3},
    {kRunning, 0, "Proud odebíraný ze zdroje        [A]="_k,
     [](const Values& v) { return Real(v.p.compensation.supplyCurrent); }, 3},
    {kRunning, 0, "Proud sekundární strany trafa    [A]="_k,
     [](const Values& v) { return Real(v.p.compensation.transformerSecondaryCurrent); }, 3, WithTransformer},
    {kRunning, 0, "Proud kondenzátorové baterie     [A]="_k, [](const Values& v) { return Real(v.d.capacitorCurrent); },
     3},
    {kRunning, 0, "Proud induktoru                  [A]="_k,
     [](const Values& v) { return Real(v.p.compensation.methodCurrent); }, 3},
    {kRunning, 0, "Výkon Q kondenzátorové baterie[kvar]="_k,
     [](const Values& v) { return Real(v.p.compensation.capacitorBankPower); }, 3},
    {kRunning, 0, "Výkon Qn kondenz. baterie     [kvar]="_k,
     [](const Values& v) { return Real(v.p.compensation.capacitorCount * v.p.compensation.capacitorRatedPower); }, 3},
    {kRunning, 0, "Počet kondenzátorů v baterii     [-]="_k,
     [](const Values& v) { return Real(v.p.compensation.capacitorCount); }, 3},
};

// One column set in from the left; a label of 34 characters reaches from column 18 to the value in
// column 52.
constexpr Columns kPage4Columns[] = {{18, 52, 7}};
constexpr ScreenRow kPage4Rows[] = {
    {2, 0, "Teplota vody na vtoku       [°C]="_k, [](const Values& v) { return Real(v.p.cooling.waterInletTemp); }},
    {3, 0, "Teplota vody na výtoku      [°C]="_k, [](const Values& v) { return Real(v.p.cooling.waterOutletTemp); }},
    {4, 0, "Teplota induktoru           [°C]="_k,
     [](const Values& v) { return Real(v.p.cooling.allowedInductorTemp); }},
    {5, 0, "Výkon čerpadla            [m³/h]="_k, [](const Values& v) { return Real(v.p.cooling.waterFlow); }},
    {7, 0, "Počet sekcí chlazení         [-]="_k, [](const Values& v) { return Int(v.p.cooling.coolingSections); }},
    {8, 0, "Celkový počet sekcí          [-]="_k,
     [](const Values& v) { return Int(v.p.cooling.coolingSectionsTotal); }},
    {9, 0, "Délka větve chlazení         [m]="_k,
     [](const Values& v) { return Real(v.p.cooling.coolingBranchLength); }},
    {11, 0, "Celkový průtok            [m3/h]="_k, [](const Values& v) { return Real(v.p.cooling.waterFlow); }},
    {12, 0, "Průtok ve vodiči          [m3/h]="_k, [](const Values& v) { return Real(v.p.cooling.conductorFlow); }},
    {13, 0, "Rychlost vody ve vodiči    [m/s]="_k, [](const Values& v) { return Real(v.p.cooling.waterVelocity); }},
    {15, 0, "Úbytek tlaku              [N/m²]="_k,
     [](const Values& v) { return Real(v.p.cooling.pressureDropK, "e3"); }},
    {16, 0, "Reynoldsovo číslo            [-]="_k, [](const Values& v) { return Real(v.p.cooling.reynoldsK, "e3"); }},
    {17, 0, "Max. odváditelný tepelný tok[kW]="_k, [](const Values& v) { return Real(v.p.cooling.maxHeatFlowK); }},
    {18, 0, "Celkové ztráty výkonu       [kW]="_k,
     [](const Values& v) { return Real(v.p.cooling.coolingTotalLosses); }},
};

// Adds the heat losses back to the useful power; shared by the screen and printed power balance so
// that both show the same figure. Missing useful power leaves it missing, as the losses alone
// would mislead.
std::optional<Float6> ChargeSidePower(const Values& v) {
  return v.d.usefulPower ? Finite(*v.d.usefulPower + v.p.losses.totalHeatLosses) : std::nullopt;
}

// Powers stand in the left column and the losses between them on the right. The left labels have
// 27 characters, so their values start in column 28.
constexpr Columns kPage5Columns[] = {{1, 28, 7}, {42, 69, 7}};
// The rows down to 9 are fixed, and from 10 they run on. The running row is shared by both
// columns, so a row on one side pushes the next one down on the other, which gives the steps of
// the balance. With a transformer but neither shield nor shunts, the inductor power takes row 10,
// the four losses 11 to 14 and the network power 15; a shield moves them all down by one.
// Differences between neighbouring powers give the losses of the stage between: 520 kW from the
// network and 500 kW from the supply show 20 kW.
constexpr ScreenRow kPage5Rows[] = {
    {6, 0, "Bilance výkonu        [kW]="_k, [](const Values& v) { return Real(v.d.usefulPower); }},
    {6, 1, "Ztráty výkonu:"_k},
    {7, 1, " - tepelné            [kW]="_k, [](const Values& v) { return Real(v.p.losses.totalHeatLosses); }},
    {8, 0, "Výkon dod. do vsázky  [kW]="_k, [](const Values& v) { return Real(ChargeSidePower(v)); }},
    {9, 1, " - ve vinutí         [kW]="_k,
     [](const Values& v) { return Real(v.p.compensation.methodWindingLoss * Squared(v.d.k)); }},
    {kRunning, 1, " - ve stínění         [kW]="_k,
     [](const Values& v) { return Real(v.p.shield.shieldLosses * Squared(v.d.k)); }, 1, Shielded},
    {kRunning, 1, " - v bočnících        [kW]="_k,
     [](const Values& v) { return Real(v.p.shunts.shuntLosses * Squared(v.d.k)); }, 1, Closed},
    {kRunning, 0, "Výkon dodaný do ind.  [kW]="_k,
     [](const Values& v) { return Real(v.p.compensation.inductorPower); }},
    {kRunning, 1, " - v kondenzátorech   [kW]="_k,
     [](const Values& v) { return Real(v.p.compensation.capacitorTanDelta * v.p.compensation.capacitorBankPower); }},
    {kRunning, 1, " - v transformátoru   [kW]="_k,
     [](const Values& v) { return Real(v.p.compensation.transformerLosses); }, 1, WithTransformer},
    {kRunning, 1, " - ve zbytku napájen[kW]="_k,
     [](const Values& v) { return Real(v.p.compensation.supplyActivePower - v.p.compensation.transformerPrimaryP); }},
    {kRunning, 1, " - v napájecím zdroji [kW]="_k,
     [](const Values& v) { return Real(v.p.compensation.networkActivePower - v.p.compensation.supplyActivePower); }},
    {kRunning, 0, "Výkon odeb. ze sítě   [KW]="_k,
     [](const Values& v) { return Real(v.p.compensation.networkActivePower); }},
};

// Indexed by the page's number less one, so the entries must stay in page order and the numbers
// run from 1. The array is static because a reference into it is returned.
const ScreenLayout& ScreenLayoutOf(Page page) {
  static const ScreenLayout layouts[] = {
      {kPage1Columns, 5, kPage1Rows}, {kPage2Columns, 0, kPage2Rows},  {kPage3Columns, 2, kPage3Rows},
      {kPage4Columns, 0, kPage4Rows}, {kPage5Columns, 10, kPage5Rows},
  };
  return layouts[static_cast<int>(page) - 1];
}

// ---------------------------------------------------------------- printed pages

struct PrintRow {
  // Includes the closing " = ", since the value is appended directly to it. There is no row
  // number: printed lines follow the table, and a hidden row closes up instead of leaving a gap.
  std::string_view text;
  ValueOf value = nullptr;
  int decimals = 1;
  Condition when = nullptr;
};

// The width holds for every number on the page; the title also decides how long the underline is.
struct PrintLayout {
  std::string_view title;
  int width;
  std::span<const PrintRow> rows;
};

// Sent as code-page bytes, so that °, ², Ω and the few accented letters reach
// the printer as they are; only the names go through the transliteration.
constexpr PrintRow kPrinted1[] = {
    {"Druh kovu                         [-] = "_k, [](const Values& v) { return Text(v.p.input.metalName); }},
    {"Obsah kelimku                     [t] = "_k, [](const Values& v) { return Real(v.p.input.crucibleContent); }},
    {"Koncova teplota                  [°C] = "_k, [](const Values& v) { return Real(v.p.input.tk); }},
    {"Kmitocet                         [Hz] = "_k, [](const Values& v) { return Real(v.p.input.supplyFrequency); }},
    {"Napeti zdroje                     [V] = "_k, [](const Values& v) { return Real(v.d.supplyVoltage); }},
    {"Napeti induktoru                  [V] = "_k,
     [](const Values& v) { return Real(v.p.compensation.transformerSecondaryVoltage); }},
    {"Cinny vykon :"_k},
    {" - odebirany ze site             [kW] = "_k,
     [](const Values& v) { return Real(v.p.compensation.networkActivePower); }},
    {" - odebirany ze zdroje           [kW] = "_k,
     [](const Values& v) { return Real(v.p.compensation.supplyActivePower); }},
    {" - dodavany do pece              [kW] = "_k,
     [](const Values& v) { return Real(v.p.compensation.furnaceActivePower); }},
    {"Ucinik:"_k},
    {" - pred kompenzaci                [-] = "_k, [](const Values& v) { return Real(v.p.compensation.methodCosPhi); }},
    {" - po kompenzaci                  [-] = "_k,
     [](const Values& v) { return Real(v.p.compensation.cosPhiCompensated); }},
    {"Proud induktoru (nekompenzovany)  [A] = "_k,
     [](const Values& v) { return Real(v.p.compensation.methodCurrent); }},
    {"Proud zdroje po kompenzaci        [A] = "_k,
     [](const Values& v) { return Real(v.p.compensation.supplyCurrent); }},
    {"Ucinnost pece:"_k},
    {" - elektricka                     [%] = "_k,
     [](const Values& v) { return Real(v.p.compensation.methodEfficiency * 100); }},
    {" - tepelna                        [%] = "_k,
     [](const Values& v) { return Real(Times(v.d.thermalEfficiency, 100)); }},
    {" - celkova                        [%] = "_k,
     [](const Values& v) { return Real(Times(v.d.thermalEfficiency, v.p.compensation.methodEfficiency * 100)); }},
    {"Ucinnost elektrotermicka          [%] = "_k,
     [](const Values& v) { return Real(Times(Quotient(v.d.usefulPower, v.p.compensation.networkActivePower), 100)); }},
    {"Tavici vykon pece               [t/h] = "_k, [](const Values& v) { return Real(v.d.meltingRate); }},
    {"Spotreba elektricke energie   [kWh/t] = "_k, [](const Values& v) { return Real(v.d.energyConsumption); }},
    {"Podil zbyle vsazky                [%] = "_k, [](const Values& v) { return Real(v.p.input.residualMeltShare); }},
    {"Typ konstrukce pece               [-] = "_k, [](const Values& v) { return Text(v.p.input.constructionType); }},
    {"Trafo - U1                        [V] = "_k,
     [](const Values& v) { return Real(v.p.compensation.transformerPrimaryVoltage); }, 1, WithTransformer},
    {"Trafo - U2                        [V] = "_k,
     [](const Values& v) { return Real(v.p.compensation.transformerSecondaryVoltage); }, 1, WithTransformer},
    {"Symetrizace L-C Steinmetzova"_k, nullptr, 1, AtNetworkFrequency},
    {"Napeti prisp. trafa ze site    Ums[V] = "_k,
     [](const Values& v) { return Real(v.p.input.networkTransformerVoltage); }, 1, AtNetworkFrequency},
    {"Reaktance tlumivky              Xl[Ω] = "_k, [](const Values& v) { return Real(v.d.symmetrisingReactance); }, 1,
     AtNetworkFrequency},
    {"Reaktance sym. kondenzatoru     Xc[Ω] = "_k, [](const Values& v) { return Real(v.d.symmetrisingReactance); }, 1,
     AtNetworkFrequency},
    {"Indukcnost tlumivky              L[H] = "_k, [](const Values& v) { return Real(v.d.chokeInductance); }, 1,
     AtNetworkFrequency},
    {"Kapacita sym. kondenzatoru      C[uF] = "_k, [](const Values& v) { return Real(Times(v.d.capacitance, 1e6)); }, 1,
     AtNetworkFrequency},
};

// Needs no care about shared lines, unlike the screen's page 2: the profile, shield and shunt
// groups simply drop out when their condition fails. Labels are padded to a common length so that
// the numbers line up.
constexpr PrintRow kPrinted2[] = {
    {"Kelimek"_k},
    {"Vnitrni prumer                  d2[m] = "_k, [](const Values& v) { return Real(v.p.dimensions.d2); }, 3},
    {"Vyska kovu                      l2[m] = "_k, [](const Values& v) { return Real(v.p.dimensions.l2); }, 3},
    {"Vyska menisku                     [m] = "_k, [](const Values& v) { return Real(v.d.meniscusHeight); }, 3},
    {"Minimalni vyska kelimku           [m] = "_k,
     [](const Values& v) {
       // The same rule as on the screen: no meniscus height, no minimum height.
       return Real(v.d.meniscusHeight ? Finite(*v.d.meniscusHeight + v.p.dimensions.l2) : std::nullopt);
     },
     3},
    {"Vyska kelimku                     [m] = "_k, [](const Values& v) { return Real(v.p.dimensions.crucibleDepth); },
     3},
    {"Induktor"_k},
    {"Vnitrni prumer                 d1v[m] = "_k, [](const Values& v) { return Real(v.p.dimensions.d1v); }, 3},
    {"Vnejsi prumer                  d1z[m] = "_k, [](const Values& v) { return Real(v.p.conductor.d1z); }, 3},
    {"Mezera kov-induktor               [m] = "_k,
     [](const Values& v) { return Real((v.p.dimensions.d1v - v.p.dimensions.d2) / 2); }, 3},
    {"Vyska                           l1[m] = "_k, [](const Values& v) { return Real(v.p.dimensions.l1); }, 3},
    {"Pocet zavitu                      [-] = "_k, [](const Values& v) { return Int(v.p.conductor.turnCount); }},
    {"Pocet paralelnich vodiců          [-] = "_k, [](const Values& v) { return Int(v.p.conductor.parallelBranches); }},
    {"Vzdalenost mezi zavity            [m] = "_k, [](const Values& v) { return Real(v.p.conductor.turnSpacing); }, 3},
    {"Vodic vinuti"_k},
    {"Profil s excentrickym otvorem"_k, nullptr, 3, Profile1},
    {"Vyska                           lz[m] = "_k, [](const Values& v) { return Real(v.p.conductor.lz); }, 3, Profile1},
    {"Sirka ze strany vsazky         drg[m] = "_k, [](const Values& v) { return Real(v.p.input.drg); }, 3, Profile1},
    {"Prumer otvoru                   dv[m] = "_k, [](const Values& v) { return Real(v.p.conductor.dw); }, 3, Profile1},
    {"Obdelnikovy profil"_k, nullptr, 3, Profile2},
    {"Vyška                           lz[m] = "_k, [](const Values& v) { return Real(v.p.conductor.lz); }, 3, Profile2},
    {"Sirka                            h[m] = "_k, [](const Values& v) { return Real(v.p.conductor.h); }, 3, Profile2},
    {"Sila steny                     drg[m] = "_k, [](const Values& v) { return Real(v.p.input.drg); }, 3, Profile2},
    {"Kruhovy profil"_k, nullptr, 3, Profile3},
    {"Vnejsi prumer                    lz[m] = "_k, [](const Values& v) { return Real(v.p.conductor.lz); }, 3,
     Profile3},
    {"Sila steny                      drg[m] = "_k, [](const Values& v) { return Real(v.p.input.drg); }, 3, Profile3},
    {"Stineni"_k, nullptr, 3, Shielded},
    {"Sirka stineni                     [m] = "_k, [](const Values& v) { return Real(v.p.shield.gek); }, 3, Shielded},
    {"Vyska stineni                     [m] = "_k, [](const Values& v) { return Real(v.p.shield.lek); }, 3, Shielded},
    {"Vnitrni prumer                    [m] = "_k, [](const Values& v) { return Real(v.p.shield.dek); }, 3, Shielded},
    {"Bocniky"_k, nullptr, 3, Closed},
    {"Pocet bocniku                     [-] = "_k, [](const Values& v) { return Int(v.p.shunts.shuntCount); }, 3,
     Closed},
    {"Mezera induktor-bocnik            [m] = "_k, [](const Values& v) { return Real(v.p.shunts.shuntGap); }, 3,
     Closed},
    {"Vyska bocniku                   lb[m] = "_k, [](const Values& v) { return Real(v.p.shunts.shuntHeight); }, 3,
     Closed},
    {"Delka                          dlb[m] = "_k, [](const Values& v) { return Real(v.p.shunts.dlb); }, 3, Closed},
    {"Sirka                          szb[m] = "_k, [](const Values& v) { return Real(v.p.shunts.szb); }, 3, Closed},
    {"Mezera na vyvezeni             ods[m] = "_k, [](const Values& v) { return Real(v.p.shunts.mp); }, 3, Closed},
    {"Mezera mezi bocniky            odb[m] = "_k, [](const Values& v) { return Real(v.p.shunts.mbActual); }, 3,
     Closed},
};

// The same selection of rows as on the screen, but without the empty line that stands in for a
// missing compensation side there: paper has no fixed rows to keep. A row added to the screen's
// table has to be added here as well, as nothing links the two.
constexpr PrintRow kPrinted3[] = {
    {"Pec je napajena prez prizpusobovaci transformator"_k, nullptr, 3, WithTransformer},
    {"Kompenzace na sekundarni strane"_k, nullptr, 3, SecondaryCompensation},
    {"Kompenzace na primarni strane"_k, nullptr, 3, PrimaryCompensation},
    {"Ucinik po kompenzaci              [-] = "_k,
     [](const Values& v) { return Real(v.p.compensation.cosPhiCompensated, LoadSuffix(v.p)); }, 5},
    {"Vykon P odebirany ze site        [kW] = "_k,
     [](const Values& v) { return Real(v.p.compensation.networkActivePower); }, 3},
    {"Vykon P odebirany ze zdroje      [kW] = "_k,
     [](const Values& v) { return Real(v.p.compensation.supplyActivePower); }, 3},
    {"Vykon P primarni strany trafa    [kW] = "_k,
     [](const Values& v) { return Real(v.p.compensation.transformerPrimaryP); }, 3, WithTransformer},
    {"Vykon Q primarni strany trafa  [kvar] = "_k,
     [](const Values& v) { return Real(v.p.compensation.transformerPrimaryQ); }, 3, WithTransformer},
    {"Vykon S primarni strany trafa   [kVA] = "_k,
     [](const Values& v) { return Real(v.p.compensation.transformerPrimaryS); }, 3, WithTransformer},
    {"Vykon P dodavany do pece         [kW] = "_k,
     [](const Values& v) { return Real(v.p.compensation.furnaceActivePower); }, 3, WithoutTransformer},
    {"Vykon Q dodavany do pece       [kvar] = "_k,
     [](const Values& v) { return Real(v.p.compensation.furnaceReactivePower); }, 3, WithoutTransformer},
    {"Vykon S dodavany do pece        [kVA] = "_k,
     [](const Values& v) { return Real(v.p.compensation.furnaceApparentPower); }, 3, WithoutTransformer},
    {"Primarni napeti                   [V] = "_k,
     [](const Values& v) { return Real(v.p.compensation.transformerPrimaryVoltage); }, 3, WithTransformer},
    {"Napeti na svorkach induktoru      [V] = "_k,
     [](const Values& v) { return Real(v.p.compensation.transformerSecondaryVoltage); }, 3},
    {"Proud odebirany ze zdroje         [A] = "_k, [](const Values& v) { return Real(v.p.compensation.supplyCurrent); },
     3},
    {"Sekundarni proud trafa            [A] = "_k,
     [](const Values& v) { return Real(v.p.compensation.transformerSecondaryCurrent); }, 3, WithTransformer},
    {"Proud kondenzatorove baterie      [A] = "_k, [](const Values& v) { return Real(v.d.capacitorCurrent); }, 3},
    {"Proud induktoru                   [A] = "_k, [](const Values& v) { return Real(v.p.compensation.methodCurrent); },
     3},
    {"Vykon Q kondenzatorove baterie [kvar] = "_k,
     [](const Values& v) { return Real(v.p.compensation.capacitorBankPower); }, 3},
    {"Vykon Qn kondenz. baterie      [kvar] = "_k,
     [](const Values& v) { return Real(v.p.compensation.capacitorCount * v.p.compensation.capacitorRatedPower); }, 3},
    {"Pocet kondenzatoru v baterii      [-] = "_k,
     [](const Values& v) { return Real(v.p.compensation.capacitorCount); }, 3},
};

// The gaps between the groups on the screen are not repeated here. The e3 suffix again follows the
// number directly.
constexpr PrintRow kPrinted4[] = {
    {"Teplota vody na vtoku            [°C] = "_k, [](const Values& v) { return Real(v.p.cooling.waterInletTemp); }},
    {"Teplota vody na vytoku           [°C] = "_k, [](const Values& v) { return Real(v.p.cooling.waterOutletTemp); }},
    {"Teplota induktoru                [°C] = "_k,
     [](const Values& v) { return Real(v.p.cooling.allowedInductorTemp); }},
    {"Vykon cerpadla                 [m3/h] = "_k, [](const Values& v) { return Real(v.p.cooling.waterFlow); }},
    {"Pocet sekci chlazeni              [-] = "_k, [](const Values& v) { return Int(v.p.cooling.coolingSections); }},
    {"Celkovy pocet sekci               [-] = "_k,
     [](const Values& v) { return Int(v.p.cooling.coolingSectionsTotal); }},
    {"Delka vetve chlazeni              [m] = "_k,
     [](const Values& v) { return Real(v.p.cooling.coolingBranchLength); }},
    {"Celkovy prutok                 [m3/h] = "_k, [](const Values& v) { return Real(v.p.cooling.waterFlow); }},
    {"Prutok ve vodici               [m3/h] = "_k, [](const Values& v) { return Real(v.p.cooling.conductorFlow); }},
    {"Rychlost vody ve vodici         [m/s] = "_k, [](const Values& v) { return Real(v.p.cooling.waterVelocity); }},
    {"Ubytek tlaku                   [N/m²] = "_k,
     [](const Values& v) { return Real(v.p.cooling.pressureDropK, "e3"); }},
    {"Reynoldsovo cislo                 [-] = "_k, [](const Values& v) { return Real(v.p.cooling.reynoldsK, "e3"); }},
    {"Maximalni odvaditelny tepelny tok[kW] = "_k, [](const Values& v) { return Real(v.p.cooling.maxHeatFlowK); }},
    {"Celkove ztraty vykonu            [kW] = "_k,
     [](const Values& v) { return Real(v.p.cooling.coolingTotalLosses); }},
};

// The two columns of the screen become one sequence of lines: losses are pushed to the right by
// blanks in their own text. Their heading has no line of its own; it is the suffix of the useful
// power, so it is printed after that number.
constexpr PrintRow kPrinted5[] = {
    {"Uzitecny vykon                   [kW] = "_k,
     [](const Values& v) { return Real(v.d.usefulPower, "    ztraty vykonu:"); }},
    {"                                                     - tepelne                       [kW] = "_k,
     [](const Values& v) { return Real(v.p.losses.totalHeatLosses); }},
    {"Vykon ve dodavany do vsazky      [kW] = "_k, [](const Values& v) { return Real(ChargeSidePower(v)); }},
    {"                                                     - ve vinuti                     [kW] = "_k,
     [](const Values& v) { return Real(v.p.compensation.methodWindingLoss * Squared(v.d.k)); }},
    {"                                                     - ve stineni                    [kW] = "_k,
     [](const Values& v) { return Real(v.p.shield.shieldLosses * Squared(v.d.k)); }, 1, Shielded},
    {"                                                     - v bocnicich                   [kW] = "_k,
     [](const Values& v) { return Real(v.p.shunts.shuntLosses * Squared(v.d.k)); }, 1, Closed},
    {"Vykon dodany do induktoru        [kW] = "_k,
     [](const Values& v) { return Real(v.p.compensation.inductorPower); }},
    {"                                                     - v kondenzatoru                [kW] = "_k,
     [](const Values& v) { return Real(v.p.compensation.capacitorTanDelta * v.p.compensation.capacitorBankPower); }},
    {"                                                     - v transformatoru              [kW] = "_k,
     [](const Values& v) { return Real(v.p.compensation.transformerLosses); }, 1, WithTransformer},
    {"                                                     - ve zbytku napájení          [kW] = "_k,
     [](const Values& v) { return Real(v.p.compensation.supplyActivePower - v.p.compensation.transformerPrimaryP); }},
    {"                                                     - v napajecim zdroji            [kW] = "_k,
     [](const Values& v) { return Real(v.p.compensation.networkActivePower - v.p.compensation.supplyActivePower); }},
    {"Vykon odebirany ze site          [kW] = "_k,
     [](const Values& v) { return Real(v.p.compensation.networkActivePower); }},
};

// The order must follow the page numbers, as in ScreenLayoutOf. The widths are those of the
// screen's columns, 12 for the third page and 7 for the rest, so both forms have the same room for
// a number.
const PrintLayout& PrintLayoutOf(Page page) {
  static const PrintLayout layouts[] = {
      {"Elektricke a provozni parametry", 7, kPrinted1},
      {"Geometricke rozmery pece", 7, kPrinted2},
      {"Parametry pece po kompenzaci", 12, kPrinted3},
      {"Parametry chladiciho systemu", 7, kPrinted4},
      {"Bilance vykonu", 7, kPrinted5},
  };
  return layouts[static_cast<int>(page) - 1];
}

// A real's text, or the mark where there is no number to show.
std::string RealText(std::optional<Float6> x, int width, int decimals) {
  // The test for finite numbers is needed besides the one for missing ones, because many rows pass
  // project values or products of them straight to Real.
  if (!x || !std::isfinite(*x)) return Mark(width);
  return platform::FormatReal(*x, width, decimals);
}

}  // namespace

// A dash set to the right as a number would be: width 7 gives six blanks and the dash. A width of
// 1 or less gives the dash alone, so the subtraction cannot go below zero.
std::string Mark(int width) { return std::string(static_cast<size_t>(width > 1 ? width - 1 : 0), ' ') + "-"; }

// Works in order of dependence: useful power first, then efficiency, melting rate and energy per
// tonne from it, and the charge's specific power before the meniscus. Every step that lacks an
// input leaves its result empty, and this passes on to those that follow.
DerivedValues DerivedValuesOf(const ProjectState& p) {
  DerivedValues d;
  // Relates the voltage now on the inductor to the one the method's results belong to. Powers
  // taken from the method are multiplied by k2 to bring them to the present voltage.
  d.k = state::VoltageRatio(p.compensation.transformerSecondaryVoltage, p.compensation.inductorTerminalVoltage);
  const Float6 k2 = Squared(d.k);
  // With no terminal voltage there is nothing to relate to, so the useful power stays empty
  // whatever k came out as. It is negative when the heat losses exceed the charge power.
  if (p.compensation.inductorTerminalVoltage != 0)
    d.usefulPower = Finite((p.compensation.methodChargePower - p.losses.totalHeatLosses) * k2);
  // The drop is in percent: 400 V behind a drop of 5 % needs 400 / 0.95 = 421.05 V at the supply.
  // A drop of 100 makes the divisor 0 and leaves the value empty.
  d.supplyVoltage = Quotient(p.compensation.transformerPrimaryVoltage, 1 - p.input.voltageDrop / 100);
  // Useful power over useful power plus losses, as a fraction: 900 kW with 100 kW of losses gives
  // 0.9. A sum of zero gives no value.
  if (d.usefulPower) d.thermalEfficiency = Quotient(d.usefulPower, p.losses.totalHeatLosses + *d.usefulPower);
  // 500 kW on 2 t with a melt heat of 800 gives 500 * 2 / 800 = 1.25, and a pMeanToMax of 0.8
  // brings it to 1 t/h. The division is written out here, so the melt heat needs its own test for
  // zero.
  if (d.usefulPower && p.input.meltHeat != 0)
    d.meltingRate = Finite(*d.usefulPower * p.input.crucibleContent / p.input.meltHeat * p.electrical.pMeanToMax);
  // 600 kW at 1 t/h is 600 kWh/t. A melting rate that is missing or zero leaves this empty.
  d.energyConsumption = Quotient(p.compensation.networkActivePower, d.meltingRate);
  // Worked out at any frequency; it is the rows' condition that limits its display to 50 Hz. When
  // no symmetrisation is returned, all three values stay empty together.
  if (const auto s = compensation::SymmetrisationOf(p.input.networkTransformerVoltage,
                                                    p.compensation.networkActivePower, p.input.supplyFrequency)) {
    d.symmetrisingReactance = Finite(s->xl);
    d.chokeInductance = Finite(s->l);
    d.capacitance = Finite(s->c);
  }
  // Uses the whole charge power, before the heat losses are taken off, for each unit of the
  // crucible's content.
  if (p.compensation.inductorTerminalVoltage != 0)
    d.specificChargePower = Quotient(p.compensation.methodChargePower * k2, p.input.crucibleContent);
  // The frequency divides under the root, so zero must be kept out. The height rises in proportion
  // to the specific power and falls with the root of the frequency: four times the frequency
  // halves it.
  if (d.specificChargePower && p.input.supplyFrequency != 0)
    d.meniscusHeight =
        Finite(*d.specificChargePower * p.dimensions.d2 / 78.48 *
               std::sqrt(p.mu0 * p.input.metalConductivity / (std::numbers::pi * p.input.supplyFrequency)));
  // Reactive power in kvar over volts gives kiloamperes, hence the 1000: 2000 kvar at 1000 V is
  // 2000 A. No capacitor voltage, no current.
  d.capacitorCurrent = Times(Quotient(p.compensation.capacitorBankPower, p.compensation.capacitorVoltage), 1000);
  return d;
}

namespace {

// Unlike a Check, a warning does not hold the page back; its text is added to a page that is shown
// or printed as usual.
struct PageWarning {
  Page page;
  bool (*holds)(const ProjectState&);
  std::string_view text;
};

// Computes the derived values afresh, since the table's functions receive nothing but the project.
bool LossesAboveCharge(const ProjectState& p) {
  return electrical::LossesAboveChargePower(DerivedValuesOf(p).usefulPower);
}
// This and the next function fit tests that take the cooling data alone to the signature the table
// needs.
bool CoolingTooWeak(const ProjectState& p) { return cooling::RemovesTooLittle(p.cooling); }
bool BranchLength(const ProjectState& p) { return cooling::BranchOutOfRange(p.cooling); }

// Warnings of a page appear in the order of this table. The losses stand twice because both the
// first page and the power balance show the powers they concern.
constexpr PageWarning kPageWarnings[] = {
    {Page::kElectrical, LossesAboveCharge, electrical::kLossesAboveChargePower},
    {Page::kElectrical, compensation::MethodAboveSupply, compensation::kMethodAboveSupply},
    {Page::kCompensation, compensation::MissesPowerFactor, compensation::kMissesPowerFactor},
    {Page::kCooling, CoolingTooWeak, cooling::kRemovesTooLittle},
    {Page::kCooling, BranchLength, cooling::kBranchOutOfRange},
    {Page::kPowerBalance, LossesAboveCharge, electrical::kLossesAboveChargePower},
};

}  // namespace

// Collects every warning that holds, where FailedCheck stops at the first. The texts are views of
// the table's constants and stay valid after the call.
std::vector<std::string_view> Warnings(Page page, const ProjectState& p) {
  std::vector<std::string_view> texts;
  for (const PageWarning& w : kPageWarnings)
    if (w.page == page && w.holds(p)) texts.push_back(w.text);
  return texts;
}

// The prefix is in code-page bytes, so a caller that writes to a printer passes the finished line
// through the transliteration.
std::string WarningLine(std::string_view warning) { return std::string("Upozornění: "_k) + std::string(warning); }

// Gives the first failing check of the page, so the table's order decides which of several faults
// is reported; none means that the page can be shown.
std::optional<std::string_view> FailedCheck(Page page, const ProjectState& p, Medium medium) {
  for (size_t n = 0; n < std::size(kChecks); ++n) {
    const Check& check = kChecks[n];
    if (check.page != page || !check.fails(p)) continue;
    // Paper has a wording of its own for this one check and shares the screen's text for all
    // others. The index is compared because the same condition can occur under several entries.
    if (medium == Medium::kPrinter && n == kNetworkPowerCheck) return kPrintedNetworkPowerMessage;
    return medium == Medium::kStandardError ? check.english : check.message;
  }
  return std::nullopt;
}

namespace {

// A row of a screen page as it is shown: where, and the texts of its value.
struct ShownRow {
  // Kept besides the Columns it selects because PrintSectionOf sorts by it.
  int column;  // into the page's Columns
  int row;
  // Refers to the constant tables, while label and value hold views. A callback that keeps any
  // text beyond its call copies it into a string, as both users do.
  const Columns& at;
  std::string_view label;
  Value value;
  std::string valueText;  // a real or an integer as the screen writes it; empty for a text or none
};

// The rows of a screen page that its conditions show, in the table's order.
template <typename Each>
void ForEachShownRow(Page page, const ProjectState& p, Each each) {
  const ScreenLayout& layout = ScreenLayoutOf(page);
  // Made once before the loop, so that all rows of the page see the same derived values.
  const Values v{p, DerivedValuesOf(p)};
  int running = layout.firstRunningRow;
  for (const ScreenRow& row : layout.rows) {
    // Must come before the row number is taken: a hidden running row uses up no line, which is
    // what lets the following ones move up.
    if (row.when && !row.when(p)) continue;
    // A single counter serves all columns of the page. Fixed rows neither read nor move it, so the
    // tables have to keep fixed and running rows of a column apart.
    const int y = row.row == kRunning ? running++ : row.row;
    const Columns& at = layout.columns[static_cast<size_t>(row.columns)];
    // A row without a function gets the default Value of kind kNone and so keeps an empty
    // valueText.
    const Value value = row.value ? row.value(v) : Value{};
    std::string text;
    if (value.kind == Value::Kind::kReal) text = RealText(value.real, at.width, row.decimals);
    if (value.kind == Value::Kind::kInt) text = platform::FormatInt(value.integer, at.width);
    each(ShownRow{row.columns, y, at, row.label, value, std::move(text)});
  }
}

// Removes blanks alone, at both ends, and returns a view into its argument. After the test for an
// all-blank text the search from the end is sure to find something, so the length is at least 1.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A screen label as a table's label and unit: "Vnitřní průměr         d2[m]="
// is "Vnitřní průměr" in "d2[m]"; a symbol stands apart by two blanks at least.
platform::PrintRow TableRow(std::string_view label) {
  // The closing signs go first, in any mix: "Činný výkon :" loses the colon and then the blank
  // before it. The unit can then be recognised by a bracket at the very end.
  std::string_view text = Trimmed(label);
  while (!text.empty() && (text.back() == '=' || text.back() == ':' || text.back() == ' ')) text.remove_suffix(1);
  platform::PrintRow row;
  // The leading blank is already gone, so " - tepelná" is seen as "- tepelná". The dash itself
  // stays in the label.
  row.indented = text.starts_with("- ");
  if (const size_t open = text.rfind('['); open != std::string_view::npos && text.ends_with(']')) {
    // Walks back from the bracket to the last blank to catch a symbol that touches the unit. For
    // "d2[m]" it stops at the d.
    size_t unit = open;
    while (unit > 0 && text[unit - 1] != ' ') --unit;
    // A word with one blank before it belongs to the label, not the unit: "baterie[kvar]" is
    // reached after a single blank, so the unit falls back to "[kvar]" and "baterie" stays in the
    // label. The test for unit < 2 keeps substr from starting before the text.
    if (unit < 2 || unit == open || text.substr(unit - 2, 2) != "  ") unit = open;
    row.unit = std::string(text.substr(unit));
    text = Trimmed(text.substr(0, unit));
  }
  row.label = std::string(text);
  return row;
}

// Derives the section from the screen's table rather than the printed one, so it keeps the
// accented labels and the screen's decimals. The alignment blanks are trimmed away everywhere, as
// the document has label, unit and value as separate fields.
platform::PrintSection PrintSectionOf(Page page, const ProjectState& p) {
  platform::PrintSection section{std::string(Trimmed(ScreenTitle(page))), {}, {}};
  // The left column, then the right, each from the top down.
  std::vector<std::pair<std::pair<int, int>, platform::PrintRow>> rows;
  ForEachShownRow(page, p, [&](const ShownRow& shown) {
    // Drops the line that page 3 keeps free when no compensation side applies; it would be an
    // empty row here.
    if (Trimmed(shown.label).empty()) return;
    platform::PrintRow row = TableRow(shown.label);
    switch (shown.value.kind) {
      case Value::Kind::kNone:
        // Anything without a value counts as a heading, including statements such as the one about
        // the matching transformer.
        row.heading = true;
        break;
      case Value::Kind::kText:
        row.value = std::string(Trimmed(shown.value.text));
        break;
      case Value::Kind::kReal:
      case Value::Kind::kInt:
        // Trimming also turns a padded dash into a bare one, so a missing number still shows its
        // mark.
        row.value = std::string(Trimmed(shown.valueText));
        break;
    }
    // Any leading blanks shrink to one: a suffix "  (ind)" makes "0.95000 (ind)", while "e3" has
    // none and stays attached as in "12.5e3".
    if (const std::string_view suffix = Trimmed(shown.value.suffix); !suffix.empty())
      row.value += (shown.value.suffix.front() == ' ' ? " " : "") + std::string(suffix);
    rows.push_back({{shown.column, shown.row}, std::move(row)});
  });
  // The key is column, then row, so the whole left column comes before the right one. Page 5 needs
  // this, as its table alternates between the columns: left 6, right 6, right 7, left 8 becomes
  // left 6, left 8 and so on, then right 6, right 7.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [place, row] : rows) section.rows.push_back(std::move(row));
  return section;
}

}  // namespace

// The blanks around each title are part of the text; PrintSectionOf trims them for the document.
// The order must follow the page numbers.
std::string_view ScreenTitle(Page page) {
  static constexpr std::string_view kTitles[] = {
      " Elektrické a provozní parametry "_k, " Geometrické rozměry pece "_k, " Parametry pece po kompenzaci "_k,
      " Parametry chladícího systému "_k,    " Bilance výkonů "_k,
  };
  return kTitles[static_cast<int>(page) - 1];
}

// Each shown row gives up to three texts: label, value and suffix. The last member of a placed
// text is true for formatted numbers and their dashes, and false for everything else.
std::vector<PlacedText> ScreenPage(Page page, const ProjectState& p) {
  std::vector<PlacedText> texts;
  ForEachShownRow(page, p, [&](const ShownRow& shown) {
    // Page 3 shows how a suffix is placed: its value starts in column 50 and is 12 wide, so "
    // (ind)" with two leading blanks is written as "(ind)" at 50 + 12 + 2 = 64.
    const Columns& at = shown.at;
    if (!shown.label.empty()) texts.push_back({at.label, shown.row, std::string(shown.label), false});
    // A text goes to the column it names itself, as it may be longer than the number field and
    // start further left.
    if (shown.value.kind == Value::Kind::kText)
      texts.push_back({shown.value.textColumn, shown.row, std::string(shown.value.text), false});
    else if (!shown.valueText.empty())
      texts.push_back({at.value, shown.row, shown.valueText, true});
    // The suffix's own blanks are the gap after the value, not written over it.
    if (const size_t start = shown.value.suffix.find_first_not_of(' '); start != std::string_view::npos)
      texts.push_back({at.value + at.width + static_cast<int>(start), shown.row,
                       std::string(shown.value.suffix.substr(start)), false});
  });
  return texts;
}

// Starts with title, underline and an empty line and ends with two empty lines. PrintOutOf counts
// on those last two when it inserts the warnings.
std::vector<std::string> PrintedPage(Page page, const ProjectState& p) {
  const PrintLayout& layout = PrintLayoutOf(page);
  const Values v{p, DerivedValuesOf(p)};
  // One dash for each byte of the title. The titles are written without accents, so bytes and
  // characters agree: "Bilance vykonu" gets 14 dashes.
  std::vector<std::string> lines{std::string(layout.title), std::string(layout.title.size(), '-'), ""};
  for (const PrintRow& row : layout.rows) {
    if (row.when && !row.when(p)) continue;
    std::string line(row.text);
    // A heading has no function and is printed as its bare text.
    if (row.value) {
      const Value value = row.value(v);
      switch (value.kind) {
        case Value::Kind::kReal:
          line += RealText(value.real, layout.width, row.decimals);
          break;
        case Value::Kind::kInt:
          line += platform::FormatInt(value.integer, layout.width);
          break;
        case Value::Kind::kText:
          // Names come from the project and may hold accented characters, so they are
          // transliterated; the table's own texts are sent as they are.
          line += TransliterateForPrinter(value.text);
          break;
        case Value::Kind::kNone:
          break;
      }
      // Appended with its blanks, which make the gap on paper that the screen gets from an offset.
      line += value.suffix;
    }
    lines.push_back(std::move(line));
  }
  lines.insert(lines.end(), 2, "");
  return lines;
}

// The empty second line separates the name from the first page that follows. It is built even when
// no page passes its checks.
std::vector<std::string> PrintHeader(std::string_view projectFileName) {
  return {"Nazev pece:  " + TransliterateForPrinter(projectFileName), ""};
}

// Fills two versions of the printer text, lines without the warnings and warnedLines with them,
// and the document, whose sections carry the warnings as notes. Pages appear in the order given,
// and a page listed twice is printed twice.
PrintOut PrintOutOf(const ProjectState& p, std::span<const Page> pages, std::string_view date) {
  PrintOut out{PrintHeader(p.projectFileName), PrintHeader(p.projectFileName), {}, {}};
  // The name goes into the document as stored; the transliteration applies to the printer's lines
  // alone.
  out.document.titleBlock = {{std::string("Název pece:"_k), p.projectFileName},
                             {std::string("Datum:"_k), std::string(date)},
                             {std::string("Program:"_k), "Tavirona " TAVIRONA_VERSION}};
  for (const Page page : pages) {
    // A failing page leaves its message and nothing else: no lines, no section, no warnings. The
    // remaining pages are still tried.
    if (const auto message = FailedCheck(page, p, Medium::kPrinter)) {
      out.messages.push_back(*message);
      continue;
    }
    // Built once and copied below, so both versions agree in everything but the warnings.
    const std::vector<std::string> lines = PrintedPage(page, p);
    out.lines.insert(out.lines.end(), lines.begin(), lines.end());
    platform::PrintSection section = PrintSectionOf(page, p);
    // Under the rows, before the page's two closing empty lines.
    std::vector<std::string> warned = lines;
    for (const std::string_view w : Warnings(page, p)) {
      section.notes.push_back(WarningLine(w));
      // Inserting before the last two lines each time keeps the warnings in order: row, "", ""
      // becomes row, first, "", "" and then row, first, second, "", "". The iterator is taken anew
      // on each pass because an insertion may move the vector's storage.
      warned.insert(warned.end() - 2, TransliterateForPrinter(WarningLine(w)));
    }
    out.warnedLines.insert(out.warnedLines.end(), warned.begin(), warned.end());
    out.document.sections.push_back(std::move(section));
  }
  return out;
}

}  // namespace reports
