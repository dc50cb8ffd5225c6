/*
 * Drives the pick list and the menu with scripted keys on a headless screen, then checks the item
 * returned, the beeps and what was on screen. A key test creates a HeadlessRun from a key string,
 * builds a menu and runs it; each "snap" in the string keeps a snapshot, which PageOf can turn
 * back into item numbers and a cursor. Snapshots are numbered from 0 in script order, so adding or
 * moving a snap shifts the indexes used in the checks.
 */
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "ui/form.h"
#include "ui/screen.h"
#include "tests/support/headless.h"

namespace {

using testing_support::Cells;
using testing_support::HeadlessRun;

// A list in the window (10, 5)-(40, 18): 12 client rows on screen rows 6 to 17.
ui::MenuRef NumberedList(int count, std::initializer_list<int> disabled = {}) {
  ui::MenuRef menu;
  ui::NewMenu(menu, 10, 5, 40, 18, " List ");
  for (int k = 1; k <= count; ++k) {
    char text[16];
    // Two digits keep the text at seven cells up to item 99, the width PageOf cuts out of a row.
    std::snprintf(text, sizeof text, "Item %02d", k);
    ui::AddMenuItem(menu, text, std::find(disabled.begin(), disabled.end(), k) == disabled.end());
  }
  return menu;
}

// The items a snapshot shows on the list's rows, and the highlighted one.
struct Page {
  std::vector<int> items;
  int cursor = 0;
};

Page PageOf(const HeadlessRun& run, size_t snapshot) {
  Page page;
  for (int row = 6; row <= 17; ++row) {
    const std::string text = Cells(run.Line(snapshot, row), 12, 7);
    // A list shorter than the window leaves rows without an item, so the page ends at the first of
    // them.
    if (text.rfind("Item ", 0) != 0) break;
    const int item = std::stoi(text.substr(5));
    page.items.push_back(item);
    if (run.Colours(snapshot, 12, row) == "30") page.cursor = item;  // list colours reversed
  }
  return page;
}

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int k = from; k <= to; ++k) v.push_back(k);
  return v;
}

int RunList(HeadlessRun& run, const ui::MenuRef& menu) {
  // Starts at -1 to tell a list that never returned from Esc, which gives 0, and from a picked
  // item, numbered from 1.
  int result = -1;
  EXPECT_EQ(run.Run([&] { result = ui::RunPickList(menu); }), -1);
  return result;
}

TEST(PickListTest, ShortListWrapsAndPagesAsStated) {
  HeadlessRun run("Down Down Down snap Down Down PgDn Enter");
  // The cursor goes 1, 2, 3, 1 up to the snapshot and then 2, 3. PgDn does not wrap there: it
  // beeps and stays, so Enter returns 3.
  ui::MenuRef menu = NumberedList(3);
  EXPECT_EQ(RunList(run, menu), 3);
  const Page page = PageOf(run, 0);
  EXPECT_EQ(page.items, Range(1, 3));
  EXPECT_EQ(page.cursor, 1) << "Down on the third wraps to the first";
  EXPECT_EQ(run.beeps(), 1) << "PgDn on the last item";
}

TEST(PickListTest, LongListPagesByTheWindowHeight) {
  // PgDn goes to the last row of the page before it turns one: 1, 12, then 24 cut to 20. The last
  // page is full, from 20 - 12 + 1 = 9, and PgUp mirrors this with 9, then 1.
  HeadlessRun run("PgDn snap PgDn snap PgUp snap PgUp snap Home End snap Enter");
  ui::MenuRef menu = NumberedList(20);
  EXPECT_EQ(RunList(run, menu), 20);
  struct Expected {
    std::vector<int> items;
    int cursor;
  };
  const Expected expected[] = {
      {Range(1, 12), 12}, {Range(9, 20), 20}, {Range(9, 20), 9}, {Range(1, 12), 1}, {Range(9, 20), 20}};
  for (size_t k = 0; k < std::size(expected); ++k) {
    const Page page = PageOf(run, k);
    EXPECT_EQ(page.items, expected[k].items) << k;
    EXPECT_EQ(page.cursor, expected[k].cursor) << k;
  }
  EXPECT_EQ(run.beeps(), 0);
}

TEST(PickListTest, UpOnTheFirstItemShowsTheLastPage) {
  HeadlessRun run("Up snap Down snap Esc");
  ui::MenuRef menu = NumberedList(20);
  // The list must open on its first item whatever current holds: from 7, Up would give 6 instead
  // of 20.
  menu->current = 7;
  EXPECT_EQ(RunList(run, menu), 0);
  EXPECT_EQ(PageOf(run, 0).items, Range(9, 20));
  EXPECT_EQ(PageOf(run, 0).cursor, 20);
  EXPECT_EQ(PageOf(run, 1).items, Range(1, 12));
  EXPECT_EQ(PageOf(run, 1).cursor, 1);
  EXPECT_EQ(menu->current, 7) << "Esc keeps the entry value";
}

TEST(PickListTest, CursorKeepsOffDisabledItems) {
  struct Case {
    const char* keys;
    int result;
  };
  // Items 1 to 3 are header lines, 8 and 20 do not apply. A move goes on in
  // its own direction, so PgDn onto the disabled last item wraps like Down.
  for (const Case& c : {Case{"Enter", 4}, Case{"Down Down Down Down Enter", 9}, Case{"Up Enter", 19},
                        Case{"End Enter", 19}, Case{"End Home Enter", 4}, Case{"PgDn PgDn Enter", 4},
                        Case{"Down PgUp Enter", 19}}) {
    HeadlessRun run(c.keys);
    // Items 4 to 7 and 9 to 19 can be chosen. Four Downs from 4 give 5, 6, 7, 9; PgUp from 5 aims
    // at 1, goes on upwards past 20 and stops at 19.
    ui::MenuRef menu = NumberedList(20, {1, 2, 3, 8, 20});
    EXPECT_EQ(RunList(run, menu), c.result) << c.keys;
  }
}

TEST(PickListTest, F6CallsTheFormHandlerAndOtherKeysBeep) {
  static int calls = 0;
  // The counter is static so that the lambda needs no capture, and is cleared because it would
  // outlive a repeated run of the test.
  calls = 0;
  ui::fKeyHandler[6] = [] { return ++calls; };
  HeadlessRun run("F6 Left F6 Tab Enter");
  ui::MenuRef menu = NumberedList(5);
  EXPECT_EQ(RunList(run, menu), 1);
  // The handler table is global, so the entry is put back before later tests can press F6.
  ui::fKeyHandler[6] = ui::NoAction;
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(run.beeps(), 2);
}

TEST(MenuTest, CursorSkipsDisabledItemsBothWays) {
  struct Case {
    const char* keys;
    int result;
  };
  for (const Case& c : {Case{"Down Enter", 5}, Case{"Up Enter", 9}, Case{"End Enter", 9}, Case{"End Home Enter", 1},
                        Case{"Down Down Down Enter", 9}, Case{"Down Down Down Down Enter", 1},
                        Case{"Down Esc", 0}}) {
    HeadlessRun run(c.keys);
    ui::MenuRef menu;
    ui::NewMenu(menu, 10, 2, 40, 12, " Menu ");
    for (int k = 1; k <= 9; ++k) ui::AddMenuItem(menu, "Item " + std::to_string(k), k == 1 || k >= 5);
    // Together with 2 to 4, added as disabled, this leaves 1, 5, 7 and 9: three Downs reach 9 and
    // a fourth wraps to 1.
    ui::EnableMenuItem(menu, 6, false);
    ui::EnableMenuItem(menu, 8, false);
    int result = -1;
    EXPECT_EQ(run.Run([&] { result = ui::RunMenu(menu); }), -1);
    EXPECT_EQ(result, c.result) << c.keys;
    if (c.result == 0) {
      EXPECT_EQ(menu->current, 1) << "Esc keeps the entry value";
    }
  }
}

TEST(MenuTest, CreationRules) {
  ui::MenuRef menu;
  ui::AddMenuItem(menu, "lost", true);
  EXPECT_FALSE(menu);
  ui::NewMenu(menu, 1, 1, 20, 5, "First");
  ui::NewMenu(menu, 2, 2, 30, 9, "Second");
  EXPECT_EQ(menu->title, "First") << "a menu variable holding a menu keeps it";
  ui::AddMenuItem(menu, "a", false);
  EXPECT_EQ(menu->current, 0);
  ui::AddMenuItem(menu, "b", true);
  ui::AddMenuItem(menu, "c", true);
  EXPECT_EQ(menu->current, 2) << "the first enabled item";
  EXPECT_EQ(ui::MenuItemText(menu, 3), "c");
  // The menu has three items; a number beyond them must be ignored.
  ui::EnableMenuItem(menu, 99, false);
  ui::DisposeMenu(menu);
  EXPECT_FALSE(menu);
}

}  // namespace
