// Saving and loading projects through the main menu, in a headless run.
#include "app/project_dialogs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "app/initial_values.h"
#include "app/main_program.h"
#include "app/record.h"
#include "state/project_file.h"
#include "state/project_state.h"
#include "tests/support/design_test.h"
#include "tests/support/headless.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/project_values.h"
#include "tests/support/temp_directory.h"
#include "tests/support/project_lines.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Cells;
using testing_support::HeadlessRun;
using testing_support::TempDirectory;

// From the main menu's first item: Up reaches item 19 (load), Up Up item 18
// (save), Up Up Up item 17 (new project).
constexpr const char* kStart = "Enter ";

// A real zero as a project file holds it: a blank in the place of the sign, 14 decimals and an
// exponent of four digits.
constexpr const char* kZero = " 0.00000000000000E+0000";

class ProjectDialogsTest : public ::testing::Test {
 protected:
  void TearDown() override { app::project = {}; }

  // The code stays -1 if RunProgram does not return normally. Most scripts here simply stop with
  // the program still open, and the tests then expect 3; a script that leaves through Esc, as in
  // MakeCompleteDesign, gives 0.
  int Run(HeadlessRun& run, std::string_view project = {}) {
    int code = -1;
    run.Run([&] { code = app::RunProgram(platform::Adapter::Vga, project); });
    return code;
  }

  static std::vector<std::string> Lines(const std::string& name) {
    return state::ReadProjectFile(name).lines;
  }

  // The main menu item on the highlight bar of a snapshot, or 0.
  static int Highlighted(const HeadlessRun& run, size_t snapshot) {
    // Item n stands on screen row n + 2, so item 18 is looked up on row 20. The second colour
    // character is '0' only on the bar.
    for (int item = 1; item <= 19; ++item)
      if (run.Colours(snapshot, 30, 2 + item)[1] == '0') return item;
    // Items count from 1, so 0 cannot be mistaken for one of them.
    return 0;
  }

  // The name field of a snapshot of the save or load screen, without its
  // cursor and trailing blanks.
  static std::string NameField(const HeadlessRun& run, size_t snapshot) {
    std::string text = Cells(run.Line(snapshot, 12), 45, 9);
    // The cursor is drawn as a line character of three bytes in UTF-8. One blank takes its place,
    // so a cursor behind the name is trimmed with the other blanks.
    if (const size_t cursor = text.find("─"); cursor != std::string::npos) text.replace(cursor, 3, " ");
    // For an all-blank field the search gives npos, and npos + 1 wraps to 0, which yields an empty
    // text.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  TempDirectory dir_;
};

using testing_support::K;

// The file a project saved right after start-up must be, byte for byte.
std::string StartUpFile() {
  // Builds the 477 lines in file order: 19 menu flags, 14 texts, 10 integers, 6 layers of 19 lines
  // (44 to 157), 296 reals (158 to 453) and 6 materials of 4 lines (454 to 477). The expected file
  // is written out here independently of ProjectFileLines, so a change of the format shows up.
  std::vector<std::string> lines;
  // Item 1 and items 15 to 19 are enabled from the start; items 2 to 14 are steps that open as the
  // design goes on.
  for (int item = 1; item <= 19; ++item) lines.push_back(item == 1 || item >= 15 ? "1" : "0");
  for (int line = 20; line <= 33; ++line) lines.push_back("");
  for (int line = 34; line <= 43; ++line) lines.push_back("0");
  for (int layer = 1; layer <= 6; ++layer) {
    for (int text = 0; text < 3; ++text) lines.push_back("");
    for (int real = 0; real < 16; ++real) lines.push_back(kZero);
  }
  for (int line = 158; line <= 453; ++line) lines.push_back(line == 356 ? " 1.00000000000000E+0000" : kZero);
  // Each material takes four lines: its name, filled with blanks to 13 characters, and three
  // reals.
  for (const char* line :
       {"Korund-magnez", " 4.82600000000000E+0000", "-3.26000000000000E-0003", " 1.27000000000000E-0006",
        "Křemelina    ", " 1.45000000000000E+0000", "-5.10000000000000E-0004", " 9.08500000000000E-0007",
        "Azbest       ", " 1.28000000000000E-0001", " 2.56000000000000E-0004", kZero,
        "Sibral       ", " 8.75000000000000E-0004", " 2.10000000000000E-0004", " 6.25000000000000E-0008",
        "BJ 13/1.3    ", " 4.87000000000000E-0001", " 5.04000000000000E-0005", " 1.07300000000000E-0007",
        "BOS-145      ", " 8.67000000000000E-0001", "-1.45400000000000E-0004", " 2.57400000000000E-0007"})
    lines.push_back(K(line));
  std::string file;
  // The last line ends in CR LF too, so the number of line feeds equals the number of lines.
  for (const std::string& line : lines) file += line + "\r\n";
  return file;
}

TEST_F(ProjectDialogsTest, ProjectSavedAfterStartUpIsTheEmptyProject) {
  // The first Up wraps from item 1 to item 19 and the second reaches item 18, the save screen.
  HeadlessRun run(std::string(kStart) + "Up Up Enter snap \"A\" Enter snap");
  EXPECT_EQ(Run(run), 3);
  EXPECT_NE(run.Line(0, 0).find("─ Uložení parametrů pece ─"), std::string::npos) << run.Line(0, 0);
  EXPECT_EQ(Cells(run.Line(0, 12), 25, 20), "Zadej název souboru:");
  EXPECT_EQ(Highlighted(run, 1), 18) << "back in the menu";
  const std::string file = TempDirectory::Read("A.par");
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 477);
  EXPECT_EQ(file, StartUpFile());
  // The directory holds A.par and nothing else.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1) << "no temporary file left";
}

TEST_F(ProjectDialogsTest, SavedProjectComesBackAfterANewProject) {
  // A file of distinct values whose flags enable item 3 but not 2, and
  // disable the items that are always enabled.
  state::ProjectState x;
  testing_support::FillDistinct(x);
  state::MenuFlags flags{};
  for (int item : {3, 5, 8, 13, 14}) flags[static_cast<size_t>(item - 1)] = true;
  ASSERT_TRUE(state::SaveProjectFile("X", x, flags));

  HeadlessRun run(std::string(kStart) +
                  "Up Enter \"X\" Enter "         // load X
                  "Up Enter \"Y\" Enter "         // save it as Y
                  "Up Enter "                     // new project
                  "Down Enter snap \"W\" Enter "  // save the empty project as W
                  "Down Enter \"X\" Enter "       // load X again
                  "Up Enter \"Z\" Enter "         // save as Z
                  "Home snap Down snap");
  EXPECT_EQ(Run(run), 3);

  const std::vector<std::string> xLines = Lines("X"), y = Lines("Y"), w = Lines("W"), z = Lines("Z");
  ASSERT_EQ(y.size(), 477u);
  for (int line = 1; line <= 477; ++line) {
    const size_t k = static_cast<size_t>(line - 1);
    const bool alwaysEnabled = line == 1 || (line >= 15 && line <= 19);
    EXPECT_EQ(y[k], alwaysEnabled ? "1" : xLines[k]) << "line " << line;
  }
  EXPECT_EQ(z, y) << "loading again after a new project restores the same";

  // The new project emptied the design, the name and the steps, and kept the
  // material table that came with X.
  EXPECT_EQ(NameField(run, 0), "");
  const std::vector<std::string> empty = state::ProjectFileLines(state::ProjectState{}, {});
  for (int line = 2; line <= 14; ++line) EXPECT_EQ(w[static_cast<size_t>(line - 1)], "0") << line;
  for (int line = 20; line <= 453; ++line) {
    const size_t k = static_cast<size_t>(line - 1);
    EXPECT_EQ(w[k], line == 356 ? " 1.00000000000000E+0000" : empty[k]) << "line " << line;
  }
  for (int line = 454; line <= 477; ++line)
    EXPECT_EQ(w[static_cast<size_t>(line - 1)], xLines[static_cast<size_t>(line - 1)]) << "line " << line;

  // In memory too, and the menu's cursor now passes from item 1 to item 3.
  EXPECT_EQ(state::ProjectFileLines(app::project, flags), xLines);
  EXPECT_EQ(Highlighted(run, 1), 1);
  EXPECT_EQ(Highlighted(run, 2), 3);
}

TEST_F(ProjectDialogsTest, IncompleteFilesLoadWhatTheyHoldAndSaySo) {
  state::ProjectState full;
  testing_support::FillDistinct(full);
  state::MenuFlags allSteps;
  allSteps.fill(true);
  std::vector<std::string> lines = state::ProjectFileLines(full, allSteps);
  auto write = [](const std::string& name, const std::vector<std::string>& ls) {
    std::string file;
    for (const std::string& l : ls) file += l + "\r\n";
    TempDirectory::Write(name, file);
  };
  write("short.par", {lines.begin(), lines.begin() + 10});
  std::vector<std::string> bad = lines;
  testing_support::LineNamed(bad, "supplyVoltage") = "1.5.0";
  write("bad.par", bad);
  std::vector<std::string> longText = lines;
  longText[19] = std::string(300, 'x');
  write("long.par", longText);

  struct Case {
    const char* name;
    const char* message;  // none when the load is complete
    int lastStep;         // the last of items 2 to 14 that the load enables
    std::string calcMode;
    bool materials;  // whether the material lines were reached
  };
  for (const Case& c : {Case{"short", "Chybí řádky od 11, jejich hodnoty jsou 0 !", 10, "", false},
                        Case{"bad", "Řádek 170 není číslo, hodnoty od něj jsou 0 !", 14, full.input.calcMode, false},
                        Case{"long", nullptr, 14, std::string(255, 'x'), true}}) {
    // Left closes a message box and does nothing in the menu.
    HeadlessRun run(std::string(kStart) + "Up Enter \"" + c.name + "\" Enter snap Left Up Enter \"saved\" Enter");
    EXPECT_EQ(Run(run), 3) << c.name;
    const std::string box = run.Line(0, 18);
    if (c.message)
      EXPECT_NE(box.find(c.message), std::string::npos) << c.name << ": " << box;
    else
      EXPECT_EQ(Highlighted(run, 0), 19) << c.name << ": no message before the menu";
    const std::vector<std::string> saved = Lines("saved");
    ASSERT_EQ(saved.size(), 477u) << c.name;
    for (int item = 2; item <= 14; ++item)
      EXPECT_EQ(saved[static_cast<size_t>(item - 1)], item <= c.lastStep ? "1" : "0") << c.name << " " << item;
    EXPECT_EQ(app::project.input.calcMode, c.calcMode) << c.name;
    EXPECT_EQ(app::project.lining.materialNames[0], c.materials ? full.lining.materialNames[0] : "") << c.name;
  }
  EXPECT_EQ(app::project.input.metalName, full.input.metalName) << "the line after the long one";
  HeadlessRun run(std::string(kStart) + "Up Enter \"bad\" Enter Left");
  EXPECT_EQ(Run(run), 3);
  EXPECT_EQ(app::project.input.supplyFrequency, full.input.supplyFrequency) << "line 169 was read";
  EXPECT_EQ(app::project.input.supplyVoltage, 0) << "line 170 on is zero";
}

TEST_F(ProjectDialogsTest, EditedMaterialsOutlastANewProject) {
  // A side wall of one layer of material 1, with its screen open in the menu.
  app::project = {};
  app::InitConstants();
  state::ProjectState p = app::project;
  p.input.metalName = K("Ocel");
  p.input.tk = 1500;
  p.dimensions.d2 = 0.5;
  p.dimensions.l2 = 0.6;
  p.dimensions.crucibleDepth = 0.8;
  p.losses.inductorTemperature = 50;
  p.losses.sideWallLossMode = K("Výpočtem");
  p.losses.sideLayerCount = 1;
  p.lining.sideLayerNames[0] = p.lining.materialNames[0];
  p.lining.sideLayers[0] = {p.lining.materials[0].A, p.lining.materials[0].B, p.lining.materials[0].C, 1, 0.1};
  state::MenuFlags flags{};
  flags[3] = true;
  ASSERT_TRUE(state::SaveProjectFile("X", p, flags));

  // Load X, open the side walls, edit row 2 of the material list (B 7e-4,
  // C 3e-6, 1600 °C) and give it to the layer; then a new project, saved as W.
  HeadlessRun run(std::string(kStart) + "Up Enter \"X\" Enter Home Down Enter "
                  "Enter Enter Enter F1 Down F6 Enter Enter \"7\" Enter \"3\" Enter \"1600\" Enter Enter "
                  "Enter Esc End Up Up Enter \"a\" Down Enter \"W\" Enter");
  EXPECT_EQ(Run(run), 3);
  const std::vector<std::string> w = Lines("W");
  ASSERT_EQ(w.size(), 477u);
  const std::vector<std::string> empty = state::ProjectFileLines(state::ProjectState{}, {});
  for (int line = 44; line <= 157; ++line)
    EXPECT_EQ(w[static_cast<size_t>(line - 1)], empty[static_cast<size_t>(line - 1)]) << "layer line " << line;
  const std::vector<std::string> edited = {K("Křemelina    "), " 1.45000000000000E+0000",
                                           " 7.00000000000000E-0004", " 3.00000000000000E-0006"};
  EXPECT_EQ(std::vector<std::string>(w.begin() + 457, w.begin() + 461), edited);
  EXPECT_EQ(app::project.lining.materials[1].tmax, 1600);
}

// Items 17 and 19 and the exit question warn of unsaved changes, and only
// of changes: a design as started, saved, or loaded and recomputed on opening
// a screen goes without a question.
TEST_F(ProjectDialogsTest, UnsavedChangesAreAskedAboutOnceAndOnlyThen) {
  fs::copy_file(fs::path(TAVIRONA_SOURCE_DIR) / "docs" / "PEC1.par", "PEC1.par");
  const char* note = "Neuložené změny budou ztraceny.";
  const char* edit = "Enter Enter \"3\" Enter Esc ";  // item 1: a content of 3 t
  state::ProjectState pec1;
  state::MenuFlags flags{};
  state::ReadProjectLines(Lines("PEC1"), pec1, flags);
  struct Case {
    const char* project;  // loaded at the start
    std::string keys;     // each snapshot shows a question
    std::vector<bool> warned;
    state::Float6 content;  // when the run ended
  };
  const Case cases[] = {
      // Nothing to lose: item 17 goes at once, the exit question as ever.
      {"", "Up Up Up Enter Esc snap \"a\"", {false}, 0},
      // Item 17 asks; "n" keeps the design, and the exit question says so too.
      {"", std::string(edit) + "Up Up Up Enter snap \"n\" Esc snap \"a\"", {true, true}, 3},
      // "a" lets item 17 clear it, after which nothing is unsaved.
      {"", std::string(edit) + "Up Up Up Enter snap \"a\" Esc snap \"a\"", {true, false}, 0},
      // Saved, nothing to lose; changed again, item 19 asks like 17.
      {"", std::string(edit) + "Up Up Enter \"W\" Enter Esc snap \"n\" Home Enter Enter \"4\" Enter Esc " +
               "Up Enter snap \"n\" Esc \"a\"",
       {false, true}, 4},
      // A loaded design whose total losses screen recomputed what the file holds.
      {"PEC1", "Down*6 Enter Esc Esc snap \"a\"", {false}, pec1.input.crucibleContent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    app::project = {};
    HeadlessRun run(std::string(kStart) + c.keys);
    EXPECT_EQ(Run(run, c.project), 0);
    ASSERT_EQ(run.snapshots().size(), c.warned.size());
    for (size_t k = 0; k < c.warned.size(); ++k)
      EXPECT_EQ(run.snapshots()[k].text.find(note) != std::string::npos, c.warned[k])
          << k << "\n" << run.snapshots()[k].text;
    EXPECT_EQ(app::project.input.crucibleContent, c.content);
  }
}

// After the message is closed the design is saved as A. Equality with the start-up file shows that
// the failed load altered no value and no menu flag.
TEST_F(ProjectDialogsTest, MissingFileIsNamedAndChangesNothing) {
  HeadlessRun run(std::string(kStart) + "Up Enter snap \"PEC1\" Enter snap Enter Up Enter \"A\" Enter");
  EXPECT_EQ(Run(run), 3);
  EXPECT_NE(run.Line(0, 0).find("─ Načtení parametrů pece ─"), std::string::npos) << run.Line(0, 0);
  EXPECT_EQ(Cells(run.Line(0, 12), 25, 20), "Zadej název souboru:");
  EXPECT_NE(run.Line(0, 23).find("F1-Pomoc - nalistování souborů"), std::string::npos);
  EXPECT_NE(run.Line(1, 18).find("Soubor PEC1.par nenalezen !"), std::string::npos) << run.Line(1, 18);
  EXPECT_EQ(TempDirectory::Read("A.par"), StartUpFile());
}

// A file too large to be a project file is refused with its size, without
// being read; any other file is read by the load's own rule, whatever it holds.
TEST_F(ProjectDialogsTest, HugeFileIsRefusedAndAnyOtherIsReadByTheLoadsRule) {
  TempDirectory::Write("HUGE.par", "1\r\n");
  fs::resize_file("HUGE.par", 200 << 20);  // sparse: no disk taken
  TempDirectory::Write("JSON.par", "{\"mainMenu[1]\": {\"value\": 1}}\n");
  HeadlessRun run(std::string(kStart) + "Up Enter \"HUGE\" Enter snap Enter Enter \"JSON\" Enter snap Enter");
  EXPECT_EQ(Run(run), 3);
  EXPECT_NE(run.Line(0, 18).find("Soubor HUGE.par je příliš velký (209715200 B) !"), std::string::npos)
      << run.Line(0, 18);
  EXPECT_NE(run.Line(1, 18).find("Řádek 1 není číslo, hodnoty od něj jsou 0 !"), std::string::npos)
      << run.Line(1, 18);
}

TEST_F(ProjectDialogsTest, FileListOffersTheProjectFilesInAnyCase) {
  state::ProjectState pec3;
  pec3.input.calcMode = "from Pec3";
  ASSERT_TRUE(state::SaveProjectFile("Pec3", pec3, {}));
  fs::rename("Pec3.par", "Pec3.Par");
  for (const char* other : {"PEC1.PAR", "pec2.par", "notes.txt", "toolongname.par", ".hidden.par"})
    TempDirectory::Write(other, "1\r\n");

  HeadlessRun run(std::string(kStart) + "Up Enter \"ABC\" F1 snap Esc snap F1 Down Enter snap Enter");
  EXPECT_EQ(Run(run), 3);
  EXPECT_NE(run.Line(0, 2).find(" Soubory s daty "), std::string::npos) << run.Line(0, 2);
  const char* const items[] = {"   PEC1", "   Pec3", "   pec2"};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Cells(run.Line(0, 3 + k), 61, 15), items[k] + std::string(8, ' ')) << k;
  EXPECT_EQ(Cells(run.Line(0, 6), 61, 15), std::string(15, ' ')) << "nothing else is listed";
  EXPECT_EQ(NameField(run, 1), "ABC") << "Esc keeps the typed name";
  EXPECT_EQ(NameField(run, 2), "Pec3");
  EXPECT_EQ(app::project.input.calcMode, "from Pec3") << "loaded from Pec3.Par";
  EXPECT_EQ(app::project.projectFileName, "Pec3");
}

// Unlike Esc in a filled list, which keeps the typed name, closing this message leaves the field
// empty.
TEST_F(ProjectDialogsTest, FileListWithoutFilesEmptiesTheName) {
  HeadlessRun run(std::string(kStart) + "Up Enter \"ABC\" F1 snap Enter snap");
  EXPECT_EQ(Run(run), 3);
  EXPECT_NE(run.Line(0, 18).find(" Soubory s daty pecí nebyly nalezeny ! "), std::string::npos) << run.Line(0, 18);
  EXPECT_EQ(NameField(run, 1), "");
}

TEST_F(ProjectDialogsTest, NamesOutsideTheDirectoryAreRefused) {
  fs::create_directory("work");
  // One level further down, a wrongly accepted ../x would still land inside the temporary
  // directory, where the search at the end finds it.
  fs::current_path("work");
  for (const std::string typed : {"", "../x", "a/b", "a\\\\b", ".x", "..", "/tmp/x", "měď"}) {
    // For the empty name nothing is typed at all, and Enter meets an empty field.
    const std::string keys = typed.empty() ? "" : "\"" + typed + "\" ";
    HeadlessRun run(std::string(kStart) + "Up Up Enter " + keys + "Enter snap Esc snap");
    EXPECT_EQ(Run(run), 3) << typed;
    EXPECT_GE(run.beeps(), 1) << typed;
    EXPECT_NE(run.Line(0, 0).find("─ Uložení parametrů pece ─"), std::string::npos) << typed << ": still asking";
    EXPECT_EQ(Highlighted(run, 1), 18) << typed << ": Esc leaves";
  }
  // Back to the top, so that the search covers both work and its parent. The only entry allowed is
  // the directory work itself.
  fs::current_path("..");
  for (const auto& entry : fs::recursive_directory_iterator("."))
    EXPECT_TRUE(entry.is_directory()) << entry.path() << " was written";
  // An absolute path would escape that search, so it is checked by itself.
  EXPECT_FALSE(fs::exists("/tmp/x.par"));
}

// The old file must survive a save that breaks off halfway, and the partly written data must not
// stay behind.
TEST_F(ProjectDialogsTest, FailedSaveKeepsTheOldFileAndSaysSo) {
  TempDirectory::Write("A.par", "old\r\n");
  // A file size limit below a project file's size stands for a full disk.
  rlimit kept{};
  getrlimit(RLIMIT_FSIZE, &kept);
  // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write fail with an error that the program can report.
  const auto keptSignal = signal(SIGXFSZ, SIG_IGN);
  rlimit small = kept;
  small.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &small);
  HeadlessRun run(std::string(kStart) + "Up Up Enter \"A\" Enter snap Enter snap");
  const int code = Run(run);
  // The limit and the signal hold for the whole test process, so both are put back before the
  // checks and before any later test writes a file.
  setrlimit(RLIMIT_FSIZE, &kept);
  signal(SIGXFSZ, keptSignal);
  EXPECT_EQ(code, 3);
  EXPECT_NE(run.Line(0, 18).find("Soubor A.par nelze uložit !"), std::string::npos) << run.Line(0, 18);
  EXPECT_EQ(Highlighted(run, 1), 18);
  EXPECT_EQ(TempDirectory::Read("A.par"), "old\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1) << "no temporary file left";
}

TEST_F(ProjectDialogsTest, AReadOnlyFileIsNotSavedOver) {
  fs::permissions(".", fs::perms::all);  // the folder alone would let the file be replaced
  TempDirectory::Write("A.par", "old\r\n");
  fs::permissions("A.par", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  HeadlessRun run(std::string(kStart) + "Up Up Enter \"A\" Enter snap Enter snap");
  {
    testing_support::AsOrdinaryUser user;
    EXPECT_EQ(Run(run), 3);
  }
  EXPECT_NE(run.Line(0, 18).find("Soubor A.par nelze uložit !"), std::string::npos) << run.Line(0, 18);
  EXPECT_EQ(TempDirectory::Read("A.par"), "old\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1) << "no temporary file left";
}

TEST_F(ProjectDialogsTest, ProjectGivenAtStartIsLoadedAfterTheTitle) {
  state::ProjectState p;
  p.input.calcMode = "given";
  state::MenuFlags flags{};
  flags[1] = true;
  ASSERT_TRUE(state::SaveProjectFile("PEC7", p, flags));
  {
    HeadlessRun run("snap Enter snap Down snap");
    EXPECT_EQ(Run(run, "PEC7"), 3);
    EXPECT_NE(run.Line(0, 8).find("Výpočet parametrů"), std::string::npos) << "the title comes first";
    EXPECT_EQ(Highlighted(run, 1), 1);
    EXPECT_EQ(Highlighted(run, 2), 2) << "the file's steps are open";
    EXPECT_EQ(app::project.input.calcMode, "given");
    EXPECT_EQ(app::project.projectFileName, "PEC7");
  }
  HeadlessRun run("Enter snap Enter snap");
  EXPECT_EQ(Run(run, "NONE"), 3);
  EXPECT_NE(run.Line(0, 18).find("Soubor NONE.par nenalezen !"), std::string::npos) << run.Line(0, 18);
  EXPECT_EQ(Highlighted(run, 1), 1);
}

}  // namespace
