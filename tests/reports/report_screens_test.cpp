// The result pages on the screen, the print menu and printReport: the
// name prompt, the busy box, the checks' messages, and what a failed or
// refused print-out says.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/main_program.h"
#include "app/record.h"
#include "platform/printer.h"
#include "reports/pages.h"
#include "reports/reports_screen.h"
#include "state/project_file.h"
#include "tests/reports/pdf_text.h"
#include "tests/reports/report_design.h"
#include "tests/support/screen_test.h"
#include "tests/support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using reports::Page;
using app::project;
using testing_support::K;
using testing_support::TempDirectory;

// The print-out's bytes as the pure page writers give them.
std::string Bytes(const std::vector<std::string>& lines) {
  std::string bytes;
  // The last line gets its line end too, so the bytes of two print-outs can simply be joined; no
  // lines give an empty string.
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

class ReportScreens : public testing_support::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    testing_support::FinishedDesign(project);
    Printer("prn.txt");
  }
  void TearDown() override {
    platform::SetPrinterDestination({});
    ScreenTest::TearDown();
  }
  static void Printer(const char* value) { platform::SetPrinterDestination(*platform::ParsePrinterDestination(value)); }
  bool Shows(size_t snap, const std::string& text) const { return Screen(snap).find(text) != std::string::npos; }
  bool Title(size_t snap, const char* title) { return run().Line(snap, 0).find(title) != std::string::npos; }
  // Runs the print menu: the keys choose item `item` (from 1), then follow.
  bool Item(int item, const std::string& keys) {
    const std::string down = item > 1 ? "Down*" + std::to_string(item - 1) + " " : "";
    return Run([&] { reports::ShowPrintMenu(project); }, down + "Enter " + keys);
  }

  // Not used by name in the tests, which write and read relative paths such as prn.txt.
  TempDirectory dir_;
};

TEST_F(ReportScreens, ElectricalPageRowsAndItsSymmetrisingBlock) {
  struct Case {
    const char* transformer;
    double frequency;
    int blockRow;  // 0: no block
  };
  const Case cases[] = {{"ano", 50, 7}, {"ne", 50, 5}, {"ano", 50.5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.transformer) + " " + std::to_string(c.frequency));
    project.compensation.matchingTransformer = K(c.transformer);
    project.input.supplyFrequency = c.frequency;
    ASSERT_TRUE(Run([&] { reports::ShowResultPage(project, reports::Page::kElectrical); }, "snap Enter snap"));
    EXPECT_TRUE(Title(0, " Elektrické a provozní parametry "));
    EXPECT_EQ(At(0, 1, 1, 19), "Druh kovu       Měď");
    EXPECT_EQ(At(0, 1, 12, 36), " - před kompenzací       [-]=0.10000");
    EXPECT_EQ(At(0, 40, 2, 36), "Spotřeba el. energie [kWh/t]=  750.0");
    EXPECT_EQ(At(0, 40, 4, 31), "Typ konstrukce pece:   Uzavřená");
    EXPECT_EQ(At(0, 40, 5, 10) == "Trafo - U1", std::string(c.transformer) == "ano");
    if (c.blockRow != 0) {
      // The work window's client area ends at column 76.
      EXPECT_EQ(At(0, 40, c.blockRow, 38), "Symetrizační soustava L-C Steinmetzov│");
      EXPECT_EQ(At(0, 40, c.blockRow + 2, 36), "Reaktance tlumivky     [Ω]=     0.46");
      EXPECT_EQ(At(0, 40, c.blockRow + 5, 36), "Kapacita sym. kondenz.[uF]=   6891.6");
    } else {
      EXPECT_FALSE(Shows(0, "Symetrizační"));
    }
    // Any key closes the page and is not passed on.
    EXPECT_FALSE(Title(1, "Elektrické")) << run().Line(1, 0);
    EXPECT_EQ(At(1, 1, 2, 30), std::string(30, ' '));
  }
}

TEST_F(ReportScreens, AFailingCheckShowsItsMessageAndLeavesTheTitle) {
  project.compensation.inductorTerminalVoltage = 0;
  ASSERT_TRUE(Run([&] { reports::ShowResultPage(project, reports::Page::kPowerBalance); }, "snap Enter snap"));
  EXPECT_TRUE(Shows(0, " POZOR "));
  EXPECT_TRUE(Shows(0, "Chybná hodnota napětí induktoru"));
  EXPECT_TRUE(Title(1, " Bilance výkonů "));
  EXPECT_FALSE(Shows(1, "Bilance výkonu  "));
}

TEST_F(ReportScreens, GeometryBalanceCompensationAndCoolingRows) {
  // A closed furnace lists its shunts and pushes the balance down by one.
  ASSERT_TRUE(Run([&] { reports::ShowResultPage(project, reports::Page::kPowerBalance); }, "snap Enter"));
  EXPECT_EQ(At(0, 1, 6, 34), "Bilance výkonu        [kW]=  400.0");
  EXPECT_EQ(At(0, 42, 10, 34), " - v bočnících        [kW]=    5.0");
  EXPECT_EQ(At(0, 1, 11, 34), "Výkon dodaný do ind.  [kW]=  560.0");
  EXPECT_EQ(At(0, 1, 16, 34), "Výkon odeb. ze sítě   [KW]=  600.0");

  project.input.constructionType = K(" Otevřená");
  ASSERT_TRUE(Run([&] { reports::ShowResultPage(project, reports::Page::kPowerBalance); }, "snap Enter"));
  EXPECT_EQ(At(0, 1, 10, 34), "Výkon dodaný do ind.  [kW]=  560.0");
  ASSERT_TRUE(Run([&] { reports::ShowResultPage(project, reports::Page::kGeometry); }, "snap Enter"));
  for (int row = 1; row <= 21; ++row) EXPECT_EQ(At(0, 40, row, 37), std::string(37, ' ')) << row;
  EXPECT_EQ(At(0, 1, 4, 36), "Výška menisku            [m]=  0.319");

  project.compensation.matchingTransformer = K("ne");
  ASSERT_TRUE(Run([&] { reports::ShowResultPage(project, reports::Page::kCompensation); }, "snap Enter"));
  EXPECT_EQ(At(0, 12, 2, 40), std::string(40, ' ')) << "the side's row is taken all the same";
  EXPECT_EQ(At(0, 12, 3, 57), "Účiník po kompenzaci             [-]=      0.96000  (ind)");
  EXPECT_EQ(At(0, 12, 6, 50), "Výkon P dodávaný do pece        [kW]=      560.000");

  // Its branches of 25.3 m are said to be too long, once, over the page.
  ASSERT_TRUE(Run([&] { reports::ShowResultPage(project, reports::Page::kCooling); }, "snap Enter snap Enter"));
  EXPECT_TRUE(Shows(0, "Upozornění: délka větve chlazení je mimo 5 až 10 m"));
  EXPECT_FALSE(Shows(1, "Upozornění"));
  EXPECT_EQ(At(1, 18, 15, 43), "Úbytek tlaku              [N/m²]=   150.2e3");
  EXPECT_EQ(At(1, 18, 8, 41), "Celkový počet sekcí          [-]=       4");
}

// A PDF print-out is the pages as the screens show them, their letters and
// decimals, under a title block and numbered; the text streams keep the
// print job's lines.
TEST_F(ReportScreens, APdfPrintOutIsThePagesTablesUnderATitleBlockNumbered) {
  if (!testing_support::HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
  Printer("pdf:all.pdf");
  ASSERT_TRUE(Item(11, "Esc"));
  const auto pageText = [](int page) {
    return testing_support::Squeezed(
        testing_support::Run("pdftotext -layout -enc UTF-8 -f " + std::to_string(page) + " -l " +
                             std::to_string(page) + " all.pdf -")
            .output);
  };
  const std::string all = testing_support::PdfText("all.pdf");
  const std::string today = testing_support::Run("date '+%-d. %-m. %Y'").output;
  for (const std::string& text :
       {"Název pece: PEC1\n"s, "Datum: " + today, "Program: Tavirona "s, "Elektrické a provozní parametry\n"s,
        "- před kompenzací [-] 0.10000\n"s, "- po kompenzaci [-] 0.96000\n"s, "Výška lz[m] 0.040\n"s,
        "Počet paralelních závitů [-] 1\n"s, "Účiník po kompenzaci [-] 0.96000 (ind)\n"s,
        "Úbytek tlaku [N/m²] 150.2e3\n"s, "Typ konstrukce pece Uzavřená\n"s, "Bilance výkonů\n"s})
    EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
  for (const char* printed : {"Nazev pece", "Vyška", "vodiců", "= "})
    EXPECT_EQ(all.find(printed), std::string::npos) << printed << ": the print job's lines are not the PDF's";
  // Every page numbered, of as many as there are; a page's title stands on
  // the page of its first rows.
  const int pages = std::stoi(testing_support::Run("pdfinfo all.pdf | sed -n 's/^Pages: *//p'").output);
  EXPECT_GE(pages, 2);
  for (int page = 1; page <= pages; ++page) {
    const std::string text = pageText(page);
    EXPECT_NE(text.find("strana " + std::to_string(page) + " z " + std::to_string(pages)), std::string::npos)
        << text;
    if (text.find("Parametry pece po kompenzaci") != std::string::npos) {
      EXPECT_NE(text.find("Účiník po kompenzaci"), std::string::npos) << text;
    }
  }
}

TEST_F(ReportScreens, TheNameIsAskedOnceAndPrintedTransliterated) {
  // An empty name is what brings up the prompt; the fixture's design has one already.
  project.projectFileName.clear();
  // Ten letters are typed into the prompt. The first Enter after them accepts the name and prints,
  // the next one prints item 6 again, and Esc leaves the menu.
  ASSERT_TRUE(Item(6, "snap \"PecABCDEFG\" snap Enter snap Enter Esc"));
  EXPECT_TRUE(Shows(0, "Zadej název pece:"));
  // Nine cells are read, so the blank in the ninth shows that the field ended after "PecABCDE".
  EXPECT_EQ(At(1, 44, 11, 9), "PecABCDE ") << "the field holds eight characters";
  EXPECT_EQ(project.projectFileName, "PecABCDE");
  EXPECT_TRUE(Shows(2, " Tisk parametrů pece ")) << "back in the print menu";
  EXPECT_FALSE(Shows(2, "Zadej"));
  // The second print-out is not asked for a name.
  const std::string page = Bytes(reports::PrintOutOf(project, std::vector<Page>{Page::kElectrical}).lines);
  // The label and its two blanks make 13 characters, the name 8 and two line ends 4, together 25.
  EXPECT_EQ(page.substr(0, 25), "Nazev pece:  PecABCDE\r\n\r\n");
  // A text destination is appended to: the second job stands after the first, where a PDF file
  // would have been replaced.
  EXPECT_EQ(TempDirectory::Read("prn.txt"), page + page);
}

TEST_F(ReportScreens, EscapeAtTheNamePrintsNothing) {
  project.projectFileName.clear();
  // Item 11 prints every page, but the name is asked for first, so Esc there ends the item before
  // a file is opened.
  ASSERT_TRUE(Item(11, "\"Pec\" Esc snap Esc"));
  EXPECT_TRUE(project.projectFileName.empty());
  EXPECT_FALSE(fs::exists("prn.txt"));
  EXPECT_TRUE(Shows(0, " Tisk parametrů pece "));
  EXPECT_TRUE(Title(0, " Veškeré perametry pece ")) << "the title stays, as after a page's failed check";

  // Out to the exit question, which stands over the work window itself:
  // neither the prompt nor the name given up is left on it.
  testing_support::HeadlessRun program("Enter Down Enter Down*10 Enter \"Pe\" Esc Esc Esc snap \"a\"");
  program.Run([] { app::RunProgram(platform::Adapter::Vga); });
  // Fatal on purpose, since the next line indexes the first snapshot.
  ASSERT_EQ(program.snapshots().size(), 1u);
  const std::string& screen = program.snapshots()[0].text;
  EXPECT_NE(screen.find("Chceš opravdu skončit"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Zadej"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Pe "), std::string::npos) << screen;
}

TEST_F(ReportScreens, AllPagesWithBothVoltagesZeroWriteOnlyTheCoolingPage) {
  project.compensation.inductorTerminalVoltage = 0;
  project.compensation.capacitorVoltage = 0;
  ASSERT_TRUE(Item(11, "snap Enter snap Enter snap Enter snap Enter snap Esc"));
  const char* messages[] = {"Chybná hodnota napětí induktoru", "Chybná hodnota napětí induktoru",
                            "Chybná hodnota napětí transformátoru", "Chybná hodnota napětí induktoru"};
  for (size_t n = 0; n < 4; ++n) EXPECT_TRUE(Shows(n, messages[n])) << n;
  EXPECT_TRUE(Title(0, " Veškeré perametry pece "));
  std::vector<std::string> expected = reports::PrintHeader("PEC1");
  for (const std::string& line : reports::PrintedPage(Page::kCooling, project)) expected.push_back(line);
  EXPECT_EQ(TempDirectory::Read("prn.txt"), Bytes(expected));
  EXPECT_FALSE(Shows(4, "Práce"));
}

// A print-out that fails says so, with what failed, and the program goes on.
TEST_F(ReportScreens, FailedPrintOutsSayWhatFailed) {
  struct Case {
    const char* printer;
    int item;
    const char* message;
    const char* what;
    const char* title;  // back in the print menu: the item's when nothing was printed
  };
  // Different points of failure: /dev/full opens but refuses the data, the missing folders fail at
  // opening, and "|exit 3" is a command that ends with an error. Where the job could not be
  // opened, the item's title stays on the screen; where it had been opened, the title is gone.
  const Case cases[] = {
      {"/dev/full", 6, "Tisk není dokončen !", "Tisk se nepodařilo zapsat: /dev/full", ""},
      {"/dev/full", 10, "Tisk není hotov !", "Tisk se nepodařilo zapsat: /dev/full", ""},
      {"no/such/dir/prn.txt", 7, "Tisk není hotov !", "Nelze otevřít pro tisk: no/such/dir/prn.txt",
       " Geometrické rozměry pece "},
      {"pdf:no/such/dir/out.pdf", 8, "Tisk není hotov !", "Nelze otevřít pro tisk: no/such/dir/out.pdf",
       " Parametry pece po kompenzaci "},
      {"|exit 3", 9, "Tisk není hotov !", "Tisk se nepodařilo zapsat: exit 3", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer);
    Printer(c.printer);
    // Two boxes follow one another, first that the print-out failed and then why, before the menu
    // is back.
    ASSERT_TRUE(Item(c.item, "snap Enter snap Enter snap Esc"));
    EXPECT_TRUE(Shows(0, c.message));
    EXPECT_TRUE(Shows(1, c.what));
    EXPECT_TRUE(Shows(2, " Tisk parametrů pece "));
    const std::string top = run().Line(2, 0);
    if (*c.title)
      EXPECT_TRUE(Title(2, c.title)) << top;
    else
      EXPECT_EQ(top.find_first_not_of("┌─┐ "), std::string::npos) << "no title: " << top;
  }
}

// The spooler's programs out of reach for as long as it lives.
class WithoutSpooler {
 public:
  // The member is initialised before the body runs, so it holds the PATH from before the change.
  WithoutSpooler() : path_(std::getenv("PATH")) { setenv("PATH", "/nonexistent", 1); }
  ~WithoutSpooler() { setenv("PATH", path_.c_str(), 1); }
  // A copy's destructor would put PATH back while the original still needs it hidden.
  WithoutSpooler(const WithoutSpooler&) = delete;
  WithoutSpooler& operator=(const WithoutSpooler&) = delete;

 private:
  std::string path_;
};

TEST_F(ReportScreens, WithoutLpTheSpoolerIsNamedAndTheAutomaticChoiceWritesAPdfHere) {
  WithoutSpooler noSpooler;
  // A destination that names a queue has no fallback: without lp it fails, while the automatic one
  // below turns to a PDF file.
  Printer("lp:office");
  ASSERT_TRUE(Item(6, "snap Enter snap Enter Esc"));
  EXPECT_TRUE(Shows(0, "Tisk není dokončen !"));
  EXPECT_TRUE(Shows(1, "Tiskový program lp není nainstalován"));

  platform::SetPrinterDestination({platform::PrinterKind::kAutomatic, {}});
  // Takes the first number, so the two print-outs below must move on to 2 and 3.
  TempDirectory::Write("PEC1-1.pdf", "kept");
  // The Enter after the first snap closes the message, and the one after that prints again.
  ASSERT_TRUE(Item(6, "snap Enter Enter snap Enter Esc"));
  EXPECT_TRUE(Shows(0, "Tisk uložen do souboru PEC1-2.pdf"));
  EXPECT_TRUE(Shows(1, "Tisk uložen do souboru PEC1-3.pdf"));
  EXPECT_EQ(TempDirectory::Read("PEC1-1.pdf"), "kept") << "never overwritten";
  // The signature a PDF file begins with.
  EXPECT_EQ(TempDirectory::Read("PEC1-2.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(TempDirectory::Read("PEC1-3.pdf").substr(0, 5), "%PDF-");
}

// A spooler that never answers, or a printer port nobody reads: Esc in the
// busy box gives the print-out up, and without it the time limit does;
// either way the message names what kept the job waiting.
TEST_F(ReportScreens, ASpoolerThatNeverAnswersIsGivenUpByEscOrByTheLimit) {
  std::filesystem::create_directories("bin");
  TempDirectory::Write("bin/lp", "#!/bin/sh\nexec sleep 60\n");
  std::filesystem::permissions("bin/lp", std::filesystem::perms::owner_all);
  const std::string path = std::getenv("PATH");
  setenv("PATH", (std::filesystem::absolute("bin").string() + ":" + path).c_str(), 1);
  ASSERT_EQ(mkfifo("port", 0600), 0);
  for (const auto& [printer, named] : {std::pair{"lp:office", "lp"}, std::pair{"port", "port"}}) {
    Printer(printer);
    ASSERT_TRUE(Item(6, "Esc snap Enter snap Enter Esc"));
    EXPECT_TRUE(Shows(0, "Tisk není dokončen !")) << printer;
    EXPECT_TRUE(Shows(1, std::string("Tisk přerušen, čekal na: ") + named)) << printer;
  }
  Printer("lp:office");
  ASSERT_TRUE(Item(6, "snap Enter snap Enter Esc"));
  EXPECT_TRUE(Shows(0, "Tisk není dokončen !"));
  EXPECT_TRUE(Shows(1, "Bez odpovědi do 10 s: lp"));
  setenv("PATH", path.c_str(), 1);
}

// From the title screen through the program's own main menu to a print-out
// of every page, over a project loaded at start.
TEST_F(ReportScreens, PrintedFromTheMainMenu) {
  state::MenuFlags flags{};
  flags.fill(true);
  ASSERT_TRUE(state::SaveProjectFile("PEC1", project, flags));
  // The program loads its project into the same global, so the expected pages are made from a copy
  // taken before the run.
  state::ProjectState saved = project;
  testing_support::HeadlessRun run("Enter Down*14 Enter snap Down*10 Enter Esc Esc \"a\"");
  // Neither success nor a usual exit code, so a program that did not return is noticed.
  int code = -1;
  run.Run([&] { code = app::RunProgram(platform::Adapter::Vga, "PEC1"); });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(run.snapshots().size(), 1u);
  EXPECT_NE(run.snapshots()[0].text.find(" Tisk parametrů pece "), std::string::npos);
  EXPECT_EQ(TempDirectory::Read("prn.txt"), Bytes(reports::PrintOutOf(saved, reports::kAllPages).lines));
}

}  // namespace
