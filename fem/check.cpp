#include "fem/check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/codepage.h"
#include "platform/locks.h"
#include "platform/numbers.h"
#include "platform/process.h"

namespace fem {

namespace fs = std::filesystem;

namespace {

// Marks a --keep folder as the check's own, so that a later check may
// replace what an earlier one wrote there, and nothing else.
constexpr const char* kKeepMark = ".tavirona-fem";

std::optional<std::string> PrepareKeep(const std::string& keep) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(keep, ec);
  if (!fs::exists(st)) {
    if (!fs::create_directories(keep, ec)) return "cannot create the folder '" + keep + "': " + ec.message();
  } else if (!fs::is_directory(st)) {
    return "'" + keep + "' is not a folder";
  } else if (!fs::exists(fs::path(keep) / kKeepMark) && !fs::is_empty(keep, ec)) {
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
    const fs::path part = fs::path(keep) / (".part-" + e.path().filename().string());
    fs::remove(part, ec);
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
  TemporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    const std::string parent = tmp && *tmp ? tmp : "/tmp";
    platform::RemoveLeftovers(parent, [](std::string_view name) {
      return name.size() == kPrefix.size() + 6 && name.starts_with(kPrefix);
    });
    // A clean-up of another check may take a new folder before it is claimed: make another then.
    for (int attempt = 0; attempt < 10 && fd_ < 0; ++attempt) {
      std::string pattern = parent + "/" + std::string(kPrefix) + "XXXXXX";
      if (!mkdtemp(pattern.data())) return;
      const int fd = open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd >= 0 && platform::ClaimCreated(fd, pattern)) {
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
    onSignal_.reset();
    close(fd_);
  }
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

CheckFailure FolderFailure(const std::string& message, std::string_view text = kFolderFailureText) {
  return {false, message, std::string(text), ""};
}

}  // namespace

std::optional<Float6> Difference(Float6 value, Float6 reference) {
  if (reference == 0) return std::nullopt;
  const Float6 d = (value - reference) / reference;
  return std::isfinite(d) ? std::optional(d) : std::nullopt;
}

std::variant<CheckReport, CheckFailure> RunCheck(const state::ProjectState& p, const CheckOptions& options) {
  const std::variant<Model, Problem> model = ModelOf(p);
  if (const Problem* problem = std::get_if<Problem>(&model))
    return CheckFailure{false, "cannot check: " + problem->what, problem->text, ""};
  if (!options.keep.empty())
    if (auto error = PrepareKeep(options.keep)) return FolderFailure(*error);

  CheckReport r;
  r.model = std::get<Model>(model);
  r.basis = std::get<DesignBasis>(DesignBasisOf(p));
  TemporaryFolder folder;
  if (folder.path().empty()) return FolderFailure("cannot make a temporary folder for the solver's files",
                                                         std::string("Nelze vytvořit dočasnou složku pro soubory řešiče"_k));

  const int level = static_cast<int>(options.level);
  const Float6 finerFactor = SizeFactor(options.level);
  const std::string coarserName = level == 0 ? "coarser" : std::string(kMeshLevelNames[level - 1]);
  const std::string finerName(kMeshLevelNames[level]);
  const auto run = [&](const std::string& name, Float6 factor, MeshRun& into) -> std::optional<CheckFailure> {
    const auto solved = Solve(r.model, factor, folder.path(), name, options.limits);
    if (const SolveFailure* f = std::get_if<SolveFailure>(&solved)) return FailureOf(*f);
    into.name = name;
    into.solution = std::get<FieldSolution>(solved);
    into.figures = FiguresOf(r.basis.r1, into.solution.rCharge, into.solution.x, r.basis.turns, r.basis.current);
    return std::nullopt;
  };
  if (options.progress) options.progress(coarserName, nullptr);
  std::optional<CheckFailure> failure = run(coarserName, 2 * finerFactor, r.coarser);
  if (!failure) {
    if (options.progress) options.progress(finerName, &r.coarser);
    failure = run(finerName, finerFactor, r.finer);
  }
  if (!options.keep.empty())
    std::ofstream(fs::path(folder.path()) / kKeepMark) << "files of the field check\n";
  if (!options.keep.empty())
    if (auto error = CopyKept(folder.path(), options.keep)) {
      if (failure) failure->message += "; " + *error;
      else failure = FolderFailure(*error);
    }
  if (failure) return *failure;
  r.rChange = Difference(r.coarser.solution.rCharge, r.finer.solution.rCharge).value_or(0);
  r.xChange = Difference(r.coarser.solution.x, r.finer.solution.x).value_or(0);
  return r;
}

namespace {

struct Row {
  const char* label;
  const char* json;
  Float6 scale;
  int decimals;
  Float6 Figures::*value;
};
constexpr Row kRows[] = {
    {"R     [mOhm/turn2]", "r", 1000, 5, &Figures::r},
    {"X     [mOhm/turn2]", "x", 1000, 5, &Figures::x},
    {"eta   [-]", "eta", 1, 4, &Figures::eta},
    {"cos phi [-]", "cosPhi", 1, 4, &Figures::cosPhi},
    {"P charge [kW]", "chargePower", 1, 1, &Figures::chargePower},
};
constexpr const char* kMethodTitles[] = {"air transf.", "introduced", "magnetic", "mean"};

// As wide as it is; a difference that rounds to zero shows no sign.
std::string Fixed(Float6 v, int decimals) { return platform::FormatReal(v, 0, decimals); }

std::string Pad(std::string s, size_t width) {
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

std::string Percent(const std::optional<Float6>& d) { return d ? Fixed(*d * 100, 1) + " %" : "-"; }

std::string JsonNumber(Float6 v) {
  if (!std::isfinite(v)) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

std::string JsonNumber(const std::optional<Float6>& v) { return v ? JsonNumber(*v) : "null"; }

std::string JsonFigures(const Figures& f) {
  std::string s = "{";
  for (const Row& row : kRows) s += std::string(s.size() > 1 ? ", " : "") + "\"" + row.json + "\": " + JsonNumber(f.*row.value);
  return s + "}";
}

}  // namespace

std::string CheckTable(const CheckReport& r) {
  std::string t;
  const int carried = static_cast<int>(r.basis.carriedOn);
  t += "Field check: " + std::to_string(r.basis.turns) + " turns at " + Fixed(r.basis.current, 1) + " A (the " +
       kMethodTitles[carried] + " column), " + Fixed(r.model.frequency, 0) + " Hz\n\n";
  t += "mesh         nodes  time [s]  R charge [mOhm/turn2]  X [mOhm/turn2]\n";
  for (const MeshRun* m : {&r.coarser, &r.finer})
    t += (m->name + "        ").substr(0, 8) + Pad(std::to_string(m->solution.nodes), 8) + Pad(Fixed(m->solution.seconds, 1), 10) +
         Pad(Fixed(m->solution.rCharge * 1000, 5), 23) + Pad(Fixed(m->solution.x * 1000, 5), 16) + "\n";
  t += "change between the meshes: R charge " + Percent(r.rChange) + ", X " + Percent(r.xChange) + "\n\n";
  t += Pad("", 19) + Pad("field", 10);
  for (const char* title : kMethodTitles) t += Pad(title, 20);
  t += "\n";
  for (const Row& row : kRows) {
    const Float6 field = r.finer.figures.*row.value;
    std::string line = row.label;
    line.resize(19, ' ');
    line += Pad(Fixed(field * row.scale, row.decimals), 10);
    for (const auto& m : r.basis.methods) {
      if (!m) {
        line += Pad("-", 20);
        continue;
      }
      const Float6 v = (*m).*row.value;
      line += Pad(Fixed(v * row.scale, row.decimals), 11) + Pad(Percent(Difference(v, field)), 9);
    }
    t += line + "\n";
  }
  t += "\nDifferences are the method's figure against the field solution on the " + r.finer.name +
       " mesh.\nThe field solution's R adds the winding's own resistance " + Fixed(r.basis.r1 * 1000, 5) +
       " mOhm/turn2\n(the wall-factor value of the introduced-resistance method) to the charge's.\n";
  return t;
}

std::string CheckJson(const CheckReport& r) {
  std::string j = "{\n";
  j += "  \"frequency\": " + JsonNumber(r.model.frequency) + ",\n";
  j += "  \"turns\": " + std::to_string(r.basis.turns) + ",\n";
  j += "  \"current\": " + JsonNumber(r.basis.current) + ",\n";
  j += "  \"currentOf\": \"" + std::string(kMethodKeys[static_cast<int>(r.basis.carriedOn)]) + "\",\n";
  j += "  \"windingResistance\": " + JsonNumber(r.basis.r1) + ",\n";
  j += "  \"mesh\": [";
  for (const MeshRun* m : {&r.coarser, &r.finer})
    j += std::string(m == &r.finer ? ", " : "") + "{\"level\": \"" + m->name +
         "\", \"sizeFactor\": " + JsonNumber(m->solution.sizeFactor) + ", \"nodes\": " +
         std::to_string(m->solution.nodes) + ", \"seconds\": " + JsonNumber(m->solution.seconds) +
         ", \"rCharge\": " + JsonNumber(m->solution.rCharge) + ", \"x\": " + JsonNumber(m->solution.x) + "}";
  j += "],\n";
  j += "  \"meshChange\": {\"rCharge\": " + JsonNumber(r.rChange) + ", \"x\": " + JsonNumber(r.xChange) + "},\n";
  j += "  \"field\": " + JsonFigures(r.finer.figures) + ",\n";
  j += "  \"methods\": {";
  for (size_t k = 0; k < r.basis.methods.size(); ++k) {
    j += std::string(k ? ", " : "") + "\n    \"" + std::string(kMethodKeys[k]) + "\": ";
    const auto& m = r.basis.methods[k];
    if (!m) {
      j += "null";
      continue;
    }
    j += "{\"figures\": " + JsonFigures(*m) + ", \"difference\": {";
    for (const Row& row : kRows)
      j += std::string(&row == kRows ? "" : ", ") + "\"" + row.json +
           "\": " + JsonNumber(Difference((*m).*row.value, r.finer.figures.*row.value));
    j += "}}";
  }
  j += "\n  }\n}\n";
  return j;
}

}  // namespace fem
