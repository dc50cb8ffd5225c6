// Print jobs made into PDF files: the text a reader extracts is the page's,
// with the code page's letters and signs, laid out on A4 pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/printer.h"
#include "platform/printer_pdf.h"
#include "reports/pages.h"
#include "tests/reports/pdf_text.h"
#include "tests/reports/report_design.h"
#include "tests/screens/process.h"
#include "tests/support/design_test.h"

namespace {

namespace fs = std::filesystem;
using testing_support::K;
using testing_support::Quote;
using testing_support::ScratchDir;

// Prints jobs to scratch PDF files and reads them back with poppler's pdftotext and pdfinfo, so
// the checks rest on what another program finds in a file. Print routes one job to a path and says
// whether it arrived; Text and Pages then look at that same path. The printer destination is set
// outside the job and outlives it, so TearDown puts the default back. The pagination rule is
// checked alone, without files, and the last test lets the automatic destination choose its own
// file names.
class PdfPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test's body from running.
    if (!testing_support::HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
  }
  void TearDown() override { platform::SetPrinterDestination({}); }
  // The job's lines printed to pdf:PATH; true when the job arrived.
  bool Print(const std::string& path, const std::vector<std::string>& lines) {
    platform::SetPrinterDestination({platform::PrinterKind::kPdf, path});
    platform::PrintJob job;
    if (!job.Open("PEC1")) return false;
    for (const std::string& line : lines) job.WriteLine(line);
    // A job that opened can still fail while it is finished, so the result of Close is the answer,
    // not that of Open.
    return job.Close();
  }
  static std::string Text(const std::string& path) { return testing_support::PdfText(path); }
  static int Pages(const std::string& path) {
    const std::string info = testing_support::Run("pdfinfo " + Quote(path)).output;
    const size_t at = info.find("Pages:");
    // "Pages:" is six characters long, so the number is read from just after the colon; stoi
    // passes over the blanks before it. Without that line the result is -1, which no expected
    // count equals.
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  }
  ScratchDir dir_;
};

TEST_F(PdfPrintTest, AllPagesWithTheirSignsAndCzechLetters) {
  state::ProjectState p = testing_support::NewDesign();
  testing_support::FinishedDesign(p);
  const reports::PrintOut out = reports::PrintOutOf(p, reports::kAllPages);
  ASSERT_TRUE(Print(dir_ / "all.pdf", out.lines));
  const std::string text = Text(dir_ / "all.pdf");
  for (const char* line :
       {"Nazev pece: PEC1", "Elektricke a provozni parametry", "Koncova teplota [°C] = 1200.0",
        "Reaktance tlumivky Xl[Ω] = 0.5", "Pocet paralelnich vodiců [-] = 1", "Vyška lz[m] = 0.040",
        "Ubytek tlaku [N/m²] = 150.2e3", "- ve zbytku napájení [kW] = 10.0", "Vykon odebirany ze site [kW] = 600.0"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  const int lines = static_cast<int>(out.lines.size());
  // Division rounded up: two full pages and one more line give three pages, while exactly two full
  // pages stay two.
  EXPECT_EQ(Pages(dir_ / "all.pdf"), (lines + platform::kPdfLinesPerPage - 1) / platform::kPdfLinesPerPage);
}

TEST_F(PdfPrintTest, EveryCodeOfTheUpperHalfShowsAsItsCharacter) {
  // The job's lines go through K, but the text looked for is plain UTF-8, which is what pdftotext
  // is told to write.
  const std::vector<std::string> lines = {K("Měď Žluťoučký kůň ČŘŠÝÁÍÉ Ω δ ° ² ³ µ ±"), K("║ ╬ ░ █ α Σ")};
  ASSERT_TRUE(Print(dir_ / "signs.pdf", lines));
  const std::string text = Text(dir_ / "signs.pdf");
  EXPECT_NE(text.find("Měď Žluťoučký kůň ČŘŠÝÁÍÉ Ω δ ° ² ³ µ ±"), std::string::npos) << text;
  EXPECT_NE(text.find("α Σ"), std::string::npos) << text;
}

TEST_F(PdfPrintTest, EachJobReplacesTheFileWholeAndLongJobsTurnThePage) {
  std::vector<std::string> lines;
  // One line more than two full pages, so the third page exists only for the last line.
  for (int n = 1; n <= 2 * platform::kPdfLinesPerPage + 1; ++n) lines.push_back("line " + std::to_string(n));
  ASSERT_TRUE(Print(dir_ / "job.pdf", lines));
  EXPECT_EQ(Pages(dir_ / "job.pdf"), 3);
  // The second job goes to the same path and is much shorter, so anything left of the first would
  // show in the page count or the text.
  ASSERT_TRUE(Print(dir_ / "job.pdf", {"second job"}));
  EXPECT_EQ(Pages(dir_ / "job.pdf"), 1);
  const std::string text = Text(dir_ / "job.pdf");
  EXPECT_NE(text.find("second job"), std::string::npos);
  EXPECT_EQ(text.find("line 1"), std::string::npos);
  // An empty job is a blank page, not a broken file.
  ASSERT_TRUE(Print(dir_ / "empty.pdf", {}));
  EXPECT_EQ(Pages(dir_ / "empty.pdf"), 1);
}

// A heading never ends a page without the lines it keeps; everything else
// fills the page to its end.
TEST(PdfPagesTest, AHeadingMovesToTheNextPageWithTheLinesItKeeps) {
  using platform::PdfLine;
  // Against the page height of 100 used below, ten rows of 10 fill a page exactly. After eight
  // rows 20 is left, less than the 30 a heading needs with the two lines it keeps, so it moves on;
  // after seven rows 30 is left and all three fit.
  const PdfLine row{10, 0}, heading{10, 2};
  struct Case {
    const char* name;
    std::vector<PdfLine> lines;
    std::vector<int> pages;
  };
  const Case cases[] = {
      {"rows fill the page", {row, row, row, row, row, row, row, row, row, row, row}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"a heading at the foot goes on with its rows",
       {row, row, row, row, row, row, row, row, heading, row, row},
       {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1}},
      {"room for the heading and its rows", {row, row, row, row, row, row, row, heading, row, row}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a heading last keeps what there is", {row, row, row, row, row, row, row, row, row, heading}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a group taller than a page starts no empty one", {PdfLine{10, 20}, row, row}, {0, 0, 0}},
  };
  // The result holds one page number for each line, counted from 0.
  for (const Case& c : cases) EXPECT_EQ(platform::PaginatePdf(c.lines, 100), c.pages) << c.name;
}

}  // namespace

// The automatic PDF is named after the furnace, but a name never leads the
// file out of the current directory nor hides it.
TEST_F(PdfPrintTest, AnAutomaticPdfStaysInTheCurrentDirectory) {
  // Copied into a string at once, because the setenv below may invalidate the pointer getenv
  // returned.
  const std::string path = std::getenv("PATH");
  setenv("PATH", "/nonexistent", 1);  // no spooler
  const fs::path previous = fs::current_path();
  // A folder inside the scratch folder, so that a name leading one level up would still land where
  // the last check counts entries.
  fs::create_directory(dir_.path() / "here");
  fs::current_path(dir_.path() / "here");
  platform::SetPrinterDestination({platform::PrinterKind::kAutomatic, {}});
  std::vector<std::string> saved;
  // In turn a name that climbs a folder, one that would be hidden, one that points into a
  // subfolder, and none at all.
  for (const char* name : {"../up", ".hidden", "a/b", ""}) {
    platform::PrintJob job;
    ASSERT_TRUE(job.Open(name)) << name;
    job.WriteLine("x");
    EXPECT_TRUE(job.Close()) << name;
    saved.push_back(job.outcome().savedAs);
  }
  fs::current_path(previous);
  setenv("PATH", path.c_str(), 1);
  // A leading dot and each slash become underscores while a later dot stays, so "../up" gives
  // "_._up"; the empty name falls back to "tavirona". The -1 is the first number tried in an empty
  // folder.
  EXPECT_EQ(saved, (std::vector<std::string>{"_._up-1.pdf", "_hidden-1.pdf", "a_b-1.pdf", "tavirona-1.pdf"}));
  for (const std::string& name : saved) EXPECT_TRUE(fs::exists(dir_.path() / "here" / name)) << name;
  // The count is 1 for here/ itself; a file that escaped beside it would make it 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1) << "nothing beside here/";
}
