#include "ui/form.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/graphics.h"
#include "tests/support/headless.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {

using testing_support::Cells;
using testing_support::HeadlessRun;

// A full-screen window: client cell (x, y) is screen cell (x + 1, y + 1).
void OpenScreen() { ui::OpenFixedWindow(0, 0, 79, 24, "", ui::desktopColours); }

// Runs the form made so far; none when the script ran out first.
std::optional<bool> RunForm(HeadlessRun& run, bool ask = false) {
  std::optional<bool> result;
  run.Run([&] { result = ask ? ui::AskForm() : ui::EditForm(); });
  return result;
}

// What the screen's procedures saw: the number of the field each validator
// ran on, and counts of calls.
std::vector<int> visits;
std::vector<bool> changes;
int calls = 0;

int LogVisit() {
  visits.push_back(ui::FieldNumber(ui::CurrentField()));
  return 0;
}

int Count() {
  ++calls;
  return 0;
}

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    visits.clear();
    changes.clear();
    calls = 0;
  }
};

// Each case types its keys into one field that holds a value, then Esc.
struct IntegerCase {
  int width;
  int16_t initial;
  const char* keys;
  int16_t expected;
  int beeps;
};

TEST_F(FormTest, IntegerFieldTyping) {
  const IntegerCase cases[] = {
      {5, 123, R"("7")", 7, 0},  // the loop starts as after Home: the first digit replaces
      {5, 123, R"("77")", 77, 0},
      {5, 42, R"("1" F5 "7")", 7, 0},  // a function key counts as Enter
      {5, 42, "Backspace", 4, 0},
      {5, 42, R"("a")", 42, 1},
      {5, 42, R"("ž")", 42, 1},  // letters only in text fields
      {2, 0, R"("999")", 99, 1},
      {2, 0, R"("99" Backspace)", 9, 0},
      {2, 0, R"("99" Backspace*3)", 0, 1},
      {5, 0, R"("-")", 0, 0},
      {5, 0, R"("5-")", -5, 0},
      {5, 0, R"("5-2")", -52, 0},
      {2, 0, R"("15-")", 15, 1},  // "-15" is wider than the field
      // Beyond 16 bits is refused like a value that does not fit.
      {6, 0, R"("32767")", 32767, 0},
      {6, 0, R"("32768")", 3276, 1},
      {6, 0, R"("3276-8")", -32768, 0},
      {6, 0, R"("3276-8-")", -32768, 1},
      {6, 0, R"("3276-9")", -3276, 1},
      // A leading "-" makes the digits after it negative; a second one takes it back.
      {5, 0, R"("-20")", -20, 0},
      {5, 0, R"("-20-")", 20, 0},
      {5, 0, R"("--2")", 2, 0},
      {2, 0, R"("-15")", -1, 1},
      {5, 0, R"("-" Backspace "2")", 2, 1},
      {5, 0, R"("2,5")", 25, 1},  // no decimals in an integer
  };
  for (const IntegerCase& c : cases) {
    HeadlessRun run(std::string(c.keys) + " Esc");
    OpenScreen();
    int16_t v = c.initial;
    ui::InInt(10, 2, v, c.width, ui::NoAction, ui::NoAction, ui::kEditable);
    EXPECT_EQ(RunForm(run), false) << c.keys;
    EXPECT_EQ(v, c.expected) << c.keys;
    EXPECT_EQ(run.beeps(), c.beeps) << c.keys;
  }
}

struct RealCase {
  int width, decimals;
  ui::Float6 initial;
  const char* keys;
  ui::Float6 expected;
  int beeps;
};

TEST_F(FormTest, RealFieldTyping) {
  const RealCase cases[] = {
      {9, 3, 0, R"("12.5")", 12.5, 0},
      {9, 3, 0, R"("12.5.3")", 123.5, 0},  // the second "." goes back to the integral part
      {9, 3, 0, R"("123456")", 12345, 1},  // 9 - 3 - 1 integral characters
      {9, 3, 0, R"("1234-")", -1234, 0},
      {9, 3, 0, R"("12345-")", 12345, 1},
      {9, 3, 0, R"("-")", 0, 0},
      {9, 3, 0, R"("5-2")", -52, 0},
      {9, 3, 0, R"("5-.5")", -5.5, 0},
      {9, 3, 0, R"("-20")", -20, 0},
      {9, 3, 0, R"("-0.5")", -0.5, 0},
      {9, 3, 7.25, R"("-3")", -3, 0},  // replace mode first, then the sign
      {9, 3, 0, R"("2,5")", 2.5, 0},  // the decimal comma
      {9, 3, 0, R"("-1,25")", -1.25, 0},
      {9, 3, 0, R"("12,5,3")", 123.5, 0},
      {9, 3, 7.25, R"("3")", 3, 0},
      {9, 3, 5, R"("..3")", 3, 0},
      {9, 3, 0, R"(".1234")", 0.123, 1},
      {9, 3, 0, R"("12.5" Backspace)", 12, 0},
      {9, 3, 0, R"("12.5" Backspace*2)", 12, 1},
      {9, 3, 0, R"("12.70" Backspace)", 12.7, 0},  // 0.70 is held as 0.6999…
      {9, 3, 0, R"("12.456" Backspace*2 "9")", 12.49, 0},
      // Backspace as the first key keeps the value and its decimals.
      {9, 3, 12.345, R"(Backspace "." Backspace*2)", 1.3, 0},
      {9, 3, 12.345, "Backspace*3", 0.345, 1},
      {6, 0, 0, R"("1.2")", 12, 0},
      {6, 0, 5, R"("č")", 5, 1},
      {6, 0, 0, R"("1234567")", 123456, 1},
      // A huge value, once typing goes on from it, must not overflow to inf
      // (which shows in three characters) and then to nan.
      {9, 3, 1e308, R"("x5")", 1e308, 2},
      {9, 3, 1e308, R"("x55" Backspace)", 1e307, 3},
      {9, 3, -1e308, R"("x5")", -1e308, 2},
  };
  for (const RealCase& c : cases) {
    HeadlessRun run(std::string(c.keys) + " Esc");
    OpenScreen();
    ui::Float6 v = c.initial;
    ui::InReal(10, 2, v, c.width, c.decimals, ui::NoAction, ui::NoAction, ui::kEditable);
    EXPECT_EQ(RunForm(run), false) << c.keys;
    EXPECT_NEAR(v, c.expected, 1e-9) << c.keys;
    EXPECT_EQ(run.beeps(), c.beeps) << c.keys;
  }
}

std::string Kamenicky(const char* utf8) { return *platform::Utf8ToKamenicky(utf8); }

struct TextCase {
  const char* initial;
  const char* keys;
  const char* expected;
  int beeps;
};

TEST_F(FormTest, TextFieldTyping) {
  const TextCase cases[] = {
      {"old", R"("x")", "x", 0},
      {"", R"("abcdef")", "abcde", 1},
      {"", R"("a~ ")", "a~ ", 0},
      {"old", "Backspace", "ol", 0},
      {"", "Backspace", "", 1},
      {"ab", R"(Backspace "c")", "ac", 0},
      // The code page's letters are typed; its other signs beep.
      {"", R"("Měď")", "Měď", 0},
      {"ab", R"(Backspace "ř")", "ař", 0},
      {"", R"("ČŔ" key:172 key:176 key:248 key:255 "ž")", "ČŔž", 4},
      {"", R"("a" key:127 Tab key:10 Left PgDn "b")", "ab", 5},
  };
  for (const TextCase& c : cases) {
    HeadlessRun run(std::string(c.keys) + " Esc");
    OpenScreen();
    std::string v = Kamenicky(c.initial);
    ui::InStr(10, 2, v, 5, ui::NoAction, ui::NoAction, ui::kEditable);
    EXPECT_EQ(RunForm(run), false) << c.keys;
    EXPECT_EQ(v, Kamenicky(c.expected)) << c.keys;
    EXPECT_EQ(run.beeps(), c.beeps) << c.keys;
  }
}

TEST_F(FormTest, EnterIntoAFieldReplacesItsValue) {
  HeadlessRun run(R"(Enter "77" Up "5" Esc)");
  OpenScreen();
  int16_t a = 1, b = 123;
  ui::InInt(10, 2, a, 5, ui::NoAction, ui::NoAction, ui::kEditable);
  ui::InInt(10, 3, b, 5, ui::NoAction, ui::NoAction, ui::kEditable);
  EXPECT_EQ(RunForm(run), false);
  EXPECT_EQ(b, 77);
  EXPECT_EQ(a, 5);
}

// Fields 1 and 4 are editable, 2 is display only and 3 hidden; every
// validator logs the field it runs on.
struct MoveCase {
  bool ask;
  const char* keys;
  bool result;
  std::vector<int> visits;
  int beeps;
};

TEST_F(FormTest, MovesSkipFieldsThatAreNotEditable) {
  const MoveCase cases[] = {
      {false, "Up Down Down Home End Esc", false, {1, 1, 4, 4, 1, 4}, 2},
      {true, "Up Enter Enter", true, {1, 1, 4}, 1},
      {true, "Down Down", true, {1, 4}, 0},
      {true, "End Enter", true, {1, 4}, 0},
      {true, "Esc", false, {1}, 0},
  };
  for (const MoveCase& c : cases) {
    visits.clear();
    HeadlessRun run(c.keys);
    OpenScreen();
    int16_t v[4] = {1, 2, 3, 4};
    for (int k = 0; k < 4; ++k) {
      const int state = k == 1 ? ui::kDisplayOnly : k == 2 ? ui::kHidden : ui::kEditable;
      ui::InInt(10, 2 + k, v[k], 3, LogVisit, ui::NoAction, state);
    }
    EXPECT_EQ(RunForm(run, c.ask), c.result) << c.keys;
    EXPECT_EQ(visits, c.visits) << c.keys;
    EXPECT_EQ(run.beeps(), c.beeps) << c.keys;
    EXPECT_EQ(ui::currentForm, nullptr) << "the form is destroyed";
  }
}

int target = 0;

// Rejects the first time it runs.
int SendBack() { return ++calls == 1 ? target : 0; }

TEST_F(FormTest, RejectingValidatorSendsTheCursorToTheFieldItNames) {
  struct Case {
    int target;
    int16_t a, c;  // after "5" is typed
    std::vector<int> visits;
  };
  // Field 3 is hidden and still takes the cursor; there is no field 9, so
  // the cursor stays.
  for (const Case& k : {Case{3, 1, 5, {3}}, Case{9, 5, 3, {}}}) {
    visits.clear();
    calls = 0;
    target = k.target;
    HeadlessRun run(R"(Enter "5" Esc)");
    OpenScreen();
    int16_t a = 1, b = 2, c = 3;
    ui::InInt(10, 2, a, 3, SendBack, ui::NoAction, ui::kEditable);
    ui::InInt(10, 3, b, 3, LogVisit, ui::NoAction, ui::kEditable);
    ui::InInt(10, 4, c, 3, LogVisit, ui::NoAction, ui::kHidden);
    EXPECT_EQ(RunForm(run), false);
    EXPECT_EQ(run.beeps(), 1);
    EXPECT_EQ(a, k.a) << k.target;
    EXPECT_EQ(b, 2) << k.target;
    EXPECT_EQ(c, k.c) << k.target;
    EXPECT_EQ(visits, k.visits) << "Esc ran the validator of the field with the cursor";
  }
}

// Rejects the second time it runs.
int LogChange() {
  changes.push_back(ui::FieldChanged());
  return changes.size() == 2 ? 1 : 0;
}

TEST_F(FormTest, FieldChangedComparesWithTheValueLastAccepted) {
  HeadlessRun run(R"(Enter Up "7" Enter Enter Up Enter Esc)");
  OpenScreen();
  int16_t a = 5, b = 0;
  ui::InInt(10, 2, a, 3, LogChange, ui::NoAction, ui::kEditable);
  ui::InInt(10, 3, b, 3, ui::NoAction, ui::NoAction, ui::kEditable);
  EXPECT_EQ(RunForm(run), false);
  // A rejected value is not accepted, so it still counts as changed.
  EXPECT_EQ(changes, (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_EQ(a, 7);
  EXPECT_FALSE(ui::FieldChanged()) << "no form";
}

int Complain() {
  ++calls;
  ui::MessageBox("Mimo rozsah");
  return 1;
}

TEST_F(FormTest, EscRunsTheValidatorOnceAndEndsEvenWhenItRejects) {
  HeadlessRun run("Esc snap Enter");
  OpenScreen();
  int16_t a = 1, b = 2;
  ui::InInt(10, 2, a, 3, Complain, ui::NoAction, ui::kEditable);
  ui::InInt(10, 3, b, 3, ui::NoAction, ui::NoAction, ui::kEditable);
  EXPECT_EQ(RunForm(run), false);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(run.beeps(), 0);
  EXPECT_NE(run.Line(0, 18).find("Mimo rozsah"), std::string::npos) << "its message is shown";
  EXPECT_EQ(ui::currentForm, nullptr);
}

// Refuses values above 10, and derives twice the value it checks on every
// exit, as a screen's validator stores what follows from its field.
int derived = 0;
int AtMostTen() {
  ++calls;
  changes.push_back(ui::FieldChanged());
  const int v = *std::get<int16_t*>(ui::CurrentField()->variable);
  derived = 2 * v;
  return v > 10 ? ui::FieldNumber(ui::CurrentField()) : 0;
}

// Esc after a refused value puts back the value last accepted (at the
// start, or when the field was last left) and runs the validator on it as
// on an unchanged field, so that nothing derived from the refused value
// stays either.
TEST_F(FormTest, EscPutsBackARefusedValue) {
  struct Case {
    const char* keys;
    int16_t a;
    int derived, calls;
    bool putBack;
  };
  const Case cases[] = {
      {R"("42" Esc)", 5, 10, 2, true},
      {R"("42" Enter Esc)", 5, 10, 3, true},         // refused twice, then put back
      {R"("42" Enter "7" Esc)", 7, 14, 2, false},    // corrected in place: kept
      {R"("7" Enter Up "42" Esc)", 7, 14, 3, true},  // back to the last accepted, not the first
      {R"("7" Enter Up "9" Esc)", 9, 18, 2, false},
  };
  for (const Case& c : cases) {
    calls = 0;
    changes.clear();
    HeadlessRun run(c.keys);
    OpenScreen();
    int16_t a = 5, b = 0;
    ui::InInt(10, 2, a, 3, AtMostTen, ui::NoAction, ui::kEditable);
    ui::InInt(10, 3, b, 3, ui::NoAction, ui::NoAction, ui::kEditable);
    EXPECT_EQ(RunForm(run), false) << c.keys;
    EXPECT_EQ(a, c.a) << c.keys;
    EXPECT_EQ(derived, c.derived) << c.keys;
    EXPECT_EQ(calls, c.calls) << c.keys;
    EXPECT_EQ(changes.back(), !c.putBack) << c.keys << ": the value put back is no change";
  }
}

// Refuses values above 10 by sending the cursor to the next field, as a
// check that asks for another field first.
int AtMostTenElsewhere() {
  AtMostTen();
  return *std::get<int16_t*>(ui::CurrentField()->variable) > 10 ? 2 : 0;
}

// A field refused and left for the field its validator named gets its value
// back on Esc like the current one; one corrected in time keeps it.
TEST_F(FormTest, EscPutsBackARefusedValueTheCursorWasSentAwayFrom) {
  struct Case {
    const char* keys;
    int16_t a, b;
    int derived;
  };
  const Case cases[] = {
      {R"("42" Enter "3" Esc)", 5, 3, 10},
      {R"("42" Enter Up "7" Enter "3" Esc)", 7, 3, 14},
      {R"("7" Enter "3" Up "42" Enter Esc)", 7, 3, 14},  // back to the last accepted
  };
  for (const Case& c : cases) {
    HeadlessRun run(c.keys);
    OpenScreen();
    int16_t a = 5, b = 0;
    ui::InInt(10, 2, a, 3, AtMostTenElsewhere, ui::NoAction, ui::kEditable);
    ui::InInt(10, 3, b, 3, ui::NoAction, ui::NoAction, ui::kEditable);
    EXPECT_EQ(RunForm(run), false) << c.keys;
    EXPECT_EQ(a, c.a) << c.keys;
    EXPECT_EQ(b, c.b) << c.keys;
    EXPECT_EQ(derived, c.derived) << c.keys << ": what follows from the value put back";
  }
}

TEST_F(FormTest, HelpAndFunctionKeysAndTheF1Hint) {
  ui::fKeyHandler[5] = Count;
  HeadlessRun run("snap F1 snap Down snap F2 F10 Up F2 Esc");
  OpenScreen();
  int16_t a = 1, b = 2;
  ui::InInt(10, 2, a, 3, ui::NoAction, Count, ui::kEditable);
  EXPECT_TRUE(ui::IsNoAction(ui::fKeyHandler[5])) << "a new form resets the handlers";
  ui::InInt(10, 3, b, 3, ui::NoAction, ui::NoAction, ui::kEditable);
  ui::fKeyHandler[2] = Count;
  EXPECT_EQ(RunForm(run), false);
  EXPECT_EQ(calls, 3) << "F1 on field 1 and F2 twice";
  EXPECT_NE(run.Line(0, 24).find("F1-Pomoc"), std::string::npos);
  EXPECT_NE(run.Line(1, 24).find("F1-Pomoc"), std::string::npos);
  EXPECT_EQ(run.Line(2, 24).find("F1-Pomoc"), std::string::npos) << "field 2 has no help";
  EXPECT_EQ(ui::keyHints, decltype(ui::keyHints){}) << "EditForm clears the status line";
  EXPECT_EQ(run.beeps(), 0);
}

TEST_F(FormTest, AskFormShowsNoHelpHint) {
  HeadlessRun run("snap Enter");
  OpenScreen();
  std::string name;
  ui::InStr(10, 2, name, 8, ui::NoAction, Count, ui::kEditable);
  EXPECT_EQ(RunForm(run, true), true);
  EXPECT_EQ(run.Line(0, 24).find("F1-"), std::string::npos);
}

std::string innerText;
std::optional<bool> innerResult;

// A handler with a form of its own keeps the running one aside.
int AskName() {
  ++calls;
  auto outer = std::move(ui::currentForm);
  ui::OpenWindow(20, 8, 60, 12, " Jméno "_k, ui::listColours);
  ui::InStr(2, 1, innerText, 8, ui::NoAction, ui::NoAction, ui::kEditable);
  innerResult = ui::AskForm();
  ui::CloseWindow();
  ui::currentForm = std::move(outer);
  return 0;
}

TEST_F(FormTest, NestedFormKeepsTheOuterOneAside) {
  innerText.clear();
  innerResult.reset();
  HeadlessRun run(R"(F2 "xy" Enter "7" F2 Esc)");
  OpenScreen();
  int16_t a = 3;
  ui::InInt(10, 2, a, 3, LogVisit, ui::NoAction, ui::kEditable);
  ui::fKeyHandler[2] = AskName;
  EXPECT_EQ(RunForm(run), false);
  EXPECT_EQ(innerText, "xy");
  EXPECT_EQ(innerResult, true);
  EXPECT_EQ(a, 7) << "the outer field takes the key after the handler as after Enter";
  EXPECT_EQ(calls, 1) << "the inner form's first field reset the handlers";
  EXPECT_EQ(visits, std::vector<int>{1});
}

int picked = 0;

int PickHelp() {
  ui::MenuRef menu;
  ui::NewMenu(menu, 30, 5, 50, 10, " Seznam ");
  ui::AddMenuItem(menu, "Jedna", true);
  ui::AddMenuItem(menu, "Dva", true);
  picked = ui::RunPickList(menu);
  ui::DisposeMenu(menu);
  return picked;
}

TEST_F(FormTest, F6InAPickListCallsTheFormsHandler) {
  picked = 0;
  HeadlessRun run("F6 F1 F6 Down Enter Esc");
  OpenScreen();
  int16_t a = 3;
  ui::InInt(10, 2, a, 3, ui::NoAction, PickHelp, ui::kEditable);
  ui::fKeyHandler[6] = Count;
  EXPECT_EQ(RunForm(run), false);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(picked, 2);
}

int16_t careless = 0;

// Runs a form of its own without keeping the running one aside.
int CarelessHelp() {
  ui::InInt(10, 5, careless, 3, ui::NoAction, ui::NoAction, ui::kEditable);
  return ui::EditForm();
}

TEST_F(FormTest, AFormDestroyedUnderItsLoopEndsIt) {
  HeadlessRun run("F1 Esc");
  OpenScreen();
  int16_t a = 3;
  ui::InInt(10, 2, a, 3, ui::NoAction, CarelessHelp, ui::kEditable);
  EXPECT_EQ(RunForm(run), false) << "ends without reading another key";
  EXPECT_EQ(ui::currentForm, nullptr);
}

TEST_F(FormTest, FormsWithNothingToEditEndAtOnce) {
  HeadlessRun run("");
  OpenScreen();
  EXPECT_EQ(RunForm(run), true);
  EXPECT_EQ(RunForm(run, true), true);
  ui::SetFieldState(1, ui::kEditable);  // no form: nothing happens
  int16_t a = 1, b = 2;
  ui::InInt(10, 2, a, 3, ui::NoAction, ui::NoAction, ui::kDisplayOnly);
  ui::InInt(10, 3, b, 3, ui::NoAction, ui::NoAction, ui::kHidden);
  EXPECT_EQ(RunForm(run), true);
  EXPECT_EQ(ui::currentForm, nullptr) << "the next field starts a new form";
}

// Drawing. Fields sit at client column 10, so screen column 11.
constexpr int kColumn = 11;

TEST_F(FormTest, FieldsShowTheirValuesAndTheCurrentOneIsInverse) {
  HeadlessRun run("snap Down snap Esc");
  OpenScreen();
  std::string text = "ab";
  int16_t integer = 42, shownOnly = 7, hidden = 9;
  ui::Float6 real = 2.5;
  ui::InStr(10, 2, text, 5, ui::NoAction, ui::NoAction, ui::kEditable);
  ui::InInt(10, 3, integer, 5, ui::NoAction, ui::NoAction, ui::kEditable);
  ui::InReal(10, 4, real, 8, 3, ui::NoAction, ui::NoAction, ui::kEditable);
  ui::InInt(10, 5, shownOnly, 3, ui::NoAction, ui::NoAction, ui::kDisplayOnly);
  ui::InInt(10, 6, hidden, 3, ui::NoAction, ui::NoAction, ui::kHidden);
  EXPECT_EQ(RunForm(run), false);
  EXPECT_EQ(Cells(run.Line(0, 3), kColumn, 2), "ab");
  EXPECT_EQ(Cells(run.Line(1, 3), kColumn, 5), "ab   ");
  EXPECT_EQ(Cells(run.Line(0, 4), kColumn, 5), "   42");
  EXPECT_EQ(Cells(run.Line(0, 5), kColumn, 8), "   2.500");
  EXPECT_EQ(Cells(run.Line(0, 6), kColumn, 3), "  7");
  EXPECT_EQ(Cells(run.Line(0, 7), kColumn, 3), "   ") << "hidden fields are not drawn";
  // Desktop colours: background 1, value 14.
  EXPECT_EQ(run.Colours(0, kColumn, 3), "1e");
  EXPECT_EQ(run.Colours(0, kColumn + 3, 4), "e1");
  EXPECT_EQ(run.Colours(0, kColumn + 5, 5), "e1");
  EXPECT_EQ(run.Colours(0, kColumn + 2, 6), "e1");
  EXPECT_EQ(run.Colours(1, kColumn, 3), "e1") << "the field left";
  EXPECT_EQ(run.Colours(1, kColumn + 3, 4), "1e") << "the field reached";
}

// The check that ties a table's field numbers to the order the fields are
// made, at compile time: numbers out of order or from the wrong start fail.
enum RowNo : int { kFirstRow = 1, kSecondRow, kThirdRow };
struct NumberedRow {
  RowNo no;
};
static_assert(ui::NumberedInOrder(std::array<NumberedRow, 3>{{{kFirstRow}, {kSecondRow}, {kThirdRow}}},
                                  &NumberedRow::no));
static_assert(!ui::NumberedInOrder(std::array<NumberedRow, 3>{{{kFirstRow}, {kThirdRow}, {kSecondRow}}},
                                   &NumberedRow::no));
static_assert(!ui::NumberedInOrder(std::array<NumberedRow, 2>{{{kSecondRow}, {kThirdRow}}}, &NumberedRow::no));
static_assert(ui::NumberedInOrder(std::array<NumberedRow, 2>{{{kSecondRow}, {kThirdRow}}}, &NumberedRow::no, 2));

// A screen's field table names each field's variable and one count of
// decimals for all of them: the variable decides the kind, and only a real
// keeps the decimals.
TEST_F(FormTest, InFieldMakesTheFieldItsVariableCallsFor) {
  std::string text;
  int16_t integer = 0;
  ui::Float6 real = 0;
  ui::InField(10, 2, &text, 5, 3, Count, LogVisit, ui::kEditable);
  ui::InField(10, 3, &integer, 6, 3, ui::NoAction, ui::NoAction, ui::kDisplayOnly);
  ui::InField(10, 4, &real, 8, 3, ui::NoAction, ui::NoAction, ui::kHidden);
  ASSERT_TRUE(ui::currentForm);
  const auto& fields = ui::currentForm->fields;
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(std::get<std::string*>(fields[0]->variable), &text);
  EXPECT_EQ(std::get<int16_t*>(fields[1]->variable), &integer);
  EXPECT_EQ(std::get<ui::Float6*>(fields[2]->variable), &real);
  EXPECT_EQ(fields[0]->decimals, 0);
  EXPECT_EQ(fields[1]->decimals, 0);
  EXPECT_EQ(fields[2]->decimals, 3);
  EXPECT_EQ(*fields[0]->validator.target<int (*)()>(), Count);
  EXPECT_EQ(*fields[0]->help.target<int (*)()>(), LogVisit);
  EXPECT_EQ(fields[1]->x, 10);
  EXPECT_EQ(fields[1]->y, 3);
  EXPECT_EQ(fields[1]->width, 6);
  EXPECT_EQ(fields[1]->state, ui::kDisplayOnly);
  EXPECT_EQ(fields[2]->state, ui::kHidden);
  ui::currentForm.reset();
}

// The cells of the current field whose last-but-one pixel row has the
// background colour in its middle: where the cursor line is.
std::vector<int> CursorCells(const testing_support::Snapshot& s, int screenRow, int width) {
  std::vector<int> cells;
  const int y = ui::cellHeight * (screenRow + 1) - 2;
  auto pixel = [&](int x, int y) { return s.pixels[static_cast<size_t>(y * platform::Gfx().Width() + x)]; };
  for (int k = 0; k < width; ++k) {
    const int x = ui::cellWidth * (kColumn + k) + ui::cellWidth / 2;
    if (pixel(x, y - 1) == ui::desktopColours.value && pixel(x, y) == ui::desktopColours.background)
      cells.push_back(k);
  }
  return cells;
}

TEST_F(FormTest, CursorStandsWhereTheNextKeyActs) {
  static std::string text;
  static int16_t integer;
  static ui::Float6 real;
  struct Case {
    std::function<void()> field;
    const char* keys;
    int cell;
  };
  auto textField = [](const char* value) {
    return [value] {
      text = value;
      ui::InStr(10, 2, text, 5, ui::NoAction, ui::NoAction, ui::kEditable);
    };
  };
  auto realField = [](int width, int decimals) {
    return [width, decimals] {
      real = 0;
      ui::InReal(10, 2, real, width, decimals, ui::NoAction, ui::NoAction, ui::kEditable);
    };
  };
  const Case cases[] = {
      {textField(""), "", 0},
      {textField("ab"), "", 2},
      {textField("abcde"), "", 4},
      {[] { ui::InInt(10, 2, integer, 5, ui::NoAction, ui::NoAction, ui::kEditable); }, R"("1")", 4},
      {realField(9, 3), R"("12")", 4},
      {realField(9, 3), R"(".")", 6},
      {realField(9, 3), R"(".5")", 7},
      {realField(9, 3), R"(".0")", 7},
      {realField(9, 3), R"(".555")", 8},
      {realField(9, 3), R"(".5" Backspace)", 6},
      {realField(9, 3), R"(".5.")", 4},
      {realField(9, 3), R"(".5" Up)", 4},  // a move ends decimal entry
      {realField(6, 0), R"("1")", 5},
  };
  for (const Case& c : cases) {
    HeadlessRun run(std::string(c.keys) + " snap Esc");
    OpenScreen();
    c.field();
    RunForm(run);
    EXPECT_EQ(CursorCells(run.snapshots().at(0), 3, 9), std::vector<int>{c.cell}) << c.keys;
  }
}

TEST_F(FormTest, CursorLineIsTheLastButOnePixelRowInsideTheCell) {
  for (const platform::Adapter adapter : {platform::Adapter::Vga, platform::Adapter::Hercules}) {
    HeadlessRun run("snap Esc", adapter);
    OpenScreen();
    std::string text;
    ui::InStr(10, 2, text, 3, ui::NoAction, ui::NoAction, ui::kEditable);
    RunForm(run);
    const auto& pixels = run.snapshots().at(0).pixels;
    const int w = ui::cellWidth, h = ui::cellHeight;
    for (int row = 0; row < h; ++row) {
      for (int column = 0; column < w; ++column) {
        // The top pixel row is not part of a text's background.
        const bool background = row == 0 || (row == h - 2 && column >= 1 && column <= w - 2);
        const int x = w * kColumn + column, y = h * 3 + row;
        EXPECT_EQ(pixels[static_cast<size_t>(y * platform::Gfx().Width() + x)],
                  background ? ui::desktopColours.background : ui::desktopColours.value)
            << "row " << row << " column " << column << " on " << w << "-pixel cells";
      }
    }
  }
}

int16_t second = 0;

// Scribbles over all three fields and changes the second.
int Scribble() {
  for (int y = 2; y <= 4; ++y) ui::WriteAt(10, y, "####");
  second = 55;
  return 0;
}

TEST_F(FormTest, OnlyChangedAndMovedFieldsAreRedrawn) {
  HeadlessRun run("F2 snap Down snap Down snap Esc");
  OpenScreen();
  int16_t first = 11, third = 33;
  second = 22;
  ui::InInt(10, 2, first, 4, ui::NoAction, ui::NoAction, ui::kEditable);
  ui::InInt(10, 3, second, 4, ui::NoAction, ui::NoAction, ui::kEditable);
  ui::InInt(10, 4, third, 4, ui::NoAction, ui::NoAction, ui::kEditable);
  ui::fKeyHandler[2] = Scribble;
  RunForm(run);
  // The last cell of the current field carries the cursor; the first three tell.
  const std::vector<std::vector<std::string>> expected = {
      {"  1", "  5", "###"},  // the current field and the changed one
      {"  1", "  5", "###"},  // the field left and the field reached
      {"  1", "  5", "  3"},
  };
  for (size_t s = 0; s < expected.size(); ++s)
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(Cells(run.Line(s, 3 + k), kColumn, 3), expected[s][static_cast<size_t>(k)]) << s << k;
}

int Show() {
  ui::SetFieldState(2, ui::kEditable);
  ui::SetFieldState(7, ui::kEditable);  // no such field
  return 0;
}

int Hide() {
  ui::SetFieldState(2, ui::kHidden);
  return 0;
}

int ClearSecondRow() {
  ui::WriteAt(10, 3, "   ");
  return 0;
}

TEST_F(FormTest, SetFieldStateShowsAndHidesAField) {
  HeadlessRun run(R"(snap F3 snap End "9" Home F4 snap F5 F3 snap Esc)");
  OpenScreen();
  int16_t a = 1, b = 4;
  ui::InInt(10, 2, a, 3, ui::NoAction, ui::NoAction, ui::kEditable);
  ui::InInt(10, 3, b, 3, ui::NoAction, ui::NoAction, ui::kHidden);
  ui::fKeyHandler[3] = Show;
  ui::fKeyHandler[4] = Hide;
  ui::fKeyHandler[5] = ClearSecondRow;
  RunForm(run);
  EXPECT_EQ(Cells(run.Line(0, 4), kColumn, 3), "   ");
  EXPECT_EQ(Cells(run.Line(1, 4), kColumn, 3), "  4") << "drawn once it is shown";
  EXPECT_EQ(b, 9) << "and visited";
  EXPECT_EQ(Cells(run.Line(2, 4), kColumn, 3), "  9") << "hiding leaves what was drawn";
  EXPECT_EQ(Cells(run.Line(3, 4), kColumn, 3), "  9") << "shown again over a cleared row";
}

// A refusal with a reason: the beep, the cursor kept, the reason on the
// status line in place of the key hints until the next key.
TEST_F(FormTest, ARefusalShowsItsReasonUntilTheNextKey) {
  HeadlessRun run(R"(Enter snap "5" snap Esc)");
  OpenScreen();
  ui::Float6 a = 0.01, b = 0;
  ui::InReal(10, 2, a, 9, 3, [] { return ui::Refuse(1, "lz musí být větší než 2·drg"_k); }, [] { return 0; },
             ui::kEditable);
  ui::InReal(10, 3, b, 9, 3, ui::NoAction, ui::NoAction, ui::kEditable);
  RunForm(run);
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_NE(run.Line(0, 24).find("lz musí být větší než 2·drg"), std::string::npos) << run.Line(0, 24);
  EXPECT_EQ(run.Line(0, 24).find("F1-Pomoc"), std::string::npos);
  EXPECT_EQ(run.Line(1, 24).find("lz musí"), std::string::npos) << "gone at the next key";
  EXPECT_NE(run.Line(1, 24).find("F1-Pomoc"), std::string::npos);
}

// A warning shows once while its condition holds, however many fields are
// left, and again when it comes back after it stopped holding. A box takes
// the "x" after it; where none showed, the field beeps at the "x".
TEST_F(FormTest, AWarningShowsOnceWhileItsConditionHolds) {
  struct Case {
    const char* keys;
    std::vector<bool> boxes;  // at each snapshot
  };
  const Case cases[] = {
      {R"(Down snap "x" Down snap "x" Up snap "x")", {true, false, false}},
      {R"(Down snap "x" Up "0" Down snap "x" Up "5" Down snap "x")", {true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    HeadlessRun run(std::string(c.keys) + " Esc");
    OpenScreen();
    std::array<ui::Float6, 3> v = {5, 0, 0};
    const auto warn = [&v] {
      ui::Warn(v[0] > 1, "Příliš velká hustota výkonu!"_k);
      return 0;
    };
    for (int k = 0; k < 3; ++k) ui::InReal(10, 2 + k, v[static_cast<size_t>(k)], 9, 3, warn, ui::NoAction, ui::kEditable);
    RunForm(run);
    ASSERT_EQ(run.snapshots().size(), c.boxes.size());
    int fieldBeeps = 0;
    for (size_t k = 0; k < c.boxes.size(); ++k) {
      EXPECT_EQ(run.snapshots()[k].text.find("hustota") != std::string::npos, c.boxes[k]) << k;
      fieldBeeps += !c.boxes[k];
    }
    EXPECT_EQ(run.beeps(), fieldBeeps);
  }
}

}  // namespace

// A value set from outside the form may be wider than its field: it fills
// the field with stars and never reaches the label beyond; a shorter value
// then shows as usual.
TEST_F(FormTest, AValueWiderThanItsFieldFillsItWithStars) {
  HeadlessRun run(R"(snap "0.001" snap Down snap "3" Up snap Esc)");
  OpenScreen();
  ui::Float6 real = 9999;
  int16_t integer = 12345;
  ui::InReal(10, 2, real, 6, 4, ui::NoAction, ui::NoAction, ui::kEditable);
  ui::InInt(10, 3, integer, 2, ui::NoAction, ui::NoAction, ui::kEditable);
  ui::WriteAt(21, 2, "[m]");
  ui::WriteAt(21, 3, "[-]");
  EXPECT_EQ(RunForm(run), false);
  EXPECT_EQ(Cells(run.Line(0, 3), kColumn, 13), "******     [m");
  EXPECT_EQ(Cells(run.Line(1, 3), kColumn, 14), "0.0010     [m]");
  EXPECT_EQ(Cells(run.Line(2, 3), kColumn, 14), "0.0010     [m]") << "left: redrawn the same";
  EXPECT_EQ(Cells(run.Line(2, 4), kColumn, 14), "**         [-]");
  EXPECT_EQ(Cells(run.Line(3, 4), kColumn, 14), " 3         [-]");
  // The cleared cells are the window's background, not the value's.
  for (int column = kColumn + 6; column < kColumn + 9; ++column)
    EXPECT_EQ(run.Colours(1, column, 3), "11") << column;
  for (int column = kColumn + 2; column < kColumn + 5; ++column)
    EXPECT_EQ(run.Colours(3, column, 4), "11") << column;
}
