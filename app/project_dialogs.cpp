#include "app/project_dialogs.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/main_program.h"
#include "app/record.h"
#include "platform/codepage.h"
#include "state/project_file.h"
#include "state/project_state.h"
#include "ui/form.h"
#include "ui/main_menu.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace app {

namespace {

using state::Float6;
// The saved variables' file lines when the design was last loaded, saved or reset.
std::vector<std::string> markedLines;

std::vector<std::string> SavedLines() { return state::ProjectFileLines(project, state::MenuFlags{}); }

// Lines that differ only in a real's last digits, as a recomputation on
// opening a screen may leave them, are the same value.
bool SameLine(const std::string& a, const std::string& b) {
  if (a == b) return true;
  const std::optional<Float6> x = state::ParseFileReal(a), y = state::ParseFileReal(b);
  return x && y && std::abs(*x - *y) <= 1e-12 * std::max(std::abs(*x), std::abs(*y));
}

// flags[k] belongs to menu item k + 1. Flags stay false when there is no menu or it has fewer
// items.
state::MenuFlags MainMenuFlags() {
  state::MenuFlags flags{};
  if (ui::mainMenu)
    for (size_t k = 0; k < flags.size() && k < ui::mainMenu->items.size(); ++k)
      flags[k] = ui::mainMenu->items[k].enabled;
  return flags;
}

std::string FileName() { return project.projectFileName + ".par"; }

std::string Text(std::string_view a, std::string_view b, std::string_view c) {
  return std::string(a) + std::string(b) + std::string(c);
}

// Reading once the name is known: the file's values replace the saved ones,
// its flags those of items 2 to 14.
void ReadNamedFile() {
  // Whatever the lines hold, they are read as the file's values; only a
  // file that cannot be read whole within the limit is left alone.
  const state::ProjectText text = state::ReadProjectFile(project.projectFileName);
  switch (text.file.problem) {
    case platform::InputFile::Problem::kNone:
      break;
    case platform::InputFile::Problem::kCannotOpen:
      ui::MessageBox(Text("Soubor "_k, FileName(), " nenalezen !"_k));
      return;
    case platform::InputFile::Problem::kNotRegularFile:
      ui::MessageBox(Text("Soubor "_k, FileName(), " není obyčejný soubor !"_k));
      return;
    case platform::InputFile::Problem::kTooLarge:
      ui::MessageBox(Text("Soubor "_k, FileName(), " je příliš velký ("_k) + std::to_string(text.file.size) +
                     " B) !");
      return;
    case platform::InputFile::Problem::kCannotRead:
      ui::MessageBox(Text("Soubor "_k, FileName(), " nelze přečíst !"_k));
      return;
  }
  ui::ShowBusy("Načítám ..."_k);
  state::MenuFlags flags{};
  const state::ReadOutcome outcome = state::ReadProjectLines(text.lines, project, flags);
  MarkSaved();
  for (int item = kFirstProgressItem; item <= kLastProgressItem; ++item)
    ui::EnableMainItem(static_cast<ui::MainItem>(item), flags[static_cast<size_t>(item - 1)]);
  ui::ShowBusy("");
  // The values stay as read; but a load that took zeros for the rest must
  // not pass for a complete one.
  const std::string line = std::to_string(outcome.line);
  if (outcome.stop == state::ReadOutcome::Stop::kBadNumber)
    ui::MessageBox(Text("Řádek "_k, line, " není číslo, hodnoty od něj jsou 0 !"_k));
  else if (outcome.stop == state::ReadOutcome::Stop::kEndOfFile)
    ui::MessageBox(Text("Chybí řádky od "_k, line, ", jejich hodnoty jsou 0 !"_k));
}

}  // namespace

void MarkSaved() { markedLines = SavedLines(); }

bool Unsaved() {
  const std::vector<std::string> lines = SavedLines();
  if (lines.size() != markedLines.size()) return true;
  for (size_t k = std::tuple_size_v<state::MenuFlags>; k < lines.size(); ++k)
    if (!SameLine(lines[k], markedLines[k])) return true;
  return false;
}

bool MayDiscard() {
  return !Unsaved() || ui::Confirm(std::string(kUnsavedNote) + std::string(" Pokračovat? (A/N)"_k));
}

int FileNameValidator() {
  return state::IsProjectName(project.projectFileName)
             ? 0
             : ui::Refuse(1, "Jméno: 1 až 8 znaků bez / a \\, ne na začátku tečka"_k);
}

int FileListHelp() {
  const std::vector<std::string> names = state::ProjectNames();
  if (names.empty()) {
    ui::MessageBox(" Soubory s daty pecí nebyly nalezeny ! "_k);
    // With no file to choose from, a name already typed is dropped as well.
    project.projectFileName.clear();
    return 0;
  }
  std::vector<std::string> texts;
  for (const std::string& name : names) texts.push_back("   " + name);
  // Pick counts from 1, and 0 leaves the typed name alone. Row 3 takes names[2], without the
  // blanks put before it in texts.
  if (const int chosen = ui::Pick(59, 2, 76, 15, " Soubory s daty "_k, texts))
    project.projectFileName = names[static_cast<size_t>(chosen - 1)];
  return 0;
}

void SaveProject() {
  ui::SetTitle(" Uložení parametrů pece "_k);
  ui::WriteAt(24, 11, "Zadej název souboru:"_k);
  ui::InStr(44, 11, project.projectFileName, 8, FileNameValidator, ui::NoAction, ui::kEditable);
  if (ui::AskForm()) {
    ui::ShowBusy("Ukládám ..."_k);
    const bool saved = state::SaveProjectFile(project.projectFileName, project, MainMenuFlags());
    ui::ShowBusy("");
    if (saved) MarkSaved();
    if (!saved) ui::MessageBox(Text("Soubor "_k, FileName(), " nelze uložit !"_k));
  }
  ui::SetTitle("");
  ui::ClearWindow();
}

void LoadProject() {
  if (!MayDiscard()) return;
  ui::SetTitle(" Načtení parametrů pece "_k);
  ui::ClearWindow();
  ui::WriteAt(24, 11, "Zadej název souboru:"_k);
  ui::SetKeyHint(1, "Pomoc - nalistování souborů"_k);
  ui::InStr(44, 11, project.projectFileName, 8, FileNameValidator, FileListHelp, ui::kEditable);
  if (ui::AskForm()) ReadNamedFile();
  ui::SetTitle("");
  ui::ClearKeyHint(1);
  ui::ClearWindow();
}

void OpenProject(std::string_view name) {
  ui::SetTitle(" Načtení parametrů pece "_k);
  ui::ClearWindow();
  // No form runs here, so the validator is not asked; ParseOptions has already refused a PROJECT
  // that is not named like a project file.
  project.projectFileName = std::string(name);
  ReadNamedFile();
  ui::SetTitle("");
  ui::ClearWindow();
}

}  // namespace app
