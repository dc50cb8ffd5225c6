/*
 * Lays out one furnace record as a form: ten general fields at the top and, below them, one of
 * twelve groups of further fields picked from a menu. Constant tables tie a group number to its
 * heading, labels and field numbers, and a field number to its cell, so drawing is a matter of
 * walking these tables. All 101 fields are created together, the grouped ones hidden; picking a
 * group makes its fields editable after the previous group's are hidden. A window must be open
 * before anything is drawn, and the fields must exist before a group is shown.
 */
#include "catalogue/record_fields_screen.h"

#include <array>
#include <string>
#include <variant>

#include "platform/codepage.h"
#include "platform/graphics.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace catalogue {

// The group picked last, 1 to 12, or 0 for none. It outlives the form it was picked in, so the
// number alone does not prove that the group is on the screen; ShownGroup() checks that.
int catalogueGroup = 0;

namespace {

struct Text {
  int column, row;
  std::string_view text;
};

// The highlighted heading of the general data (group 0) and of each group.
constexpr std::array<Text, 13> kHeadings = {{
    {3, 0, "Vstupní data:"_k},
    {3, 12, " Napájecí zdroj:"_k},
    {3, 12, "Přizpůsobovací transformátor:"_k},
    {3, 11, "Kelímek:"_k},
    {3, 12, "Víko kelímku"_k},
    {3, 12, "Dno pece:"_k},
    {3, 12, "Vodič vinutí:"_k},
    {3, 12, "Induktor:"_k},
    {3, 12, "Bočníky:"_k},
    {3, 12, "Stínění:"_k},
    {3, 12, "Kompenzace:"_k},
    {3, 11, "Chlazení:"_k},
    {3, 12, "Elektrické a provozní parametri:"_k},
}};

// Unlike a heading, whose index is its group, a label carries its group number, since groups have
// different numbers of labels.
struct Label {
  int group;
  int column, row;
  std::string_view text;
};

// Labels are padded so that the colon lines up before the field: 30 characters from column 3 end
// in column 32, which leaves one blank before a field in column 34. Some labels have no field of
// their own and head a section or the columns of a table.
constexpr Label kLabels[] = {
    {0, 3, 1, "                          Typ:"_k},
    {0, 3, 2, "                      Výrobce:"_k},
    {0, 3, 3, "                    Obsah [t]:"_k},
    {0, 3, 4, "                Druh kovu [-]:"_k},
    {0, 3, 5, "             Výkon pece [t/h]:"_k},
    {0, 3, 6, "                   Výkon [kW]:"_k},
    {0, 3, 7, "                Kmitočet [Hz]:"_k},
    {0, 3, 8, "         Koncová teplota [°C]:"_k},
    {0, 3, 9, "     Podíl zbylé taveniny [%]:"_k},
    {0, 3, 10, "               Typ konstrukce:"_k},
    {1, 3, 13, "                          Typ:"_k},
    {1, 3, 14, "                      Výrobce:"_k},
    {1, 3, 15, "       Výstupní kmitočet [Hz]:"_k},
    {1, 3, 16, "                   Výkon [kW]:"_k},
    {1, 3, 17, "   Napájecí napětí (vst.) [V]:"_k},
    {1, 3, 18, "          Výstupní napětí [V]:"_k},
    {1, 3, 19, "           Výstupní proud [A]:"_k},
    {2, 3, 13, "                          Typ:"_k},
    {2, 3, 14, "                      Výrobce:"_k},
    {2, 3, 15, "                  Výkon [kVA]:"_k},
    {2, 3, 16, "          Primární napětí [V]:"_k},
    {2, 3, 17, "        Sekundární napětí [V]:"_k},
    {2, 3, 18, "           Primární proud [A]:"_k},
    {2, 3, 19, "         Sekundární proud [A]:"_k},
    {2, 3, 20, "                 Účinnost [%]:"_k},
    {3, 1, 12, "     Vnitřní průměr d2 [m]:"_k},
    {3, 39, 12, "          Výška kovu l2 [m]:"_k},
    {3, 1, 13, "         Vnější průměr [m]:"_k},
    {3, 39, 13, "          Výška menisku [m]:"_k},
    {3, 1, 14, "       Výška (Vnitřní) [m]:"_k},
    {3, 39, 14, "Odchylka(asymetrie) ods [m]:"_k},
    {3, 39, 15, "  Počet vrstev vyložení [-]:"_k},
    {3, 3, 17, "                          Materiál              Tloušťka [m]"_k},
    {3, 3, 18, "               Vrstva 1 :"_k},
    {3, 3, 19, "               Vrstva 2 :"_k},
    {3, 3, 20, "               Vrstva 3 :"_k},
    {4, 3, 14, "    Počet vrstev vyložení [-]:"_k},
    {4, 3, 16, "                          Materiál              Tloušťka [m]"_k},
    {4, 3, 17, "               Vrstva 1 :"_k},
    {4, 3, 18, "               Vrstva 2 :"_k},
    {4, 3, 19, "               Vrstva 3 :"_k},
    {5, 3, 14, "    Počet vrstev vyložení [-]:"_k},
    {5, 3, 16, "                     Materiál              Tloušťka [m]    Průměr [m]"_k},
    {5, 3, 17, "          Vrstva 1 :"_k},
    {5, 3, 18, "          Vrstva 2 :"_k},
    {5, 3, 19, "          Vrstva 3 :"_k},
    {6, 3, 14, "            Číslo profilu [-]:"_k},
    {6, 3, 15, "          Rozměry:"_k},
    {6, 3, 16, "                        h [m]:"_k},
    {6, 3, 17, "                  hv (dv) [m]:"_k},
    {6, 3, 18, "                       lz [m]:"_k},
    {6, 3, 19, "                lzv (drg) [m]:"_k},
    {7, 3, 14, "                 Počet závitů:"_k},
    {7, 3, 15, "Počet závitů paralelních     :"_k},
    {7, 3, 16, "                 Výška l1 [m]:"_k},
    {7, 3, 17, "       Mezera mezi závity [m]:"_k},
    {7, 3, 18, "    Síla závitové izolace [m]:"_k},
    {8, 3, 14, "                Počet bočníků:"_k},
    {8, 3, 15, "       Mezera induktor-bočník:"_k},
    {8, 3, 16, "                 Výška lb [m]:"_k},
    {8, 3, 17, "                Šířka szb [m]:"_k},
    {8, 3, 18, "Mezera pro přívody     mp [m]:"_k},
    {8, 3, 19, "Mezera mezi bočníky    mb [m]:"_k},
    {9, 3, 14, "                     Materiál:"_k},
    {9, 3, 15, "            Tlouš%tka gek [m]:"_k},
    {9, 3, 16, "                Výška lek [m]:"_k},
    {9, 3, 17, "       Vnitřní průměr dek [m]:"_k},
    {10, 3, 14, "             Typ kondenzátorů:"_k},
    {10, 3, 15, "                      Výrobce:"_k},
    {10, 3, 16, "                        Počet:"_k},
    {10, 3, 17, "         Celkový výkon [kvar]:"_k},
    {10, 3, 18, "            Počet baterií [A]:"_k},
    {11, 3, 12, "         Výkon čerpadla[m³/h]:"_k},
    {11, 3, 13, "   Teplota vody [°C]:"_k},
    {11, 3, 14, "                     -vtok   :"_k},
    {11, 3, 15, "                     -výtok  :"_k},
    {11, 3, 16, "       Teplota induktoru [°C]:"_k},
    {11, 3, 17, "         Počet sekcí chlazení:"_k},
    {11, 3, 18, "     Délka větve chlazení [m]:"_k},
    {11, 3, 19, "Rychlost vody ve vodiči [m/s]:"_k},
    {11, 3, 20, "          Pokles tlaku [N/m²]:"_k},
    {12, 1, 13, "     Napětí induktoru [V]:"_k},
    {12, 39, 13, "Proud induktoru (nekomp)[A]:"_k},
    {12, 1, 14, "Činný výkon [kW]:          "_k},
    {12, 39, 14, "Proud zdroje (po komp.) [A]:"_k},
    {12, 1, 15, "  - odebraný ze sítě     :"_k},
    {12, 39, 15, "Účinnost  [%]:              "_k},
    {12, 1, 16, "  - odebraný ze zdroje   :"_k},
    {12, 39, 16, "   - elektrická            :"_k},
    {12, 1, 17, "  - dodaný do pece       :"_k},
    {12, 39, 17, "   - tepelná               :"_k},
    {12, 1, 18, "    Účiník       :        "_k},
    {12, 39, 18, "   - celková               :"_k},
    {12, 1, 19, "  - před kompenzací      :"_k},
    {12, 39, 19, "   - elektrotermická       :"_k},
    {12, 1, 20, "  - po kompenzaci        :"_k},
    {12, 39, 20, "   Spotřeba energie [kWh/t]:"_k},
};

// Cells repeat between groups: fields 11 and 18 both stand at column 34, row 13. Hence no two
// groups may be shown at once.
struct Cell {
  int column, row;
};

// Where field n stands: kFieldCells[n - 1]; its width is its capacity.
constexpr std::array<Cell, kFieldCount> kFieldCells = {{
    {34, 1}, {34, 2}, {34, 3}, {34, 4}, {34, 5}, {34, 6}, {34, 7}, {34, 8}, {34, 9}, {34, 10}, {34, 13}, {34, 14},
    {34, 15}, {34, 16}, {34, 17}, {34, 18}, {34, 19}, {34, 13}, {34, 14}, {34, 15}, {34, 16}, {34, 17}, {34, 18},
    {34, 19}, {34, 20}, {29, 12}, {29, 13}, {29, 14}, {68, 12}, {68, 13}, {68, 14}, {68, 15}, {29, 18}, {52, 18},
    {29, 19}, {52, 19}, {29, 20}, {52, 20}, {34, 14}, {29, 17}, {52, 17}, {29, 18}, {52, 18}, {29, 19}, {52, 19},
    {34, 14}, {24, 17}, {48, 17}, {61, 17}, {24, 18}, {48, 18}, {61, 18}, {24, 19}, {48, 19}, {61, 19}, {34, 14},
    {34, 16}, {34, 17}, {34, 18}, {34, 19}, {34, 14}, {34, 15}, {34, 16}, {34, 17}, {34, 18}, {34, 14}, {34, 15},
    {34, 16}, {34, 17}, {34, 18}, {34, 19}, {34, 14}, {34, 15}, {34, 16}, {34, 17}, {34, 14}, {34, 15}, {34, 16},
    {34, 17}, {34, 18}, {34, 12}, {34, 14}, {34, 15}, {34, 16}, {34, 17}, {34, 18}, {34, 19}, {34, 20}, {28, 13},
    {28, 15}, {28, 16}, {28, 17}, {28, 19}, {28, 20}, {68, 13}, {68, 14}, {68, 16}, {68, 17}, {68, 18}, {68, 19},
    {68, 20},
}};

// Field numbers counted from 1, both ends included.
struct FieldRange {
  int first, last;
};

// The fields of groups 1 to 12 (index group − 1); the ten before them are
// the general data.
constexpr std::array<FieldRange, 12> kGroupFields = {{
    {11, 17}, {18, 25}, {26, 38}, {39, 45}, {46, 55}, {56, 60},
    {61, 65}, {66, 71}, {72, 75}, {76, 80}, {81, 88}, {89, 101},
}};

// Walks the ranges with the number expected next: group 1 must start at 11, its end 17 makes 18
// the next start, and so on until 101 leaves 102. A gap would leave a field that no group can
// show; an overlap would put one field in two groups.
constexpr bool GroupsFollowTheGeneralFields() {
  int next = kGeneralFields + 1;
  for (const FieldRange& g : kGroupFields) {
    if (g.first != next || g.last < g.first) return false;
    next = g.last + 1;
  }
  return next == kFieldCount + 1;
}
static_assert(GroupsFollowTheGeneralFields());

// Compares neighbours, hence the start at 1. The first label needs no upper limit of its own, as
// the second may not have a smaller group.
constexpr bool LabelsGoInGroupOrder() {
  for (size_t k = 1; k < std::size(kLabels); ++k)
    if (kLabels[k].group < kLabels[k - 1].group || kLabels[k].group > 12) return false;
  return true;
}
static_assert(LabelsGoInGroupOrder());

// The order is binding: the number of the chosen item is used directly as the group number, so
// item 3 must name group 3.
constexpr std::array<std::string_view, 12> kGroupItems = {
    "Napájecí zdroj"_k, "Přizpůsobovací transformátor"_k, "Kelímek"_k, "Víko kelímku"_k,
    "Dno pece"_k,       "Vodič vinutí"_k,                 "Induktor"_k, "Bočníky"_k,
    "Stínění"_k,        "Kompenzace"_k,                   "Chlazení"_k, "Elektrické a provozní parametry"_k,
};

// Shorter items are filled with blanks to this width and longer ones would be cut; the longest now
// has 31 characters.
constexpr size_t kItemWidth = 38;

void WriteHeading(int group) {
  const Text& h = kHeadings[static_cast<size_t>(group)];
  ui::WriteColoured(h.column, h.row, h.text, ui::topWindow->background, ui::topWindow->valueColour);
}

void WriteLabels(int group) {
  for (const Label& l : kLabels)
    if (l.group == group) ui::WriteAt(l.column, l.row, l.text);
}

// Takes groups 1 to 12 only. Group 0 has no range here, and its index would wrap round to a huge
// value, so callers test for it first.
void SetGroupState(int group, int state) {
  const FieldRange& g = kGroupFields[static_cast<size_t>(group - 1)];
  for (int n = g.first; n <= g.last; ++n) ui::SetFieldState(n, state);
}

// The lower part of the window, below the general data, in its background.
void ClearGroupArea() {
  const ui::Window& w = *ui::topWindow;
  auto& g = platform::Gfx();
  g.SetFillStyle(platform::kSolidFill, w.background);
  // Row 11 is the first below the general data, whose last label is in row 10, and the highest one
  // a group uses. The right and bottom edges follow the window's size: one from 0,0 to 78,23 is
  // cleared up to 76 cells across and 21 down.
  g.Bar(ui::cellWidth, 11 * ui::cellHeight, ui::cellWidth * (w.x2 - w.x1 - 2), ui::cellHeight * (w.y2 - w.y1 - 2));
  g.SetColour(w.frameColour);
}

}  // namespace

// The check given to every record field; 0 accepts the text. The length limit matters because
// encoding cuts a text to its capacity: 11 characters in field 13, which takes 10, are refused
// here instead of losing the last one.
int CheckRecordField() {
  const ui::Field* f = ui::CurrentField();
  // The fields of this form are bound to strings; a variable of another type would make std::get
  // throw.
  const std::string& text = *std::get<std::string*>(f->variable);
  if (text.empty()) return ui::Refuse(1, "Pole nesmí zůstat prázdné"_k);
  return text.size() > f->width ? ui::Refuse(1, "Text je delší než pole"_k) : 0;
}

// The fields stay bound to the elements of `texts`, so the array must outlive the form. Creating
// them in ascending order in an empty form puts field n at index n - 1, which ShownGroup() relies
// on.
void CreateRecordFields(RecordTexts& texts) {
  for (int n = 1; n <= kFieldCount; ++n) {
    const Cell& c = kFieldCells[static_cast<size_t>(n - 1)];
    ui::InStr(c.column, c.row, texts[static_cast<size_t>(n - 1)], kRecordLayout[static_cast<size_t>(n - 1)].capacity,
              CheckRecordField, ShowAdditionalParameters, n <= kGeneralFields ? ui::kEditable : ui::kHidden);
  }
}

// Touches no fields, so it may run before they are created, as the browser does.
void WriteGeneralData() {
  WriteHeading(0);
  WriteLabels(0);
}

// Neither clears the area nor hides another group; when switching groups the caller does both
// first.
void ShowGroup(int group) {
  WriteHeading(group);
  WriteLabels(group);
  SetGroupState(group, ui::kEditable);
}

int ShownGroup() {
  if (catalogueGroup < 1 || catalogueGroup > 12 || !ui::currentForm) return 0;
  // Group 3 starts with field 26, so index 25 is looked at. One field is enough, because a group's
  // fields change state together. In a new form they start hidden, so a number kept from an
  // earlier form gives 0.
  const size_t first = static_cast<size_t>(kGroupFields[static_cast<size_t>(catalogueGroup - 1)].first - 1);
  const auto& fields = ui::currentForm->fields;
  return first < fields.size() && fields[first]->state == ui::kEditable ? catalogueGroup : 0;
}

// Also handed to every field as a callback. Needs a current form with at least one field, and
// returns the chosen group or 0.
int ShowAdditionalParameters() {
  ClearGroupArea();
  // The range test skips the case where no group was picked yet. Hiding must come before the new
  // choice overwrites the old number.
  if (catalogueGroup >= 1 && catalogueGroup <= 12) SetGroupState(catalogueGroup, ui::kHidden);
  // The current field may belong to the group just hidden, so the form goes back to field 1, which
  // stays editable.
  ui::currentForm->current = ui::currentForm->fields.front().get();
  ui::MenuRef menu;
  // Rows 9 to 22 less the frame leave 12 lines, one for each group.
  ui::NewMenu(menu, 19, 9, 59, 22, " Dodatečné parametry "_k);
  for (std::string_view item : kGroupItems) {
    std::string text(item);
    text.resize(kItemWidth, ' ');
    ui::AddMenuItem(menu, text, true);
  }
  // Leaving the menu without a choice gives 0: the lower area then stays empty and no group counts
  // as shown.
  catalogueGroup = ui::RunMenu(menu);
  if (catalogueGroup != 0) ShowGroup(catalogueGroup);
  ui::DisposeMenu(menu);
  return catalogueGroup;
}

}  // namespace catalogue
