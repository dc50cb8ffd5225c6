#include "fem/field_solution.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <vector>

#include "fem/solver_files.h"
#include "platform/codepage.h"
#include "platform/process.h"

namespace fem {

std::string LastLines(const std::string& path, int lines) {
  std::ifstream in(path);
  std::deque<std::string> last;
  for (std::string line; std::getline(in, line);) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    last.push_back(line);
    if (static_cast<int>(last.size()) > lines) last.pop_front();
  }
  std::string text;
  for (const std::string& line : last) text += line + "\n";
  return text;
}

namespace {

constexpr int kLogLines = 8;

using platform::RunResult;

// The solvers' thread counts held to one: the machine is shared, and the
// screen must stay responsive. The solver's MPI runs as a lone process that
// starts no daemon (starting one fails now and then on a loaded machine) and
// keeps its session files in the check's folder, which goes with the check.
std::vector<std::string> SolverEnvironment(const std::string& folder) {
  return {"OMP_NUM_THREADS=1",          "OPENBLAS_NUM_THREADS=1", "MKL_NUM_THREADS=1",
          "OMPI_MCA_ess_singleton_isolated=1", "TMPDIR=" + folder,     "OMPI_MCA_orte_tmpdir_base=" + folder};
}

std::string Megabytes(size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

// The complex values of a figure file printed on several regions: the
// solver writes them on one line after a time, real and imaginary parts.
std::vector<std::complex<Float6>> ReadRegionValues(const std::string& path) {
  std::ifstream in(path);
  std::string line, last;
  while (std::getline(in, line))
    if (line.find_first_not_of(" \t\r") != std::string::npos) last = line;
  std::istringstream fields(last);
  std::vector<Float6> numbers;
  for (Float6 v; fields >> v;) numbers.push_back(v);
  std::vector<std::complex<Float6>> values;
  for (size_t k = 1; k + 1 < numbers.size(); k += 2) values.emplace_back(numbers[k], numbers[k + 1]);
  return values;
}

// A figure printed on one region or globally: the first value, when it is a number.
std::optional<std::pair<Float6, Float6>> ReadFigure(const std::string& path) {
  const std::vector<std::complex<Float6>> values = ReadRegionValues(path);
  if (values.empty() || !std::isfinite(values[0].real()) || !std::isfinite(values[0].imag())) return std::nullopt;
  return std::pair{values[0].real(), values[0].imag()};
}

// The dome's pressure from the radial force density printed on a grid:
// along each height, p = −∫ f_r dr from the axis to the surface (the force
// towards the axis counted positive) by the grid's weights, the largest
// over the heights.
std::optional<Float6> DomePressure(const std::string& path, const ForceGrid& grid) {
  std::ifstream in(path);
  std::map<Float6, Float6> pressures;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::vector<Float6> numbers;
    for (Float6 v; fields >> v;) numbers.push_back(v);
    // Type, element, the point, the point again, the value; the point's
    // radius as printed is nearest its own on the grid.
    if (numbers.size() < 9 || !std::isfinite(numbers[8])) continue;
    const auto after = std::lower_bound(grid.r.begin(), grid.r.end(), numbers[2]);
    auto at = after == grid.r.end() ? after - 1 : after;
    if (at != grid.r.begin() && numbers[2] - *(at - 1) < *at - numbers[2]) --at;
    pressures[numbers[3]] -= grid.weight[static_cast<size_t>(at - grid.r.begin())] * numbers[8];
  }
  if (pressures.empty()) return std::nullopt;
  Float6 largest = 0;
  for (const auto& [z, p] : pressures) largest = std::max(largest, p);
  return largest;
}

// The node count of a mesh file in the solver's text format.
int NodeCount(const std::string& path) {
  // Gives 0 for a missing file, a missing section or an unreadable count, which Solve takes as no
  // mesh.
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("$Nodes", 0) == 0) {
      // The count stands on the line after the section's heading, where the stream now is.
      int n = 0;
      in >> n;
      return n;
    }
  return 0;
}

// A failure with the end of the program's log added.
SolveFailure WithLog(SolveFailure f, const std::string& logPath) {
  f.log = LastLines(logPath, kLogLines);
  if (!f.log.empty()) f.message += "; the end of its log:\n" + f.log;
  return f;
}

SolveFailure Failed(const char* program, const RunResult& run, const std::string& log, const SolveLimits& limits) {
  const std::chrono::milliseconds limit = limits.timeLimit;
  SolveFailure f;
  const std::string name = program;
  switch (run.end) {
    case RunResult::End::kCancelled:
      return {SolveFailure::Kind::kCancelled, "cancelled", std::string("Kontrola polem přerušena."_k), ""};
    case RunResult::End::kTimedOut: {
      const std::string seconds = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count());
      f.kind = SolveFailure::Kind::kTimedOut;
      f.message = name + " ran past its time limit of " + seconds + " s";
      f.text = std::string("Program "_k) + name + std::string(" překročil časový limit "_k) + seconds + " s";
      break;
    }
    case RunResult::End::kOverMemory:
      f.kind = SolveFailure::Kind::kOverMemory;
      f.message = name + " was stopped: it used more than " + Megabytes(limits.memoryLimit) + " of memory, the limit";
      f.text = std::string("Program "_k) + name + std::string(" zastaven: překročil limit paměti "_k) +
               Megabytes(limits.memoryLimit);
      break;
    case RunResult::End::kNotStarted:
      f.message = name + " could not be started";
      f.text = std::string("Program "_k) + name + std::string(" nelze spustit"_k);
      break;
    case RunResult::End::kSignalled:
      f.message = name + " was killed by a signal";
      f.text = std::string("Program "_k) + name + std::string(" byl ukončen signálem"_k);
      break;
    case RunResult::End::kExited:
      f.message = name + " failed with exit code " + std::to_string(run.exitCode);
      f.text = std::string("Program "_k) + name + std::string(" skončil s chybou (kód "_k) + std::to_string(run.exitCode) + ")";
      break;
  }
  return WithLog(f, log);
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::trunc);
  out << text;
  // Flushing before the test brings out write errors still held back by the buffer, such as a full
  // disk; a file that did not open gives false as well.
  return static_cast<bool>(out.flush());
}

}  // namespace

size_t DefaultMemoryLimit() {
  const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? static_cast<size_t>(pages) * static_cast<size_t>(size) / 2 : 0;
}

std::variant<FieldSolution, SolveFailure> Solve(const Model& m, Float6 sizeFactor, const std::string& folder,
                                                const std::string& name, const SolveLimits& limits) {
  // Refused before meshing: a mesh past the limit would take the machine's memory.
  if (const Float6 elements = EstimatedElements(m, sizeFactor); !(elements <= kElementLimit)) {
    char estimate[32], limit[32];
    std::snprintf(estimate, sizeof estimate, "%.3g", elements);
    std::snprintf(limit, sizeof limit, "%.3g", kElementLimit);
    return SolveFailure{SolveFailure::Kind::kFailed,
                        std::string("the mesh would have about ") + estimate + " elements, more than the limit of " + limit,
                        std::string("Síť by měla asi "_k) + estimate + std::string(" prvků, víc než limit "_k) + limit, ""};
  }
  const std::optional<std::string> gmsh = platform::FindProgram(kMesher), getdp = platform::FindProgram(kSolver);
  for (const auto& [found, program] : {std::pair{&gmsh, kMesher}, std::pair{&getdp, kSolver}})
    if (!*found)
      return SolveFailure{SolveFailure::Kind::kMissingProgram,
                          std::string(program) + " is not installed: install the Debian package " + program,
                          std::string("Chybí program "_k) + program + std::string(": nainstaluj balíček "_k) + program, ""};

  const std::string base = folder + "/" + name;
  if (!WriteText(base + ".geo", GeoText(m, sizeFactor)) || !WriteText(base + ".pro", ProText(m, sizeFactor, name)))
    return SolveFailure{SolveFailure::Kind::kFailed, "cannot write the solver's input files in " + folder,
                        std::string("Nelze zapsat vstupní soubory řešiče"_k), ""};

  FieldSolution s;
  s.sizeFactor = sizeFactor;
  // The solver reads the mesher's older text format only.
  platform::RunOptions run;
  run.folder = folder;
  run.environment = SolverEnvironment(folder);
  run.timeLimit = limits.timeLimit;
  run.memoryLimit = limits.memoryLimit;
  if (limits.cancel) run.cancelled = [cancel = limits.cancel] { return cancel->load(); };
  run.logPath = base + "-gmsh.log";
  const RunResult meshed =
      platform::Run({*gmsh, name + ".geo", "-2", "-nt", "1", "-format", "msh22", "-o", name + ".msh"}, run);
  if (!meshed.ok()) return Failed(kMesher, meshed, run.logPath, limits);
  s.nodes = NodeCount(base + ".msh");
  if (s.nodes == 0)
    return WithLog({SolveFailure::Kind::kFailed, "gmsh wrote no mesh", std::string("Program gmsh nevytvořil síť"_k), ""},
                   run.logPath);
  run.logPath = base + "-getdp.log";
  const RunResult solved = platform::Run(
      {*getdp, name + ".pro", "-msh", name + ".msh", "-solve", "EddyCurrents", "-pos", "Figures", "-v", "3"}, run);
  if (!solved.ok()) return Failed(kSolver, solved, run.logPath, limits);
  s.seconds = meshed.seconds + solved.seconds;

  const auto read = [&](const char* figure) { return ReadFigure(folder + "/" + FigureFile(name, figure)); };
  const std::pair<Float6, Float6> none{};
  const auto voltage = read(kVoltage);
  const auto charge = m.charge ? read(kCharge) : none;
  const auto energy = m.charge ? read(kEnergy) : none;
  const auto copper = m.winding ? read(kCopper) : none;
  const auto shield = m.shield ? read(kShield) : none;
  const auto branches = m.winding ? ReadRegionValues(folder + "/" + FigureFile(name, kBranches))
                                  : std::vector<std::complex<Float6>>{};
  const auto dome = m.charge ? DomePressure(folder + "/" + FigureFile(name, kForce), ForceGridOf(m, sizeFactor)) : Float6{0};
  if (!voltage || !charge || !energy || !copper || !shield || !dome ||
      (m.winding && branches.size() != static_cast<size_t>(m.winding->branches)))
    return WithLog({SolveFailure::Kind::kFailed, "getdp printed no figures", std::string("Program getdp nevypsal výsledky"_k), ""},
                   run.logPath);
  const Float6 omega = 2 * std::numbers::pi * m.frequency;
  s.chargeLoss = charge->first;
  s.windingLoss = copper->first;
  s.shieldLoss = shield->first;
  s.xCharge = omega * energy->first;
  s.domePressure = *dome;
  s.branchCurrents = branches;
  if (m.winding) {
    s.r = voltage->first;
    s.x = voltage->second;
  } else {
    s.r = s.chargeLoss;
    s.x = omega * voltage->first;
  }
  return s;
}

}  // namespace fem
