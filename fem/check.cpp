/*
 * Checks a furnace design by solving its field on three mesh levels and comparing the result with
 * the figures of the calculation methods. RunCheck builds the model, solves each job in its own
 * thread, and turns the solutions, which are for one ampere, into figures at the inductor voltage.
 * The first three jobs are the levels from coarsest to finest and the rest are neighbouring
 * numbers of turns; the code after the threads relies on that order. The three levels give the
 * error estimates, and the neighbours give the turns that would meet the design power. CheckTable
 * and CheckJson then write the same finished report as text and as JSON.
 */
#include "fem/check.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

#include "input/supply.h"
#include "platform/codepage.h"
#include "platform/locks.h"
#include "platform/numbers.h"
#include "platform/process.h"
#include "reports/pages.h"
#include "shielding/shield.h"

namespace fem {

namespace fs = std::filesystem;

namespace {

// Marks a --keep folder as the check's own, so that a later check may
// replace what an earlier one wrote there, and nothing else.
constexpr const char* kKeepMark = ".tavirona-fem";

// Returns none when the folder may be used, otherwise the reason it may not. A missing folder is
// created; an existing one must be empty or carry the mark.
std::optional<std::string> PrepareKeep(const std::string& keep) {
  std::error_code ec;
  // symlink_status looks at the name itself, so a link is reported as a link and is refused below
  // as not being a folder.
  const fs::file_status st = fs::symlink_status(keep, ec);
  if (!fs::exists(st)) {
    if (!fs::create_directories(keep, ec)) return "cannot create the folder '" + keep + "': " + ec.message();
  } else if (!fs::is_directory(st)) {
    return "'" + keep + "' is not a folder";
  } else if (!fs::exists(fs::path(keep) / kKeepMark) && !fs::is_empty(keep, ec)) {
    // The mark gets here through CopyKept, which copies it along with the solver's files.
    return "the folder '" + keep + "' holds files that are not the field check's; name an empty or new one";
  }
  return std::nullopt;
}

// Each file goes beside its place under a temporary name, then over it, so
// that a link planted there is replaced, never written through.
std::optional<std::string> CopyKept(const fs::path& from, const std::string& keep) {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
    // The solver's MPI session folder is no file of the check's.
    if (!e.is_regular_file(ec)) continue;
    const fs::path target = fs::path(keep) / e.path().filename();
    // The temporary name is in the same folder, so the rename stays on one file system and
    // replaces the old file in one step.
    const fs::path part = fs::path(keep) / (".part-" + e.path().filename().string());
    // copy_file refuses an existing target here, so a part left by a broken run must go first.
    // Removing a link removes the link, not what it points to.
    fs::remove(part, ec);
    // rename returns nothing, so the comma expression reads its outcome from ec.
    if (!fs::copy_file(e.path(), part, ec) || (fs::rename(part, target, ec), ec))
      return "cannot keep " + target.string() + ": " + ec.message();
  }
  return std::nullopt;
}

// The solvers' folder in TMPDIR, held by its lock while the check runs and
// removed by a signal that ends us; one a killed check left is removed by
// the next check.
class TemporaryFolder {
 public:
  // On failure path() stays empty, which RunCheck tests before it starts any solver.
  TemporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    const std::string parent = tmp && *tmp ? tmp : "/tmp";
    platform::RemoveLeftovers(parent, [](std::string_view name) {
      // Matches names of the form mkdtemp makes below: the 13 characters of the prefix and six
      // more, 19 in all. Other entries of the folder are left alone.
      return name.size() == kPrefix.size() + 6 && name.starts_with(kPrefix);
    });
    // A clean-up of another check may take a new folder before it is claimed: make another then.
    for (int attempt = 0; attempt < 10 && fd_ < 0; ++attempt) {
      // mkdtemp overwrites the X's, so each attempt needs a fresh pattern.
      std::string pattern = parent + "/" + std::string(kPrefix) + "XXXXXX";
      if (!mkdtemp(pattern.data())) return;
      // O_DIRECTORY and O_NOFOLLOW make the open fail if the name has become a file or a link;
      // O_CLOEXEC keeps the descriptor out of programs started by exec.
      const int fd = open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd >= 0 && platform::ClaimCreated(fd, pattern)) {
        // The descriptor and the path are set together, so path_ is empty exactly when fd_ is -1.
        // Setting fd_ also ends the loop.
        fd_ = fd;
        path_ = pattern;
        onSignal_.emplace(path_);
      } else if (fd >= 0) {
        close(fd);
      }
    }
  }
  ~TemporaryFolder() {
    if (fd_ < 0) return;
    // Removed while still claimed, so that no clean-up meets it half gone.
    std::error_code ec;
    fs::remove_all(path_, ec);
    // Given up only after the removal, so that a signal arriving during it still has the folder
    // registered.
    onSignal_.reset();
    close(fd_);
  }
  // A copy would remove the same folder and close the same descriptor a second time.
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  static constexpr std::string_view kPrefix = "tavirona-fem-";
  std::string path_;
  int fd_ = -1;
  std::optional<platform::RemovedOnSignal> onSignal_;
};

CheckFailure FailureOf(const SolveFailure& f) {
  return {f.kind == SolveFailure::Kind::kCancelled, f.message, f.text, f.log};
}

// A constant, not the default argument itself: clang takes no consteval call there.
constexpr std::string_view kFolderFailureText = "Nelze použít složku pro soubory řešiče"_k;

// The leading false says that this was no cancellation. The message carries the details, the text
// a general sentence, and the log stays empty.
CheckFailure FolderFailure(const std::string& message, std::string_view text = kFolderFailureText) {
  return {false, message, std::string(text), ""};
}

}  // namespace

// The signed relative difference: 110 against 100 gives 0.1. There is none against a reference of
// 0 or when the quotient is not finite.
std::optional<Float6> Difference(Float6 value, Float6 reference) {
  if (reference == 0) return std::nullopt;
  const Float6 d = (value - reference) / reference;
  return std::isfinite(d) ? std::optional(d) : std::nullopt;
}

namespace {

constexpr Float6 kGravity = 9.80665;  // [m/s²]

// The field's figures at the inductor voltage: the solution is for one ampere.
FieldFigures FieldFiguresOf(const FieldSolution& s, const DesignBasis& b, Float6 density) {
  FieldFigures f;
  // The cast comes first, so the square is formed in Float6 and not in int.
  const Float6 n2 = Float6(b.turns) * b.turns;
  const Float6 z = std::hypot(s.r, s.x);
  f.terminalR = s.r;
  f.terminalX = s.x;
  f.r = s.r / n2;
  f.x = s.x / n2;
  // At one ampere a loss in watts equals a resistance in ohms, so the charge's loss over the
  // terminal resistance is the efficiency.
  f.eta = s.r > 0 ? s.chargeLoss / s.r : 0;
  f.cosPhi = z > 0 ? s.r / z : 0;
  // Without an impedance the current is set to 0 instead of infinity, and all powers below become
  // 0 with it.
  f.current = z > 0 ? b.voltage / z : 0;
  // Losses grow with the square of the current. At 1000 V and 0.5 Ohm the current is 2000 A, so a
  // charge loss of 0.1 W at one ampere becomes 400 kW.
  const Float6 i2 = f.current * f.current;
  f.chargePower = i2 * s.chargeLoss / 1000;
  f.windingLoss = i2 * s.windingLoss / 1000;
  f.shieldLoss = i2 * s.shieldLoss / 1000;
  f.ampereTurns = f.current * b.turns;
  f.domePressure = i2 * s.domePressure;
  // The factor 1000 takes the density from thousands of kg/m³ to kg/m³: with a density of 7, about
  // 6865 Pa hold up 0.1 m. A density of 0 gives a height of 0, which RunCheck uses for the
  // neighbouring turns.
  f.domeHeight = density > 0 ? f.domePressure / (density * 1000 * kGravity) : 0;
  return f;
}

// Every figure of the field, for the error estimate.
constexpr Float6 FieldFigures::*kAllFigures[] = {
    &FieldFigures::r,           &FieldFigures::x,           &FieldFigures::eta,        &FieldFigures::cosPhi,
    &FieldFigures::chargePower, &FieldFigures::windingLoss, &FieldFigures::current,    &FieldFigures::terminalR,
    &FieldFigures::terminalX,   &FieldFigures::ampereTurns, &FieldFigures::shieldLoss, &FieldFigures::domePressure,
    &FieldFigures::domeHeight};

// Richardson's estimate from three levels, each half the size of the one
// before: the order the changes show (held between 1 and 4) and the finest
// level's relative error. Changes that do not shrink leave the last change
// as the error.
std::pair<Float6, Float6> Extrapolated(Float6 coarsest, Float6 coarser, Float6 finest) {
  // For 1.16, 1.04 and 1.01 the changes are 0.12 and 0.03, their ratio is 4 and the order 2; the
  // error is 0.03 / 3 / 1.01, about 1 %.
  const Float6 d1 = coarser - finest, d2 = coarsest - coarser;
  // No change between the two finest levels counts as no error; the order of 2 is then only a
  // nominal value.
  if (finest == 0 || d1 == 0) return {2, 0};
  const Float6 ratio = d2 / d1;
  // Written as a negation so that NaN lands here too, as does a negative ratio from values that
  // swing to and fro. An order of 0 marks figures that do not converge.
  if (!(ratio > 1)) return {0, std::abs(d1 / finest)};
  // A ratio of 1.5 would give an order of 0.58; held at 1, the error is the whole last change. The
  // upper limit keeps the divisor at 15 or less, so a lucky ratio cannot make the error vanish.
  const Float6 order = std::clamp(std::log2(ratio), 1.0, 4.0);
  return {order, std::abs(d1 / (std::exp2(order) - 1) / finest)};
}

// The parts of the solution the figures are made of, and each one's error.
struct PartErrors {
  Float6 charge = 0, winding = 0, shield = 0, x = 0, dome = 0;
};

PartErrors PartErrorsOf(const std::vector<MeshRun>& levels) {
  // Needs three levels with the coarsest first, the order in which RunCheck fills them.
  const auto error = [&](Float6 FieldSolution::*part) {
    return Extrapolated(levels[0].solution.*part, levels[1].solution.*part, levels[2].solution.*part).second;
  };
  return {error(&FieldSolution::chargeLoss), error(&FieldSolution::windingLoss), error(&FieldSolution::shieldLoss),
          error(&FieldSolution::x), error(&FieldSolution::domePressure)};
}

// The parts' errors carried into each figure as bounds: the resistance is
// the sum of the losses, the operating point follows the impedance, the
// powers and the pressure its square.
FieldFigures CarriedErrors(const FieldSolution& s, const PartErrors& e) {
  // The fields of this FieldFigures hold relative errors, not the figures themselves.
  FieldFigures f;
  // Each part's error weighs by its share of the resistance: 1 % on a charge with 80 % of it and 2
  // % on a winding with 20 % make 1.2 %.
  const Float6 r = s.r > 0 ? (e.charge * s.chargeLoss + e.winding * s.windingLoss + e.shield * s.shieldLoss) / s.r : 0;
  const Float6 z2 = s.r * s.r + s.x * s.x;
  // The impedance is the root of r² + x², so each error counts by its square's share; where the
  // reactance dominates, its error decides.
  const Float6 z = z2 > 0 ? (s.r * s.r * r + s.x * s.x * e.x) / z2 : 0;
  f.r = f.terminalR = r;
  f.x = f.terminalX = e.x;
  // The efficiency is a quotient, so as a bound the errors of its two sides add up. The power
  // factor below follows the same rule.
  f.eta = e.charge + r;
  f.cosPhi = r + z;
  f.current = f.ampereTurns = z;
  // The current enters the powers squared and carries the impedance's error, hence twice z.
  f.chargePower = e.charge + 2 * z;
  f.windingLoss = e.winding + 2 * z;
  f.shieldLoss = e.shield + 2 * z;
  f.domePressure = f.domeHeight = e.dome + 2 * z;
  return f;
}

// The number of turns that gives the power, on a line through the two
// nearest solved numbers in log–log (power falls about as 1/N²).
std::optional<Float6> TurnsFor(Float6 power, std::vector<TurnsPower> solved) {
  if (solved.size() < 2 || !(power > 0)) return std::nullopt;
  // RunCheck puts the design's own turns first, so the points must be sorted here; the vector is a
  // copy and the caller's order stays.
  std::sort(solved.begin(), solved.end(), [](const TurnsPower& a, const TurnsPower& b) { return a.turns < b.turns; });
  // Moves on while the next point still has more power than wanted. With 19, 20 and 21 turns at
  // 440, 400 and 360 kW, a wanted 380 kW picks the pair 20 and 21. Outside the solved range the
  // nearest end pair is extended.
  size_t k = 0;
  while (k + 2 < solved.size() && solved[k + 1].power > power) ++k;
  const TurnsPower &a = solved[k], &b = solved[k + 1];
  // The logarithms need positive powers, and equal powers would give a slope of 0 to divide by.
  if (!(a.power > 0 && b.power > 0) || a.power == b.power) return std::nullopt;
  const Float6 slope = std::log(b.power / a.power) / std::log(Float6(b.turns) / a.turns);
  // With a slope of -2 and 400 kW at 20 turns, 441 kW asks for 20 / 1.05, about 19.05 turns.
  const Float6 n = a.turns * std::exp(std::log(power / a.power) / slope);
  return std::isfinite(n) ? std::optional(n) : std::nullopt;
}

Float6 TurnsPowerOf(const FieldFigures& f, const DesignBasis& b) {
  // The design power counts either the charge alone or the whole power at the inductor. Each power
  // in the search for turns must pass through here, so that like is compared with like.
  return b.designPowerInCharge ? f.chargePower : f.chargePower + f.windingLoss + f.shieldLoss;
}

// The closed construction is settled first, then any that is not shielded; what reaches the last
// line has a shield, and only the question whether the field includes it remains.
Screening ScreeningOf(const state::ProjectState& p) {
  if (input::kConstructions.Holds(p.input.constructionType, input::Construction::kClosed)) return Screening::kShunts;
  if (!input::kConstructions.Holds(p.input.constructionType, input::Construction::kShielded)) return Screening::kNone;
  return ShieldModelled(p) ? Screening::kModelled : Screening::kSteelShield;
}

// The method whose figures lie nearest the field's: the smallest mean of
// the relative differences' sizes.
std::optional<size_t> NearestMethod(const CheckReport& r) {
  // The result is an index into the basis's methods, which also picks the title in the table and
  // the key in the JSON.
  std::optional<size_t> nearest;
  Float6 best = 0;
  for (size_t m = 0; m < r.basis.methods.size(); ++m) {
    if (!r.basis.methods[m]) continue;
    Float6 sum = 0;
    int count = 0;
    for (const FigureRow& row : kFigureRows)
      if (const auto d = Difference((*r.basis.methods[m]).*row.value, r.field.*row.value)) sum += std::abs(*d), ++count;
    // Figures whose field value is 0 have no difference and are not counted; with none left the
    // mean would be 0 / 0.
    if (count == 0) continue;
    // The mean and not the sum is compared, as methods may differ in how many figures count. In a
    // tie the earlier method stays.
    if (!nearest || sum / count < best) nearest = m, best = sum / count;
  }
  return nearest;
}

// One solver run. Its thread writes only this job's result, so the threads need no lock between
// them.
struct Job {
  std::string name;
  Model model;
  Float6 factor = 1;
  std::variant<FieldSolution, SolveFailure> result;
};

}  // namespace

// The project is not changed: neighbouring numbers of turns are tried on copies. Solver failures
// are gathered first and returned only after the files have been kept.
std::variant<CheckReport, CheckFailure> RunCheck(const state::ProjectState& p, const CheckOptions& options) {
  const std::variant<Model, Problem> model = ModelOf(p);
  if (const Problem* problem = std::get_if<Problem>(&model))
    return CheckFailure{false, "cannot check: " + problem->what, problem->text, ""};
  // Tested before any solver starts, so that an unusable folder does not cost a whole calculation.
  if (!options.keep.empty())
    if (auto error = PrepareKeep(options.keep)) return FolderFailure(*error);

  CheckReport r;
  r.model = std::get<Model>(model);
  r.basis = std::get<DesignBasis>(DesignBasisOf(p));
  r.screening = ScreeningOf(p);
  // Removed with its files on each return, so whatever is to be kept must be copied out before.
  TemporaryFolder folder;
  if (folder.path().empty()) return FolderFailure("cannot make a temporary folder for the solver's files",
                                                  std::string("Nelze vytvořit dočasnou složku pro soubory řešiče"_k));

  // The chosen level and the two below it; the neighbouring numbers of
  // turns on the coarsest, whose error the design's own turns there show.
  const int level = static_cast<int>(options.level);
  const Float6 factor = SizeFactor(options.level);
  // Below the first named level there are no names: with level 0 chosen the runs are called
  // "coarsest", "coarser" and the name of level 0.
  const auto nameOf = [](int k) {
    return k >= 0 ? std::string(kMeshLevelNames[k]) : k == -1 ? std::string("coarser") : std::string("coarsest");
  };
  std::vector<Job> jobs;
  // The size factors are 4, 2 and 1 times the chosen one, the halving that Extrapolated counts on.
  for (int k = 2; k >= 0; --k) jobs.push_back({nameOf(level - k), r.model, factor * std::exp2(k), {}});
  for (const int turns : {r.basis.turns - 1, r.basis.turns + 1}) {
    // A design with a single turn has no lower neighbour.
    if (turns < 1) continue;
    state::ProjectState q = p;
    q.conductor.turnCount = static_cast<int16_t>(turns);
    const auto neighbour = ModelOf(q);
    // A neighbour that gives no model is simply left out. The factor is that of jobs[0], so the
    // mesh error largely cancels in the ratio taken later.
    if (const Model* m = std::get_if<Model>(&neighbour))
      jobs.push_back({"turns" + std::to_string(turns), *m, factor * 4, {}});
  }
  const std::string finerName = jobs[2].name;
  // Called without a run first, to announce the level before the solvers start; the second call
  // brings the preliminary figures.
  if (options.progress) options.progress(finerName, nullptr);
  {
    // The threads hold references into jobs, so nothing may be added to that vector from here
    // until all are joined.
    std::vector<std::thread> threads;
    for (Job& job : jobs)
      threads.emplace_back([&job, &folder, &options] {
        job.result = Solve(job.model, job.factor, folder.path(), job.name, options.limits);
      });
    // The middle level is waited for first, so its figures can be shown while the finest may still
    // be running.
    threads[1].join();
    if (options.progress)
      if (const auto* s = std::get_if<FieldSolution>(&jobs[1].result)) {
        MeshRun preliminary{jobs[1].name, *s, FieldFiguresOf(*s, r.basis, p.input.metalDensity)};
        options.progress(finerName, &preliminary);
      }
    // Each thread must be joined exactly once before the vector goes; the one at index 1 already
    // has been.
    for (size_t k = 0; k < threads.size(); ++k)
      if (k != 1) threads[k].join();
  }
  // The first failure in job order is the one reported. It is held back so that the files of a
  // failed run are still copied to the kept folder.
  std::optional<CheckFailure> failure;
  for (const Job& job : jobs)
    if (const SolveFailure* f = std::get_if<SolveFailure>(&job.result)) {
      failure = FailureOf(*f);
      break;
    }
  // Written into the temporary folder, so that CopyKept carries the mark over with the rest.
  if (!options.keep.empty())
    std::ofstream(fs::path(folder.path()) / kKeepMark) << "files of the field check\n";
  if (!options.keep.empty())
    if (auto error = CopyKept(folder.path(), options.keep)) {
      // A failed copy is added to the solver's message and does not hide it.
      if (failure) failure->message += "; " + *error;
      else failure = FolderFailure(*error);
    }
  if (failure) return *failure;

  // No job failed, so each one holds a FieldSolution from here on and std::get cannot throw.
  for (size_t k = 0; k < 3; ++k) {
    const FieldSolution& s = std::get<FieldSolution>(jobs[k].result);
    r.levels.push_back({jobs[k].name, s, FieldFiguresOf(s, r.basis, p.input.metalDensity)});
  }
  r.field = r.levels[2].figures;
  // A figure's own extrapolation, and never less than its parts' errors
  // carried into it: parts converging from either side hide each other's.
  const FieldFigures carried = CarriedErrors(r.levels[2].solution, PartErrorsOf(r.levels));
  // The order comes from the figure's own three values, the error from the larger of the two
  // estimates: 0.2 % of its own against 0.5 % carried gives 0.5 %.
  for (Float6 FieldFigures::*figure : kAllFigures) {
    const auto [order, error] =
        Extrapolated(r.levels[0].figures.*figure, r.levels[1].figures.*figure, r.levels[2].figures.*figure);
    r.order.*figure = order;
    r.error.*figure = std::max(error, carried.*figure);
  }
  // The turns either side on the coarsest level, scaled by what the chosen
  // level makes of the design's own turns there.
  const Float6 power = TurnsPowerOf(r.levels[2].figures, r.basis), coarsest = TurnsPowerOf(r.levels[0].figures, r.basis);
  // The design's own turns keep the unscaled power of the finest level.
  r.turnPowers.push_back({r.basis.turns, power});
  for (size_t k = 3; k < jobs.size(); ++k) {
    // The figures depend on the number of turns, so the neighbour needs a basis with its own.
    DesignBasis b = r.basis;
    // The number is read back from the job's name after the five letters of "turns": "turns21"
    // gives 21. The names given above and this line must change together.
    b.turns = std::stoi(jobs[k].name.substr(5));
    const Float6 neighbour = TurnsPowerOf(FieldFiguresOf(std::get<FieldSolution>(jobs[k].result), b, 0), b);
    // If the neighbour has 380 kW and the design 410 kW on the coarsest mesh, but 400 kW on the
    // finest, the neighbour counts as 380 * 400 / 410, about 371 kW.
    r.turnPowers.push_back({b.turns, coarsest > 0 ? neighbour * power / coarsest : 0});
  }
  r.turnsForDesignPower = TurnsFor(r.basis.designPower, r.turnPowers);
  r.nearest = NearestMethod(r);
  // The shield calculation is repeated at the field's current and power, so that its loss and the
  // field's belong to the same operating point.
  if (r.screening == Screening::kModelled) {
    shielding::ShieldInput in = shielding::ShieldInputOf(p);
    in.shieldInductorCurrent = r.field.current;
    in.shieldFurnacePower = r.field.chargePower + r.field.windingLoss;
    const shielding::ShieldResult shield = shielding::ComputeShieldLosses(in);
    // With any other status the value stays none, and the table says "no value".
    if (shield.status == shielding::ShieldStatus::kComputed) r.shieldCalculated = shield.shieldLosses;
  }
  r.meniscusHeight = reports::DerivedValuesOf(p).meniscusHeight;
  return r;
}

namespace {

using platform::RightAligned;

// In the order of the basis's methods, since both are reached by the same index.
constexpr const char* kMethodTitles[] = {"air transf.", "introduced", "magnetic", "mean"};

// As wide as it is; a value that rounds to zero shows no sign.
std::string Fixed(Float6 v, int decimals) { return platform::FormatReal(v, 0, decimals); }

std::string Percent(const std::optional<Float6>& d, int decimals = 1) {
  return d ? Fixed(*d * 100, decimals) + " %" : "-";
}

// JSON has no infinity or NaN, so these become null. Ten significant digits with sign, point and
// exponent take 17 characters at most, well within the buffer.
std::string JsonNumber(Float6 v) {
  if (!std::isfinite(v)) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

std::string JsonNumber(const std::optional<Float6>& v) { return v ? JsonNumber(*v) : "null"; }

// The scale and the decimals serve only the table, which shows mOhm; the JSON writes the value as
// stored.
struct Extra {
  const char* label;
  const char* json;
  Float6 scale;
  int decimals;
  Float6 FieldFigures::*value;
};
// The field's own figures beyond the compared ones.
constexpr Extra kExtras[] = {
    {"terminal R [mOhm]", "terminalR", 1000, 4, &FieldFigures::terminalR},
    {"terminal X [mOhm]", "terminalX", 1000, 4, &FieldFigures::terminalX},
    {"ampere-turns [A]", "ampereTurns", 1, 0, &FieldFigures::ampereTurns},
    {"P shield [kW]", "shieldLoss", 1, 2, &FieldFigures::shieldLoss},
    {"dome pressure [Pa]", "domePressure", 1, 0, &FieldFigures::domePressure},
    {"dome height [m]", "domeHeight", 1, 3, &FieldFigures::domeHeight},
};

std::string JsonFigures(const Figures& f) {
  std::string s = "{";
  for (const FigureRow& row : kFigureRows)
    s += std::string(s.size() > 1 ? ", " : "") + "\"" + row.json + "\": " + JsonNumber(f.*row.value);
  return s + "}";
}

std::string JsonFieldFigures(const FieldFigures& f) {
  std::string s = JsonFigures(f);
  // Takes off the closing brace so that the further figures continue the same object.
  s.pop_back();
  for (const Extra& e : kExtras) s += std::string(", \"") + e.json + "\": " + JsonNumber(f.*e.value);
  return s + "}";
}

std::string ScreeningText(const CheckReport& r) {
  switch (r.screening) {
    case Screening::kModelled:
      return "The shield is a massive cylinder in the field: " + Fixed(r.field.shieldLoss, 2) +
             " kW in it, the shield calculation gives " +
             (r.shieldCalculated ? Fixed(*r.shieldCalculated, 2) + " kW" : std::string("no value")) +
             " at the field's current.\n";
    case Screening::kSteelShield:
      return "The steel shield is not modelled (magnetic); the field is that of the furnace without it.\n";
    case Screening::kShunts:
      return "The magnetic shunts are not modelled (laminated, non-linear); the field is that of the furnace "
             "without them.\n";
    case Screening::kNone:
      break;
  }
  return "";
}

}  // namespace

// Reads the winding and the levels 0 to 2 without a test, so it takes only the report of a
// completed RunCheck.
std::string CheckTable(const CheckReport& r) {
  std::string t;
  const Winding& w = *r.model.winding;
  t += "Field check: " + std::to_string(r.basis.turns) + " turns" +
       (w.branches > 1 ? " in each of " + std::to_string(w.branches) + " parallel branches" : std::string()) + ", " +
       Fixed(r.model.frequency, 0) + " Hz, " + Fixed(r.basis.voltage, 1) + " V at the inductor\n\n";
  t += "mesh           nodes  time [s]  R [mOhm]     X [mOhm]\n";
  for (const MeshRun& m : r.levels)
    t += (m.name + "          ").substr(0, 10) + RightAligned(std::to_string(m.solution.nodes), 8) +
         RightAligned(Fixed(m.solution.seconds, 1), 10) + RightAligned(Fixed(m.figures.terminalR * 1000, 4), 10) +
         RightAligned(Fixed(m.figures.terminalX * 1000, 4), 13) + "\n";
  t += "\n" + RightAligned("", 19) + RightAligned("field", 10) + RightAligned("error", 9);
  // When no method is nearest the comparison is false for each, and no star appears. The width of
  // 20 matches the 11 and 9 places of value and difference in the rows below.
  for (size_t m = 0; m < std::size(kMethodTitles); ++m)
    t += RightAligned(std::string(r.nearest == m ? "*" : "") + kMethodTitles[m], 20);
  t += "\n";
  for (const FigureRow& row : kFigureRows) {
    const Float6 field = r.field.*row.value;
    std::string line = row.label;
    // Cuts or fills the label to the 19 places the heading leaves blank.
    line.resize(19, ' ');
    line += RightAligned(Fixed(field * row.scale, row.decimals), 10) + RightAligned(Percent(r.error.*row.value, 2), 9);
    for (const auto& m : r.basis.methods) {
      if (!m) {
        line += RightAligned("-", 20);
        continue;
      }
      const Float6 v = (*m).*row.value;
      line += RightAligned(Fixed(v * row.scale, row.decimals), 11) + RightAligned(Percent(Difference(v, field)), 9);
    }
    t += line + "\n";
  }
  for (const Extra& e : kExtras) {
    // The shield's row stands only where the shield is part of the field.
    if (e.value == &FieldFigures::shieldLoss && r.screening != Screening::kModelled) continue;
    std::string line = e.label;
    line.resize(19, ' ');
    t += line + RightAligned(Fixed(r.field.*e.value * e.scale, e.decimals), 10) +
         RightAligned(Percent(r.error.*e.value, 2), 9);
    if (e.value == &FieldFigures::domeHeight)
      t += "  result pages' meniscus: " + (r.meniscusHeight ? Fixed(*r.meniscusHeight, 3) + " m" : std::string("-"));
    t += "\n";
  }
  if (w.branches > 1) {
    t += "branch currents [A]";
    // The solution's branch currents belong to one ampere in all, so their size is multiplied by
    // the field's current.
    for (const auto& i : r.levels.back().solution.branchCurrents)
      t += RightAligned(Fixed(std::abs(i) * r.field.current, 1), 10);
    t += "\n";
  }
  t += "\nturns and power [kW] (" + std::string(r.basis.designPowerInCharge ? "into the charge" : "at the inductor") +
       ", on the " + r.levels[2].name + " mesh; either side scaled from the " + r.levels[0].name + " one):";
  // The report keeps the design's own turns first; the line of powers reads by rising number.
  std::vector<TurnsPower> sorted = r.turnPowers;
  std::sort(sorted.begin(), sorted.end(), [](const TurnsPower& a, const TurnsPower& b) { return a.turns < b.turns; });
  for (const TurnsPower& tp : sorted) t += "  " + std::to_string(tp.turns) + ": " + Fixed(tp.power, 1);
  t += "\nthe design power " + Fixed(r.basis.designPower, 1) + " kW asks for " +
       (r.turnsForDesignPower ? Fixed(*r.turnsForDesignPower, 2) : std::string("-")) + " turns\n\n";
  t += ScreeningText(r);
  t += "Each column at its own current at the inductor voltage; differences are the method's figure against the\n"
       "field on the " + r.levels.back().name + " mesh, whose estimated error is beside it; * marks the method nearest "
       "the field.\n";
  return t;
}

std::string CheckJson(const CheckReport& r) {
  std::string j = "{\n";
  j += "  \"frequency\": " + JsonNumber(r.model.frequency) + ",\n";
  j += "  \"turns\": " + std::to_string(r.basis.turns) + ",\n";
  j += "  \"branches\": " + std::to_string(r.model.winding->branches) + ",\n";
  j += "  \"voltage\": " + JsonNumber(r.basis.voltage) + ",\n";
  j += "  \"mesh\": [";
  // The first element is known by its address and gets no comma, so these loops must run over
  // references; a copy would never match.
  for (const MeshRun& m : r.levels)
    j += std::string(&m == &r.levels.front() ? "" : ", ") + "{\"level\": \"" + m.name +
         "\", \"sizeFactor\": " + JsonNumber(m.solution.sizeFactor) + ", \"nodes\": " +
         std::to_string(m.solution.nodes) + ", \"seconds\": " + JsonNumber(m.solution.seconds) +
         ", \"terminalR\": " + JsonNumber(m.figures.terminalR) + ", \"terminalX\": " + JsonNumber(m.figures.terminalX) + "}";
  j += "],\n";
  j += "  \"field\": " + JsonFieldFigures(r.field) + ",\n";
  j += "  \"error\": " + JsonFieldFigures(r.error) + ",\n";
  j += "  \"order\": " + JsonFieldFigures(r.order) + ",\n";
  j += "  \"branchCurrents\": [";
  for (const auto& i : r.levels.back().solution.branchCurrents)
    j += std::string(&i == &r.levels.back().solution.branchCurrents.front() ? "" : ", ") + JsonNumber(std::abs(i) * r.field.current);
  j += "],\n";
  j += "  \"domePressure\": " + JsonNumber(r.field.domePressure) + ",\n";
  j += "  \"domeHeight\": " + JsonNumber(r.field.domeHeight) + ",\n";
  j += "  \"meniscusHeight\": " + JsonNumber(r.meniscusHeight) + ",\n";
  j += "  \"designPower\": " + JsonNumber(r.basis.designPower) + ",\n";
  j += "  \"turnPowers\": [";
  for (const TurnsPower& tp : r.turnPowers)
    j += std::string(&tp == &r.turnPowers.front() ? "" : ", ") + "{\"turns\": " + std::to_string(tp.turns) +
         ", \"power\": " + JsonNumber(tp.power) + "}";
  j += "],\n";
  j += "  \"turnsForDesignPower\": " + JsonNumber(r.turnsForDesignPower) + ",\n";
  // Indexed by the number of the Screening value, so the texts must stay in the order of that
  // enum.
  constexpr const char* kScreening[] = {"none", "modelled", "steel shield, not modelled", "shunts, not modelled"};
  j += "  \"shield\": {\"screening\": \"" + std::string(kScreening[static_cast<int>(r.screening)]) +
       "\", \"field\": " + JsonNumber(r.screening == Screening::kModelled ? std::optional(r.field.shieldLoss) : std::nullopt) +
       ", \"calculated\": " + JsonNumber(r.shieldCalculated) + "},\n";
  j += "  \"nearest\": " + (r.nearest ? "\"" + std::string(kMethodKeys[*r.nearest]) + "\"" : std::string("null")) + ",\n";
  j += "  \"methods\": {";
  for (size_t k = 0; k < r.basis.methods.size(); ++k) {
    j += std::string(k ? ", " : "") + "\n    \"" + std::string(kMethodKeys[k]) + "\": ";
    const auto& m = r.basis.methods[k];
    if (!m) {
      // A method without values keeps its key with null, so a reader finds the same keys in each
      // report.
      j += "null";
      continue;
    }
    j += "{\"figures\": " + JsonFigures(*m) + ", \"difference\": {";
    for (const FigureRow& row : kFigureRows)
      j += std::string(&row == kFigureRows ? "" : ", ") + "\"" + row.json +
           "\": " + JsonNumber(Difference((*m).*row.value, r.field.*row.value));
    j += "}}";
  }
  j += "\n  }\n}\n";
  return j;
}

}  // namespace fem
