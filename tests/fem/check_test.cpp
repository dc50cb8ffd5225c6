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
  EXPECT_EQ(basis.carriedOn, electrical::Method::kAirTransformer);
}

// The normal level and the coarse one: the charge's resistance is stable
// between them, and every figure of the table has a value.
TEST(FieldCheck, OneTonneFurnaceIsStableBetweenTheMeshes) {
  TempDirectory dir;
  fem::CheckOptions options;
  options.keep = (dir.path() / "kept").string();
  // The coarse figures are told before the normal mesh is solved.
  std::string told;
  options.progress = [&](const std::string& level, const fem::MeshRun* preliminary) {
    told += level + (preliminary ? "(" + preliminary->name + " " + std::to_string(preliminary->solution.nodes) + ") " : " ");
  };
  const auto checked = fem::RunCheck(OneTonneFurnace(), options);
  ASSERT_TRUE(std::holds_alternative<fem::CheckReport>(checked)) << std::get<fem::CheckFailure>(checked).message;
  const fem::CheckReport& r = std::get<fem::CheckReport>(checked);
  EXPECT_LT(std::abs(r.rChange), 0.005);
  EXPECT_LT(std::abs(r.xChange), 0.005);
  EXPECT_GT(r.finer.solution.nodes, r.coarser.solution.nodes);
  EXPECT_EQ(told, "coarse normal(coarse " + std::to_string(r.coarser.solution.nodes) + ") ");
  // The charge takes most of the power; the coil is mostly reactive.
  EXPECT_GT(r.finer.figures.eta, 0.6);
  EXPECT_LT(r.finer.figures.cosPhi, 0.3);
  // The air-transformer method's charge power is close to the field's; every method has a column.
  for (const auto& m : r.basis.methods) ASSERT_TRUE(m);
  EXPECT_LT(std::abs(*fem::Difference(r.basis.methods[0]->chargePower, r.finer.figures.chargePower)), 0.03);

  const std::string table = fem::CheckTable(r), json = fem::CheckJson(r);
  for (const char* text : {"coarse ", "normal ", "R charge", "P charge [kW]", "air transf."})
    EXPECT_NE(table.find(text), std::string::npos) << text;
  for (const std::string& out : {table, json}) {
    EXPECT_EQ(out.find("nan"), std::string::npos);
    EXPECT_EQ(out.find("inf"), std::string::npos);
  }
  // The JSON parses, and its object holds the field and every method.
  const auto parsed = batch::ParseJson(json);
  ASSERT_TRUE(std::holds_alternative<batch::JsonDocument>(parsed)) << json;
  std::string keys;
  for (const auto& [key, value] : std::get<batch::JsonDocument>(parsed).value.items()) keys += key + " ";
  EXPECT_EQ(keys, "frequency turns current currentOf windingResistance mesh meshChange field methods ");
  for (const char* kept : {"normal.geo", "normal.pro", "normal.msh", "coarse.geo", "normal-getdp.log"})
    EXPECT_TRUE(fs::exists(dir.path() / "kept" / kept)) << kept;
}

TEST(FieldCheck, ADifferenceThatRoundsToZeroShowsNoSign) {
  fem::CheckReport r;
  r.rChange = -0.0004;
  r.xChange = -0.00049;
  const std::string table = fem::CheckTable(r);
  EXPECT_NE(table.find("R charge 0.0 %, X 0.0 %"), std::string::npos) << table;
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
