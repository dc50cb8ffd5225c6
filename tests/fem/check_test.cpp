// The field check of a whole design: what it refuses before any solver
// runs, how a missing or failing solver is told, and the table of a 1 t
// furnace with its mesh study, through the library and the command line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>

#include "batch/json.h"
#include "fem/check.h"
#include "fem/solver_files.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "state/project_file.h"
#include "tests/fem/furnace.h"
#include "tests/support/temp_directory.h"

namespace {

using testing_support::OneTonneFurnace;
using testing_support::TempDirectory;
namespace fs = std::filesystem;

// PATH pointed at a folder of the test's own for the test's length.
class PathOf {
 public:
  explicit PathOf(const fs::path& dir) : kept_(std::getenv("PATH")) { setenv("PATH", dir.c_str(), 1); }
  ~PathOf() { setenv("PATH", kept_.c_str(), 1); }

 private:
  std::string kept_;
};

// A stand-in program that runs the script given.
void FakeProgram(const fs::path& dir, const char* name, const std::string& script) {
  fs::create_directories(dir);
  TempDirectory::Write(dir / name, "#!/bin/sh\n" + script);
  fs::permissions(dir / name, fs::perms::owner_all);
}

std::string FailureOf(const state::ProjectState& p, const fem::CheckOptions& options = {}) {
  const auto r = fem::RunCheck(p, options);
  if (!std::holds_alternative<fem::CheckFailure>(r)) return "(checked)";
  return std::get<fem::CheckFailure>(r).message;
}

TEST(FieldCheck, ADesignTheModelCannotDescribeIsNamedAndNothingRuns) {
  TempDirectory dir;
  // No program on the path: any run would say so instead.
  const PathOf path(dir.path() / "empty");
  struct Case {
    const char* what;
    void (*change)(state::ProjectState&);
    const char* named;
  };
  const Case cases[] = {
      {"no conductor", [](state::ProjectState& p) { p.conductor.profileNumber = 0; }, "no conductor chosen"},
      {"zero height", [](state::ProjectState& p) { p.dimensions.l1 = 0; }, "height of the inductor l1"},
      {"zero radial size", [](state::ProjectState& p) { p.conductor.h = 0; }, "radial size of the conductor h"},
      {"no charge", [](state::ProjectState& p) { p.dimensions.d2 = 0; }, "diameter of the charge d2"},
      {"flat charge", [](state::ProjectState& p) { p.dimensions.l2 = 0; }, "height of the charge l2"},
      {"no frequency", [](state::ProjectState& p) { p.input.supplyFrequency = 0; }, "supply frequency"},
      {"charge wider than the coil", [](state::ProjectState& p) { p.dimensions.d2 = p.dimensions.d1v; },
       "not inside the inductor"},
      {"charge above the coil",
       [](state::ProjectState& p) { p.dimensions.ods = (p.dimensions.l1 + p.dimensions.l2) / 2; },
       "wholly above or below"},
      {"no turns", [](state::ProjectState& p) { p.conductor.turnCount = 0; }, "no number of turns"},
      {"turns overlapping", [](state::ProjectState& p) { p.conductor.turnSpacing = -0.001; },
       "the turns touch or overlap"},
      {"wall too thick", [](state::ProjectState& p) { p.input.drg = p.conductor.h / 2; },
       "not thinner than half the tube (lz and h)"},
      {"round tube's wall too thick",
       [](state::ProjectState& p) {
         p.conductor.profileNumber = 3;
         p.input.drg = 0.013;
       },
       "not thinner than half the tube lz"},
      {"channel wider than the bar",
       [](state::ProjectState& p) {
         p.conductor.profileNumber = 1;
         p.conductor.dw = p.conductor.lz;
       },
       "channel dw is not smaller than the conductor lz"},
      {"third branch", [](state::ProjectState& p) { p.conductor.parallelBranches = 3; }, "branches must be 1 or 2"},
  };
  for (const Case& c : cases) {
    state::ProjectState p = OneTonneFurnace();
    c.change(p);
    const std::string message = FailureOf(p);
    EXPECT_NE(message.find(c.named), std::string::npos) << c.what << ": " << message;
    EXPECT_EQ(message.find("gmsh"), std::string::npos) << c.what;
  }
}

TEST(FieldCheck, AMissingOrFailingSolverIsToldWithItsLog) {
  TempDirectory dir;
  const PathOf path(dir.path() / "bin");
  fs::create_directories(dir.path() / "bin");
  EXPECT_NE(FailureOf(OneTonneFurnace()).find("install the Debian package gmsh"), std::string::npos);

  FakeProgram(dir.path() / "bin", "gmsh", "exit 0\n");
  EXPECT_NE(FailureOf(OneTonneFurnace()).find("install the Debian package getdp"), std::string::npos);
  FakeProgram(dir.path() / "bin", "getdp", "exit 0\n");

  FakeProgram(dir.path() / "bin", "gmsh", "echo first line\necho 'Error : the last words'\nexit 3\n");
  const std::string failed = FailureOf(OneTonneFurnace());
  EXPECT_NE(failed.find("gmsh failed with exit code 3"), std::string::npos) << failed;
  EXPECT_NE(failed.find("Error : the last words"), std::string::npos) << failed;

  FakeProgram(dir.path() / "bin", "gmsh", "echo meshing\nexec /bin/sleep 30\n");
  fem::CheckOptions options;
  options.limits.timeLimit = std::chrono::milliseconds(300);
  const std::string late = FailureOf(OneTonneFurnace(), options);
  EXPECT_NE(late.find("gmsh ran past its time limit"), std::string::npos) << late;
  EXPECT_NE(late.find("meshing"), std::string::npos) << late;

  FakeProgram(dir.path() / "bin", "gmsh", "exec /usr/bin/perl -e '$x = \"x\" x (200 * 1024 * 1024); sleep 30'\n");
  options.limits.timeLimit = std::chrono::seconds(30);
  options.limits.memoryLimit = 64 << 20;
  const std::string hungry = FailureOf(OneTonneFurnace(), options);
  EXPECT_NE(hungry.find("gmsh was stopped: it used more than 64 MB of memory, the limit"), std::string::npos) << hungry;
}

// A mesh past the limit is refused before any program runs, with its
// estimate; the estimate follows the levels' sizes.
TEST(FieldCheck, AMeshPastTheLimitIsRefusedWithItsEstimate) {
  TempDirectory dir;
  const PathOf path(dir.path() / "empty");
  state::ProjectState p = OneTonneFurnace();
  const fem::Model model = std::get<fem::Model>(fem::ModelOf(p));
  const fem::Float6 coarse = fem::EstimatedElements(model, 1), normal = fem::EstimatedElements(model, 0.5);
  EXPECT_GT(normal / coarse, 2);
  EXPECT_LT(normal / coarse, 5);
  EXPECT_LT(fem::EstimatedElements(model, 0.25), fem::kElementLimit);
  p.input.delta2 = 1e-5;
  const std::string message = FailureOf(p);
  EXPECT_NE(message.find("the mesh would have about"), std::string::npos) << message;
  EXPECT_NE(message.find("more than the limit of 2.5e+05"), std::string::npos) << message;
  EXPECT_EQ(message.find("install"), std::string::npos) << message;
}

TEST(FieldCheck, AKeepFolderIsTakenOnlyWhenNewEmptyOrOurs) {
  TempDirectory dir;
  fs::create_directories(dir.path() / "theirs");
  TempDirectory::Write(dir.path() / "theirs" / "notes.txt", "mine");
  fem::CheckOptions options;
  options.keep = (dir.path() / "theirs").string();
  EXPECT_NE(FailureOf(OneTonneFurnace(), options).find("not the field check's"), std::string::npos);
  EXPECT_EQ(TempDirectory::Read(dir.path() / "theirs" / "notes.txt"), "mine");

  // A folder an earlier check kept its files in takes the new ones, also
  // when the run fails, and a link planted there is replaced, not followed.
  const PathOf path(dir.path() / "bin");
  FakeProgram(dir.path() / "bin", "gmsh", "echo broken\nexit 1\n");
  FakeProgram(dir.path() / "bin", "getdp", "exit 0\n");
  fs::create_directories(dir.path() / "ours");
  TempDirectory::Write(dir.path() / "ours" / ".tavirona-fem", "");
  TempDirectory::Write(dir.path() / "target.txt", "untouched");
  fs::create_symlink(dir.path() / "target.txt", dir.path() / "ours" / "coarse.geo");
  options.keep = (dir.path() / "ours").string();
  EXPECT_NE(FailureOf(OneTonneFurnace(), options).find("gmsh failed"), std::string::npos);
  EXPECT_FALSE(fs::is_symlink(dir.path() / "ours" / "coarse.geo"));
  EXPECT_NE(TempDirectory::Read(dir.path() / "ours" / "coarse.geo").find("Physical Surface"), std::string::npos);
  EXPECT_EQ(TempDirectory::Read(dir.path() / "target.txt"), "untouched");
  EXPECT_EQ(TempDirectory::Read(dir.path() / "ours" / "coarse-gmsh.log"), "broken\n");
}

// An offset charge leaves only the air-transformer method, as on the results page.
TEST(FieldCheck, AnOffsetChargeIsComparedWithTheAirTransformerMethodAlone) {
  state::ProjectState p = OneTonneFurnace();
  p.dimensions.ods = 0.05;
  const auto basis = std::get<fem::DesignBasis>(fem::DesignBasisOf(p));
  EXPECT_TRUE(basis.methods[0]);
  for (size_t m = 1; m < basis.methods.size(); ++m) EXPECT_FALSE(basis.methods[m]) << m;
}

// The coarse level and the two below it, solved at once: every field
// figure within an estimated error of a thousandth, the energy balanced, the
// dome and the turns the design power asks for, and every figure of the
// table with a value.
TEST(FieldCheck, OneTonneFurnaceIsCheckedWithItsErrors) {
  TempDirectory dir;
  fem::CheckOptions options;
  options.level = fem::MeshLevel::kCoarse;
  options.keep = (dir.path() / "kept").string();
  // The figures of the level below are told before the chosen one is in.
  std::string told;
  options.progress = [&](const std::string& level, const fem::MeshRun* preliminary) {
    told += level + (preliminary ? "(" + preliminary->name + " " + std::to_string(preliminary->solution.nodes) + ") " : " ");
  };
  const auto checked = fem::RunCheck(OneTonneFurnace(), options);
  ASSERT_TRUE(std::holds_alternative<fem::CheckReport>(checked)) << std::get<fem::CheckFailure>(checked).message;
  const fem::CheckReport& r = std::get<fem::CheckReport>(checked);
  ASSERT_EQ(r.levels.size(), 3u);
  EXPECT_EQ(told, "coarse coarse(coarser " + std::to_string(r.levels[1].solution.nodes) + ") ");
  EXPECT_LT(r.levels[0].solution.nodes, r.levels[1].solution.nodes);
  EXPECT_LT(r.levels[1].solution.nodes, r.levels[2].solution.nodes);
  for (const fem::FigureRow& row : fem::kFigureRows) EXPECT_LT(r.error.*row.value, 0.001) << row.json;
  // What the terminals take is what the copper and the charge turn into heat.
  const fem::FieldSolution& s = r.levels.back().solution;
  EXPECT_NEAR((s.chargeLoss + s.windingLoss) / s.r, 1, 0.001);
  EXPECT_NEAR((r.field.chargePower + r.field.windingLoss) * 1000 / (s.r * r.field.current * r.field.current), 1, 0.001);
  EXPECT_NEAR(r.field.current * s.r / r.field.cosPhi, r.basis.voltage, 1e-6 * r.basis.voltage);
  // The charge takes most of the power; the coil is mostly reactive.
  EXPECT_GT(r.field.eta, 0.6);
  EXPECT_LT(r.field.cosPhi, 0.3);
  // Fewer turns take more power; the design's 500 kW needs fewer than its 14.
  ASSERT_EQ(r.turnPowers.size(), 3u);
  ASSERT_TRUE(r.turnsForDesignPower);
  EXPECT_LT(*r.turnsForDesignPower, 13);
  EXPECT_GT(*r.turnsForDesignPower, 8);
  // A dome of a few centimetres of steel.
  EXPECT_GT(r.field.domeHeight, 0.01);
  EXPECT_LT(r.field.domeHeight, 0.2);
  for (const auto& m : r.basis.methods) ASSERT_TRUE(m);
  ASSERT_TRUE(r.nearest);

  const std::string table = fem::CheckTable(r), json = fem::CheckJson(r);
  for (const char* text : {"coarsest", "coarser ", "coarse ", "P winding [kW]", "*", "dome height [m]", "asks for"})
    EXPECT_NE(table.find(text), std::string::npos) << text;
  for (const std::string& out : {table, json}) {
    EXPECT_EQ(out.find("nan"), std::string::npos);
    EXPECT_EQ(out.find("inf"), std::string::npos);
  }
  // The JSON parses, and its object holds the field, its errors and every method.
  const auto parsed = batch::ParseJson(json);
  ASSERT_TRUE(std::holds_alternative<batch::JsonDocument>(parsed)) << json;
  std::string keys;
  for (const auto& [key, value] : std::get<batch::JsonDocument>(parsed).value.items()) keys += key + " ";
  EXPECT_EQ(keys,
            "frequency turns branches voltage mesh field error order branchCurrents domePressure domeHeight "
            "meniscusHeight designPower turnPowers turnsForDesignPower shield nearest methods ");
  for (const char* kept : {"coarse.geo", "coarse.pro", "coarse.msh", "coarsest.geo", "coarse-getdp.log", "turns13.msh"})
    EXPECT_TRUE(fs::exists(dir.path() / "kept" / kept)) << kept;
}

// Two branches: twice the rings, the field splitting the current between
// them; a copper shield: its losses beside the shield calculation's.
TEST(FieldCheck, TwoBranchesAndACopperShield) {
  state::ProjectState p = OneTonneFurnace();
  p.conductor.parallelBranches = 2;
  p.conductor.turnCount = 7;
  p.input.constructionType = std::string(" Stíněná"_k);
  p.shield.shieldMetal = std::string("Měď"_k);
  p.shield.shieldConductivity = 56e6;
  p.shield.gek = 0.005;
  p.shield.lek = 1.0;
  p.shield.dek = 1.0;
  p.conductor.d1z = 0.75;
  fem::CheckOptions options;
  options.level = fem::MeshLevel::kCoarse;
  const auto checked = fem::RunCheck(p, options);
  ASSERT_TRUE(std::holds_alternative<fem::CheckReport>(checked)) << std::get<fem::CheckFailure>(checked).message;
  const fem::CheckReport& r = std::get<fem::CheckReport>(checked);
  EXPECT_EQ(r.model.winding->z.size(), 14u);
  const auto& split = r.levels.back().solution.branchCurrents;
  ASSERT_EQ(split.size(), 2u);
  EXPECT_NEAR(std::abs(split[0] + split[1]), 1, 1e-6);
  EXPECT_NEAR(std::abs(split[0]), 0.5, 0.05);
  const fem::FieldSolution& s = r.levels.back().solution;
  EXPECT_NEAR((s.chargeLoss + s.windingLoss + s.shieldLoss) / s.r, 1, 0.001);
  EXPECT_EQ(r.screening, fem::Screening::kModelled);
  EXPECT_GT(r.field.shieldLoss, 0);
  ASSERT_TRUE(r.shieldCalculated);
  EXPECT_NE(fem::CheckTable(r).find("the shield calculation gives"), std::string::npos);

  // A steel shield is not drawn, and the table says so.
  p.shield.shieldMetal = std::string("Ocel"_k);
  EXPECT_FALSE(fem::ShieldModelled(p));
  EXPECT_FALSE(std::get<fem::Model>(fem::ModelOf(p)).shield);
}

TEST(FieldCheck, ADifferenceThatRoundsToZeroShowsNoSign) {
  fem::CheckReport r;
  r.model.winding = fem::Winding{};
  r.levels.resize(3);
  r.field.r = 1;
  r.error.r = 0.00001;
  fem::Figures method;
  method.r = 0.9996;
  r.basis.methods[0] = method;
  const std::string table = fem::CheckTable(r);
  EXPECT_NE(table.find("1000.00000   0.00 %"), std::string::npos) << table;
  EXPECT_NE(table.find("0.0 %"), std::string::npos) << table;
  EXPECT_EQ(table.find("-0.0"), std::string::npos) << table;
}

int RunCommand(const std::string& command, std::string& out) {
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FieldCheckCommand, TablesAJsonAndRefusesAWrongLine) {
  TempDirectory dir;
  ASSERT_TRUE(platform::WriteTextFile("FURNACE.par", state::ProjectFileLines(OneTonneFurnace(), {})));
  const std::string fem = std::string(TAVIRONA_BINARY) + " fem ";
  std::string out;
  EXPECT_EQ(RunCommand(fem + "FURNACE.par --mesh=coarse --format=json 2>&1", out), 0) << out;
  EXPECT_NE(out.find("\"methods\""), std::string::npos) << out;
  out.clear();
  EXPECT_EQ(RunCommand(fem + "FURNACE.par --mesh=rough 2>&1", out), 2);
  EXPECT_NE(out.find("'--mesh' takes coarse, normal or fine, not 'rough'"), std::string::npos) << out;
  out.clear();
  state::ProjectState unfinished = OneTonneFurnace();
  unfinished.conductor.profileNumber = 0;
  ASSERT_TRUE(platform::WriteTextFile("BARE.par", state::ProjectFileLines(unfinished, {})));
  EXPECT_EQ(RunCommand(fem + "BARE.par 2>&1", out), 1);
  EXPECT_NE(out.find("no conductor chosen"), std::string::npos) << out;
}

}  // namespace
