#include <array>
#include <optional>
#include <span>
#include <string>

#include "platform/codepage.h"
#include "platform/frontend.h"
#include "platform/numbers.h"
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

constexpr std::string_view kNotDone = "Tisk není dokončen !"_k;
constexpr std::string_view kNotReady = "Tisk není hotov !"_k;

constexpr Page kElectricalPage[] = {Page::kElectrical};
constexpr Page kGeometryPage[] = {Page::kGeometry};
constexpr Page kCompensationPage[] = {Page::kCompensation};
constexpr Page kCoolingPage[] = {Page::kCooling};
constexpr Page kPowerBalancePage[] = {Page::kPowerBalance};

struct PrintMenuItem {
  std::string_view text;
  std::optional<Page> shown;        // a result page on the screen, or
  std::span<const Page> printed;    // the pages of a print-out,
  std::string_view title, message;  // its title and the message of its failure
};

constexpr std::array<PrintMenuItem, 11> kPrintMenu = {{
    {"Provozní a elektrické parametry"_k, Page::kElectrical, {}, {}, {}},
    {"Geometrické rozměry pece"_k, Page::kGeometry, {}, {}, {}},
    {"Parametry kompenzačního zařízení"_k, Page::kCompensation, {}, {}, {}},
    {"Parametry chladícího zařízení"_k, Page::kCooling, {}, {}, {}},
    {"Bilace výkonů"_k, Page::kPowerBalance, {}, {}, {}},
    {"Tisk provozních a elektrických parametrů"_k, {}, kElectricalPage, " Elektrické a provozní parametry "_k,
     kNotDone},
    {"Tisk geometrických parametrů pece"_k, {}, kGeometryPage, " Geometrické rozměry pece "_k, kNotReady},
    {"Tisk parametrů kompenzačního zařízení"_k, {}, kCompensationPage, " Parametry pece po kompenzaci "_k,
     kNotReady},
    {"Tisk parametrů chladícího zařízení"_k, {}, kCoolingPage, " Parametry chladícího systému "_k, kNotReady},
    {"Tisk bilance výkonů"_k, {}, kPowerBalancePage, " Bilance výkonu "_k, kNotReady},
    {"Tisk všech parametrů"_k, {}, kAllPages, " Veškeré perametry pece "_k, kNotReady},
}};
constexpr size_t kItemWidth = 46;

// Called after a good close as well, since a job that went through may still have something to
// tell, such as where an automatic PDF went.
void TellOutcome(const platform::PrintJob& job) {
  if (const auto message = OutcomeMessage(job.outcome())) ui::MessageBox(*message);
}

}  // namespace

void ShowPrintMenu(state::ProjectState& p) {
  ui::SetTitle("");
  ui::MenuRef menu;
  ui::NewMenu(menu, 12, 3, 67, 15, " Tisk parametrů pece "_k);
  for (const PrintMenuItem& item : kPrintMenu) {
    ui::AddMenuItem(menu, platform::LeftAligned(item.text, kItemWidth), true);
  }
  for (int chosen; (chosen = ui::RunMenu(menu)) != 0;) {
    const PrintMenuItem& item = kPrintMenu[static_cast<size_t>(chosen - 1)];
    if (item.shown)
      ShowResultPage(p, *item.shown);
    else
      PrintReport(p, item.title, item.message, item.printed);
  }
  ui::DisposeMenu(menu);
  ui::SetTitle("");
}

void PrintReport(state::ProjectState& p, std::string_view title, std::string_view message,
                 std::span<const Page> pages) {
  ui::SetTitle(title);
  // When nothing is printed the print menu comes back under the item's
  // title, as after a result page whose check fails; the window is emptied
  // all the same, so that the prompt and a name no longer held do not stay
  // on it.
  if (p.projectFileName.empty()) {
    ui::WriteAt(24, 11, "Zadej název pece:"_k);
    ui::InStr(44, 11, p.projectFileName, 8, ui::NoAction, ui::NoAction, ui::kEditable);
    if (!ui::AskForm()) {
      p.projectFileName.clear();
      ui::ClearWindow();
      return;
    }
  }
  platform::PrintJob job(platform::EscPressed);
  if (!job.Open(platform::KamenickyToUtf8(p.projectFileName))) {
    ui::MessageBox(message);
    TellOutcome(job);
    ui::ClearWindow();
    return;
  }
  ui::ShowBusy("Tisknu ..."_k);
  const PrintOut out = PrintOutOf(p, pages, platform::PrintDate());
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
