/*
 * Runs the text-mode form on which the cooling of a design is entered and its results are read.
 * The fields are bound directly to the design's cooling record, so input and results share one
 * storage and nothing is copied back at the end. A field's check validates the entry and, if it is
 * acceptable and complete, recalculates through the design module, after which notes, warnings and
 * errors are told. Help actions open a small window, wait for a key and close it. Run fixes the
 * order: labels, opening the design's cooling, fields, a first check, then editing.
 */
#include "cooling/cooling_screen.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "cooling/cooling.h"
#include "design/steps.h"
#include "electrical/method_choice_screen.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "reports/pages.h"
#include "state/project_state.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/screen.h"

namespace cooling {

namespace {

// Field numbers, in creation order.
enum FieldNo : int {
  // Counting starts at 1 because a check answers 0 for an accepted entry and a field's number for
  // a refused one.
  kMethodField = 1,
  kInletField,
  kOutletField,
  kWallField,
  kFlowField,
  kSectionsField,
  kWindingLossesField,
  kTotalLossesField,
  kFlowShown,
  kConductorFlowShown,
  kVelocityShown,
  kPressureDropShown,
  kSectionsShown,
  kSectionsTotalShown,
  kBranchLengthShown,
  kReynoldsShown,
  kMaxHeatFlowShown,
  kTotalLossesShown,
};

constexpr std::array<ui::Label, 26> kTexts = {{
    {2, 1, "Metoda"},
    {2, 3, "Teplota vody na vtoku [°C]="_k},
    {2, 4, "Teplota vody na výtoku[°C]="_k},
    {2, 5, "Teplota induktoru     [°C]="_k},
    {2, 6, "Výkon čerpadla      [m³/h]="_k},
    {2, 7, "Počet sekcí chlazení   [-]="_k},
    {42, 3, "Ztráty ve vinutí   [kW]="_k},
    {42, 4, "Celkové ztráty     [kW]="_k},
    {42, 5, "Počet paral. závitů [-]="_k},
    {53, 11, "Hodn. zad.   Hodn. dop."},
    {2, 12, "Celkový průtok            [m³/h]="_k},
    {2, 13, "Průtok ve vodiči          [m³/h]="_k},
    {2, 14, "Rychlost vody ve vodiči    [m/s]="_k},
    {2, 15, "Úbytek tlaku              [N/m²]="_k},
    {2, 16, "Pčet sekcí chlazení          [-]="_k},
    {2, 17, "Celkový počet sekcí          [-]="_k},
    {2, 18, "Délka větve chlazení         [m]="_k},
    {2, 19, "Reynoldsovo číslo            [-]="_k},
    {2, 20, "Max. odnímatelný tepelný tok [kW]="_k},
    {47, 15, "e3"},
    {47, 19, "e3"},
    {53, 14, "0.5 -  1.5"},
    {65, 14, " 1.0 - 5.0"},
    {65, 15, "   200.0e3"},
    {53, 18, "5.0 - 10.0"},
    {53, 19, "   > 2.3e3"},
}};

constexpr std::string_view kOutletNotAboveInlet = "Teplota vody na výtoku musí být vyšší než na vtoku!"_k;

constexpr std::string_view kWallTempText = "Zadaná teplota ind.[°C]="_k;

// What a calculation notes, in the order of CoolingNote; each is told in a
// box every time it is noted.
struct NoteText {
  CoolingNote note;
  std::string_view text;
};
constexpr std::array<NoteText, 3> kNotes = {{
    {CoolingNote::kWaterTempOutOfRange, "Střední teplota vody mimo rozsah"_k},
    {CoolingNote::kReynoldsOutOfRange, "Reynoldsovo číslo mimo rozsah"_k},
    {CoolingNote::kReynoldsTooSmall, "Reynoldsovo číslo je příliš malé"_k},
}};
// Tell uses the note's value as an index, so row k must hold note k. This stops the build when the
// rows are reordered; a note added to the enum needs its own row here too.
static_assert([] {
  for (size_t k = 0; k < kNotes.size(); ++k)
    if (static_cast<size_t>(kNotes[k].note) != k) return false;
  return true;
}());

void Tell(CoolingNote note) { ui::MessageBox(kNotes[static_cast<size_t>(note)].text); }

// Leaves the window open for the caller to write into; each use is paired with CloseHelp.
void OpenHelp(std::string_view title) { ui::OpenWindow(37, 2, 77, 7, title, ui::listColours); }

// Waits for a key first, as the window would otherwise vanish as soon as it was drawn.
void CloseHelp() {
  ui::ReadKeyCode();
  ui::CloseWindow();
}

// Fixed text that needs nothing from the design, so it is a free function and goes into the field
// rows without a wrapper.
int WaterTempHelp() {
  OpenHelp(" Dovolené teploty vody "_k);
  ui::WriteAt(3, 1, "vtok  - 20[°C]"_k);
  ui::WriteAt(3, 2, "výtok - 50[°C]-otevřený systém"_k);
  ui::WriteAt(3, 3, "výtok - 80[°C]-uzavřený systém"_k);
  CloseHelp();
  return 0;
}

// What cannot be told yet is said so, never shown as a number.
constexpr std::string_view kUnknown = "neurčeno"_k;

// Works on the caller's design by reference, so an entry changes it at once and there is no
// cancelling. The actions handed to the form capture this object, which therefore has to outlive
// the editing.
class Screen {
 public:
  explicit Screen(state::ProjectState& p) : p_(p), cooling_(p.cooling) {}

  void Run() {
    ui::SetTitle(" Chladící soustava"_k);
    ui::ClearWindow();
    ui::WriteLabels(kTexts);
    ui::ShowInt(66, 5, p_.conductor.parallelBranches, 9);
    design::OpenCooling(p_);
    // The side walls were computed for this inductor temperature; it rules.
    if (p_.losses.inductorTemperature != 0) {
      // Shown next to the wall temperature field only when the side walls have a temperature; 0
      // means there is none to show.
      ui::WriteAt(42, 6, kWallTempText);
      ui::ShowReal(66, 6, p_.losses.inductorTemperature, 9, 3);
    }
    // After the fields, so that what the check warns of counts as shown in the form.
    ui::InFields(Fields());
    // Called for its effects, so the answer is ignored: with complete temperatures it calculates
    // once, and the form opens with current results and warnings.
    TemperatureCheck(kInletField);
    ui::EditForm();
    ui::SetTitle("");
    ui::ClearWindow();
  }

 private:
  // Runs the calculation on the design, stores it and tells what it noted.
  void Recompute() {
    const CoolingResult r = design::CoolingWater(p_);
    // Notes are told in the order they arose, and before the status, since a calculation that
    // stopped still hands over the notes it made until then.
    for (int k = 0; k < r.noteCount; ++k) Tell(r.notes[static_cast<size_t>(k)]);
    ui::Warn(r.status == CoolingStatus::kOutletNotAboveInlet, kOutletNotAboveInlet);
    // Reads the design's stored values, so it has to come after the calculation above.
    ShowWarnings();
    switch (r.status) {
      case CoolingStatus::kComputed:
      // Stays silent, since a temperature still missing is normal while the form is being filled
      // in; the outlet case below has already been told by the warning above.
      case CoolingStatus::kTemperatureMissing:
      case CoolingStatus::kOutletNotAboveInlet:
        break;
      case CoolingStatus::kConductorMissing:
        ui::MessageBox("Nejsou zadány rozměry vodiče induktoru!"_k);
        break;
      case CoolingStatus::kUndefined:
        ui::MessageBox("S těmito hodnotami nelze chlazení spočítat!"_k);
        break;
    }
  }

  // What the results hold that cannot be right stands in the free rows above
  // them while it holds, taking no key.
  void ShowWarnings() {
    const std::pair<bool, std::string_view> warnings[] = {{RemovesTooLittle(cooling_), kRemovesTooLittle},
                                                          {BranchOutOfRange(cooling_), kBranchOutOfRange}};
    // Rows 9 and 10 are the free ones, one for each of the two warnings; a third would run into
    // the headings on row 11. When only the branch length is wrong its text moves up to row 9 and
    // row 10 is blanked.
    int row = 9;
    for (const auto& [holds, text] : warnings)
      if (holds) ui::WriteAt(2, row++, platform::LeftAligned(reports::WarningLine(text), 74));
    // Blanks whatever the warnings did not use, over the same width of 74, so that no text from an
    // earlier calculation remains.
    for (; row <= 10; ++row) ui::WriteAt(2, row, std::string(74, ' '));
  }

  // --- Checks ---------------------------------------------------------------

  int MethodCheck() {
    // The heat load has to be renewed first, because a flow entered as 0 is derived from it. The
    // calculation runs even when the method is unknown, and only then is the entry refused.
    const bool known = design::CoolingHeatLoad(p_);
    Recompute();
    return known ? 0 : ui::Refuse(kMethodField, "Vyber metodu ze seznamu (F1)"_k);
  }

  // The outlet against the inlet is their fields' check: told once while it
  // holds, each refusal saying why; the wall's field lets it be.
  int TemperatureCheck(int field) {
    // One check serves three fields; the argument tells which of them to refuse.
    const design::WaterCheck check = design::WaterTemperatures(p_);
    ui::Warn(check == design::WaterCheck::kOutletNotAboveInlet, kOutletNotAboveInlet);
    switch (check) {
      case design::WaterCheck::kIncomplete:
        return 0;
      case design::WaterCheck::kOutletNotAboveInlet:
        // Changing the wall temperature cannot put inlet and outlet in order, so holding the user
        // in that field would serve nothing.
        if (field == kWallField) return 0;
        return ui::Refuse(field, "Výtok musí být teplejší než vtok"_k);
      case design::WaterCheck::kBelowInductor:
        Recompute();
        return 0;
      // The only case that leaves the switch: the message follows and the field being edited is
      // refused, whichever of the three it is.
      case design::WaterCheck::kAboveInductor:
        break;
    }
    ui::MessageBox("Střední teplota vody je větší než teplota induktoru"_k);
    return field;
  }

  // A negative flow or number of sections would send the water backwards.
  int FlowCheck() {
    // Zero is let through, as it asks for the flow to be derived from the heat load. A refusal
    // returns before the recalculation, so the results on screen remain those of the last accepted
    // entry.
    if (cooling_.waterFlow < 0) {
      ui::MessageBox("Výkon čerpadla nesmí být záporný!"_k);
      return kFlowField;
    }
    Recompute();
    return 0;
  }

  int SectionsCheck() {
    // Zero is allowed here too and lets the pressure drop decide the number of sections.
    if (cooling_.coolingSections < 0) {
      ui::MessageBox("Počet sekcí nesmí být záporný!"_k);
      return kSectionsField;
    }
    Recompute();
    return 0;
  }

  // --- Helps ----------------------------------------------------------------

  int MethodHelp() {
    static constexpr electrical::MethodList kLossMethods = {37, 2, 77, 7, " Metoda určení ztát ve vinutí "_k};
    // Offers the list only; the heat load for the method is worked out in MethodCheck.
    electrical::MethodChoice(p_, cooling_.coolingLossMethod, kLossMethods);
    return 0;
  }

  int WallTempHelp() {
    OpenHelp(" Dovolená teplota induktoru "_k);
    ui::WriteAt(3, 2, "Teplota induktoru >     [°C]"_k);
    // The mean water temperature is the lower bound for the wall, the same comparison that
    // TemperatureCheck refuses on.
    ui::ShowReal(22, 2, cooling_.waterMeanTemp, 3, 0);
    CloseHelp();
    return 0;
  }

  int RecommendedHelp() {
    // Calculated afresh from the design each time and never stored; the user has to enter the
    // advised values.
    const Recommendation rec = Recommend(CoolingInputOf(p_));
    if (rec.waterTempOutOfRange) Tell(CoolingNote::kWaterTempOutOfRange);
    OpenHelp(" Doporučené parametry chladícího systému "_k);
    ui::WriteAt(3, 1, "Výkon čerpadla  -         [m³/h]"_k);
    // Flow and sections are tested separately, as the flow can be known while the conductor data
    // for the sections are missing.
    if (rec.waterFlow)
      ui::ShowReal(20, 1, *rec.waterFlow, 8, 3);
    else
      ui::WriteAt(20, 1, kUnknown);
    ui::WriteAt(3, 2, "Počet sekcí clazení       - "_k);
    if (rec.sections)
      ui::ShowInt(31, 2, *rec.sections, 4);
    else
      ui::WriteAt(31, 2, kUnknown);
    CloseHelp();
    return 0;
  }

  // --- Fields ---------------------------------------------------------------

  // Display-only where there is no check.
  std::array<ui::FieldRow, 18> Fields() {
    // Turns a member function into an action bound to this screen.
    const auto act = [this](int (Screen::*f)()) { return ui::Act(this, f); };
    // The inner lambda captures the field number by value, because the parameter is gone by the
    // time the form calls the check.
    const auto temperature = [this](int field) { return [this, field] { return TemperatureCheck(field); }; };
    const ui::Action recommended = act(&Screen::RecommendedHelp);
    state::Cooling& c = cooling_;
    // A row gives number, column, row, bound value, width and decimals, then check and help. Flow,
    // sections and total losses are each bound twice, as entry or input value and again among the
    // results, so both places show the same stored number.
    return {{
        {kMethodField, 11, 1, &c.coolingLossMethod, 27, 0, act(&Screen::MethodCheck), act(&Screen::MethodHelp)},
        {kInletField, 29, 3, &c.waterInletTemp, 9, 3, temperature(kInletField), WaterTempHelp},
        {kOutletField, 29, 4, &c.waterOutletTemp, 9, 3, temperature(kOutletField), WaterTempHelp},
        {kWallField, 29, 5, &c.allowedInductorTemp, 9, 3, temperature(kWallField), act(&Screen::WallTempHelp)},
        {kFlowField, 29, 6, &c.waterFlow, 9, 3, act(&Screen::FlowCheck), recommended},
        {kSectionsField, 29, 7, &c.coolingSections, 9, 0, act(&Screen::SectionsCheck), recommended},
        {kWindingLossesField, 66, 3, &c.windingLosses, 9, 3},
        {kTotalLossesField, 66, 4, &c.coolingTotalLosses, 9, 3},
        {kFlowShown, 36, 12, &c.waterFlow, 11, 3},
        {kConductorFlowShown, 36, 13, &c.conductorFlow, 11, 3},
        {kVelocityShown, 36, 14, &c.waterVelocity, 11, 3},
        {kPressureDropShown, 36, 15, &c.pressureDropK, 11, 3},
        {kSectionsShown, 36, 16, &c.coolingSections, 11, 0},
        {kSectionsTotalShown, 36, 17, &c.coolingSectionsTotal, 11, 0},
        {kBranchLengthShown, 36, 18, &c.coolingBranchLength, 11, 3},
        {kReynoldsShown, 36, 19, &c.reynoldsK, 11, 3},
        {kMaxHeatFlowShown, 36, 20, &c.maxHeatFlowK, 11, 3},
        {kTotalLossesShown, 52, 20, &c.coolingTotalLosses, 11, 3},
    }};
  }

  state::ProjectState& p_;
  state::Cooling& cooling_;
};

}  // namespace

// The temporary Screen lasts until Run returns, and editing takes place inside Run, so the
// captured pointers stay valid throughout.
void ShowCoolingScreen(state::ProjectState& p) { Screen(p).Run(); }

}  // namespace cooling
