// The result pages and print-outs as functions of a design: the lines of
// every printed page byte for byte, the rows that come and go, the checks
// and their messages, and no value that is no number.
#include "reports/pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "reports/transliteration.h"
#include "state/saved_variables.h"
#include "tests/reports/report_design.h"
#include "tests/support/design_test.h"

namespace {

using reports::Page;
using testing_support::K;

// The Kamenický lines of a UTF-8 text, one per line; a line starting with
// '>' starts with the 53 blanks of the power balance's loss lines instead.
std::vector<std::string> Lines(const char* text) {
  // Each finished line goes in here without its line break. Empty lines are kept as empty strings,
  // because the comparison with the print-out goes by position.
  std::vector<std::string> lines;
  std::string_view rest(text + 1);  // the raw string's first line break is layout
  // A line counts only once its '\n' is found, so text after the last line break would be dropped.
  // The closing )" of the raw string therefore has to stand on a line of its own.
  for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
    std::string line(rest.substr(0, end));
    // The marker is swapped before the conversion and only at the start of a line: ">- tepelne"
    // becomes 53 blanks followed by "- tepelne".
    if (line.starts_with('>')) line.replace(0, 1, std::string(53, ' '));
    lines.push_back(K(line.c_str()));
  }
  return lines;
}

// The whole print-out of the finished design: the header with the furnace name, then the five
// pages in print order. Each page is a title, dashes, an empty line, its rows and two empty lines.
// The spelling has to stay as it is, "Vyska kovu" beside "Vyška", since the comparison goes by
// bytes and evening out the accents or the column spacing would break it.
constexpr const char* kPrintOut = R"(
Nazev pece:  PEC1

Elektricke a provozni parametry
-------------------------------

Druh kovu                         [-] = Med
Obsah kelimku                     [t] =     2.0
Koncova teplota                  [°C] =  1200.0
Kmitocet                         [Hz] =    50.0
Napeti zdroje                     [V] =  1000.0
Napeti induktoru                  [V] =   500.0
Cinny vykon :
 - odebirany ze site             [kW] =   600.0
 - odebirany ze zdroje           [kW] =   580.0
 - dodavany do pece              [kW] =   560.0
Ucinik:
 - pred kompenzaci                [-] =     0.1
 - po kompenzaci                  [-] =     1.0
Proud induktoru (nekompenzovany)  [A] =  3000.0
Proud zdroje po kompenzaci        [A] =   365.0
Ucinnost pece:
 - elektricka                     [%] =    85.0
 - tepelna                        [%] =    80.0
 - celkova                        [%] =    68.0
Ucinnost elektrotermicka          [%] =    66.7
Tavici vykon pece               [t/h] =     0.8
Spotreba elektricke energie   [kWh/t] =   750.0
Podil zbyle vsazky                [%] =    10.0
Typ konstrukce pece               [-] =  Uzavrena
Trafo - U1                        [V] =   950.0
Trafo - U2                        [V] =   500.0
Symetrizace L-C Steinmetzova
Napeti prisp. trafa ze site    Ums[V] =   400.0
Reaktance tlumivky              Xl[Ω] =     0.5
Reaktance sym. kondenzatoru     Xc[Ω] =     0.5
Indukcnost tlumivky              L[H] =     0.0
Kapacita sym. kondenzatoru      C[uF] =  6891.6


Geometricke rozmery pece
------------------------

Kelimek
Vnitrni prumer                  d2[m] =   0.500
Vyska kovu                      l2[m] =   0.600
Vyska menisku                     [m] =   0.319
Minimalni vyska kelimku           [m] =   0.919
Vyska kelimku                     [m] =   0.900
Induktor
Vnitrni prumer                 d1v[m] =   0.700
Vnejsi prumer                  d1z[m] =   0.820
Mezera kov-induktor               [m] =   0.100
Vyska                           l1[m] =   0.650
Pocet zavitu                      [-] =      20
Pocet paralelnich vodiců          [-] =       1
Vzdalenost mezi zavity            [m] =   0.005
Vodic vinuti
Obdelnikovy profil
Vyška                           lz[m] =   0.040
Sirka                            h[m] =   0.020
Sila steny                     drg[m] =   0.004
Bocniky
Pocet bocniku                     [-] =       8
Mezera induktor-bocnik            [m] =   0.020
Vyska bocniku                   lb[m] =   0.600
Delka                          dlb[m] =   0.150
Sirka                          szb[m] =   0.050
Mezera na vyvezeni             ods[m] =   0.100
Mezera mezi bocniky            odb[m] =   0.120


Parametry pece po kompenzaci
----------------------------

Pec je napajena prez prizpusobovaci transformator
Kompenzace na sekundarni strane
Ucinik po kompenzaci              [-] =      0.96000  (ind)
Vykon P odebirany ze site        [kW] =      600.000
Vykon P odebirany ze zdroje      [kW] =      580.000
Vykon P primarni strany trafa    [kW] =      570.000
Vykon Q primarni strany trafa  [kvar] =      190.000
Vykon S primarni strany trafa   [kVA] =      600.800
Primarni napeti                   [V] =      950.000
Napeti na svorkach induktoru      [V] =      500.000
Proud odebirany ze zdroje         [A] =      365.000
Sekundarni proud trafa            [A] =     1179.000
Proud kondenzatorove baterie      [A] =     8000.000
Proud induktoru                   [A] =     3000.000
Vykon Q kondenzatorove baterie [kvar] =     4000.000
Vykon Qn kondenz. baterie      [kvar] =     4000.000
Pocet kondenzatoru v baterii      [-] =       40.000


Parametry chladiciho systemu
----------------------------

Teplota vody na vtoku            [°C] =    20.0
Teplota vody na vytoku           [°C] =    45.0
Teplota induktoru                [°C] =    60.0
Vykon cerpadla                 [m3/h] =    12.5
Pocet sekci chlazeni              [-] =       2
Celkovy pocet sekci               [-] =       4
Delka vetve chlazeni              [m] =    25.3
Celkovy prutok                 [m3/h] =    12.5
Prutok ve vodici               [m3/h] =     3.1
Rychlost vody ve vodici         [m/s] =     2.4
Ubytek tlaku                   [N/m²] =   150.2e3
Reynoldsovo cislo                 [-] =    35.6e3
Maximalni odvaditelny tepelny tok[kW] =    95.7
Celkove ztraty vykonu            [kW] =    90.0


Bilance vykonu
--------------

Uzitecny vykon                   [kW] =   400.0    ztraty vykonu:
>- tepelne                       [kW] =   100.0
Vykon ve dodavany do vsazky      [kW] =   500.0
>- ve vinuti                     [kW] =    60.0
>- v bocnicich                   [kW] =     5.0
Vykon dodany do induktoru        [kW] =   560.0
>- v kondenzatoru                [kW] =     8.0
>- v transformatoru              [kW] =    10.0
>- ve zbytku napájení          [kW] =    10.0
>- v napajecim zdroji            [kW] =    20.0
Vykon odebirany ze site          [kW] =   600.0


)";

// Gives each test its own finished design in p_, which the tests then change field by field. The
// table tests call SetUp again between their cases, so FinishedDesign has to put back whatever a
// case changed, or one case would leak into the next.
class PagesTest : public ::testing::Test {
 protected:
  // Fills p_ in place. The framework runs it once before each test, and loops over cases call it
  // by hand.
  void SetUp() override { testing_support::FinishedDesign(p_); }
  // The printed page's rows, without its title, dashes and empty lines.
  std::vector<std::string> Rows(Page page) const {
    std::vector<std::string> lines = reports::PrintedPage(page, p_);
    // Three lines go at the front (title, dashes, empty line) and two empty ones at the end. The
    // page must have at least five lines, or the range would run backwards.
    return {lines.begin() + 3, lines.end() - 2};
  }
  // Looks for a part of a line, with blanks counting, so the column spacing in the texts matters.
  // Texts must be spelled as they are printed: a misspelt one expected to be gone would pass
  // unnoticed.
  static bool Has(const std::vector<std::string>& lines, const char* utf8) {
    for (const std::string& line : lines)
      if (line.find(K(utf8)) != std::string::npos) return true;
    return false;
  }
  // Starts as a new design, which SetUp then turns into a finished one before the test body runs.
  state::ProjectState p_ = testing_support::NewDesign();
};

TEST_F(PagesTest, AllPagesPrintByteForByte) {
  const reports::PrintOut out = reports::PrintOutOf(p_, reports::kAllPages);
  const std::vector<std::string> expected = Lines(kPrintOut);
  // Stops the test when the counts differ, because the loop below indexes both vectors with the
  // same n.
  ASSERT_EQ(out.lines.size(), expected.size());
  for (size_t n = 0; n < expected.size(); ++n) EXPECT_EQ(out.lines[n], expected[n]) << "line " << n + 1;
  // The finished design passes the checks of all pages, so no page is replaced by a message.
  EXPECT_TRUE(out.messages.empty());
}

// A design that cannot be right says so under the page that shows it, in
// the PDF's notes and the report's lines, never in the print menu's stream;
// the values stay as computed.
TEST_F(PagesTest, ImpossibleResultsAreToldUnderTheirPages) {
  // One way to spoil a sound design: the change, the pages that must then carry the warning, and
  // the warning's text without the "Upozornění: " put before it in the notes and lines.
  struct Case {
    const char* what;
    void (*change)(state::ProjectState&);
    std::vector<Page> pages;
    const char* warning;
  };
  // Each case pushes one relation just over its limit, such as heat losses of 1100 against the 500
  // kW that reach the charge, or a cooled 92.6 against losses of 398.5. The branch length is tried
  // on both sides of its range, 35 and 4 for 5 to 10 m. The first case is the only one that shows
  // on two pages.
  const Case cases[] = {
      {"losses above the charge's power", [](state::ProjectState& p) { p.losses.totalHeatLosses = 1100; },
       {Page::kElectrical, Page::kPowerBalance}, "tepelné ztráty jsou větší než výkon dodaný do vsázky"},
      {"the method above the supply",
       [](state::ProjectState& p) { p.input.supplyPower = 600, p.compensation.methodActivePower = 650; },
       {Page::kElectrical}, "činný výkon metody je větší než výkon zdroje"},
      {"0.898 for 0.95",
       [](state::ProjectState& p) { p.compensation.cosPhiRequired = 0.95, p.compensation.cosPhiCompensated = 0.898; },
       {Page::kCompensation}, "celé kondenzátory nedosahují požadovaného účiníku"},
      {"92.6 kW of 398.5 kW",
       [](state::ProjectState& p) { p.cooling.maxHeatFlowK = 92.6, p.cooling.coolingTotalLosses = 398.5; },
       {Page::kCooling}, "chlazení odvede méně tepla, než jsou celkové ztráty"},
      {"a branch of 35 m", [](state::ProjectState& p) { p.cooling.coolingBranchLength = 35; }, {Page::kCooling},
       "délka větve chlazení je mimo 5 až 10 m"},
      {"a branch of 4 m", [](state::ProjectState& p) { p.cooling.coolingBranchLength = 4; }, {Page::kCooling},
       "délka větve chlazení je mimo 5 až 10 m"},
  };
  // The finished design has a branch of 25.3 m, outside 5 to 10 m, and would already warn. 7.5 m
  // makes it a sound starting point.
  p_.cooling.coolingBranchLength = 7.5;
  // Equal to the compensated power factor of 0.96 that the design prints, so the required value
  // counts as reached.
  p_.compensation.cosPhiRequired = 0.96;
  for (const Page page : reports::kAllPages) EXPECT_TRUE(reports::Warnings(page, p_).empty()) << static_cast<int>(page);
  const reports::PrintOut sound = reports::PrintOutOf(p_, reports::kAllPages);
  // Without warnings both streams must be the same, which shows that warnedLines adds nothing
  // else.
  EXPECT_EQ(sound.warnedLines, sound.lines);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy for each case keeps p_ sound, so only the changed fields can cause a warning.
    state::ProjectState p = p_;
    c.change(p);
    // Two forms are needed: Warnings gives the bare text, while the notes and the report's lines
    // carry it with the prefix.
    const std::string warning = K(c.warning), line = K("Upozornění: ") + warning;
    const reports::PrintOut out = reports::PrintOutOf(p, reports::kAllPages);
    for (const Page page : reports::kAllPages) {
      // Pages outside the case's list are checked too: there the warning must be absent, so a
      // warning that spreads to a wrong page fails as well.
      const bool shown = std::find(c.pages.begin(), c.pages.end(), page) != c.pages.end();
      const std::vector<std::string_view> w = reports::Warnings(page, p);
      EXPECT_EQ(std::find(w.begin(), w.end(), warning) != w.end(), shown) << static_cast<int>(page);
      // Pages are numbered from 1 and sections from 0, hence the minus one. This relies on the
      // document holding a section for each page in page order; at() throws if one is missing.
      const auto& notes = out.document.sections.at(static_cast<size_t>(page) - 1).notes;
      EXPECT_EQ(std::find(notes.begin(), notes.end(), line) != notes.end(), shown) << static_cast<int>(page);
    }
    // Printed lines have been transliterated for the printer, so the expected warning has to go
    // through the same step before it is compared.
    const std::string printed = reports::TransliterateForPrinter(line);
    // One line for each page that shows the warning: two for the heat losses, one for the other
    // cases. The cast matches the signed result of std::count.
    EXPECT_EQ(std::count(out.warnedLines.begin(), out.warnedLines.end(), printed), static_cast<long>(c.pages.size()));
    EXPECT_EQ(std::count(out.lines.begin(), out.lines.end(), printed), 0) << "the print menu's stream as it was";
  }
}

TEST_F(PagesTest, RowsThatComeAndGoWithTheDesign) {
  // A change to the finished design, the one page to look at, and parts of rows that must be there
  // or must be missing after it.
  struct Case {
    const char* name;
    void (*change)(state::ProjectState&);
    Page page;
    std::vector<const char*> shown, gone;
  };
  // The cases start from a closed furnace with shunts, a rectangular profile, 50 Hz and a
  // transformer compensated on its secondary side. Half a hertz more is enough to drop the
  // symmetrising rows. Several texts hold a whole row with its value, so they also fix the column
  // spacing, which differs by a blank between some rows.
  const Case cases[] = {
      {"without a transformer",
       [](state::ProjectState& p) { p.compensation.matchingTransformer = "ne"_k; },
       Page::kCompensation,
       {"Vykon P dodavany do pece         [kW] =      560.000", "Vykon Q dodavany do pece       [kvar] =      184.000",
        "Vykon S dodavany do pece        [kVA] =      589.500"},
       {"Pec je napajena", "Kompenzace na", "primarni strany", "Primarni napeti", "Sekundarni proud"}},
      {"on the primary side, capacitive",
       [](state::ProjectState& p) {
         // Two independent changes in one case: the side changes the "Kompenzace na" row, the load
         // character turns the finished design's "(ind)" into "(kap)".
         p.compensation.compensationSide = "primární"_k;
         p.compensation.loadCharacter = "C";
       },
       Page::kCompensation,
       {"Kompenzace na primarni strane", "      0.96000  (kap)"},
       {"sekundarni strane"}},
      {"at 50.5 Hz",
       [](state::ProjectState& p) { p.input.supplyFrequency = 50.5; },
       Page::kElectrical,
       {"Kmitocet"},
       {"Symetrizace", "Ums[V]", "Xl[Ω]", "Xc[Ω]", "L[H]", "C[uF]"}},
      {"profile 1",
       [](state::ProjectState& p) { p.conductor.profileNumber = 1; },
       Page::kGeometry,
       {"Profil s excentrickym otvorem", "Vyska                           lz[m] =   0.040",
        "Sirka ze strany vsazky         drg[m] =   0.004", "Prumer otvoru                   dv[m] =   0.010"},
       {"Obdelnikovy", "Kruhovy"}},
      {"profile 3",
       [](state::ProjectState& p) { p.conductor.profileNumber = 3; },
       Page::kGeometry,
       {"Kruhovy profil", "Vnejsi prumer                    lz[m] =   0.040",
        "Sila steny                      drg[m] =   0.004"},
       {"Obdelnikovy", "Profil s"}},
      {"shielded",
       [](state::ProjectState& p) { p.input.constructionType = " Stíněná"_k; },
       Page::kGeometry,
       {"Stineni", "Sirka stineni                     [m] =   0.003", "Vyska stineni                     [m] =   0.800",
        "Vnitrni prumer                    [m] =   1.100"},
       {"Bocniky"}},
      {"shielded balance",
       [](state::ProjectState& p) { p.input.constructionType = " Stíněná"_k; },
       Page::kPowerBalance,
       {" - ve stineni                    [kW] =     7.0"},
       {"bocnicich"}},
      {"open balance without a transformer",
       [](state::ProjectState& p) {
         // The leading blank is part of the value, as the two blanks in the print-out's "=
         // Uzavrena" show. An open furnace has neither the shunt nor the shielding loss row, and
         // without a transformer that row goes too.
         p.input.constructionType = " Otevřená"_k;
         p.compensation.matchingTransformer = "ne"_k;
       },
       Page::kPowerBalance,
       {" - ve vinuti"},
       {"stineni", "bocnicich", "transformatoru"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the case before. Otherwise the missing transformer of the first case would also
    // remove the "Kompenzace na primarni strane" row that the second one expects.
    SetUp();
    c.change(p_);
    const std::vector<std::string> rows = Rows(c.page);
    for (const char* text : c.shown) EXPECT_TRUE(Has(rows, text)) << text;
    for (const char* text : c.gone) EXPECT_FALSE(Has(rows, text)) << text;
  }
}

TEST_F(PagesTest, WindingAndShuntLossesScaleWithTheVoltageRatio) {
  // Against the inductor's 500 V this gives k = 1000 / 500 = 2, and powers go with its square, 4:
  // useful power 400 to 1600, winding 60 to 240, shunts 5 to 20.
  p_.compensation.transformerSecondaryVoltage = 1000;  // k = 2
  const std::vector<std::string> rows = Rows(Page::kPowerBalance);
  // The first row carries both the useful power and the heading of the loss column, so it is
  // compared whole.
  EXPECT_EQ(rows[0], K("Uzitecny vykon                   [kW] =  1600.0    ztraty vykonu:"));
  EXPECT_TRUE(Has(rows, " - ve vinuti                     [kW] =   240.0"));
  EXPECT_TRUE(Has(rows, " - v bocnicich                   [kW] =    20.0"));
}

TEST_F(PagesTest, ChecksInOrderWithTheirMessages) {
  // One broken design with the page that refuses it and the message expected on the screen. A null
  // printer text means that the printer gets the same words.
  struct Case {
    void (*change)(state::ProjectState&);
    Page page;
    const char* screen;
    const char* printer = nullptr;  // when it reads otherwise
  };
  // The first two cases break two values at once to fix the order: inductor voltage comes before
  // heat losses, and heat losses before Pmax/Psr. The others break one value each. Most fail at 0,
  // but the voltage drop fails at 100. The same field can be checked by several pages, as the
  // inductor voltage is by the electrical, geometry and balance pages.
  const Case cases[] = {
      {[](state::ProjectState& p) {
         // With both values wrong only the voltage is reported, since the first failed check gives
         // the message.
         p.compensation.inductorTerminalVoltage = 0;
         p.losses.totalHeatLosses = 0;
       },
       Page::kElectrical, "Chybná hodnota napětí induktoru"},
      {[](state::ProjectState& p) {
         // The voltage is sound here, so the heat losses are reached and hide the wrong Pmax/Psr,
         // which the next case tests alone.
         p.losses.totalHeatLosses = 0;
         p.electrical.pMeanToMax = 0;
       },
       Page::kElectrical, "Chybná hodnota celkových tepelných ztrát"},
      {[](state::ProjectState& p) { p.electrical.pMeanToMax = 0; }, Page::kElectrical,
       "Chybná hodnota parametru Pmax/Psr"},
      {[](state::ProjectState& p) { p.compensation.networkActivePower = 0; }, Page::kElectrical,
       "Chybná hodnota činného výkony odebíraného ze sítě", "Chybná hodnota činného výkonu odeb. ze sítě"},
      {[](state::ProjectState& p) { p.input.supplyFrequency = 0; }, Page::kElectrical, "Chybná hodnota kmitočtu"},
      {[](state::ProjectState& p) { p.input.voltageDrop = 100; }, Page::kElectrical,
       "Chybná hodnota úbytku napětí napájení"},
      {[](state::ProjectState& p) { p.input.meltHeat = 0; }, Page::kElectrical, "Chybná hodnota tepla"},
      {[](state::ProjectState& p) { p.compensation.inductorTerminalVoltage = 0; }, Page::kGeometry,
       "Chybná hodnota napětí induktoru"},
      {[](state::ProjectState& p) { p.input.crucibleContent = 0; }, Page::kGeometry, "Chybná hodnota objemu kelímku"},
      {[](state::ProjectState& p) { p.input.metalConductivity = 0; }, Page::kGeometry,
       "Chybná hodnota vodivosti vsázky"},
      {[](state::ProjectState& p) { p.input.supplyFrequency = 0; }, Page::kGeometry, "Chybná hodnota kmitočtu"},
      {[](state::ProjectState& p) { p.compensation.capacitorVoltage = 0; }, Page::kCompensation,
       "Chybná hodnota napětí transformátoru"},
      {[](state::ProjectState& p) { p.compensation.inductorTerminalVoltage = 0; }, Page::kPowerBalance,
       "Chybná hodnota napětí induktoru"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    SetUp();
    // The finished design must pass first. Otherwise a failure below could come from the starting
    // values and not from the change.
    EXPECT_FALSE(reports::FailedCheck(c.page, p_, reports::Medium::kScreen));
    c.change(p_);
    EXPECT_EQ(reports::FailedCheck(c.page, p_, reports::Medium::kScreen), K(c.screen));
    EXPECT_EQ(reports::FailedCheck(c.page, p_, reports::Medium::kPrinter), K(c.printer ? c.printer : c.screen));
  }
  // The cooling page has no check: an empty design shows it.
  EXPECT_FALSE(reports::FailedCheck(Page::kCooling, testing_support::NewDesign(), reports::Medium::kScreen));
}

TEST_F(PagesTest, WithBothVoltagesZeroOnlyTheCoolingPageIsPrinted) {
  // This zero stops three pages: electrical, geometry and power balance. The capacitor voltage
  // below stops the fourth, compensation, and the cooling page has no check that could fail.
  p_.compensation.inductorTerminalVoltage = 0;
  p_.compensation.capacitorVoltage = 0;
  const reports::PrintOut out = reports::PrintOutOf(p_, reports::kAllPages);
  // The header with the furnace name is printed even when most pages fall out, and a refused page
  // leaves no line behind, not even its title.
  std::vector<std::string> expected = reports::PrintHeader("PEC1");
  const std::vector<std::string> cooling = reports::PrintedPage(Page::kCooling, p_);
  expected.insert(expected.end(), cooling.begin(), cooling.end());
  EXPECT_EQ(out.lines, expected);
  // One message for each refused page in page order: electrical, geometry, compensation, balance.
  // The repeated inductor message is kept three times and not merged.
  EXPECT_EQ(out.messages, (std::vector<std::string_view>{
                              K("Chybná hodnota napětí induktoru"), K("Chybná hodnota napětí induktoru"),
                              K("Chybná hodnota napětí transformátoru"), K("Chybná hodnota napětí induktoru")}));
}

TEST_F(PagesTest, NamesAreTransliteratedAndTheThreeBecomesADigit) {
  p_.projectFileName = K("ČÔm³│");
  // Five characters give five: Č becomes C, Ô a blank, m stays, ³ becomes 3 and the frame line │ a
  // blank. The blank at the end is not trimmed.
  EXPECT_EQ(reports::PrintHeader(p_.projectFileName)[0], "Nazev pece:  C m3 ");
  p_.input.metalName = K("Hliník");
  EXPECT_EQ(Rows(Page::kElectrical)[0], "Druh kovu                         [-] = Hlinik");
}

TEST_F(PagesTest, AMeltingRateOfZeroLeavesTheEnergyConsumptionUntold) {
  // Useful power is what the charge gets less the heat losses, here 0, so the melting rate is 0
  // and energy per tonne has no value. A dash stands in for it.
  p_.compensation.methodChargePower = p_.losses.totalHeatLosses;  // no useful power
  const std::vector<std::string> rows = Rows(Page::kElectrical);
  EXPECT_TRUE(Has(rows, "Tavici vykon pece               [t/h] =     0.0"));
  EXPECT_TRUE(Has(rows, "Spotreba elektricke energie   [kWh/t] =       -"));
  // Stays false if nothing is placed at row 2, column 69, so a moved field fails the test instead
  // of slipping through.
  bool marked = false;
  for (const reports::PlacedText& t : reports::ScreenPage(Page::kElectrical, p_))
    if (t.row == 2 && t.column == 69) marked = t.text == "      -";
  EXPECT_TRUE(marked);
}

// Every saved real in turn made 0, negative or huge: no page shows "nan" or "inf".
TEST_F(PagesTest, NoValueIsEverNanOrInf) {
  int reals = 0;
  // The visitor is called with fields of several types; if constexpr lets only the doubles count,
  // and the assignment further down compiles for them alone.
  state::ForEachSaved(p_, [&](auto& value, state::Saved) {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) ++reals;
  });
  // Guards the loops below: if the visit found few or no reals, they would pass without testing
  // anything.
  ASSERT_GT(reals, 100);
  // Zero brings out divisions, -1 roots and logarithms, and the huge values overflow: 1e300
  // squared is already beyond a double.
  for (const double odd : {0.0, -1.0, -1e300, 1e300}) {
    for (int n = 0; n < reals; ++n) {
      // Only one real is odd at a time, so the number in a failure message points to a single
      // field.
      SetUp();
      // Counts the doubles in visiting order. The order has to be the same in each pass, or n
      // would not name the same field.
      int k = 0;
      state::ForEachSaved(p_, [&](auto& value, state::Saved) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>)
          if (k++ == n) value = odd;
      });
      // The pages are asked for directly, without calling FailedCheck first, so values that the
      // checks would refuse reach the formatting too.
      for (const Page page : reports::kAllPages) {
        std::string all;
        for (const std::string& line : reports::PrintedPage(page, p_)) all += line + "\n";
        for (const reports::PlacedText& t : reports::ScreenPage(page, p_)) all += t.text + "\n";
        // The search covers labels as well as values, so a new label containing "nan" or "inf"
        // would fail here. The first hit ends the test, as one bad formula tends to show up for
        // many fields.
        ASSERT_EQ(all.find("nan"), std::string::npos) << "real " << n << " = " << odd << "\n" << all;
        ASSERT_EQ(all.find("inf"), std::string::npos) << "real " << n << " = " << odd << "\n" << all;
      }
    }
  }
}

}  // namespace

namespace {

// A value too wide for its field fills it with stars, so it never runs into
// the unit written after it ("e3") nor into the next column.
TEST_F(PagesTest, AValueTooWideForItsFieldFillsItWithStars) {
  const std::vector<std::string> before = reports::PrintedPage(Page::kCooling, p_);
  const std::vector<reports::PlacedText> shownBefore = reports::ScreenPage(Page::kCooling, p_);
  // With one decimal this is "1738254.0", nine characters, while the print-out has eight places
  // between "=" and "e3", blanks included.
  p_.cooling.pressureDropK = 1738254;
  const std::vector<std::string> after = reports::PrintedPage(Page::kCooling, p_);
  // Lines and placed texts are compared pair by pair below, so a change of value must not add or
  // remove any.
  ASSERT_EQ(after.size(), before.size());
  bool starred = false;
  for (size_t k = 0; k < after.size(); ++k) {
    EXPECT_EQ(after[k].size(), before[k].size()) << after[k];
    // Remembers whether the pressure row ended in a star right before its unit. Equal lengths
    // alone would also hold if the value had not changed at all.
    starred = starred || (after[k].starts_with("Ubytek tlaku") && after[k].ends_with("*e3"));
  }
  EXPECT_TRUE(starred);
  const std::vector<reports::PlacedText> shown = reports::ScreenPage(Page::kCooling, p_);
  ASSERT_EQ(shown.size(), shownBefore.size());
  for (size_t k = 0; k < shown.size(); ++k) {
    EXPECT_EQ(shown[k].text.size(), shownBefore[k].text.size()) << shown[k].text;
    if (shown[k].text != shownBefore[k].text) {
      // A text that changed must consist of stars only: no digits may be left that could be read
      // as a smaller value.
      EXPECT_EQ(shown[k].text.find_first_not_of('*'), std::string::npos) << shown[k].text;
    }
  }
}

// The largest value a file can hold, in every saved real in turn: no printed
// line and no value on a screen page grows.
TEST_F(PagesTest, NoValueGrowsPastItsField) {
  // The finished design is kept to restore p_ in each round and to measure the normal widths.
  const state::ProjectState base = p_;
  // A printed line is told by its label, up to its "=".
  auto label = [](const std::string& line) { return line.substr(0, line.find('=')); };
  // Line lengths by label. The label includes the symbol and unit, so "Vnitrni prumer" with d2[m]
  // and with d1v[m] stay apart. Should a label repeat, the last line sets the width.
  std::map<std::string, size_t> widths;
  // Widths of the screen values by place: page 1, row 2, column 69 has the key {102, 69}. Rows
  // must stay below 100, or two pages could share a key.
  std::map<std::pair<int, int>, size_t> shownWidths;
  for (const Page page : reports::kAllPages) {
    for (const std::string& line : reports::PrintedPage(page, base))
      if (line.find('=') != std::string::npos) widths[label(line)] = line.size();
    for (const reports::PlacedText& t : reports::ScreenPage(page, base))
      if (t.value) shownWidths[{static_cast<int>(page) * 100 + t.row, t.column}] = t.text.size();
  }
  int reals = 0;
  state::ForEachSaved(p_, [&](auto& value, state::Saved) {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) ++reals;
  });
  for (int n = 0; n < reals; ++n) {
    // Puts back the field changed in the round before, so only real n is out of range.
    p_ = base;
    int k = 0;
    // Sets the n-th double by the same count as above. Written out in full, 1.7e38 has 39 digits,
    // far more than any field here holds.
    state::ForEachSaved(p_, [&](auto& value, state::Saved) {
      if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>)
        if (k++ == n) value = 1.7e38;
    });
    for (const Page page : reports::kAllPages) {
      for (const std::string& line : reports::PrintedPage(page, p_))
        if (const auto w = widths.find(label(line)); w != widths.end()) {
          // At most the old length, since a line may get shorter. Rows that appear only because of
          // the changed value have no recorded width and are passed over.
          EXPECT_LE(line.size(), w->second) << "real " << n << ": " << line;
        }
      for (const reports::PlacedText& t : reports::ScreenPage(page, p_))
        if (const auto w = shownWidths.find({static_cast<int>(page) * 100 + t.row, t.column});
            t.value && w != shownWidths.end()) {
          // The same rule on the screen, where a longer text would run into whatever is placed to
          // its right. Labels are left out, as only texts marked as values have a field.
          EXPECT_LE(t.text.size(), w->second) << "real " << n << ": " << t.text;
        }
    }
  }
}

}  // namespace
