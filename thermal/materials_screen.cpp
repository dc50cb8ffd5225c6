#include "thermal/materials_screen.h"

#include <utility>

#include "platform/codepage.h"
#include "platform/numbers.h"
#include "state/project_state.h"
#include "thermal/losses.h"
#include "ui/form.h"
#include "ui/menu.h"

namespace thermal {

namespace {

constexpr int kHeaderItems = 3;
constexpr int kHintSlot = 6;

ui::MenuRef materialList;

state::LiningMaterial& Material(int k) { return state::project.lining.materials[static_cast<size_t>(k - 1)]; }
std::string& MaterialName(int k) { return state::project.lining.materialNames[static_cast<size_t>(k - 1)]; }

// F6 in the list: a small form over the highlighted row. What was typed is
// kept however the form ends; B and C are typed in the units shown.
int EditHighlightedMaterial() {
  const int k = materialList->current - kHeaderItems;
  if (k < 1 || k > kMaterialCount) {
    ui::Beep();
    return 0;
  }
  auto outer = std::move(ui::currentForm);
  ui::Window& list = *ui::topWindow;
  const int background = list.background;
  const int value = list.valueColour;
  list.background = 0;
  list.valueColour = 14;

  state::LiningMaterial& m = Material(k);
  Float6 b = m.B * 1e4;
  Float6 c = m.C * 1e6;
  Float6 tmax = m.tmax;
  const int row = k + 2;
  ui::InStr(7, row, MaterialName(k), kMaterialNameLength, ui::NoAction, ui::NoAction, ui::kEditable);
  ui::InReal(21, row, m.A, 10, 6, ui::NoAction, ui::NoAction, ui::kEditable);
  ui::InReal(32, row, b, 10, 5, ui::NoAction, ui::NoAction, ui::kEditable);
  ui::InReal(42, row, c, 10, 3, ui::NoAction, ui::NoAction, ui::kEditable);
  ui::InReal(52, row, tmax, 12, 0, ui::NoAction, ui::NoAction, ui::kEditable);
  ui::AskForm();
  MaterialName(k) = PaddedMaterialName(MaterialName(k));
  m.B = b / 1e4;
  m.C = c / 1e6;
  m.tmax = tmax;

  list.background = background;
  list.valueColour = value;
  ui::currentForm = std::move(outer);
  // The small form's first field reset the handlers; the list goes on.
  ui::fKeyHandler[kHintSlot] = EditHighlightedMaterial;
  auto& item = materialList->items[static_cast<size_t>(materialList->current - 1)];
  item.text = MaterialRowText(k);
  ui::DrawMenuItem(item, row, true);
  return 0;
}

}  // namespace

std::string MaterialRowText(int k) {
  const state::LiningMaterial& m = Material(k);
  return platform::FormatInt(k, 3) + "   " + MaterialName(k) + platform::FormatReal(m.A, 11, 6) + platform::FormatReal(m.B * 1e4, 11, 5) +
         platform::FormatReal(m.C * 1e6, 10, 3) + platform::FormatReal(m.tmax, 12, 0);
}

int PickMaterial(std::string_view title, std::string_view editHint) {
  ui::DisposeMenu(materialList);
  ui::NewMenu(materialList, 3, 2, 74, 12, title);
  const std::string blank(68, ' ');
  ui::AddMenuItem(materialList, blank, false);
  ui::AddMenuItem(materialList, " Lp.  materiál          A       B*1e-4      C*1e-6   Tepl. dov. [°C]"_k, false);
  ui::AddMenuItem(materialList, blank, false);
  for (int k = 1; k <= kMaterialCount; ++k) ui::AddMenuItem(materialList, MaterialRowText(k), true);

  ui::SetKeyHint(kHintSlot, editHint);
  const ui::Action outerHandler = ui::fKeyHandler[kHintSlot];
  ui::fKeyHandler[kHintSlot] = EditHighlightedMaterial;
  const int choice = ui::RunPickList(materialList);
  ui::fKeyHandler[kHintSlot] = outerHandler;
  ui::ClearKeyHint(kHintSlot);
  ui::DisposeMenu(materialList);
  const int k = choice - kHeaderItems;
  return k >= 1 && k <= kMaterialCount ? k : 0;
}

}  // namespace thermal
