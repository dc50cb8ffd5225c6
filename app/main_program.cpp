/*
 * Runs the program from the title screen to its exit code. RunProgram sets up the screen, the
 * constants, an empty design and the menu, then stays in MainLoop, which opens screens from the
 * kMainMenu table on the shared `project`. A menu choice, a MainItem value and a place in that
 * table counted from 1 are the same number, and much of the code relies on it. The run ends when
 * the user confirms the exit or when a ProgramEnd exception arrives.
 */
#include "app/main_program.h"

#include <array>
#include <string_view>

#include "app/initial_values.h"
#include "app/project_dialogs.h"
#include "app/record.h"
#include "catalogue/catalogue_screen.h"
#include "compensation/compensation_screen.h"
#include "cooling/cooling_screen.h"
#include "electrical/conductor_screen.h"
#include "electrical/electrical_screen.h"
#include "electrical/results_screen.h"
#include "fem/field_check_screen.h"
#include "input/input_values_screen.h"
#include "platform/codepage.h"
#include "platform/frontend.h"
#include "reports/reports_screen.h"
#include "shielding/shielding_screen.h"
#include "thermal/screens.h"
#include "ui/screen.h"

namespace app {

// What RunMenu last returned: 0 asks to leave, any other value is an item's place counted from 1.
int menuChoice = 0;

namespace {

struct Placed {
  int column;
  int row;
  std::string_view text;
};

constexpr std::array<Placed, 4> kTitleTexts = {{
    {10, 1, "Tavirona"_k},
    {46, 7, "Výpočet parametrů"_k},
    {44, 9, "indukčních kelímkových"_k},
    {52, 11, "pecí"_k},
}};

using ui::MainItem;

// `open` is a plain function pointer, so a lambda in the table can capture nothing; lambdas adapt
// the screens that take other arguments.
struct MainMenuItem {
  MainItem item;
  std::string_view text;
  bool enabledAtStart;
  void (*open)(state::ProjectState&);  // none for the new project, handled here
};

// The items that start disabled are places 2 to 14, the same range as kFirstProgressItem to
// kLastProgressItem; keep the two in step when adding an item.
constexpr std::array<MainMenuItem, 19> kMainMenu = {{
    {MainItem::kInputValues, "Zadání vstupních hodnot"_k, true, input::InputValues},
    {MainItem::kBasicDimensions, "Základní rozměry kelímku a induktoru"_k, false,
     thermal::BasicDimensionsScreen},
    {MainItem::kHeatLossEstimate, "Odhad celkových tepelných ztrát"_k, false,
     thermal::HeatLossEstimateScreen},
    {MainItem::kSideWallLosses, "Tepelné ztráty bočními stěnami pece"_k, false,
     thermal::SideWallLossesScreen},
    {MainItem::kBottomLosses, "Tepelné ztráty dnem pece"_k, false,
     thermal::BottomLossesScreen},
    {MainItem::kLidLosses, "Tepelné ztráty víkem a povrchem taveniny"_k, false,
     thermal::LidLossesScreen},
    {MainItem::kTotalHeatLosses, "Celkové tepelné ztráty"_k, false,
     thermal::TotalHeatLossesScreen},
    {MainItem::kElectrical, "Elektrické výpočty pece"_k, false, electrical::ElectricalCalculationScreen},
    {MainItem::kConductor, "Volba vodiče a jeho rozměrů"_k, false, electrical::ConductorChoiceScreen},
    {MainItem::kElectricalResults, "Výsledky výpočtů parametrů pece"_k, false,
     [](state::ProjectState& p) { electrical::ResultsScreen(p, [&p] { fem::FieldCheckScreen(p); }); }},
    {MainItem::kCompensation, "Kompenzace"_k, false, compensation::CompensationScreen},
    {MainItem::kAfterCompensation, "Parametry pece po kompenzaci"_k, false,
     [](state::ProjectState& p) { compensation::AfterCompensationScreen(p); }},
    {MainItem::kCooling, "Chladicí soustava"_k, false, cooling::ShowCoolingScreen},
    {MainItem::kShieldOrShunts, "Bočníky - stínění"_k, false,
     shielding::ShowShieldOrShunts},
    {MainItem::kPrint, "Tisk parametrů pece"_k, true, reports::ShowPrintMenu},
    {MainItem::kCatalogue, "Parametry existujících kelímkových pecí"_k, true,
     [](state::ProjectState&) { catalogue::ShowCatalogueMenu(); }},
    {MainItem::kNewProject, "Výpočet nové pece (vyčistí data)"_k, true, nullptr},
    {MainItem::kSave, "Uložení parametrů projektované pece"_k, true, [](state::ProjectState&) { SaveProject(); }},
    {MainItem::kLoad, "Načtení parametrů pece ze souboru"_k, true, [](state::ProjectState&) { LoadProject(); }},
}};

// Items are numbered by their place in the menu.
consteval bool InMenuOrder() {
  for (size_t k = 0; k < kMainMenu.size(); ++k)
    if (static_cast<size_t>(kMainMenu[k].item) != k + 1) return false;
  return true;
}
// Two swapped rows stop the build here, as does a row too few, whose zeroed item matches no place.
// Otherwise OpenItem would open the wrong screen.
static_assert(InMenuOrder());

void ShowTitleScreen() {
  for (const Placed& t : kTitleTexts) ui::WriteAt(t.column, t.row, t.text);
  ui::DrawCrucible(130, 90, 25, 30);
  ui::DrawMelt(130, 90, 25, 30);
  ui::DrawLid(130, 90, 25, 30);
  ui::DrawCoilBar(117, 102, 9, 125);
  ui::DrawCoilBar(259, 102, 9, 125);
}

void BuildMainMenu() {
  ui::NewMenu(ui::mainMenu, 16, 2, 63, 22, " Výpočet kelímkových pecí "_k);
  // Added in table order, which gives the menu its numbering. Project files store the enabled
  // states by the same index, so moving an item also changes what saved flags mean.
  for (const MainMenuItem& item : kMainMenu) ui::AddMenuItem(ui::mainMenu, item.text, item.enabledAtStart);
}

void MainLoop() {
  for (;;) {
    menuChoice = ui::RunMenu(ui::mainMenu);
    if (menuChoice == 0) {
      if (ConfirmExit()) return;
    } else if (menuChoice == static_cast<int>(MainItem::kNewProject)) {
      // Asked before anything is touched, so a refusal leaves both the design and the menu as they
      // were.
      if (!MayDiscard()) continue;
      for (int item = kFirstProgressItem; item <= kLastProgressItem; ++item)
        ui::EnableMainItem(static_cast<MainItem>(item), false);
      NewProject();
      // Must follow NewProject: the emptied design becomes the state Unsaved compares with.
      // Without it, the next exit or load could warn about unsaved changes in an empty design.
      MarkSaved();
    } else {
      OpenItem(static_cast<MainItem>(menuChoice));
    }
  }
}

// Shared by the normal end and the ProgramEnd handler, which may run before BuildMainMenu has, so
// there may be no menu yet.
void Shutdown() {
  ui::DisposeMenu(ui::mainMenu);
  ui::DropWindow();
}

}  // namespace

void OpenItem(MainItem item) {
  // The index is not checked, so `item` must be one of the table's values: kInputValues is 1 and
  // reads entry 0. The null `open` of kNewProject is skipped.
  if (const auto open = kMainMenu[static_cast<size_t>(item) - 1].open) open(project);
}

bool ConfirmExit() {
  constexpr std::string_view question = "Chceš opravdu skončit (A/N) ?"_k;
  return Unsaved() ? ui::Confirm(question, kUnsavedNote) : ui::Confirm(question);
}

int RunProgram(platform::Adapter adapter, std::string_view project) {
  try {
    if (!ui::InitScreen(adapter)) return 1;
    ui::OpenFixedWindow(0, 0, 78, 23, "", ui::desktopColours);
    ShowTitleScreen();
    ui::ReadKeyCode();
    InitConstants();
    NewProject();
    // Until this first call the marked lines are empty, and Unsaved would report a change in an
    // untouched design.
    MarkSaved();
    BuildMainMenu();
    ui::ClearWindow();
    // `project` here is the name parameter, which hides the record of the same name. The menu has
    // to exist by now, because loading a file sets which of its items are enabled.
    if (!project.empty()) OpenProject(project);
    MainLoop();
    Shutdown();
    return 0;
  } catch (const platform::ProgramEnd& end) {
    // A run ended from inside a wait leaves nothing behind for the next one.
    Shutdown();
    return end.exitCode;
  }
}

}  // namespace app
