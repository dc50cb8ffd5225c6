// The catalogue menu and browser in headless runs, over files of a fresh
// directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_program.h"
#include "catalogue/catalogue_screen.h"
#include "catalogue/record.h"
#include "catalogue/record_fields_screen.h"
#include "platform/printer.h"
#include "tests/catalogue/catalogue_files.h"
#include "tests/support/design_test.h"
#include "tests/support/headless.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/screen_test.h"
#include "tests/support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using catalogue::kRecordSize;
using testing_support::Cells;
using testing_support::AsOrdinaryUser;
using testing_support::K;
using testing_support::TempDirectory;
using namespace testing_catalogue;

constexpr const char* kSteel = "PStal.dat";
constexpr const char* kMenuTitle = " Parametry existujících pecí ";

// Keys that leave the browser and the catalogue menu.
constexpr const char* kLeave = " Esc Esc";

// Each test plays a script of keys and then looks at the snapshots taken at "snap", numbered from
// 0, and at the bytes left in the catalogue file.
class CatalogueScreenTest : public testing_support::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The chosen group is global and would otherwise carry over from the test before.
    catalogue::catalogueGroup = 0;
  }
  void TearDown() override {
    // The printer destination is global too; a later test must not print to this one's file or
    // command.
    platform::SetPrinterDestination({});
    ScreenTest::TearDown();
  }

  // The menu opens on the steel furnaces: Enter browses PStal.dat.
  bool Browse(const std::string& keys) { return Run(catalogue::ShowCatalogueMenu, "Enter " + keys); }

  // A field's text on a snapshot, without trailing blanks; the field must not
  // be the current one, whose cursor hides a cell.
  std::string FieldText(size_t snap, int field) const {
    // Fields are numbered from 1, the layout table is indexed from 0.
    const auto [column, row] = FieldCell(field);
    std::string text = At(snap, column, row, catalogue::kRecordLayout[static_cast<size_t>(field - 1)].capacity);
    // For a blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is the
    // empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  bool Shows(size_t snap, const char* text) const { return Screen(snap).find(text) != std::string::npos; }
  // Rows of the browser's client area, as one text; the lower part's
  // clearing reaches only the first pixel column of the last client column,
  // so rows of the lower part leave that column out.
  std::string Rows(size_t snap, int first, int last, size_t width = 77) const {
    std::string rows;
    for (int row = first; row <= last; ++row) rows += At(snap, 0, row, width) + "\n";
    return rows;
  }
  // The last client column of the rows, top down.
  std::string LastColumn(size_t snap, int first, int last) const {
    // The client area is 77 cells wide and counted from 0, so its last column is 76.
    std::string column;
    for (int row = first; row <= last; ++row) column += At(snap, 76, row, 1);
    return column;
  }

  // The counterpart of Rows for an empty area: the width must be the one given there, or the texts
  // cannot match.
  static std::string Blank(int rows, size_t width = 77) {
    std::string blank;
    for (int row = 0; row < rows; ++row) blank += std::string(width, ' ') + "\n";
    return blank;
  }

  // Compares the whole file, so a change to a neighbouring record or a stray byte at the end fails
  // as well.
  static void Expect(const std::string& bytes) { EXPECT_EQ(TempDirectory::Read(kSteel), bytes); }

  TempDirectory dir_;

  // Where the general fields and the electrical group's stand.
  static std::pair<int, int> FieldCell(int field) {
    // The general fields stand one below the other, field n on row n.
    if (field <= 10) return {34, field};
    // Thirteen cells for fields 89 to 101 in their order, the rows skipped being those of headings
    // and gaps.
    static constexpr std::pair<int, int> kElectrical[] = {{28, 13}, {28, 15}, {28, 16}, {28, 17}, {28, 19},
                                                          {28, 20}, {68, 13}, {68, 14}, {68, 16}, {68, 17},
                                                          {68, 18}, {68, 19}, {68, 20}};
    // Field 89 takes entry 0 and field 101 entry 12. The table covers no fields from 11 to 88, so
    // callers must ask only for 1 to 10 or 89 to 101.
    return kElectrical[field - 89];
  }
};

// A key n times, as a script; nothing for 0.
std::string Times(const char* key, int n) { return n > 0 ? std::string(key) + "*" + std::to_string(n) + " " : ""; }

// Typing the texts into every field: the general ones, then each group
// chosen through F1, reached from field 1 with Enter.
std::string TypeAll(const catalogue::RecordTexts& texts) {
  // The last field of each group; the next group starts one after it. Group 1 is 11 to 17, group 9
  // is 72 to 75 and group 12 is 89 to 101.
  static constexpr int kGroupEnds[] = {17, 25, 38, 45, 55, 60, 65, 71, 75, 80, 88, 101};
  std::string keys;
  auto type = [&](int field) { keys += "\"" + texts[static_cast<size_t>(field - 1)] + "\" Enter "; };
  for (int field = 1; field <= 10; ++field) type(field);
  int first = 11;
  for (int group = 1; group <= 12; ++group) {
    // For group 3 this gives "F1 Down*2 Enter Enter*10": the third item of the menu, then ten
    // times Enter over the general fields to reach the group's first one.
    keys += "F1 " + Times("Down", group - 1) + "Enter Enter*10 ";
    for (int field = first; field <= kGroupEnds[group - 1]; ++field) type(field);
    first = kGroupEnds[group - 1] + 1;
  }
  return keys;
}

TEST_F(CatalogueScreenTest, MissingFileIsCreatedOnlyOnA) {
  // A refusal by letter, by Esc, by Enter and by a key with no meaning here must all leave the
  // file uncreated.
  for (const char* answer : {"\"n\"", "Esc", "Enter", "F5"}) {
    ASSERT_TRUE(Browse(std::string("snap ") + answer + " snap Esc")) << answer;
    EXPECT_TRUE(Shows(0, "Soubor dat neexistuje!  Založit nový? (A/N)"));
    ExpectFrame(0, 14, 17, 63, " Pozor ");
    EXPECT_TRUE(Shows(1, kMenuTitle)) << "back to the catalogue menu after " << answer;
    EXPECT_FALSE(fs::exists(kSteel)) << answer;
  }
  ASSERT_TRUE(Browse("\"A\" snap" + std::string(kLeave)));
  EXPECT_TRUE(Shows(0, " Parametry kelímkových pecí "));
  // Consent creates the file at once but puts no record in it.
  EXPECT_EQ(fs::file_size(kSteel), 0u);
}

TEST_F(CatalogueScreenTest, EmptyFilePagesNowhereAndF5StoresRecordOne) {
  TempDirectory::Write(kSteel, "");
  // F10 on the empty file gives the first message and Esc closes it. After F5 has stored the text
  // as record 1, F10 and F9 find no neighbour on either side, which gives the other two.
  ASSERT_TRUE(Browse("snap F10 snap Esc \"Pec 1\" F5 F10 snap Esc F9 snap Esc" + std::string(kLeave)));
  for (int field = 2; field <= 10; ++field) EXPECT_EQ(FieldText(0, field), "") << field;
  EXPECT_TRUE(Shows(1, "     Poslední záznam!"));
  EXPECT_TRUE(Shows(2, "     Poslední záznam!")) << "record 1 of 1";
  EXPECT_TRUE(Shows(3, "    První záznam!"));
  // One beep for each of the three messages; storing the record makes none.
  EXPECT_EQ(run().beeps(), 3);
  catalogue::RecordTexts texts;
  // Field 1 is the type, at index 0; all other fields must be stored empty.
  texts[0] = "Pec 1";
  Expect(catalogue::EncodeRecord(texts, ""));
}

TEST_F(CatalogueScreenTest, EveryTextTypedIsStoredAndReadBack) {
  // A record made from another seed, so that a text wrongly kept from it would show.
  TempDirectory::Write(kSteel, Record(5));
  const catalogue::RecordTexts texts = FullTexts(1);
  // F5 adds the typed texts as record 2. F9 and F10 then go to record 1 and back, so the snapshot
  // shows fields read from the file, not those typed.
  ASSERT_TRUE(Browse(TypeAll(texts) + "F5 F9 F10 snap" + kLeave));
  // Each text filled its field, so nothing of record 1 shows through.
  Expect(Record(5) + Record(1));
  // Skips the bytes of record 1 and decodes the added one.
  EXPECT_EQ(catalogue::DecodeRecord(TempDirectory::Read(kSteel).substr(kRecordSize)).texts, texts);
  // Record 2 read back into the fields, the electrical group still shown.
  for (int field = 1; field <= 10; ++field) EXPECT_EQ(FieldText(0, field), texts[field - 1]) << field;
  // The fields at column 68 lose their tenth cell to the window's edge.
  for (int field = 89; field <= 100; ++field)
    EXPECT_EQ(FieldText(0, field).substr(0, 9), texts[field - 1].substr(0, 9)) << field;
}

TEST_F(CatalogueScreenTest, DeletingShowsTheRecordThatTakesItsPlace) {
  struct Case {
    const char* name;
    int records, at;
    const char* answer;
    std::vector<int> left;  // seeds of the records left
    int shown;              // seed of the record shown, 0 for empty fields
  };
  const Case cases[] = {
      {"the only record", 1, 1, "\"a\"", {}, 0},
      {"the last of three", 3, 3, "\"A\"", {1, 2}, 2},
      {"the middle of three", 3, 2, "\"a\"", {1, 3}, 3},
      {"declined", 3, 2, "\"n\"", {1, 2, 3}, 2},
  };
  for (const Case& c : cases) {
    std::string file;
    // The seed equals the record's number, so the seeds left tell which record was removed.
    for (int seed = 1; seed <= c.records; ++seed) file += Record(seed);
    TempDirectory::Write(kSteel, file);
    // F10 pages from record 1 to the record to delete. The F10 after the answer shows whether the
    // record now shown is the last one, and the final Enter closes the message if there is one.
    ASSERT_TRUE(Browse(Times("F10", c.at - 1) + "F6 snap " + c.answer + " snap F10 snap Enter" + kLeave))
        << c.name;
    EXPECT_TRUE(Shows(0, "  Smazat záznam? (A/N)")) << c.name;
    std::string left;
    for (int seed : c.left) left += Record(seed);
    Expect(left);
    // Field 2 is read because field 1 holds the cursor.
    EXPECT_EQ(FieldText(1, 2), c.shown ? FullTexts(c.shown)[1] : "") << c.name;
    // When declined, record 2 of 3 stays shown, so F10 moves on without a message. The test for 0
    // must come first, since left is empty then and back() would have nothing to return.
    EXPECT_EQ(Shows(2, "     Poslední záznam!"), c.shown == 0 || c.shown == c.left.back()) << c.name;
    fs::remove(kSteel);
  }
}

TEST_F(CatalogueScreenTest, F8WritesOverTheRecordShownOrRecordOneOfAnEmptyFile) {
  TempDirectory::Write(kSteel, "");
  // The first F8 is declined with "n" and must store nothing; the second is confirmed and writes
  // record 1, though the file had no record to change.
  ASSERT_TRUE(Browse("\"abc\" F8 snap \"n\" F8 \"a\"" + std::string(kLeave)));
  EXPECT_TRUE(Shows(0, "  Změnit záznam? (A/N)"));
  catalogue::RecordTexts texts;
  texts[0] = "abc";
  Expect(catalogue::EncodeRecord(texts, ""));

  TempDirectory::Write(kSteel, Record(1) + Record(2) + Record(3));
  // The text typed replaces that of field 1 in record 2; the other fields keep what was read from
  // the file.
  ASSERT_TRUE(Browse("F10 \"x\" F8 \"a\"" + std::string(kLeave)));
  texts = FullTexts(2);
  texts[0] = "x";
  // The records on both sides must keep their bytes.
  Expect(Record(1) + catalogue::EncodeRecord(texts, Record(2)) + Record(3));
}

TEST_F(CatalogueScreenTest, GroupsShowOneAtATimeAndStoreWhatIsTyped) {
  TempDirectory::Write(kSteel, Record(1));
  // Kelímek, then Stínění with its four fields typed, then no group.
  ASSERT_TRUE(Browse("F1 snap Down*2 Enter snap F1 Down*8 Enter snap Enter*10 \"Ocel\" Enter \"0.005\" Enter "
                     "\"1.2\" Enter \"0.9\" F8 \"a\" F1 Esc snap" +
                     std::string(kLeave)));
  EXPECT_TRUE(Shows(0, " Dodatečné parametry "));
  ExpectFrame(0, 19, 9, 59, " Dodatečné parametry ");
  // The item is padded to the full inner width of the menu: 15 + 24 = 39 cells.
  EXPECT_EQ(At(0, 19, 9, 39), " Napájecí zdroj" + std::string(24, ' '));
  // Two steps down from the top of the menu is the third group, the crucible.
  EXPECT_EQ(At(1, 3, 11, 8), "Kelímek:");
  EXPECT_EQ(At(1, 3, 20, 25), "               Vrstva 3 :");
  EXPECT_EQ(At(1, 39, 14, 28), "Odchylka(asymetrie) ods [m]:") << "beside a field's background";
  EXPECT_EQ(Rows(2, 11, 11, 76) + Rows(2, 13, 13, 76) + Rows(2, 18, 20, 76), Blank(5, 76))
      << "the crucible's texts are gone";
  // But for what the window's edge left of the fields at column 68, their
  // ninth letters less their first pixel column.
  EXPECT_EQ(LastColumn(2, 11, 20), " jjjj     ");
  // Eight steps down is the ninth group, the shield, which now takes the place of the crucible.
  EXPECT_EQ(At(2, 3, 12, 8), "Stínění:");
  EXPECT_EQ(At(2, 3, 14, 30), "                     Materiál:");
  EXPECT_EQ(At(2, 3, 17, 30), "       Vnitřní průměr dek [m]:");
  EXPECT_EQ(Rows(3, 11, 20, 76), Blank(10, 76)) << "Esc in the menu leaves the lower part empty";
  EXPECT_EQ(LastColumn(3, 11, 20), " jjjj     ");
  // The shield's four fields are 72 to 75, so their texts are at 71 to 74. The rest of the record,
  // the crucible's fields among it, must be stored unchanged although it is no longer on the
  // screen.
  catalogue::RecordTexts texts = FullTexts(1);
  texts[71] = "Ocel";
  texts[72] = "0.005";
  texts[73] = "1.2";
  texts[74] = "0.9";
  Expect(catalogue::EncodeRecord(texts, Record(1)));
}

TEST_F(CatalogueScreenTest, AnEmptyFieldSendsTheCursorBackToTheType) {
  TempDirectory::Write(kSteel, "");
  // The first Down tries to leave the empty field 1 and is refused, so "x" goes into field 1.
  // Enter leads to field 2, whose Down is refused in turn and brings the cursor back to field 1,
  // where "y" replaces "x".
  ASSERT_TRUE(Browse("Down \"x\" Enter Down \"y\" Enter snap" + std::string(kLeave)));
  EXPECT_EQ(run().beeps(), 2);
  EXPECT_EQ(FieldText(0, 1), "y") << "the second refusal put the cursor on field 1 again";
  EXPECT_EQ(FieldText(0, 3), "");
}


// The whole print-out of a record whose type is "Pec Č", content "č", supply
// type "Zdroj ü", first crucible layer "Šamot", shield "Měď", pump "12" and
// energy "350", as the printer receives it before the code page.
constexpr const char* kPrintOut = R"(
Parametry kelimkovych peci
==========================


Obecna data:
------------
Typ                                   : Pec C
Vyrobce                               : 
Obsah                              [t]: č
Druh kovu                             : 
Vykon pece                       [t/h]: 
Vykon                             [kW]: 
Kmitocet                          [Hz]: 
Koncova teplota                   [°C]: 
Podil zbyle taveniny               [%]: 
Druh konstrukce                       : 


Napajeci zdroj:
---------------
Typ                                   : Zdroj  
Vyrobce                               : 
Vystupni kmitocet                 [Hz]: 
Vykon                             [kW]: 
Napajeci napeti (vstupni)          [V]: 
Vystupni napeti                    [V]: 
Vystupni proud                     [A]: 


Prizpusobovaci transformator:
-----------------------------
Typ                                   : 
Vyrobce                               : 
Vykon                            [kVA]: 
Primarni napeti                    [V]: 
Sekundarni napeti                  [V]: 
Primarni proud                     [A]: 
Sekundarni proud                   [A]: 
Ucinnost                           [%]: 


Kelimek:
--------
Vnitrni prumer d2                  [m]: 
Vnejsi prumer                      [m]: 
Vyska (vnitrni)                    [m]: 
Vyska kovu l2                      [m]: 
Vyska menisku                      [m]: 
Odchylka (asymetrie) ods           [m]: 
Pocet vrstev vylozeni                 : 
Vrstva 1:
   material                           : Samot
   tloustka                        [m]: 
Vrstva 2:
   material                           : 
   tloustka                        [m]: 
Vrstva 3:
   material                           : 
   tloustka                        [m]: 


Viko kelimku:
-------------
Pocet vrstev vylozeni                 : 
Vrstva 1:
   material                           : 
   tloustka                        [m]: 
Vrstva 2:
   material                           : 
   tloustka                        [m]: 
Vrstva 3:
   material                           : 
   tloustka                        [m]: 


Dno pece:
---------
Pocet vrstev vylozeni                 : 
Vrstva 1:
   material                           : 
   tloustka                        [m]: 
   prumer                          [m]: 
Vrstva 2:
   material                           : 
   tloustka                        [m]: 
   prumer                          [m]: 
Vrstva 3:
   material                           : 
   tloustka                        [m]: 
   prumer                          [m]: 


Vodic vinuti:
-------------
Cislo profilu                         : 
Rozmery:
   h                               [m]: 
   hv                              [m]: 
   lz                              [m]: 
   lzv                             [m]: 


Induktor:
---------
Pocet zavitu                          : 
Pocet paralelnich zavitu              : 
Vyska l1                              : 
Vzdalenost mezi zavity             [m]: 
Tloustka mezizavitove izolace      [m]: 


Bocniky:
-------
Pocet bocniku                         : 
Mezera induktor-bocnik             [m]: 
Vyska lb                           [m]: 
Sirka szb                          [m]: 
Mezera pro privody  mp             [m]: 
Mezera mezi bocníky mb             [m]: 


Stineni:
--------
Material                              : Med
Tloustka gek                       [m]: 
Vyska    lek                       [m]: 
Vnitrni prumer   dek               [m]: 


Kompenzace:
-----------
Typ kondenzatoru                      : 
Vyrobce                               : 
Pocet                                 : 
Jalovy vykon                    [kvar]: 
Proud baterie                      [A]: 


Chlazeni:
---------
Vykon cerpadla                  [m³/h]: 12
Taplota vody:
   - vtok                         [°C]: 
   - vytok                        [°C]: 
Teplota induktoru                 [°C]: 
Pocet sekci chlazeni                  : 
Delka vetve chlazeni               [m]: 
Rychlost vody ve vodici          [m/s]: 
Ubytek tlaku                    [N/m²]: 


Elektricke a provozni parametry:
--------------------------------
Napeti induktoru                   [V]: 
Cinny vykon [kW]:
   - odebirany ze site                : 
   - odebirany ze zdroje              : 
   - dodavany do pece                 : 
Ucinik:
   - pred kompenzaci                  : 
   - po kompenzaci                    : 
Proud induktoru (nekompenzovany)   [A]: 
Proud zdroje po kompenzaci         [A]: 
Učinnost [%]:
   - elektricka                       : 
   - tepelna                          : 
   - celkova                          : 
   - elektrotermicka                  : 
Spotreba el. energie           [kWh/t]: 350
)";

// The job opens with an empty line.
std::string PrintedBytes() {
  // The printer's lines end in CR and LF, while the text above has LF only, so it is taken apart
  // and joined anew.
  std::string bytes = "\r\n";
  std::string_view text(kPrintOut + 1);  // the raw string's first line break is layout
  // Each pass takes one line and drops it with its line feed. A last line without a line feed
  // would be lost, so the text above must end in one.
  for (size_t end; (end = text.find('\n')) != std::string_view::npos; text.remove_prefix(end + 1))
    bytes += K(std::string(text.substr(0, end)).c_str()) + "\r\n";
  return bytes;
}

// Index n holds field n + 1: 10 is the first field of the supply, 32 the material of the first
// crucible layer, 71 that of the shield, 80 the pump's power and 100 the energy. The accents show
// how each text is printed: the type loses its accent, while the content keeps "č".
catalogue::RecordTexts PrintedTexts() {
  catalogue::RecordTexts texts;
  texts[0] = K("Pec Č");
  texts[2] = K("č");
  texts[10] = K("Zdroj ü");
  texts[32] = K("Šamot");
  texts[71] = K("Měď");
  texts[80] = "12";
  texts[100] = "350";
  return texts;
}

TEST_F(CatalogueScreenTest, PrintOutByteForByteAndTheScreenBack) {
  TempDirectory::Write(kSteel, catalogue::EncodeRecord(PrintedTexts(), ""));
  platform::SetPrinterDestination(*platform::ParsePrinterDestination("prn.txt"));
  // Only the crucible is on the screen, yet the print-out must hold every group.
  ASSERT_TRUE(Browse("F1 Down*2 Enter F7 snap" + std::string(kLeave)));
  EXPECT_EQ(TempDirectory::Read("prn.txt"), PrintedBytes());
  // The browser as it was: title, general data and the crucible group.
  EXPECT_TRUE(Shows(0, " Parametry kelímkových pecí "));
  EXPECT_EQ(At(0, 3, 0, 13), "Vstupní data:");
  EXPECT_EQ(At(0, 3, 11, 8), "Kelímek:");
  // The field on the screen must still hold its accented letter after the printing.
  EXPECT_EQ(FieldText(0, 3), "č");
  EXPECT_EQ(At(0, 29, 18, 5), "Šamot");
  EXPECT_TRUE(Shows(0, "└─ F1-Pomoc F5-Přidej F6-Odstraň F7-Tiskni F8-Změň F9-Předchozí F10-Následný ─┘"));
}

TEST_F(CatalogueScreenTest, APrinterThatFailsSaysSo) {
  TempDirectory::Write(kSteel, Record(1));
  struct Case {
    const char* printer;
    // Null where the notice that the print is not finished is all there is to see.
    const char* outcome;  // the second message, when there is one
  };
  const Case cases[] = {
      {"", nullptr},
      {"|exit 3", "Tisk se nepodařilo zapsat: exit 3"},
      {"no/such/dir/prn.txt", "Nelze otevřít pro tisk: no/such/dir/prn.txt"},
  };
  for (const Case& c : cases) {
    // A text that gives no destination falls back to the default one, so the case runs with no
    // printer set.
    platform::SetPrinterDestination(
        platform::ParsePrinterDestination(c.printer).value_or(platform::PrinterDestination{}));
    // The first snapshot shows the general notice; Enter closes it and the second shows the cause,
    // if one is given. Without a cause the further Enters fall on the browser's fields.
    ASSERT_TRUE(Browse("F7 snap Enter snap Enter Enter" + std::string(kLeave))) << c.printer;
    EXPECT_TRUE(Shows(0, "Tisk není dokončen")) << c.printer;
    if (c.outcome) {
      EXPECT_TRUE(Shows(1, c.outcome)) << c.printer;
    }
  }
  // A failed print must not touch the catalogue file.
  Expect(Record(1));
  // A PDF printer gets the job whole.
  platform::SetPrinterDestination(*platform::ParsePrinterDestination("pdf:record.pdf"));
  ASSERT_TRUE(Browse("F7" + std::string(kLeave)));
  // Only the signature at the start of the PDF is compared, not its pages.
  EXPECT_EQ(TempDirectory::Read("record.pdf").substr(0, 5), "%PDF-");
}


TEST_F(CatalogueScreenTest, AFileThatCannotBeOpenedOrCreatedIsNamedAndLeftAlone) {
  // The browser opens the file for reading and writing at once, so a file that can only be read
  // must be refused just like one with no rights.
  for (const fs::perms perms : {fs::perms::none, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read}) {
    TempDirectory::Write(kSteel, Record(1));
    fs::permissions(kSteel, perms);
    {
      // Root is not held back by permission bits, so the run needs an ordinary user. The scope
      // ends that before the permissions are changed back.
      AsOrdinaryUser user;
      ASSERT_TRUE(Browse("snap Enter snap Esc"));
    }
    EXPECT_TRUE(Shows(0, "Soubor PStal.dat nelze otevřít pro čtení a zápis !"));
    EXPECT_TRUE(Shows(1, kMenuTitle));
    // The rights have to come back before the file can be read for the comparison.
    fs::permissions(kSteel, fs::perms::owner_all);
    Expect(Record(1));
    fs::remove(kSteel);
  }
  // Names taken by what is no catalogue file: nothing is created through them.
  fs::create_directory(kSteel);
  // The link's target does not exist, so opening the name finds no file, and creating it through
  // the link would make elsewhere.dat.
  fs::create_symlink("elsewhere.dat", "PMiedz.dat");
  // Down*3 leads to the fourth item of the menu, whose file is PMiedz.dat.
  for (const char* keys : {"Enter ", "Down*3 Enter "}) {
    ASSERT_TRUE(Run(catalogue::ShowCatalogueMenu, std::string(keys) + "\"a\" snap Enter snap Esc"));
    // The first letter of the script tells the two cases apart: only the copper one starts with
    // Down.
    EXPECT_TRUE(Shows(0, keys[0] == 'D' ? "Soubor PMiedz.dat nelze založit !" : "Soubor PStal.dat nelze založit !"));
    EXPECT_TRUE(Shows(1, kMenuTitle));
  }
  EXPECT_FALSE(fs::exists("elsewhere.dat"));
}

TEST_F(CatalogueScreenTest, FailedWritesAndAnInterruptedDeleteLeaveTheFileAsItWas) {
  struct Case {
    const char* keys;
    const char* message;
  };
  const Case cases[] = {
      {"F5", "Záznam 4 souboru PStal.dat nelze zapsat !"},
      {"F10 F6 \"a\"", "Záznam 2 souboru PStal.dat nelze odstranit !"},
  };
  // Three records, so F5 would write record 4, and F10 followed by F6 would delete record 2.
  const std::string before = Record(1) + Record(2) + Record(3);
  for (const Case& c : cases) {
    TempDirectory::Write(kSteel, before);
    {
      // The limit holds only in this scope; the next round has to write the whole file again.
      FileSizeLimit limit(1000);  // no room for a fourth record, nor for a new file of two
      ASSERT_TRUE(Browse(std::string(c.keys) + " snap Enter snap Esc")) << c.keys;
    }
    EXPECT_TRUE(Shows(0, c.message)) << c.keys;
    EXPECT_TRUE(Shows(1, kMenuTitle)) << "back to the catalogue menu after " << c.keys;
    Expect(before);
    // The catalogue itself is the only entry; a half-written file beside it would be counted too.
    EXPECT_EQ(Entries(), 1u) << "no temporary file left after " << c.keys;
  }
}

TEST_F(CatalogueScreenTest, AFileAnotherProgramReplacedIsReadAgainNotWrittenInto) {
  TempDirectory::Write(kSteel, Record(1) + Record(2));
  // Another program deletes record 1 meanwhile: here the printer command
  // of F7 does it.
  TempDirectory::Write("two.dat", Record(2));
  // The cat takes the whole job, so that printing succeeds. The mv puts another file under the old
  // name, so a browser that kept the first one open would write into a file no longer in the
  // directory.
  platform::SetPrinterDestination(
      *platform::ParsePrinterDestination("|cat >/dev/null; cp two.dat new.dat && mv new.dat PStal.dat"));
  // The first F5 meets the replaced file and only gives the message, which Enter closes; the
  // second F5 does the adding.
  const bool ran = Browse("F7 F5 snap Enter F5" + std::string(kLeave));
  ASSERT_TRUE(ran);
  EXPECT_TRUE(Shows(0, "Soubor PStal.dat změnil jiný program, je načten znovu !")) << Screen(0);
  // The texts shown stay as they were: F5 again adds them to the file as it now is.
  Expect(Record(2) + Record(1));
  // PStal.dat and two.dat; new.dat is gone, as it was renamed.
  EXPECT_EQ(Entries(), 2u);
}

TEST_F(CatalogueScreenTest, AFileCutShortShowsItsWholeRecordsAndTakesNoNewOne) {
  // Two whole records and a tail of 100 bytes, too short for a third.
  const std::string file = Record(1) + Record(2) + std::string(100, 'x');
  TempDirectory::Write(kSteel, file);
  // The first snapshot is the warning on opening, the second the refusal of F5. F10 then reaches
  // record 2, and another F10 finds it to be the last, the tail not counting as a record.
  ASSERT_TRUE(Browse("snap Enter F5 snap Enter F10 snap F10 snap Enter" + std::string(kLeave)));
  EXPECT_TRUE(Shows(0, "Poslední záznam souboru PStal.dat je neúplný !"));
  EXPECT_TRUE(Shows(1, "Soubor PStal.dat končí neúplným záznamem, nový nelze přidat !"));
  EXPECT_EQ(FieldText(2, 2), FullTexts(2)[1]);
  EXPECT_TRUE(Shows(3, "     Poslední záznam!"));
  // The tail must stay too: the browser neither cuts it off nor fills it up.
  Expect(file);
}

TEST_F(CatalogueScreenTest, FilesThatAreNoCatalogueGiveAMessageAndStayAsTheyWere) {
  std::string garbage;
  // The same bytes in every run, from 3 to 253, so no length byte is 0. The length is exactly
  // three records, which keeps the message about an incomplete one out of this case.
  for (size_t k = 0; k < 3 * kRecordSize; ++k) garbage += static_cast<char>((k * 7919 + 13) % 251 + 3);
  garbage[0] = static_cast<char>(0xFF);  // the first length beyond its field's 40
  struct Case {
    const char* name;
    std::string bytes;
    uintmax_t hugeSize;  // a file made this long with zeros, when not 0
    const char* message;
  };
  const Case cases[] = {
      {"binary", garbage, 0, "Záznam 1 souboru PStal.dat je poškozen, texty jsou zkráceny !"},
      {"text", "hello\n", 0, "Poslední záznam souboru PStal.dat je neúplný !"},
      {"huge", "", (uintmax_t{1} << 33) + 5, "Poslední záznam souboru PStal.dat je neúplný !"},
  };
  for (const Case& c : cases) {
    TempDirectory::Write(kSteel, c.bytes);
    // The file is lengthened without writing its bytes, here to 8589934592 + 5, which no 32-bit
    // size can hold.
    if (c.hugeSize) fs::resize_file(kSteel, c.hugeSize);
    const uintmax_t size = fs::file_size(kSteel);
    // Pages forward twice and back once, then prints, with an Enter after each key for a message
    // that may have come up.
    ASSERT_TRUE(Browse("snap Enter F10 Enter F10 Enter F9 Enter F7 Enter" + std::string(kLeave))) << c.name;
    EXPECT_TRUE(Shows(0, c.message)) << c.name;
    EXPECT_EQ(fs::file_size(kSteel), size) << c.name;
    // For the huge file the size must do, as the comparison would read more than 8 GiB into a
    // string.
    if (!c.hugeSize) Expect(c.bytes);
    fs::remove(kSteel);
  }
}

TEST_F(CatalogueScreenTest, FromTheTitleScreenThroughTheMainMenu) {
  // Starts at -1, so the 0 expected below can only come from the program's own return.
  int code = -1;
  ui::DisposeMenu(ui::mainMenu);  // the program builds its own
  // Item 16 is four up from item 1; the new file gets one record.
  testing_support::HeadlessRun run(
      "Enter Up*4 Enter Enter \"a\" \"Pec 7\" F5 Esc snap Esc snap Esc \"a\"");
  run.Run([&] { code = app::RunProgram(platform::Adapter::Vga); });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(run.snapshots().size(), 2u);
  // The first snapshot follows the Esc that leaves the browser, the second the one that leaves the
  // catalogue menu. The last Esc asks whether to quit, and "a" agrees.
  EXPECT_NE(run.snapshots()[0].text.find(kMenuTitle), std::string::npos);
  EXPECT_NE(run.snapshots()[1].text.find(" Výpočet kelímkových pecí "), std::string::npos);
  catalogue::RecordTexts texts;
  texts[0] = "Pec 7";
  Expect(catalogue::EncodeRecord(texts, ""));
}

}  // namespace
