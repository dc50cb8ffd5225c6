/*
 * Runs the sweep subcommand on a saved complete design and checks its CSV, its plots and its
 * messages. The fixture makes PEC1.par and leaves the same design in app::project, whose values
 * serve as the reference for the computed rows. Cells splits the standard output into rows and
 * columns, on which the tests of the grid, of empty values and of thread counts rely.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/record.h"
#include "state/project_state.h"
#include "tests/batch/command_run.h"
#include "tests/batch/complete_design.h"
#include "tests/support/temp_directory.h"

namespace {

using testing_support::RunCommand;
using testing_support::TempDirectory;

// Splits at every comma and knows no quoting, which is enough for names and numbers. An empty
// value stays visible as an empty cell: "500," gives {"500", ""}.
std::vector<std::vector<std::string>> Cells(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) {
    // getline drops only the line feed, so the carriage return of a CRLF line would otherwise
    // stick to the last cell.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string>& row = rows.emplace_back();
    for (size_t start = 0;;) {
      const size_t comma = line.find(',', start);
      // For the last cell comma is npos, and substr then stops at the end of the line.
      row.push_back(line.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return rows;
}

// The directory is a member and so exists before SetUp saves the design into it.
class SweepTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::MakeCompleteDesign(); }
  // app::project is global; without the reset the design would leak into later tests of the same
  // process.
  void TearDown() override { app::project = {}; }
  TempDirectory dir_;
};

TEST_F(SweepTest, TheRowAtTheProjectsOwnFrequencyIsTheResultsPage) {
  const auto run = RunCommand({"sweep", "PEC1.par", "--vary", "supplyFrequency=500:1500:250", "--show",
                               "current,cosPhiResult,chargePowerMean"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto rows = Cells(run.out);
  // The header and five frequencies: 500, 750, 1000, 1250 and 1500.
  ASSERT_EQ(rows.size(), 6u);
  // A result such as current spreads over four columns, three methods and their mean, while
  // chargePowerMean names a single one. With the swept input that makes 1 + 4 + 4 + 1 = 10
  // columns.
  EXPECT_EQ(rows[0], (std::vector<std::string>{"supplyFrequency", "currentAir", "currentIntroduced", "currentMagnetic",
                                               "currentMean", "cosPhiResultAir", "cosPhiResultIntroduced",
                                               "cosPhiResultMagnetic", "cosPhiMean", "chargePowerMean"}));
  EXPECT_EQ(rows[1][0], "500");
  EXPECT_EQ(rows[5][0], "1500");
  const auto& p = app::project;
  // These must stand in the order of the header's columns, since they are compared by position.
  const double page[] = {p.air.current,           p.introduced.current, p.magnetic.current,
                         p.mean.current,          p.air.cosPhiResult,   p.introduced.cosPhiResult,
                         p.magnetic.cosPhiResult, p.mean.cosPhiResult,  p.mean.chargePower};
  // Row 3 is 500 + 2 * 250 = 1000, the row to hold against the design's own results.
  ASSERT_EQ(rows[3][0], "1000");
  // Column 0 holds the frequency, so value k stands in column k + 1. The tolerance is relative, as
  // the values differ widely in kind.
  for (size_t k = 0; k < std::size(page); ++k)
    EXPECT_NEAR(std::stod(rows[3][k + 1]), page[k], std::fabs(page[k]) * 1e-12) << rows[0][k + 1];
  // The current falls as the frequency rises.
  EXPECT_GT(std::stod(rows[1][4]), std::stod(rows[5][4]));
}

TEST_F(SweepTest, PointsWithoutAValueAreEmptyCells) {
  // No depth at a frequency of 0 or below, no results without turns, and a
  // d1v not larger than d2, which its check refuses.
  const auto frequency = Cells(
      RunCommand({"sweep", "PEC1.par", "--vary=supplyFrequency=-500:500:500", "--show=currentMean,etaMean,l2"}).out);
  // l2 does not depend on the frequency, so its cell stays filled while the two results beside it
  // are empty. A missing value empties its own cell, not the row.
  EXPECT_EQ(frequency[1], (std::vector<std::string>{"-500", "", "", "0.856699583586744"}));
  EXPECT_EQ(frequency[2], (std::vector<std::string>{"0", "", "", "0.856699583586744"}));
  EXPECT_NE(frequency[3][1], "");
  const auto turns = Cells(RunCommand({"sweep", "PEC1.par", "--vary", "turnCount=0:8:8", "--show", "currentMean"}).out);
  EXPECT_EQ(turns[1], (std::vector<std::string>{"0", ""}));
  EXPECT_NE(turns[2][1], "");
  const auto d1v = Cells(RunCommand({"sweep", "PEC1.par", "--vary", "d1v=0.5:0.8:0.3", "--show", "currentMean"}).out);
  EXPECT_EQ(d1v[1], (std::vector<std::string>{"0.5", ""}));
  EXPECT_NE(d1v[2][1], "");
  // The letters n, a, i and f catch a printed "nan" or "inf"; a plain number has none of them,
  // even with an exponent. Row 0 is left out because its names do contain such letters.
  for (const auto& rows : {frequency, turns, d1v})
    for (size_t r = 1; r < rows.size(); ++r)
      for (const std::string& cell : rows[r]) EXPECT_EQ(cell.find_first_of("naif"), std::string::npos) << cell;
}

TEST_F(SweepTest, TwoInputsGiveAFamilyOfCurvesInEachFormat) {
  const std::vector<std::string> sweep = {"sweep",  "PEC1.par",         "--vary", "supplyFrequency=500:2000:100",
                                          "--vary", "turnCount=6:10:2", "--show", "cosPhiResult,etaMean"};
  // 4 methods and etaMean, each for three numbers of turns.
  constexpr int kCurves = 5 * 3;
  // Works on a copy of the arguments, so each call carries just one --plot.
  auto with = [&](const char* plot) {
    auto args = sweep;
    args.push_back(std::string("--plot=") + plot);
    return RunCommand(args);
  };

  const auto svg = with("plot.svg");
  ASSERT_EQ(svg.code, 0) << svg.err;
  // 16 frequencies from 500 to 2000 times 3 numbers of turns (6, 8, 10) give 48 rows below the
  // header.
  EXPECT_EQ(Cells(svg.out).size(), 1u + 16 * 3);
  const std::string text = TempDirectory::Read("plot.svg");
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("</svg>"), std::string::npos);
  // Every curve and its legend swatch are the only strokes of their width.
  size_t strokes = 0;
  for (size_t at = text.find("stroke-width:1.75"); at != std::string::npos; at = text.find("stroke-width:1.75", at + 1))
    ++strokes;
  // One stroke for the curve and one for its swatch: 2 * 15 = 30.
  EXPECT_EQ(strokes, 2u * kCurves);

  // The extension in capitals must be taken as well.
  ASSERT_EQ(with("plot.PNG").code, 0);
  // On failure cairo returns a surface in an error state, not a null pointer, so the status has to
  // be asked for.
  cairo_surface_t* png = cairo_image_surface_create_from_png("plot.PNG");
  EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 800);
  EXPECT_EQ(cairo_image_surface_get_height(png), 700) << "two panels";
  cairo_surface_destroy(png);

  ASSERT_EQ(with("plot.pdf").code, 0);
  // Needs pdfinfo on the PATH. Its error text is merged into the output, so a failure below shows
  // the cause.
  FILE* info = popen("pdfinfo plot.pdf 2>&1", "r");
  ASSERT_NE(info, nullptr);
  std::string pdf;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, info)) pdf += buffer;
  // pclose gives the exit status of the command; 0 means that pdfinfo could read the file.
  EXPECT_EQ(pclose(info), 0) << pdf;
  EXPECT_NE(pdf.find("Pages:           1\n"), std::string::npos) << pdf;
  EXPECT_NE(pdf.find("Page size:       800 x 700 pts"), std::string::npos) << pdf;
}

// More points than one block of work: each thread count writes the same
// rows, in grid order.
TEST_F(SweepTest, AnyNumberOfThreadsWritesTheRowsInGridOrder) {
  const std::vector<std::string> sweep = {"sweep", "PEC1.par", "--vary", "supplyFrequency=500:1500:0.1", "--show",
                                          "currentMean"};
  auto with = [&](const char* threads) {
    auto args = sweep;
    args.push_back(std::string("--threads=") + threads);
    return RunCommand(args);
  };
  const auto one = with("1");
  ASSERT_EQ(one.code, 0) << one.err;
  const auto rows = Cells(one.out);
  // 1000 / 0.1 = 10000 steps give 10001 points, and the header makes one more row.
  ASSERT_EQ(rows.size(), 10002u);
  // Starts at 2 because row 1 is the first with numbers and each row is compared with the one
  // before.
  for (size_t r = 2; r < rows.size(); ++r) ASSERT_LT(std::stod(rows[r - 1][0]), std::stod(rows[r][0])) << r;
  // Comparing the whole text covers the values as well as the order of the rows.
  EXPECT_EQ(with("3").out, one.out);
  EXPECT_EQ(with("16").out, one.out);
}

TEST_F(SweepTest, WrongSweepsSayWhatIsWrong) {
  // Where two inputs are varied, the limit is on their product: 100000 * 32767 = 3276700000
  // points, though each range alone is within 10^9. The plot's own limit works the same way, with
  // 2001 * 1000 = 2001000 points.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"sweep", "PEC1.par", "--show", "currentMean"}, "'--vary=NAME=FROM:TO:STEP' is missing"},
      {{"sweep", "PEC1.par", "--vary", "supplyFrequency=1:2:1"}, "'--show=NAME,...' is missing"},
      {{"sweep", "PEC1.par", "--vary", "frequency=1:2:1", "--show", "etaMean"}, "'frequency' is no saved real"},
      {{"sweep", "PEC1.par", "--vary", "metalName=1:2:1", "--show", "etaMean"}, "'metalName' is no saved real"},
      {{"sweep", "PEC1.par", "--vary", "supplyFrequency=1:2", "--show", "etaMean"}, "is not NAME=FROM:TO:STEP"},
      {{"sweep", "PEC1.par", "--vary", "supplyFrequency=2:1:1", "--show", "etaMean"}, "does not lead from 2 to 1"},
      {{"sweep", "PEC1.par", "--vary", "supplyFrequency=1:2:0", "--show", "etaMean"}, "does not lead"},
      {{"sweep", "PEC1.par", "--vary", "supplyFrequency=0:1e12:1", "--show", "etaMean"}, "more than 10^9 points"},
      {{"sweep", "PEC1.par", "--vary", "supplyFrequency=0:99999:1", "--vary", "turnCount=0:32766:1", "--show",
        "etaMean"},
       "the grid asks for 3276700000 points; a sweep takes at most 10^9"},
      {{"sweep", "PEC1.par", "--vary", "d2=1:2:1", "--show", "etaMean", "--threads", "0"}, "--threads takes a whole"},
      {{"sweep", "PEC1.par", "--vary", "d2=1:2:1", "--show", "etaMean", "--threads=2x"}, "not '2x'"},
      {{"sweep", "PEC1.par", "--vary", "turnCount=1:2:0.5", "--show", "etaMean"}, "turnCount takes whole numbers"},
      {{"sweep", "PEC1.par", "--vary", "turnCount=-2:2:1", "--show", "etaMean"}, "turnCount is a count"},
      {{"sweep", "PEC1.par", "--vary", "turnCount=1:40000:1", "--show", "etaMean"}, "whole numbers up to 32767"},
      {{"sweep", "PEC1.par", "--vary", "l1=0.5:0.6:0.1", "--show", "etaMean"}, "l1 follows from other values"},
      {{"sweep", "PEC1.par", "--vary", "d2=1:2:1", "--vary", "d2=1:2:1", "--show", "etaMean"}, "d2 is varied twice"},
      {{"sweep", "PEC1.par", "--vary", "d2=1:2:1", "--vary", "l2=1:2:1", "--vary", "g=1:2:1", "--show", "etaMean"},
       "at most two inputs"},
      {{"sweep", "PEC1.par", "--vary", "d2=1:2:1", "--show", "etaMean,nothing"}, "'nothing' is neither"},
      {{"sweep", "PEC1.par", "--vary", "supplyFrequency=0:2000:1", "--vary", "turnCount=1:1000:1", "--show", "etaMean",
        "--plot", "plot.svg"},
       "a plot takes at most 10^6 points, not 2001000"},
      {{"sweep", "PEC1.par", "--vary", "d2=1:2:1", "--show", "etaMean", "--plot", "plot.jpg"},
       "'plot.jpg' is not FILE.svg, FILE.png or FILE.pdf"},
  };
  // Each wrong command line must be refused before any row is written, so the standard output
  // stays empty.
  for (const auto& c : cases) {
    const auto run = RunCommand(c.args);
    EXPECT_EQ(run.code, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\nTry 'tavirona sweep --help'\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  const auto missing = RunCommand({"sweep", "NONE.par", "--vary", "d2=1:2:1", "--show", "etaMean"});
  EXPECT_EQ(missing.code, 2);
  // The whole text is compared: the command line itself is right here, so no hint at the help
  // follows.
  EXPECT_EQ(missing.err, "tavirona sweep: cannot read 'NONE.par': No such file or directory\n");
}

}  // namespace
