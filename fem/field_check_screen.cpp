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

using Outcome = std::variant<CheckReport, CheckFailure>;

// What the solver's thread tells the screen.
struct Progress {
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
      if (preliminary) progress_.preliminary = *preliminary;
    };
    thread_ = std::thread([this] {
      Outcome outcome = RunCheck(design_, options_);
      const std::lock_guard lock(progress_.mutex);
      progress_.outcome = std::move(outcome);
    });
  }
  ~Worker() {
    cancel_ = true;
    thread_.join();
  }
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

std::string_view LevelText(std::string_view level) {
  if (level == "coarser") return "hrubší"_k;
  if (level == "coarse") return "hrubé"_k;
  if (level == "normal") return "střední"_k;
  return "jemné"_k;
}

// As wide as it is; a difference that rounds to zero shows no sign.
std::string Fixed(Float6 v, int decimals) { return platform::FormatReal(v, 0, decimals); }

std::string Percent(const std::optional<Float6>& d) { return d ? Fixed(*d * 100, 1) + " %" : "-"; }

std::string Right(std::string s, size_t width) {
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

constexpr int kBusyX1 = 8, kBusyY1 = 16, kBusyX2 = 71, kBusyY2 = 20;

void ShowBusyLines(const std::string& level, const std::optional<MeshRun>& preliminary) {
  const std::string blank(kBusyX2 - kBusyX1 - 2, ' ');
  ui::WriteAt(1, 0, blank);
  ui::WriteAt(1, 0, std::string("Řeší se pole na "_k) + std::string(LevelText(level)) + std::string(" síti ..."_k));
  if (preliminary) {
    ui::WriteAt(1, 1, blank);
    ui::WriteAt(1, 1, std::string("Předběžně: R vsázky "_k) + Fixed(preliminary->solution.rCharge * 1000, 5) +
                          std::string(" mΩ, X "_k) + Fixed(preliminary->solution.x * 1000, 5) + std::string(" mΩ"_k));
  }
  ui::WriteAt(1, 2, "Esc přeruší výpočet."_k);
}

// The rows of the table: each figure's scale and decimals.
struct Figure {
  Float6 Figures::*value;
  Float6 scale;
  int decimals;
};
constexpr std::array<Figure, 5> kFigures = {{
    {&Figures::r, 1000, 5},
    {&Figures::x, 1000, 5},
    {&Figures::eta, 1, 4},
    {&Figures::cosPhi, 1, 4},
    {&Figures::chargePower, 1, 1},
}};
constexpr std::array<std::string_view, electrical::kMethodCount> kMethodHeaders = {"Trafo", "odpor vn.", "odpor mg.",
                                                                                  "Stř.hod."_k};
constexpr int kCell = 13, kFirstCell = 11;

void FiguresRow(int row, std::string_view label, const Figures& f) {
  ui::WriteAt(0, row, label);
  for (size_t k = 0; k < kFigures.size(); ++k)
    ui::WriteAt(kFirstCell + static_cast<int>(k) * kCell, row,
                Right(Fixed(f.*kFigures[k].value * kFigures[k].scale, kFigures[k].decimals), kCell - 1));
}

void ShowTable(const CheckReport& r) {
  ui::OpenWindow(1, 1, 78, 23, " Kontrola induktoru polem "_k, ui::listColours);
  ui::WriteAt(0, 0, std::string("Závitů "_k) + std::to_string(r.basis.turns) + std::string(", proud "_k) + Fixed(r.basis.current, 1) +
                        std::string(" A (sloupec "_k) + std::string(kMethodHeaders[static_cast<size_t>(r.basis.carriedOn)]) +
                        std::string("), kmitočet "_k) + Fixed(r.model.frequency, 0) + " Hz");
  ui::WriteAt(0, 2, "síť         uzlů    čas [s]   R vsázky [mΩ]    X [mΩ]   (na závit²)"_k);
  int row = 3;
  for (const MeshRun* m : {&r.coarser, &r.finer}) {
    std::string name(LevelText(m->name));
    ui::WriteAt(0, row, name);
    ui::WriteAt(8, row, Right(std::to_string(m->solution.nodes), 8) + Right(Fixed(m->solution.seconds, 1), 11) +
                            Right(Fixed(m->solution.rCharge * 1000, 5), 16) + Right(Fixed(m->solution.x * 1000, 5), 10));
    ++row;
  }
  ui::WriteAt(0, 5, std::string("změna mezi sítěmi: R vsázky "_k) + Percent(r.rChange) + ", X " + Percent(r.xChange));
  constexpr std::array<std::string_view, 5> kHeaders = {"R [mΩ/z²]"_k, "X [mΩ/z²]"_k, "účinnost"_k, "účiník"_k,
                                                       "P vsázky[kW]"_k};
  for (size_t k = 0; k < kHeaders.size(); ++k)
    ui::WriteAt(kFirstCell + static_cast<int>(k) * kCell, 7, Right(std::string(kHeaders[k]), kCell - 1));
  FiguresRow(8, "pole", r.finer.figures);
  row = 9;
  for (size_t m = 0; m < r.basis.methods.size(); ++m, row += 2) {
    const auto& f = r.basis.methods[m];
    if (!f) {
      ui::WriteAt(0, row, kMethodHeaders[m]);
      ui::WriteAt(kFirstCell, row, Right("-", kCell - 1));
      continue;
    }
    FiguresRow(row, kMethodHeaders[m], *f);
    ui::WriteAt(0, row + 1, std::string(" rozdíl"_k));
    for (size_t k = 0; k < kFigures.size(); ++k)
      ui::WriteAt(kFirstCell + static_cast<int>(k) * kCell, row + 1,
                  Right(Percent(Difference((*f).*kFigures[k].value, r.finer.figures.*kFigures[k].value)), kCell - 1));
  }
  ui::WriteAt(0, 18, std::string("Rozdíl: metoda proti poli na "_k) + std::string(LevelText(r.finer.name)) +
                         std::string(" síti."_k));
  ui::WriteAt(0, 19, std::string("R pole = vsázka z pole + vinutí "_k) + Fixed(r.basis.r1 * 1000, 5) +
                         std::string(" mΩ/z² (vnesených odporů)."_k));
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
  for (size_t start = 0; start < f.log.size() && row < 13; ++row) {
    size_t end = f.log.find('\n', start);
    if (end == std::string::npos) end = f.log.size();
    // The solvers write ASCII; anything else is shown as a mark.
    std::string line = f.log.substr(start, std::min<size_t>(end - start, 76));
    for (char& c : line)
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
    ui::WriteAt(0, row, line);
    start = end + 1;
  }
  ui::WriteAt(0, 14, "Libovolná klávesa zavře okno."_k);
  ui::ReadKeyCode();
  ui::CloseWindow();
}

}  // namespace

void FieldCheckScreen() {
  // A design the model cannot describe is told at once, and nothing runs.
  const std::variant<Model, Problem> model = ModelOf(state::project);
  if (const Problem* problem = std::get_if<Problem>(&model)) {
    ui::MessageBox(problem->text);
    return;
  }
  Progress progress;
  std::optional<Outcome> outcome;
  ui::OpenWindow(kBusyX1, kBusyY1, kBusyX2, kBusyY2, " Práce "_k, ui::messageColours);
  {
    Worker worker(state::project, progress);
    std::string shownLevel;
    bool shownPreliminary = false;
    ShowBusyLines("coarse", std::nullopt);
    for (;;) {
      {
        const std::lock_guard lock(progress.mutex);
        if (progress.outcome) {
          outcome = std::move(progress.outcome);
          break;
        }
        if (progress.level != shownLevel || progress.preliminary.has_value() != shownPreliminary) {
          shownLevel = progress.level;
          shownPreliminary = progress.preliminary.has_value();
          ShowBusyLines(shownLevel, progress.preliminary);
        }
      }
      const std::optional<int> key = platform::ReadKeyWithin(std::chrono::milliseconds(100));
      if (key == platform::kEsc) worker.Cancel();
      else if (key) ui::Beep();
    }
  }
  ui::CloseWindow();
  if (const CheckFailure* f = std::get_if<CheckFailure>(&*outcome)) {
    ShowFailure(*f);
    return;
  }
  ShowTable(std::get<CheckReport>(*outcome));
}

}  // namespace fem
