#include <array>
#include <string>

#include "platform/codepage.h"
#include "platform/frontend.h"
#include "platform/printer.h"
#include "reports/pages.h"
#include "reports/print_messages.h"
#include "reports/reports_screen.h"
#include "state/project_state.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace reports {

namespace {

using state::project;

constexpr std::string_view kNotDone = "Tisk není dokončen !"_k;
constexpr std::string_view kNotReady = "Tisk není hotov !"_k;

template <Page page>
void PrintPage(std::string_view title, std::string_view message) {
  constexpr Page pages[] = {page};
  PrintReport(title, message, pages);
}
void PrintAll(std::string_view title, std::string_view message) { PrintReport(title, message, kAllPages); }

struct PrintMenuItem {
  std::string_view text;
  void (*show)();  // a result page, or
  void (*print)(std::string_view title, std::string_view message);
  std::string_view title, message;  // of a print-out
};

constexpr std::array<PrintMenuItem, 11> kPrintMenu = {{
    {"Provozní a elektrické parametry"_k, ShowElectricalResults, nullptr, {}, {}},
    {"Geometrické rozměry pece"_k, ShowGeometryResults, nullptr, {}, {}},
    {"Parametry kompenzačního zařízení"_k, ShowCompensationResults, nullptr, {}, {}},
    {"Parametry chladícího zařízení"_k, ShowCoolingResults, nullptr, {}, {}},
    {"Bilace výkonů"_k, ShowPowerBalance, nullptr, {}, {}},
    {"Tisk provozních a elektrických parametrů"_k, nullptr, PrintPage<Page::kElectrical>,
     " Elektrické a provozní parametry "_k, kNotDone},
    {"Tisk geometrických parametrů pece"_k, nullptr, PrintPage<Page::kGeometry>, " Geometrické rozměry pece "_k,
     kNotReady},
    {"Tisk parametrů kompenzačního zařízení"_k, nullptr, PrintPage<Page::kCompensation>,
     " Parametry pece po kompenzaci "_k, kNotReady},
    {"Tisk parametrů chladícího zařízení"_k, nullptr, PrintPage<Page::kCooling>, " Parametry chladícího systému "_k,
     kNotReady},
    {"Tisk bilance výkonů"_k, nullptr, PrintPage<Page::kPowerBalance>, " Bilance výkonu "_k, kNotReady},
    {"Tisk všech parametrů"_k, nullptr, PrintAll, " Veškeré perametry pece "_k, kNotReady},
}};
constexpr size_t kItemWidth = 46;

void TellOutcome(const platform::PrintJob& job) {
  if (const auto message = OutcomeMessage(job.outcome())) ui::MessageBox(*message);
}

}  // namespace

void ShowPrintMenu() {
  ui::SetTitle("");
  ui::MenuRef menu;
  ui::NewMenu(menu, 12, 3, 67, 15, " Tisk parametrů pece "_k);
  for (const PrintMenuItem& item : kPrintMenu) {
    std::string text(item.text);
    text.resize(std::max(text.size(), kItemWidth), ' ');
    ui::AddMenuItem(menu, text, true);
  }
  for (int chosen; (chosen = ui::RunMenu(menu)) != 0;) {
    const PrintMenuItem& item = kPrintMenu[static_cast<size_t>(chosen - 1)];
    if (item.show)
      item.show();
    else
      item.print(item.title, item.message);
  }
  ui::DisposeMenu(menu);
  ui::SetTitle("");
}

void PrintReport(std::string_view title, std::string_view message, std::span<const Page> pages) {
  ui::SetTitle(title);
  // When nothing is printed the print menu comes back under the item's
  // title, as after a result page whose check fails; the window is emptied
  // all the same, so that the prompt and a name no longer held do not stay
  // on it.
  if (project.projectFileName.empty()) {
    ui::WriteAt(24, 11, "Zadej název pece:"_k);
    ui::InStr(44, 11, project.projectFileName, 8, ui::NoAction, ui::NoAction, ui::kEditable);
    if (!ui::AskForm()) {
      project.projectFileName.clear();
      ui::ClearWindow();
      return;
    }
  }
  platform::PrintJob job(platform::EscPressed);
  if (!job.Open(platform::KamenickyToUtf8(project.projectFileName))) {
    ui::MessageBox(message);
    TellOutcome(job);
    ui::ClearWindow();
    return;
  }
  ui::ShowBusy("Tisknu ..."_k);
  const PrintOut out = PrintOutOf(project, pages, platform::PrintDate());
  for (const std::string& line : out.lines) job.WriteLine(line);
  for (const std::string_view failed : out.messages) ui::MessageBox(failed);
  job.Attach(out.document);
  // A job that did not arrive whole is not reported as printed.
  const bool printed = job.Close();
  ui::ShowBusy("");
  if (!printed) ui::MessageBox(message);
  TellOutcome(job);
  ui::SetTitle("");
  ui::ClearWindow();
}

}  // namespace reports
