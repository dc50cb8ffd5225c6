/*
 * Runs a pick list over the lining's material table and edits the highlighted row in place while
 * the list stays open. PickMaterial builds a MaterialList for one call; its Pick fills the menu,
 * hooks EditHighlighted into a function key and turns the chosen item into a material number.
 * Edits go straight into the project's table, so they stay even when the list is left without a
 * choice.
 */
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

// The blank, heading and blank rows ahead of the materials: menu item 4 is material 1. Pick must
// add exactly this many.
constexpr int kHeaderItems = 3;
constexpr int kHintSlot = 6;

state::LiningMaterial& Material(state::Lining& lining, int k) { return lining.materials[static_cast<size_t>(k - 1)]; }
std::string& MaterialName(state::Lining& lining, int k) { return lining.materialNames[static_cast<size_t>(k - 1)]; }

// The list over the record's material table while it is open.
class MaterialList {
 public:
  explicit MaterialList(state::Lining& lining) : lining_(lining) {}

  int Pick(std::string_view title, std::string_view editHint) {
    ui::NewMenu(menu_, 3, 2, 74, 12, title);
    const std::string blank(68, ' ');
    ui::AddMenuItem(menu_, blank, false);
    ui::AddMenuItem(menu_, " Lp.  materiál          A       B*1e-4      C*1e-6   Tepl. dov. [°C]"_k, false);
    ui::AddMenuItem(menu_, blank, false);
    for (int k = 1; k <= kMaterialCount; ++k) ui::AddMenuItem(menu_, MaterialRowText(lining_, k), true);

    ui::SetKeyHint(kHintSlot, editHint);
    // The form under the list may have its own handler in this slot, so it is kept and put back
    // afterwards.
    const ui::Action outerHandler = ui::fKeyHandler[kHintSlot];
    ui::fKeyHandler[kHintSlot] = [this] { return EditHighlighted(); };
    const int choice = ui::RunPickList(menu_);
    ui::fKeyHandler[kHintSlot] = outerHandler;
    ui::ClearKeyHint(kHintSlot);
    ui::DisposeMenu(menu_);
    const int k = choice - kHeaderItems;
    // Item 9 gives 6; a choice of 0 gives -3 and so returns 0.
    return k >= 1 && k <= kMaterialCount ? k : 0;
  }

 private:
  // F6 in the list: a small form over the highlighted row. What was typed is
  // kept however the form ends; B and C are typed in the units shown.
  int EditHighlighted() {
    const int k = menu_->current - kHeaderItems;
    if (k < 1 || k > kMaterialCount) {
      ui::Beep();
      return 0;
    }
    // With no current form, the first field below starts a new one; otherwise the fields would be
    // appended to the form waiting under the list.
    auto outer = std::move(ui::currentForm);
    ui::Window& list = *ui::topWindow;
    const int background = list.background;
    const int value = list.valueColour;
    list.background = 0;
    list.valueColour = 14;

    state::LiningMaterial& m = Material(lining_, k);
    std::string& name = MaterialName(lining_, k);
    Float6 b = m.B * 1e4;
    Float6 c = m.C * 1e6;
    Float6 tmax = m.tmax;
    // Material 1 is item 4 on row 3. The columns below match MaterialRowText, so each field covers
    // its own value in the row.
    const int row = k + 2;
    ui::InStr(7, row, name, kMaterialNameLength, ui::NoAction, ui::NoAction, ui::kEditable);
    ui::InReal(21, row, m.A, 10, 6, ui::NoAction, ui::NoAction, ui::kEditable);
    ui::InReal(32, row, b, 10, 5, ui::NoAction, ui::NoAction, ui::kEditable);
    ui::InReal(42, row, c, 10, 3, ui::NoAction, ui::NoAction, ui::kEditable);
    ui::InReal(52, row, tmax, 12, 0, ui::NoAction, ui::NoAction, ui::kEditable);
    ui::AskForm();
    // Names are looked up with their trailing blanks, so one shortened while typing must be padded
    // again to be found.
    name = PaddedMaterialName(name);
    m.B = b / 1e4;
    m.C = c / 1e6;
    m.tmax = tmax;

    list.background = background;
    list.valueColour = value;
    ui::currentForm = std::move(outer);
    // The small form's first field reset the handlers; the list goes on.
    ui::fKeyHandler[kHintSlot] = [this] { return EditHighlighted(); };
    auto& item = menu_->items[static_cast<size_t>(menu_->current - 1)];
    item.text = MaterialRowText(lining_, k);
    ui::DrawMenuItem(item, row, true);
    return 0;
  }

  state::Lining& lining_;
  ui::MenuRef menu_;
};

}  // namespace

std::string MaterialRowText(const state::Lining& lining, int k) {
  const state::LiningMaterial& m = lining.materials[static_cast<size_t>(k - 1)];
  return platform::FormatInt(k, 3) + "   " + lining.materialNames[static_cast<size_t>(k - 1)] +
         platform::FormatReal(m.A, 11, 6) + platform::FormatReal(m.B * 1e4, 11, 5) +
         platform::FormatReal(m.C * 1e6, 10, 3) + platform::FormatReal(m.tmax, 12, 0);
}

int PickMaterial(state::ProjectState& p, std::string_view title, std::string_view editHint) {
  return MaterialList(p.lining).Pick(title, editHint);
}

}  // namespace thermal
