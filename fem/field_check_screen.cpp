/*
 * Runs the field check behind a busy box and shows its result. A Worker runs RunCheck on a second
 * thread and leaves the level, preliminary figures and outcome in a Progress, which the screen's
 * loop polls under the same mutex between short key waits. Once an outcome is there the worker is
 * joined, the box closed, and either the table or the failure shown. Drawing and key reading stay
 * on the screen's thread; the worker touches only Progress and its own members.
 */
#include "fem/field_check_screen.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

#include "fem/check.h"
#include "platform/codepage.h"
#include "platform/frontend.h"
#include "platform/keys.h"
#include "platform/numbers.h"
#include "state/project_state.h"
#include "ui/screen.h"

namespace fem {

namespace {

using platform::RightAligned;
using Outcome = std::variant<CheckReport, CheckFailure>;

// What the solver's thread tells the screen.
struct Progress {
  // Guards the three fields below; both threads hold it for each access while the worker lives.
  std::mutex mutex;
  std::string level;
  std::optional<MeshRun> preliminary;
  std::optional<Outcome> outcome;
};

// The check on its own thread; leaving the screen by any road (a closed
// window ends the run from inside a key wait) cancels it and waits for it.
class Worker {
 public:
  Worker(const state::ProjectState& p, Progress& progress) : design_(p), progress_(progress) {
    options_.level = MeshLevel::kNormal;
    options_.limits.cancel = &cancel_;
    options_.progress = [this](const std::string& level, const MeshRun* preliminary) {
      const std::lock_guard lock(progress_.mutex);
      progress_.level = level;
      // A null pointer leaves the earlier preliminary figures in place, so they stay on screen
      // while a finer level is solved.
      if (preliminary) progress_.preliminary = *preliminary;
    };
    // Started last, because the thread reads options_ as soon as it runs.
    thread_ = std::thread([this] {
      // Run without the lock, which is taken only to store the result; otherwise the screen could
      // not read the progress during the solution.
      Outcome outcome = RunCheck(design_, options_);
      const std::lock_guard lock(progress_.mutex);
      progress_.outcome = std::move(outcome);
    });
  }
  // The flag must be raised before the join, or leaving early would wait for the whole solution.
  // The join comes before the members go, since the thread still uses design_, options_ and
  // cancel_.
  ~Worker() {
    cancel_ = true;
    thread_.join();
  }
  // The thread and the progress callback hold this object's address, so it must not be copied.
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;
  void Cancel() { cancel_ = true; }

 private:
  const state::ProjectState design_;
  Progress& progress_;
  std::atomic<bool> cancel_{false};
  CheckOptions options_;
  std::thread thread_;
};

// Names other than the four tested fall through to the word for the fine mesh.
std::string_view LevelText(std::string_view level) {
  if (level == "coarsest") return "nejhrubší"_k;
  if (level == "coarser") return "hrubší"_k;
  if (level == "coarse") return "hrubé"_k;
  if (level == "normal") return "střední"_k;
  return "jemné"_k;
}

// As wide as it is; a value that rounds to zero shows no sign.
std::string Fixed(Float6 v, int decimals) { return platform::FormatReal(v, 0, decimals); }

// A difference of 0.0312 shows as "3.1 %", and a missing one as "-".
std::string Percent(const std::optional<Float6>& d) { return d ? Fixed(*d * 100, 1) + " %" : "-"; }

constexpr int kBusyX1 = 8, kBusyY1 = 16, kBusyX2 = 71, kBusyY2 = 20;

void ShowBusyLines(const std::string& level, const std::optional<MeshRun>& preliminary) {
  // 71 − 8 − 2 = 61 spaces, written before each text so that a shorter one leaves no tail of the
  // longer one before it.
  const std::string blank(kBusyX2 - kBusyX1 - 2, ' ');
  ui::WriteAt(1, 0, blank);
  ui::WriteAt(1, 0, std::string("Řeší se pole na "_k) + std::string(LevelText(level)) + std::string(" síti ..."_k));
  if (preliminary) {
    ui::WriteAt(1, 1, blank);
    ui::WriteAt(1, 1, std::string("Předběžně: R "_k) + Fixed(preliminary->figures.terminalR * 1000, 4) +
                          std::string(" mΩ, X "_k) + Fixed(preliminary->figures.terminalX * 1000, 4) + std::string(" mΩ"_k));
  }
  ui::WriteAt(1, 2, "Esc přeruší výpočet."_k);
}

// Indexed like DesignBasis::methods, so the order must match the columns of the results page.
constexpr std::array<std::string_view, electrical::kMethodCount> kMethodHeaders = {"Trafo", "odpor vn.", "odpor mg.",
                                                                                  "Stř.hod."_k};
// One heading per entry of kFigureRows, in the same order; a change there needs one here.
constexpr std::array<std::string_view, std::size(kFigureRows)> kHeaders = {
    "R[mΩ/z²]"_k, "X[mΩ/z²]"_k, "účinnost"_k, "účiník"_k, "Pvsázky"_k, "Pvinutí"_k, "proud[A]"_k};
// Seven cells of 9 columns from column 11; text is right-aligned in 8, which leaves a blank
// between neighbours. Cell 2 starts at 11 + 2·9 = 29.
constexpr int kCell = 9, kFirstCell = 11;

void Cell(size_t k, int row, const std::string& text) {
  ui::WriteAt(kFirstCell + static_cast<int>(k) * kCell, row, RightAligned(text, kCell - 1));
}

void FiguresRow(int row, std::string_view label, const Figures& f) {
  ui::WriteAt(0, row, label);
  for (size_t k = 0; k < std::size(kFigureRows); ++k)
    Cell(k, row, Fixed(f.*kFigureRows[k].value * kFigureRows[k].scale, kFigureRows[k].decimals));
}

// The text for kModelled ends open: ShowTable appends the losses to it. The others are complete as
// they stand.
std::string_view ScreeningText(Screening s) {
  switch (s) {
    case Screening::kModelled:
      return "Stínění je v poli: ztráty "_k;
    case Screening::kSteelShield:
      return "Ocelové stínění (magnetické) není v poli modelováno."_k;
    case Screening::kShunts:
      return "Magnetické bočníky nejsou v poli modelovány."_k;
    case Screening::kNone:
      break;
  }
  return "";
}

// Needs a model with a winding and at least one level, as both are read unconditionally. The rows
// are fixed: levels from 1, headings at 5, field and its error at 6 and 7, methods from 8, closing
// lines from 16.
void ShowTable(const CheckReport& r) {
  ui::OpenWindow(1, 1, 78, 23, " Kontrola induktoru polem "_k, ui::listColours);
  ui::WriteAt(0, 0, std::string("Závitů "_k) + std::to_string(r.basis.turns) + std::string(", větví "_k) +
                        std::to_string(r.model.winding->branches) + std::string(", napětí "_k) + Fixed(r.basis.voltage, 1) +
                        std::string(" V, kmitočet "_k) + Fixed(r.model.frequency, 0) + " Hz");
  int row = 1;
  for (const MeshRun& m : r.levels) {
    ui::WriteAt(0, row, LevelText(m.name));
    ui::WriteAt(10, row,
                RightAligned(std::to_string(m.solution.nodes), 8) + std::string(" uzlů"_k) +
                    RightAligned(Fixed(m.solution.seconds, 1), 7) + std::string(" s   R "_k) +
                    RightAligned(Fixed(m.figures.terminalR * 1000, 4), 9) + std::string(" mΩ   X "_k) +
                    RightAligned(Fixed(m.figures.terminalX * 1000, 4), 9) + std::string(" mΩ"_k));
    ++row;
  }
  for (size_t k = 0; k < kHeaders.size(); ++k) Cell(k, 5, std::string(kHeaders[k]));
  FiguresRow(6, "pole", r.field);
  ui::WriteAt(0, 7, std::string(" chyba"_k));
  for (size_t k = 0; k < std::size(kFigureRows); ++k) Cell(k, 7, Fixed(r.error.*kFigureRows[k].value * 100, 2) + "%");
  row = 8;
  // Two rows per method, figures and differences, so four methods fill rows 8 to 15. The step sits
  // in the loop header so that a method without figures also takes its two rows.
  for (size_t m = 0; m < r.basis.methods.size(); ++m, row += 2) {
    const auto& f = r.basis.methods[m];
    // An empty nearest equals no index, so then no method gets the star.
    const std::string label = std::string(r.nearest == m ? "*" : "") + std::string(kMethodHeaders[m]);
    if (!f) {
      ui::WriteAt(0, row, label);
      Cell(0, row, "-");
      continue;
    }
    FiguresRow(row, label, *f);
    ui::WriteAt(0, row + 1, std::string(" rozdíl"_k));
    // The field is the reference: a method's 840 kW against the field's 800 kW shows as 5.0 %.
    for (size_t k = 0; k < std::size(kFigureRows); ++k)
      Cell(k, row + 1, Percent(Difference((*f).*kFigureRows[k].value, r.field.*kFigureRows[k].value)));
  }
  ui::WriteAt(0, 16, std::string("Kopule: tlak "_k) + Fixed(r.field.domePressure, 0) + std::string(" Pa, výška "_k) +
                         Fixed(r.field.domeHeight, 3) + std::string(" m (menisk stránek výsledků "_k) +
                         (r.meniscusHeight ? Fixed(*r.meniscusHeight, 3) + " m)" : std::string("-)")));
  ui::WriteAt(0, 17, std::string("Výkon návrhu "_k) + Fixed(r.basis.designPower, 1) + std::string(" kW žádá "_k) +
                         (r.turnsForDesignPower ? Fixed(*r.turnsForDesignPower, 2) : std::string("-")) +
                         std::string(" závitů; proud "_k) + Fixed(r.field.current, 0) + std::string(" A, "_k) +
                         Fixed(r.field.ampereTurns, 0) + " Az");
  std::string screening(ScreeningText(r.screening));
  if (r.screening == Screening::kModelled)
    screening += Fixed(r.field.shieldLoss, 2) + std::string(" kW, výpočtem stínění "_k) +
                 (r.shieldCalculated ? Fixed(*r.shieldCalculated, 2) + " kW" : std::string("-"));
  ui::WriteAt(0, 18, screening);
  ui::WriteAt(0, 19, std::string("Rozdíl: metoda proti poli na "_k) + std::string(LevelText(r.levels.back().name)) +
                         std::string(" síti; * nejbližší metoda."_k));
  ui::WriteAt(0, 20, "Libovolná klávesa zavře okno."_k);
  ui::ReadKeyCode();
  ui::CloseWindow();
}

// A failure in a window of its own: what failed, and the end of the
// program's log when there is one.
void ShowFailure(const CheckFailure& f) {
  if (f.log.empty()) {
    ui::MessageBox(f.text);
    return;
  }
  ui::OpenWindow(1, 5, 78, 20, " Kontrola induktoru polem "_k, ui::listColours);
  ui::WriteAt(0, 0, f.text);
  ui::WriteAt(0, 2, "Konec záznamu programu:"_k);
  int row = 3;
  // At most ten lines, rows 3 to 12, which keeps the log clear of the key hint on row 14.
  for (size_t start = 0; start < f.log.size() && row < 13; ++row) {
    size_t end = f.log.find('\n', start);
    if (end == std::string::npos) end = f.log.size();
    // The solvers write ASCII; anything else is shown as a mark.
    std::string line = f.log.substr(start, std::min<size_t>(end - start, 76));
    // Works byte by byte, so a tab becomes one mark and a two-byte UTF-8 letter two.
    for (char& c : line)
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
    ui::WriteAt(0, row, line);
    // Steps over the newline; after a last line without one, start passes the size and the loop
    // ends.
    start = end + 1;
  }
  ui::WriteAt(0, 14, "Libovolná klávesa zavře okno."_k);
  ui::ReadKeyCode();
  ui::CloseWindow();
}

}  // namespace

void FieldCheckScreen(const state::ProjectState& p) {
  // A design the model cannot describe is told at once, and nothing runs.
  const std::variant<Model, Problem> model = ModelOf(p);
  if (const Problem* problem = std::get_if<Problem>(&model)) {
    ui::MessageBox(problem->text);
    return;
  }
  // Declared outside the worker's block because the thread writes into it until it is joined.
  Progress progress;
  std::optional<Outcome> outcome;
  ui::OpenWindow(kBusyX1, kBusyY1, kBusyX2, kBusyY2, " Práce "_k, ui::messageColours);
  {
    // The block's end joins the thread, so the busy box closes and the outcome is shown only after
    // the solver's thread has finished.
    Worker worker(p, progress);
    std::string shownLevel;
    bool shownPreliminary = false;
    ShowBusyLines("normal", std::nullopt);
    for (;;) {
      {
        // Held for the inner block only; kept through the key wait, it would stall the solver's
        // thread at its next report.
        const std::lock_guard lock(progress.mutex);
        if (progress.outcome) {
          outcome = std::move(progress.outcome);
          break;
        }
        // Redraws only on a change. Preliminary figures that replace earlier ones show up through
        // the level name, which the callback sets under the same lock.
        if (progress.level != shownLevel || progress.preliminary.has_value() != shownPreliminary) {
          shownLevel = progress.level;
          shownPreliminary = progress.preliminary.has_value();
          ShowBusyLines(shownLevel, progress.preliminary);
        }
      }
      // The wait also paces the loop: progress is looked at about ten times a second without
      // spinning.
      const std::optional<int> key = platform::ReadKeyWithin(std::chrono::milliseconds(100));
      // Esc only raises the flag; the loop goes on polling until RunCheck returns and its outcome
      // is stored.
      if (key == platform::kEsc) worker.Cancel();
      else if (key) ui::Beep();
    }
  }
  ui::CloseWindow();
  // The loop is left only once an outcome has been taken, so the optional holds a value here.
  if (const CheckFailure* f = std::get_if<CheckFailure>(&*outcome)) {
    ShowFailure(*f);
    return;
  }
  ShowTable(std::get<CheckReport>(*outcome));
}

}  // namespace fem
