/*
 * Solves a model at one mesh size: it writes the input files, runs the mesher and then the solver
 * in the caller's folder, and turns the printed figures into impedances. Each step needs the files
 * of the one before, so the first failure ends the chain and is returned in English and Czech. The
 * files in the folder take their names from the run's name, so runs sharing a folder need
 * different names.
 */
#include "fem/field_solution.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <optional>
#include <sstream>
#include <vector>

#include "fem/process.h"
#include "fem/solver_files.h"
#include "platform/codepage.h"

namespace fem {

namespace {

constexpr int kLogLines = 8;

// The numbers of a figure file's last line: the solver writes the region
// (or a time) first, then the real and the imaginary part.
std::optional<std::pair<Float6, Float6>> ReadFigure(const std::string& path) {
  // A file that cannot be opened leaves the last line empty and so ends as no figure. A last line
  // "7 0.25 -0.5" gives 0.25 and -0.5; the leading 7 is skipped.
  std::ifstream in(path);
  std::string line, last;
  while (std::getline(in, line))
    if (line.find_first_not_of(" \t\r") != std::string::npos) last = line;
  std::istringstream fields(last);
  std::vector<Float6> numbers;
  for (Float6 v; fields >> v;) numbers.push_back(v);
  if (numbers.size() < 3 || !std::isfinite(numbers[1]) || !std::isfinite(numbers[2])) return std::nullopt;
  return std::pair{numbers[1], numbers[2]};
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

// Turns the way a run ended into a failure. Only cancelling and the time limit have kinds of their
// own; the other cases keep the default kFailed. A cancelled run returns early, without a log, as
// its program did not fail.
SolveFailure Failed(const char* program, const ProcessResult& run, const std::string& log,
                    std::chrono::milliseconds limit) {
  SolveFailure f;
  const std::string name = program;
  switch (run.end) {
    case ProcessResult::End::kCancelled:
      return {SolveFailure::Kind::kCancelled, "cancelled", std::string("Kontrola polem přerušena."_k), ""};
    case ProcessResult::End::kTimedOut: {
      const std::string seconds = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count());
      f.kind = SolveFailure::Kind::kTimedOut;
      f.message = name + " ran past its time limit of " + seconds + " s";
      f.text = std::string("Program "_k) + name + std::string(" překročil časový limit "_k) + seconds + " s";
      break;
    }
    case ProcessResult::End::kNotStarted:
      f.message = name + " could not be started";
      f.text = std::string("Program "_k) + name + std::string(" nelze spustit"_k);
      break;
    case ProcessResult::End::kSignalled:
      f.message = name + " was killed by a signal";
      f.text = std::string("Program "_k) + name + std::string(" byl ukončen signálem"_k);
      break;
    case ProcessResult::End::kExited:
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

std::variant<FieldSolution, SolveFailure> Solve(const Model& m, Float6 sizeFactor, const std::string& folder,
                                                const std::string& name, const SolveLimits& limits) {
  // Both programs are looked up before anything is written, so a missing solver is told before
  // time goes into meshing.
  const std::optional<std::string> gmsh = FindProgram(kMesher), getdp = FindProgram(kSolver);
  for (const auto& [found, program] : {std::pair{&gmsh, kMesher}, std::pair{&getdp, kSolver}})
    if (!*found)
      return SolveFailure{SolveFailure::Kind::kMissingProgram,
                          std::string(program) + " is not installed: install the Debian package " + program,
                          std::string("Chybí program "_k) + program + std::string(": nainstaluj balíček "_k) + program, ""};
  // Stands in for a null cancel pointer, so that RunProcess gets a flag in either case; it lives
  // until Solve returns.
  const std::atomic<bool> never{false};
  const std::atomic<bool>& cancel = limits.cancel ? *limits.cancel : never;

  // The full path is for the files opened here; the programs are given the folder and bare file
  // names.
  const std::string base = folder + "/" + name;
  if (!WriteText(base + ".geo", GeoText(m, sizeFactor)) || !WriteText(base + ".pro", ProText(m, name)))
    return SolveFailure{SolveFailure::Kind::kFailed, "cannot write the solver's input files in " + folder,
                        std::string("Nelze zapsat vstupní soubory řešiče"_k), ""};

  FieldSolution s;
  s.sizeFactor = sizeFactor;
  // The solver reads the mesher's older text format only.
  const std::string gmshLog = base + "-gmsh.log";
  // The option -2 stops at surface elements, enough for an axisymmetric section. The time limit
  // applies to this run alone, and the solver gets the full limit again.
  const ProcessResult meshed = RunProcess(
      {*gmsh, name + ".geo", "-2", "-nt", "1", "-format", "msh22", "-o", name + ".msh"}, folder, gmshLog,
      limits.timeLimit, cancel);
  if (!meshed.ok()) return Failed(kMesher, meshed, gmshLog, limits.timeLimit);
  s.nodes = NodeCount(base + ".msh");
  // A good exit code is not enough: without nodes the solver would have nothing to work on.
  if (s.nodes == 0)
    return WithLog({SolveFailure::Kind::kFailed, "gmsh wrote no mesh", std::string("Program gmsh nevytvořil síť"_k), ""}, gmshLog);
  const std::string getdpLog = base + "-getdp.log";
  // EddyCurrents and Figures must be names defined in the .pro text, and the mesh is the one just
  // written.
  const ProcessResult solved =
      RunProcess({*getdp, name + ".pro", "-msh", name + ".msh", "-solve", "EddyCurrents", "-pos", "Figures", "-v", "3"},
                 folder, getdpLog, limits.timeLimit, cancel);
  if (!solved.ok()) return Failed(kSolver, solved, getdpLog, limits.timeLimit);
  s.seconds = meshed.seconds + solved.seconds;

  const auto linkage = ReadFigure(folder + "/" + FigureFile(name, kLinkage));
  // An empty coil has no charge figures to read. The pair of zeros passes the check below and
  // makes rCharge and xCharge zero, where an empty optional would count as a failure.
  const auto losses = m.charge ? ReadFigure(folder + "/" + FigureFile(name, kLosses)) : std::pair<Float6, Float6>{};
  const auto energy = m.charge ? ReadFigure(folder + "/" + FigureFile(name, kEnergy)) : std::pair<Float6, Float6>{};
  if (!linkage || !losses || !energy)
    return WithLog({SolveFailure::Kind::kFailed, "getdp printed no figures", std::string("Program getdp nevypsal výsledky"_k), ""},
                   getdpLog);
  const Float6 omega = 2 * std::numbers::pi * m.frequency;
  const Float6 ni2 = m.ampereTurns * m.ampereTurns;
  // Power over ampere-turns squared is resistance per turn squared: 2000 W at 10000 A gives
  // 0.00002 ohm.
  s.rCharge = losses->first / ni2;
  s.x = omega * linkage->first;
  s.xCharge = omega * energy->first / ni2;
  return s;
}

}  // namespace fem
