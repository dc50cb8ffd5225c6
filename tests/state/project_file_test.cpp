#include "state/project_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <type_traits>
#include <vector>

#include "platform/codepage.h"
#include "state/saved_variables.h"
#include "tests/support/project_values.h"
#include "tests/support/temp_directory.h"
#include "tests/support/project_lines.h"

namespace {

using state::Float6;
using state::ProjectState;
using state::ReadOutcome;
using testing_support::FillDistinct;
using testing_support::TempDirectory;

// Every saved value of a state, in file order, for comparing two states.
std::vector<std::string> Values(const ProjectState& p) {
  // The type goes in front of each value, so the text "3" and the integer 3 differ. Reals are
  // compared by their bits, which is stricter than ==: 0.0 and -0.0 count as different.
  std::vector<std::string> values;
  state::ForEachSaved(p, [&](const auto& value, const state::SavedVariable&) {
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<T, std::string>)
      values.push_back("text " + value);
    else if constexpr (std::is_same_v<T, int16_t>)
      values.push_back("integer " + std::to_string(value));
    else
      values.push_back("real " + std::to_string(std::bit_cast<uint64_t>(value)));
  });
  return values;
}

// The pattern is irregular, so flags read one place too early or too late do not compare equal.
constexpr state::MenuFlags kSomeFlags = {true,  false, true,  true, false, true,  false, false, true, true,
                                         false, true,  false, true, true,  false, true,  false, true};

TEST(ProjectFileTest, RealsAreWrittenAsTwentyThreeCharacters) {
  struct Case {
    Float6 value;
    const char* text;
  };
  // The 23 characters are a sign or blank, one digit, the point, 14 decimals, E, the exponent's
  // sign and four exponent digits. Magnitudes beyond about 1.7e38, infinities and NaN are written
  // as zero, and the minus of -0.0 is dropped.
  const Case cases[] = {
      {1700, " 1.70000000000000E+0003"},
      {-0.5, "-5.00000000000000E-0001"},
      {1, " 1.00000000000000E+0000"},
      {0, " 0.00000000000000E+0000"},
      {-0.0, " 0.00000000000000E+0000"},
      {0.1 + 0.2, " 3.00000000000000E-0001"},           // rounded to 15 digits
      {9.9999999999999999, " 1.00000000000000E+0001"},  // rounding carries into the exponent
      {123456789012345678.0, " 1.23456789012346E+0017"},
      {1e-300, " 1.00000000000000E-0300"},
      {-1.7e38, "-1.70000000000000E+0038"},
      {1e308, " 0.00000000000000E+0000"},  // beyond what the program's reals hold
      {-2e38, " 0.00000000000000E+0000"},
      {std::numeric_limits<Float6>::infinity(), " 0.00000000000000E+0000"},
      {std::numeric_limits<Float6>::quiet_NaN(), " 0.00000000000000E+0000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(state::FormatFileReal(c.value), c.text) << c.value;
    EXPECT_EQ(state::FormatFileReal(c.value).size(), 23u);
  }
}

TEST(ProjectFileTest, NumberLinesAreReadUpToTheFirstBlank) {
  struct RealCase {
    const char* line;
    std::optional<Float6> value;
  };
  // Leading blanks and tabs are skipped and the number ends at the next blank, so "12.5  rest of
  // line" gives 12.5, while "12abc" is one word and no number. The two ends of the range are
  // treated differently: too large is refused, too small becomes 0. The lower limit is 2^-128,
  // about 2.94e-39, which is why 2.9e-39 gives 0 and 3e-39 is kept.
  const RealCase reals[] = {
      {" 1.70000000000000E+0003", 1700},
      {"-5.00000000000000E-0001", -0.5},
      {"1700", 1700},
      {"   12.5  rest of line", 12.5},
      {"\t+3", 3},
      {"1e5", 1e5},
      {"2.5E-3", 2.5e-3},
      {"", std::nullopt},
      {"    ", std::nullopt},
      {"abc", std::nullopt},
      {"1,5", std::nullopt},
      {"12abc", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x10", std::nullopt},
      {"1e999", std::nullopt},
      {"1.7e38", 1.7e38},
      {"-1.7e38", -1.7e38},
      {"1e308", std::nullopt},  // finite here, but beyond the program's reals
      {"-2e38", std::nullopt},
      // Nearer zero than the program's reals hold is zero.
      {"1e-40", 0},
      {"-4.9e-324", 0},
      {"1e-400", 0},
      {"2.9e-39", 0},
      {"3e-39", 3e-39},
      {"-1e-38", -1e-38},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"1.2.3", std::nullopt},
  };
  for (const RealCase& c : reals) EXPECT_EQ(state::ParseFileReal(c.line), c.value) << '"' << c.line << '"';

  struct IntegerCase {
    const char* line;
    std::optional<int16_t> value;
  };
  // Values outside 16 bits are refused, not wrapped: 32768 gives nothing instead of -32768. A real
  // such as "1.5" or "1e2" is not cut down to its whole part either.
  const IntegerCase integers[] = {
      {"0", 0},
      {"1", 1},
      {"-12", -12},
      {"  12 x", 12},
      {"+7", 7},
      {"32767", 32767},
      {"-32768", -32768},
      {"32768", std::nullopt},
      {"-32769", std::nullopt},
      {"", std::nullopt},
      {"1.5", std::nullopt},
      {"1e2", std::nullopt},
      {"abc", std::nullopt},
      {"-", std::nullopt},
  };
  for (const IntegerCase& c : integers) EXPECT_EQ(state::ParseFileInteger(c.line), c.value) << '"' << c.line << '"';
}

TEST(ProjectFileTest, EverySavedVariableHasItsOwnLineInFileOrder) {
  ProjectState p;
  int count = 0;
  state::ForEachSaved(p, [&](auto&, const state::SavedVariable&) { ++count; });
  // 477 lines less the 19 of the menu flags leave 458 variables.
  EXPECT_EQ(count, state::kProjectFileLines - state::kMenuFlagLines);

  // A variable listed twice would hold the later value at its first place.
  FillDistinct(p);
  // Filling a second state must give the same values; other tests compare separately filled states
  // and files.
  ProjectState again;
  FillDistinct(again);
  EXPECT_EQ(Values(p), Values(again));
  std::vector<std::string> values = Values(p);
  // Sorting brings equal values together, the one arrangement in which adjacent_find sees every
  // duplicate.
  std::sort(values.begin(), values.end());
  EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end());

  // Landmarks of the layout, each set on an empty state.
  struct Landmark {
    int line;
    std::function<void(ProjectState&)> set;
    const char* text;
  };
  const Landmark landmarks[] = {
      {20, [](ProjectState& s) { s.input.calcMode = "x"; }, "x"},
      {33, [](ProjectState& s) { s.shield.shieldMetal = "y"; }, "y"},
      {34, [](ProjectState& s) { s.losses.sideLayerCount = 3; }, "3"},
      {43, [](ProjectState& s) { s.shunts.shuntCount = -4; }, "-4"},
      {44, [](ProjectState& s) { s.lining.sideLayerNames[0] = "Azbest"; }, "Azbest"},
      {47, [](ProjectState& s) { s.lining.bottomLayerDiameters[0] = 2; }, " 2.00000000000000E+0000"},
      {85, [](ProjectState& s) { s.lining.bottomLayerDiameters[2] = 3; }, " 3.00000000000000E+0000"},
      {72, [](ProjectState& s) { s.lining.lidLayers[1].B = 4; }, " 4.00000000000000E+0000"},
      {157, [](ProjectState& s) { s.lining.lidLayers[5].thickness = 5; }, " 5.00000000000000E+0000"},
      {158, [](ProjectState& s) { s.input.crucibleContent = 6; }, " 6.00000000000000E+0000"},
      {356, [](ProjectState& s) { s.compensation.cosPhiRequired = 0.5; }, " 5.00000000000000E-0001"},
      {397, [](ProjectState& s) { s.spare.spareReal1 = 7; }, " 7.00000000000000E+0000"},
      {453, [](ProjectState& s) { s.input.networkTransformerVoltage = 8; }, " 8.00000000000000E+0000"},
      {474, [](ProjectState& s) { s.lining.materialNames[5] = "BOS"; }, "BOS"},
      {477, [](ProjectState& s) { s.lining.materials[5].C = 9; }, " 9.00000000000000E+0000"},
  };
  for (const Landmark& l : landmarks) {
    ProjectState s;
    l.set(s);
    const std::vector<std::string> lines = state::ProjectFileLines(s, {});
    // Must hold before the lines are indexed: the last landmark reads index 476.
    ASSERT_EQ(lines.size(), 477u);
    EXPECT_EQ(lines[static_cast<size_t>(l.line - 1)], l.text) << "line " << l.line;
  }
}

TEST(ProjectFileTest, WrittenAndReadBackEveryValueComesBackExactly) {
  ProjectState written;
  FillDistinct(written);
  // Blanks at either end of a text belong to the value, and a reader that trimmed its lines would
  // lose them. The two reals below lie at the largest and close to the smallest magnitude the file
  // can carry.
  written.input.calcMode = " Zadaný výkon a kmitočet zdroje"_k;
  written.lining.materialNames[1] = "Křemelina    "_k;
  written.input.tk = 1.7e38;
  written.input.tzb = -3e-39;  // near the smallest magnitude, 2^-128
  const std::vector<std::string> lines = state::ProjectFileLines(written, kSomeFlags);
  ASSERT_EQ(lines.size(), 477u);

  ProjectState read;
  read.lining.materials[0].tmax = 1700;  // not in the file: kept
  // All flags start false, so those that are true afterwards must have come from the lines.
  state::MenuFlags flags{};
  const ReadOutcome outcome = state::ReadProjectLines(lines, read, flags);
  EXPECT_EQ(outcome.stop, ReadOutcome::Stop::kNone);
  EXPECT_EQ(Values(read), Values(written));
  EXPECT_EQ(flags, kSomeFlags);
  EXPECT_EQ(read.input.calcMode, written.input.calcMode) << "leading blank and Czech letters kept";
  EXPECT_EQ(read.lining.materials[0].tmax, 1700);
}

TEST(ProjectFileTest, ComputedValuesComeBackToFifteenDigitsAndThenStay) {
  ProjectState written;
  // None of these fits into 15 digits: 1/3 is written as 3.33333333333333E-0001 and comes back
  // slightly smaller.
  written.dimensions.d2 = 1.0 / 3.0;
  written.dimensions.l2 = 0.1 + 0.2;
  written.introduced.Fr = std::sqrt(2.0) * 1e-20;
  const std::vector<std::string> lines = state::ProjectFileLines(written, {});
  ProjectState read;
  state::MenuFlags flags{};
  state::ReadProjectLines(lines, read, flags);
  // Rounding to 14 decimals is off by at most half a unit of the last one, 5e-15, on a leading
  // part of at least 1, so 5e-15 also bounds the relative error.
  for (const auto& [a, b] : {std::pair{written.dimensions.d2, read.dimensions.d2},
                             {written.dimensions.l2, read.dimensions.l2},
                             {written.introduced.Fr, read.introduced.Fr}})
    EXPECT_NEAR(b, a, std::fabs(a) * 5e-15);
  EXPECT_EQ(state::ProjectFileLines(read, {}), lines) << "a file read and written again is the same file";
}

// A complete file of distinct values, as lines.
std::vector<std::string> FullFile() {
  ProjectState p;
  FillDistinct(p);
  state::MenuFlags flags;
  // With the flags all true, one that reading resets to false is visible.
  flags.fill(true);
  return state::ProjectFileLines(p, flags);
}

TEST(ProjectFileTest, ShortFilesAndBadNumbersLeaveTheRestZeroOrEmpty) {
  const std::vector<std::string> full = FullFile();
  // The expected values are read from the same lines, so they have been through the text once,
  // just as the values of the cases have.
  ProjectState complete;
  state::MenuFlags ignored{};
  state::ReadProjectLines(full, complete, ignored);
  const std::vector<std::string> completeValues = Values(complete);
  const std::vector<std::string> emptyValues = Values(ProjectState{});

  struct Case {
    const char* what;
    std::vector<std::string> lines;
    ReadOutcome::Stop stop;
    int line;  // the first line that gave no value
  };
  std::vector<std::string> tenLines(full.begin(), full.begin() + 10);
  std::vector<std::string> badNumber = full;
  // A decimal comma is no number to the reader; it does not read 12 and go on.
  testing_support::LineNamed(badNumber, "supplyVoltage") = "12,5";
  std::vector<std::string> tooLarge = full;
  testing_support::LineNamed(tooLarge, "crucibleContent") = "1e308";
  std::vector<std::string> badFlag = full;
  badFlag[4] = "x";
  std::vector<std::string> longer = full;
  longer.push_back("whatever follows");
  const Case cases[] = {
      {"empty file", {}, ReadOutcome::Stop::kEndOfFile, 1},
      {"ten lines", tenLines, ReadOutcome::Stop::kEndOfFile, 11},
      {"bad number on line 170", badNumber, ReadOutcome::Stop::kBadNumber, 170},
      {"1e308 on line 158", tooLarge, ReadOutcome::Stop::kBadNumber, 158},
      {"bad flag on line 5", badFlag, ReadOutcome::Stop::kBadNumber, 5},
      {"lines past 477", longer, ReadOutcome::Stop::kNone, 0},
  };
  for (const Case& c : cases) {
    ProjectState p;
    // The state starts full, so a variable that reading left alone would show its old value where
    // an empty one is expected.
    FillDistinct(p);  // whatever was in memory goes
    p.lining.materials[3].tmax = 1400;
    state::MenuFlags flags;
    flags.fill(true);
    const ReadOutcome outcome = state::ReadProjectLines(c.lines, p, flags);
    EXPECT_EQ(outcome.stop, c.stop) << c.what;
    EXPECT_EQ(outcome.line, c.line) << c.what;
    const std::vector<std::string> values = Values(p);
    const int stop = c.line == 0 ? 478 : c.line;
    for (int line = 20; line <= 477; ++line) {
      const size_t k = static_cast<size_t>(line - 20);
      EXPECT_EQ(values[k], line < stop ? completeValues[k] : emptyValues[k]) << c.what << ", line " << line;
    }
    for (int item = 1; item <= 19; ++item)
      EXPECT_EQ(flags[static_cast<size_t>(item - 1)], item < stop) << c.what << ", item " << item;
    EXPECT_EQ(p.lining.materials[3].tmax, 1400) << c.what;
  }
}

TEST(ProjectFileTest, LongTextLinesKeepTheirFirst255Characters) {
  std::vector<std::string> lines = FullFile();
  // 300 characters, with the change of letter exactly at the limit: a single b in the result would
  // mean that more than 255 were kept. The remaining 45 are dropped and do not run on into the
  // next variable.
  testing_support::LineNamed(lines, "calcMode") = std::string(255, 'a') + std::string(45, 'b');
  ProjectState p;
  state::MenuFlags flags{};
  EXPECT_EQ(state::ReadProjectLines(lines, p, flags).stop, ReadOutcome::Stop::kNone);
  EXPECT_EQ(p.input.calcMode, std::string(255, 'a'));
  EXPECT_EQ(p.input.metalName, testing_support::LineNamed(lines, "metalName")) << "the next line is read as usual";
}

TEST(ProjectFileTest, NamesThatCouldLeaveTheDirectoryAreNoProjectNames) {
  for (const char* name : {"A", "PEC1", "12345678", "my pec", "a.b", "~x"})
    EXPECT_TRUE(state::IsProjectName(name)) << name;
  // Refused are the empty name, more than eight characters, either kind of slash, a dot in front
  // and control characters. A dot further in is allowed, as "a.b" shows.
  for (const char* name : {"", "123456789", "a/b", "/x", "a\\b", ".x", "..", ".", "a\tb"})
    EXPECT_FALSE(state::IsProjectName(name)) << name;
  // Bytes above 0x7F, such as this one, are not accepted in a name.
  EXPECT_FALSE(state::IsProjectName("pec\xA9"));
}

TEST(ProjectFileTest, FilesAreFoundWithoutRegardToLetterCase) {
  // Has to come first, since the files and the directory below are given by relative names. Pairs
  // such as Pec3.Par and pec3.par exist side by side only on a file system that tells letter case
  // apart.
  TempDirectory dir;
  for (const char* name : {"PEC1.PAR", "pec2.par", "Pec3.Par", "pec3.par", "PEC4.par", "pec4.PAR", "notes.txt",
                           "toolongname.par", ".hidden.par", "a.b.par", "dot.par.txt"})
    TempDirectory::Write(name, "0\r\n");
  std::filesystem::create_directory("dir.par");
  // The names come without their extension and in byte order, capitals before small letters, so
  // "Pec3" stands before "a.b". Left out are the directory, the name longer than eight characters,
  // the hidden file and those whose last extension is not .par in some letter case.
  EXPECT_EQ(state::ProjectNames(), (std::vector<std::string>{"PEC1", "PEC4", "Pec3", "a.b", "pec2", "pec3", "pec4"}));
  EXPECT_EQ(state::ExistingProjectFile("PEC1"), "PEC1.PAR");
  EXPECT_EQ(state::ExistingProjectFile("pec1"), "PEC1.PAR");
  EXPECT_EQ(state::ExistingProjectFile("pec3"), "pec3.par") << "the exact name first";
  EXPECT_EQ(state::ExistingProjectFile("pec4"), "pec4.PAR") << "then the name in its own case";
  EXPECT_EQ(state::ExistingProjectFile("PEC4"), "PEC4.par");
  EXPECT_EQ(state::ExistingProjectFile("Pec4"), "PEC4.par") << "then any case";
  EXPECT_EQ(state::ExistingProjectFile("dir"), std::nullopt) << "a directory is no project file";
  EXPECT_EQ(state::ExistingProjectFile("../x"), std::nullopt);
  EXPECT_EQ(state::ReadProjectFile("nothing").file.problem, platform::InputFile::Problem::kCannotOpen);

  // Saving over a file of another case replaces that file.
  ProjectState p;
  p.input.calcMode = "saved";
  // The lookup for "Pec1" finds PEC1.PAR, and saving writes to that file. A second file Pec1.par
  // beside it would leave two projects whose names differ in case alone.
  ASSERT_TRUE(state::SaveProjectFile("Pec1", p, {}));
  EXPECT_FALSE(std::filesystem::exists("Pec1.par"));
  EXPECT_EQ(state::ReadProjectFile("PEC1").lines.at(testing_support::FileLineOf("calcMode") - 1), "saved");
  EXPECT_FALSE(state::SaveProjectFile("../escape", p, {}));
  EXPECT_FALSE(std::filesystem::exists("../escape.par"));

  // Lines ended by LF alone read the same.
  std::string lf;
  // The LF after the last line must not count as one more, empty line: the comparison below
  // includes the number of lines.
  for (const std::string& line : FullFile()) lf += line + "\n";
  TempDirectory::Write("lf.par", lf);
  EXPECT_EQ(state::ReadProjectFile("lf").lines, FullFile());
}

}  // namespace
