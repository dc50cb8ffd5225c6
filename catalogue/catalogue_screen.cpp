#include "catalogue/catalogue_screen.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/catalogue_file.h"
#include "catalogue/record.h"
#include "catalogue/record_fields_screen.h"
#include "catalogue/record_print.h"
#include "platform/codepage.h"
#include "platform/frontend.h"
#include "platform/printer.h"
#include "reports/print_messages.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace catalogue {

std::string catalogueFileName;

namespace {

// The browser's record: its bytes as read (what lies behind each text is
// kept), the texts the fields edit, and where it came from.
std::string catalogueRecord;
RecordTexts catalogueTexts;
CatalogueFile catalogueFile;
int64_t catalogueRecordNo = 1;

constexpr int kFirstKey = 5;
constexpr int kLastKey = 10;

std::string Text(std::string_view a, std::string_view b, std::string_view c) {
  return std::string(a) + std::string(b) + std::string(c);
}

// "Záznam 3 souboru PStal.dat" and what happened to it.
std::string RecordMessage(int64_t n, std::string_view what) {
  return Text("Záznam "_k, std::to_string(n), Text(" souboru "_k, catalogueFile.path(), what));
}

// A file operation failed: the user is told which file and what, and the
// browser ends, the file as the failed operation left it (that is, as it was).
void Fail(const std::string& message) {
  ui::MessageBox(message);
  // Ending the form from inside its handler: the loop sees its form gone.
  ui::currentForm.reset();
}

void ShowRecord() {
  const DecodedRecord decoded = DecodeRecord(catalogueRecord);
  catalogueTexts = decoded.texts;  // element by element: the fields keep their variables
  if (decoded.damaged)
    ui::MessageBox(RecordMessage(catalogueRecordNo, " je poškozen, texty jsou zkráceny !"_k));
}

bool LoadCatalogueRecord(int64_t n) {
  if (!catalogueFile.Load(n, catalogueRecord)) return false;
  ShowRecord();
  return true;
}

void LoadOrFail(int64_t n) {
  if (!LoadCatalogueRecord(n)) Fail(RecordMessage(n, " nelze přečíst !"_k));
}

std::string Buffer() { return catalogueRecord = EncodeRecord(catalogueTexts, catalogueRecord); }

// Whether the change was made. A file another program replaced or keeps
// writing is told and the browser goes on, the texts as typed, so the user
// may try again on the file as it now is.
bool Done(CatalogueFile::Written written, const std::string& failure) {
  using Written = CatalogueFile::Written;
  switch (written) {
    case Written::kDone:
      return true;
    case Written::kFailed:
      Fail(failure);
      return false;
    case Written::kReloaded:
      ui::MessageBox(Text("Soubor "_k, catalogueFile.path(), " změnil jiný program, je načten znovu !"_k));
      catalogueRecordNo = std::clamp<int64_t>(catalogueRecordNo, 1, std::max<int64_t>(1, catalogueFile.Count()));
      return false;
    case Written::kBusy:
      ui::MessageBox(Text("Soubor "_k, catalogueFile.path(), " zapisuje jiný program, zkus to znovu !"_k));
      return false;
  }
  return false;
}

int AppendCatalogueRecord() {
  if (catalogueFile.TailBytes() != 0) {
    ui::MessageBox(Text("Soubor "_k, catalogueFile.path(), " končí neúplným záznamem, nový nelze přidat !"_k));
    return 0;
  }
  const int64_t n = catalogueFile.Count() + 1;
  if (Done(catalogueFile.Append(Buffer()), RecordMessage(n, " nelze zapsat !"_k)))
    catalogueRecordNo = catalogueFile.Count();
  return 0;
}

int DeleteCatalogueRecord() {
  if (!ui::Confirm("  Smazat záznam? (A/N)"_k)) return 0;
  if (catalogueFile.Count() > 0 &&
      !Done(catalogueFile.Delete(catalogueRecordNo), RecordMessage(catalogueRecordNo, " nelze odstranit !"_k)))
    return 0;
  if (catalogueRecordNo > catalogueFile.Count() && catalogueRecordNo > 1) --catalogueRecordNo;
  LoadOrFail(catalogueRecordNo);
  return 0;
}

// The browser's fixed texts and every shown field, as after opening.
void RedrawBrowser() {
  ui::SetTitle(" Parametry kelímkových pecí "_k);
  WriteGeneralData();
  if (const int group = ShownGroup()) ShowGroup(group);
  for (int n = 1; n <= kGeneralFields; ++n) ui::SetFieldState(n, ui::kEditable);
}

int PrintCatalogueRecord() {
  platform::PrintJob job(platform::EscPressed);
  // The job is named after the file, as an automatic PDF of it will be.
  const std::string& path = catalogueFile.path();
  const bool opened = job.Open(path.substr(0, path.rfind('.')));
  bool printed = false;
  if (opened) {
    ui::ShowBusy("Tisknu..."_k);
    Buffer();
    for (const std::string& line : RecordPrintLines(catalogueTexts)) job.WriteLine(line);
    printed = job.Close();
    ui::ShowBusy("");
    ui::SetTitle("");
    ui::ClearWindow();
  }
  // A printer that failed on the way gets the same message as one that
  // never opened; then what became of the job, as every print-out tells it.
  if (!printed) ui::MessageBox("Tisk není dokončen"_k);
  if (const auto message = reports::OutcomeMessage(job.outcome())) ui::MessageBox(*message);
  if (opened) RedrawBrowser();
  return 0;
}

int ChangeCatalogueRecord() {
  if (!ui::Confirm("  Změnit záznam? (A/N)"_k)) return 0;
  Done(catalogueFile.Replace(catalogueRecordNo, Buffer()), RecordMessage(catalogueRecordNo, " nelze zapsat !"_k));
  return 0;
}

int PreviousCatalogueRecord() {
  if (catalogueRecordNo < 2) {
    ui::Beep();
    ui::MessageBox("    První záznam!"_k);
    return 0;
  }
  LoadOrFail(--catalogueRecordNo);
  return 0;
}

int NextCatalogueRecord() {
  if (catalogueRecordNo >= catalogueFile.Count()) {
    ui::Beep();
    ui::MessageBox("     Poslední záznam!"_k);
    return 0;
  }
  LoadOrFail(++catalogueRecordNo);
  return 0;
}

struct KeyAction {
  std::string_view hint;
  int (*action)();
};

// F5 to F10.
constexpr KeyAction kKeyActions[] = {
    {"Přidej"_k, AppendCatalogueRecord},  {"Odstraň"_k, DeleteCatalogueRecord},
    {"Tiskni"_k, PrintCatalogueRecord},   {"Změň"_k, ChangeCatalogueRecord},
    {"Předchozí"_k, PreviousCatalogueRecord}, {"Následný"_k, NextCatalogueRecord},
};
static_assert(std::size(kKeyActions) == kLastKey - kFirstKey + 1);

// The file opened, or created when the user agrees; false when there is
// none to browse.
bool OpenCatalogueFile() {
  if (const std::optional<std::string> path = ExistingCatalogueFile(catalogueFileName)) {
    if (catalogueFile.Open(*path)) return true;
    ui::MessageBox(Text("Soubor "_k, *path, " nelze otevřít pro čtení a zápis !"_k));
    return false;
  }
  if (!ui::Confirm("Soubor dat neexistuje!  Založit nový? (A/N)"_k)) return false;
  if (catalogueFile.Create(catalogueFileName)) return true;
  ui::MessageBox(Text("Soubor "_k, catalogueFileName, " nelze založit !"_k));
  return false;
}

void RunBrowser() {
  catalogueRecordNo = 1;
  ui::SetTitle(" Parametry kelímkových pecí "_k);
  WriteGeneralData();
  if (!LoadCatalogueRecord(catalogueRecordNo)) {
    ui::MessageBox(RecordMessage(catalogueRecordNo, " nelze přečíst !"_k));
    return;
  }
  if (catalogueFile.TailBytes() != 0)
    ui::MessageBox(Text("Poslední záznam souboru "_k, catalogueFile.path(), " je neúplný !"_k));
  CreateRecordFields(catalogueTexts);
  for (int key = kFirstKey; key <= kLastKey; ++key) {
    const KeyAction& k = kKeyActions[key - kFirstKey];
    ui::SetKeyHint(key, k.hint);
    ui::fKeyHandler[static_cast<size_t>(key)] = k.action;
  }
  ui::EditForm();
  // A form ended by a failed operation has not cleared its hints.
  ui::ClearKeyHint(1);
  for (int key = kFirstKey; key <= kLastKey; ++key) {
    ui::fKeyHandler[static_cast<size_t>(key)] = ui::NoAction;
    ui::ClearKeyHint(key);
  }
}

}  // namespace

void BrowseCatalogue() {
  catalogueRecord.assign(kRecordSize, '\0');
  if (!OpenCatalogueFile()) return;
  RunBrowser();
  catalogueFile.Close();
  ui::SetTitle("");
  ui::ClearWindow();
}

void ShowCatalogueMenu() {
  ui::MenuRef menu;
  ui::NewMenu(menu, 24, 3, 56, 10, " Parametry existujících pecí "_k);
  ui::AddMenuItem(menu, std::string(24, ' '), false);
  for (const CatalogueKind& kind : kCatalogues) ui::AddMenuItem(menu, kind.menuText, true);
  while (const int choice = ui::RunMenu(menu)) {
    catalogueFileName = std::string(kCatalogues[static_cast<size_t>(choice - 2)].fileName);
    BrowseCatalogue();
  }
  ui::DisposeMenu(menu);
}

}  // namespace catalogue
