/*
 * Plays key scripts against the main program inside the test process and checks the screens it
 * leaves. Each test builds a HeadlessRun from a script, lets RunMain carry it through the program,
 * then examines the snapshots by their index, counted from 0 in the order of the snap words. Text
 * is compared by screen cell rather than by byte, since the Czech letters and frame characters
 * take several bytes in UTF-8. An exit confirmed with "a" returns 0, while a script that runs out
 * returns 3.
 */
#include "app/main_program.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/headless.h"
#include "tests/support/screen_test.h"

namespace {

using testing_support::Cells;
using testing_support::HeadlessRun;
using testing_support::Utf8Length;

int RunMain(HeadlessRun& run, platform::Adapter adapter = platform::Adapter::Vga) {
  // Stays -1 if the program never returns to the assignment below.
  int code = -1;
  run.Run([&] { code = app::RunProgram(adapter); });
  return code;
}

// The main menu item a snapshot shows on the highlight bar's background, or 0.
int Highlighted(const HeadlessRun& run, size_t snapshot) {
  // Item n stands on row 2 + n, so the 19 items fill rows 3 to 21. The second character of a
  // colour pair is the background, and '0' marks the bar: "20" on the highlighted row, "02" on the
  // others.
  for (int item = 1; item <= 19; ++item)
    if (run.Colours(snapshot, 30, 2 + item)[1] == '0') return item;
  return 0;
}

// The frame characters are multi-byte strings, so the std::string fill constructor, which repeats
// a single char, cannot build these lines.
std::string Repeat(const char* s, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += s;
  return out;
}

TEST(MainProgramTest, TitleScreenMainMenuAndExitQuestion) {
  HeadlessRun run(R"(snap Enter snap Esc snap "a")");
  EXPECT_EQ(RunMain(run), 0);
  ASSERT_EQ(run.snapshots().size(), 3u);

  // Title texts at their client cells (screen cells one further in).
  EXPECT_EQ(Cells(run.Line(0, 2), 11, 8), "Tavirona");
  EXPECT_EQ(Cells(run.Line(0, 8), 47, 17), "Výpočet parametrů");
  EXPECT_EQ(Cells(run.Line(0, 10), 45, 22), "indukčních kelímkových");
  EXPECT_EQ(Cells(run.Line(0, 12), 53, 4), "pecí");
  EXPECT_EQ(run.Line(0, 0), "┌" + Repeat("─", 77) + "┐ ");
  EXPECT_EQ(Cells(run.Line(0, 23), 0, 1), "└");
  EXPECT_EQ(Cells(run.Line(0, 24), 0, 80), std::string(80, ' '));
  // The sketch shows as picture cells; the rest of its rows stays blank.
  int pictureCells = 0;
  for (int row = 3; row <= 17; ++row) {
    const std::string cells = Cells(run.Line(0, row), 13, 22);
    // Counts every quadrant block in the row. A byte search is sound here because one UTF-8
    // character never matches inside another.
    for (const char* quadrant : {"▘", "▝", "▀", "▖", "▌", "▞", "▛", "▗", "▚", "▐", "▜", "▄", "▙", "▟", "█"})
      for (size_t pos = cells.find(quadrant); pos != std::string::npos; pos = cells.find(quadrant, pos + 1))
        ++pictureCells;
  }
  // A lower bound only, so the sketch may change in detail without breaking the test.
  EXPECT_GT(pictureCells, 20);
  EXPECT_EQ(run.Colours(0, 24, 10), "44") << "the melt is red";

  // Main menu: title centred in the top frame, 19 items, item 1 highlighted.
  EXPECT_EQ(Cells(run.Line(1, 2), 16, 48), "┌" + Repeat("─", 10) + " Výpočet kelímkových pecí " + Repeat("─", 10) + "┐");
  const char* const items[] = {"Zadání vstupních hodnot",
                               "Základní rozměry kelímku a induktoru",
                               "Odhad celkových tepelných ztrát",
                               "Tepelné ztráty bočními stěnami pece",
                               "Tepelné ztráty dnem pece",
                               "Tepelné ztráty víkem a povrchem taveniny",
                               "Celkové tepelné ztráty",
                               "Elektrické výpočty pece",
                               "Volba vodiče a jeho rozměrů",
                               "Výsledky výpočtů parametrů pece",
                               "Kompenzace",
                               "Parametry pece po kompenzaci",
                               "Chladicí soustava",
                               "Bočníky - stínění",
                               "Tisk parametrů pece",
                               "Parametry existujících kelímkových pecí",
                               "Výpočet nové pece (vyčistí data)",
                               "Uložení parametrů projektované pece",
                               "Načtení parametrů pece ze souboru"};
  for (int k = 0; k < 19; ++k) {
    const std::string line = run.Line(1, 3 + k);
    const std::string item = items[k];
    EXPECT_EQ(Cells(line, 16, 1), "│");
    // One blank, the item and its padding make 46 cells, columns 17 to 62 between the borders.
    // Utf8Length is needed because size() would count accented letters twice and pad too little.
    EXPECT_EQ(Cells(line, 17, 46), " " + item + std::string(45 - Utf8Length(item), ' ')) << k + 1;
    EXPECT_EQ(Cells(line, 63, 1), "│");
  }
  EXPECT_EQ(Cells(run.Line(1, 22), 16, 1), "└");
  EXPECT_EQ(Highlighted(run, 1), 1);
  EXPECT_EQ(run.Colours(1, 18, 3), "20");
  // Column 62 is the last one inside the border, far beyond the text of item 1.
  EXPECT_EQ(run.Colours(1, 62, 3), "00") << "the bar spans the client width";
  EXPECT_EQ(run.Colours(1, 18, 4), "02");

  // Exit question.
  EXPECT_EQ(Cells(run.Line(2, 17), 21, 36), "┌" + Repeat("─", 13) + " Pozor " + Repeat("─", 14) + "┐");
  EXPECT_EQ(Cells(run.Line(2, 18), 24, 29), "Chceš opravdu skončit (A/N) ?");
  EXPECT_EQ(Cells(run.Line(2, 19), 26, 25), "Stiskni zvolenou klávesu.");
  EXPECT_EQ(run.Colours(2, 24, 18), "74");
  EXPECT_EQ(Highlighted(run, 2), 0) << "the menu window is closed under the question";
}

TEST(MainProgramTest, CursorMovesOnlyOverEnabledItems) {
  struct Case {
    const char* keys;
    int highlighted;
  };
  // Five Downs lead from 1 to 19 and the first lands on 15, so the stops are 15, 16, 17, 18 and
  // 19, and items 2 to 14 are skipped. The sixth Down wraps to 1, as Up from 1 wraps to 19. Left
  // leaves the cursor where it is.
  for (const Case& c : {Case{"Down", 15}, Case{"Up", 19}, Case{"End", 19}, Case{"End Home", 1},
                        Case{"Down Down Down Down Down", 19}, Case{"Down*6", 1}, Case{"Left", 1}}) {
    HeadlessRun run(std::string("Enter ") + c.keys + " snap");
    // These scripts stop inside the menu without confirming the exit, so 3 is the expected end.
    EXPECT_EQ(RunMain(run), 3);
    EXPECT_EQ(Highlighted(run, 0), c.highlighted) << c.keys;
  }
}

TEST(MainProgramTest, AnyAnswerButAKeepsTheMenuWithItsHighlight) {
  // Item 15 is chosen (its print menu left at once), then the cursor moves
  // on before Esc: the menu comes back on the item it was opened with.
  for (const char* answer : {"Enter", "Esc", "\"n\"", "\"N\"", "\"y\"", "F1", "Down"}) {
    // The second Down puts the cursor on 16 before Esc asks the question, so finding 15 afterwards
    // tells the remembered choice from the last cursor position.
    HeadlessRun run(std::string("Enter Down Enter Esc Down Esc ") + answer + " snap");
    EXPECT_EQ(RunMain(run), 3) << answer;
    EXPECT_EQ(Highlighted(run, 0), 15) << answer;
    EXPECT_EQ(run.Line(0, 18).find("Chceš"), std::string::npos) << "the question is gone";
  }
  // The capital letter confirms too; the other tests use the small one.
  HeadlessRun run(R"(Enter Esc "A")");
  EXPECT_EQ(RunMain(run), 0);
}

TEST(MainProgramTest, NewProjectAsksNothingAndKeepsTheHighlight) {
  // End and two Ups reach 17, and Enter runs it. Down moves to 18, the first Esc brings up the
  // exit question and the second declines it, so the last snapshot shows 17 again.
  HeadlessRun run("Enter End Up Up Enter snap Down snap Esc Esc snap");
  EXPECT_EQ(RunMain(run), 3);
  EXPECT_EQ(Highlighted(run, 0), 17);
  EXPECT_EQ(run.Line(0, 18).find("Chceš"), std::string::npos) << "no question";
  EXPECT_EQ(Highlighted(run, 1), 18);
  EXPECT_EQ(Highlighted(run, 2), 17) << "back on the item the menu was opened with";
}

TEST(MainProgramTest, TitleScreenTakesAnExtendedKey) {
  // The key must be used up whole by the title screen; a remainder reaching the menu could act
  // there, and the snapshot expects it untouched on item 1.
  HeadlessRun run("F1 snap");
  EXPECT_EQ(RunMain(run), 3);
  EXPECT_EQ(Highlighted(run, 0), 1);
}

TEST(MainProgramTest, HerculesShowsTheSameCells) {
  HeadlessRun run(R"(snap Enter snap Esc "a")");
  EXPECT_EQ(RunMain(run, platform::Adapter::Hercules), 0);
  EXPECT_EQ(Cells(run.Line(0, 8), 47, 17), "Výpočet parametrů");
  EXPECT_EQ(Cells(run.Line(1, 3), 17, 24), " Zadání vstupních hodnot");
  // The pairs are "70" and "07" where the VGA run has "20" and "02", so the bar is still told by
  // its background '0'.
  EXPECT_EQ(run.Colours(1, 18, 3), "70") << "the bar dark, its text lit";
  EXPECT_EQ(run.Colours(1, 18, 4), "07");
}

}  // namespace
