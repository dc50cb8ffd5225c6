#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/record.h"
#include "platform/files.h"
#include "state/project_file.h"
#include "state/saved_variables.h"
#include "tests/batch/command_run.h"
#include "tests/batch/complete_design.h"
#include "tests/support/project_values.h"
#include "tests/support/temp_directory.h"

namespace {

using testing_support::RunCommand;
using testing_support::TempDirectory;

// A file whose every value differs from the others: texts with blanks and
// Czech letters, integers of both signs, reals of 15 digits; some menu items off.
void WriteDistinctProject(const std::string& path) {
  state::ProjectState p;
  testing_support::FillDistinct(p);
  state::MenuFlags flags{};
  // Turns off every third item starting with the second: 2, 5, 8, 11, 14 and 17.
  for (size_t i = 0; i < flags.size(); ++i) flags[i] = i % 3 != 1;
  // A failed ASSERT leaves only this helper; the calling test goes on and fails at its export.
  ASSERT_TRUE(platform::WriteTextFile(path, state::ProjectFileLines(p, flags)));
}

// A file of distinct values, and a complete design saved from the screens
// (its results the calculations' own reals, not round figures).
TEST(ExportTest, JsonExportImportedGivesTheSameFileByteForByte) {
  for (const bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "complete design" : "distinct values");
    TempDirectory dir;
    if (complete) {
      testing_support::MakeCompleteDesign();
      app::project = {};
    } else {
      WriteDistinctProject("PEC1.par");
    }
    const auto exported = RunCommand({"export", "PEC1.par"});
    ASSERT_EQ(exported.code, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
    TempDirectory::Write("pec1.json", exported.out);
    const auto imported = RunCommand({"import", "pec1.json", "-o", "PEC2.par"});
    ASSERT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(TempDirectory::Read("PEC2.par"), TempDirectory::Read("PEC1.par"));
  }
}

TEST(ExportTest, EveryVariableUnderItsNameWithItsUnit) {
  TempDirectory dir;
  state::ProjectState p;
  p.input.calcMode = " Zadaný výkon a kmitočet zdroje"_k;
  p.input.supplyFrequency = 1000;
  p.air.current = 2500.5;
  p.lining.lidLayers[1].thickness = 0.125;
  p.lining.materialNames[0] = "Korund-magnez"_k;
  state::MenuFlags flags{};
  flags[0] = true;
  ASSERT_TRUE(platform::WriteTextFile("A.par", state::ProjectFileLines(p, flags)));

  const std::string json = RunCommand({"export", "A.par", "--format=json"}).out;
  for (const char* line : {
           R"("mainMenu[1]": {"value": 1, "unit": ""})",
           R"("mainMenu[2]": {"value": 0, "unit": ""})",
           R"("calcMode": {"value": " Zadaný výkon a kmitočet zdroje", "unit": ""})",
           R"("supplyFrequency": {"value": 1000, "unit": "Hz"})",
           R"("currentAir": {"value": 2500.5, "unit": "A"})",
           R"("lidLayers[2].thickness": {"value": 0.125, "unit": "m"})",
           R"("crucibleContent": {"value": 0, "unit": "t"})",
           R"x("materials[1].B": {"value": 0, "unit": "W/(m·K²)"})x",
       })
    EXPECT_NE(json.find(line), std::string::npos) << line;

  const auto csv = RunCommand({"export", "A.par", "--format", "csv"});
  ASSERT_EQ(csv.code, 0) << csv.err;
  EXPECT_EQ(csv.out.rfind("name,unit,value\r\nmainMenu[1],,1\r\n", 0), 0u);
  EXPECT_NE(csv.out.find("\r\ncalcMode,,\" Zadaný výkon a kmitočet zdroje\"\r\n"), std::string::npos);
  EXPECT_NE(csv.out.find("\r\nheatTransferCoeff,W/(m² K),0\r\n"), std::string::npos);
  EXPECT_NE(csv.out.find("\r\nmaterialNames[1],,Korund-magnez\r\n"), std::string::npos);
  size_t rows = 0;
  for (size_t at = csv.out.find("\r\n"); at != std::string::npos; at = csv.out.find("\r\n", at + 2)) ++rows;
  EXPECT_EQ(rows, 1u + state::kProjectFileLines);
}

// An export of an empty design with one entry replaced by `entry` (or a
// name added when `entry` names none of them).
std::string EditedExport(const std::string& name, const std::string& entry) {
  state::ProjectState p;
  state::MenuFlags flags{};
  platform::WriteTextFile("E.par", state::ProjectFileLines(p, flags));
  std::string json = RunCommand({"export", "E.par"}).out;
  const std::string key = "\"" + name + "\": ";
  const size_t at = json.find(key);
  // Position 2 lies behind the opening brace, so an unknown name becomes the first member, and the
  // comma keeps the JSON well formed.
  if (at == std::string::npos) return json.insert(2, key + entry + ",\n  ");
  // The entries are flat objects and the design is empty, so the next closing brace ends this
  // entry.
  const size_t end = json.find('}', at);
  // Replaces everything from behind the key up to and including that brace.
  return json.replace(at + key.size(), end + 1 - at - key.size(), entry);
}

// A real nearer zero than the program's reals hold is imported as 0, as a
// project file's line is read.
TEST(ExportTest, ImportTakesATinyRealAsZero) {
  TempDirectory dir;
  for (const char* tiny : {"1e-40", "-4.9e-324", "1e-400"}) {
    TempDirectory::Write("in.json", EditedExport("tk", std::string(R"({"value": )") + tiny + "}"));
    const auto run = RunCommand({"import", "in.json", "-o", "OUT.par"});
    ASSERT_EQ(run.code, 0) << tiny << ": " << run.err;
    EXPECT_EQ(state::ReadProjectText("OUT.par").lines[158], " 0.00000000000000E+0000") << tiny;
  }
}

TEST(ExportTest, ImportRefusesWithTheNameAndTheReasonAndWritesNothing) {
  TempDirectory dir;
  const struct {
    const char* name;
    std::string entry;
    const char* reason;
  } cases[] = {
      {"supplyFrequncy", R"({"value": 50})", "supplyFrequncy: no such variable"},
      {"supplyFrequency", R"({"value": "50"})", "supplyFrequency: a number is expected, not a text"},
      {"supplyFrequency", R"({"value": 50, "unit": "kHz"})", R"(supplyFrequency: the unit is "Hz", not "kHz")"},
      {"supplyFrequency", R"({"value": 1e39})", "supplyFrequency: out of the range"},
      {"supplyFrequency", R"({"unit": "Hz"})", "supplyFrequency: no value"},
      {"supplyFrequency", R"(50)", "supplyFrequency: an object"},
      {"turnCount", R"({"value": 12.5})", "turnCount: a whole number is expected"},
      {"turnCount", R"({"value": 40000})", "turnCount: out of the range -32768 to 32767"},
      {"turnCount", R"({"value": null})", "turnCount: a number is expected, not null"},
      {"mainMenu[3]", R"({"value": 2})", "mainMenu[3]: 0 (disabled) or 1 (enabled) is expected"},
      {"metalName", R"({"value": 7})", "metalName: a text is expected, not a number"},
      {"metalName", R"({"value": "Měď€"})", "metalName: the character € (U+20AC) is not in the code page"},
      {"metalName", R"({"value": "Měď\r\nOcel"})", "metalName: a project file text holds no line break"},
      {"metalName", R"({"value": "Měď", "colour": 1})", "metalName: \"colour\" is not a member"},
      {"metalName", R"({"value": "M\u0001ěď"})", "metalName: a project file text holds no control character (U+0001)"},
      {"metalName", R"({"value": "M\u0000ěď"})", "metalName: a project file text holds no control character (U+0000)"},
      {"metalName", R"({"value": "M\tě\u007f"})", "metalName: a project file text holds no control character (U+0009)"},
      {"metalName", R"({"value": "Měď", "value": "Ocel"})", "metalName: the value is given more than once"},
      {"sideLayers[7].A", R"({"value": 1})", "sideLayers[7].A: no such variable"},
      {"calcMode", R"({"value": ")" + std::string(256, 'x') + R"("})", "calcMode: longer than 255 characters"},
  };
  for (const auto& c : cases) {
    TempDirectory::Write("in.json", EditedExport(c.name, c.entry));
    const auto run = RunCommand({"import", "in.json", "-o", "OUT.par"});
    EXPECT_EQ(run.code, 1) << c.entry;
    EXPECT_NE(run.err.find("in.json: " + std::string(c.reason)), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing written"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("OUT.par")) << c.entry;
  }

  // A variable left out, one given twice, and text that is no JSON.
  std::string json = EditedExport("tk", "{}");
  json.erase(json.find("  \"tk\": {},\n"), std::string("  \"tk\": {},\n").size());
  TempDirectory::Write("in.json", json);
  EXPECT_NE(RunCommand({"import", "in.json", "-o", "OUT.par"}).err.find("in.json: tk: missing"), std::string::npos);
  TempDirectory::Write("in.json", EditedExport("xyz", "{}").insert(2, "\"g\": {\"value\": 1},\n  "));
  EXPECT_NE(RunCommand({"import", "in.json", "-o", "OUT.par"}).err.find("g: given more than once"), std::string::npos);
  TempDirectory::Write("in.json", "{\n  \"g\": {\"value\": 1,}\n}");
  const auto broken = RunCommand({"import", "in.json", "-o", "OUT.par"});
  EXPECT_EQ(broken.code, 1);
  EXPECT_NE(broken.err.find("in.json:2:20: syntax error while parsing object key"), std::string::npos) << broken.err;
  EXPECT_FALSE(std::filesystem::exists("OUT.par"));
}

// Where the text stops being JSON, by line and by column in characters.
TEST(ExportTest, TextThatIsNoJsonIsNamedWhereItStops) {
  TempDirectory dir;
  const struct {
    std::string text;
    const char* where;
  } cases[] = {
      {"{\n  \"ť\": {\"value\": 1e400}}", "in.json:2:22: number overflow parsing '1e400'"},
      {"{\"ť\": \"\x01\"}", "in.json:1:8: syntax error while parsing value - invalid string: control character"},
      {"{\"a\": \"\xC3\x28\"}", "in.json:1:9: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; nothing"},
      {"{\"a\": \"\\ud800\"}", "in.json:1:14: syntax error while parsing value - invalid string: surrogate"},
      {"{} {}", "in.json:1:4: syntax error while parsing value - unexpected '{'; expected end of input"},
      {"", "in.json:1:1: syntax error while parsing value - unexpected end of input"},
      {std::string(100, '[') + std::string(100, ']'), "in.json:1:65: nested too deeply"},
  };
  for (const auto& c : cases) {
    TempDirectory::Write("in.json", c.text);
    const auto run = RunCommand({"import", "in.json", "-o", "OUT.par"});
    EXPECT_EQ(run.code, 1) << c.where;
    EXPECT_EQ(run.err.rfind("tavirona import: " + std::string(c.where), 0), 0u) << run.err;
  }
}

// Other programs read the export: its text stays as it is, byte for byte.
TEST(ExportTest, TheExportOfTheReadmesDesignIsUnchanged) {
  const std::filesystem::path source(TAVIRONA_SOURCE_DIR);
  const auto run = RunCommand({"export", (source / "docs/PEC1.par").string()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, TempDirectory::Read(source / "tests/batch/PEC1.json"));
}

// The project files the README and the fuzzer start from: each read and
// written again, and exported and imported, is itself byte for byte.
TEST(ExportTest, EveryKeptProjectFileSavesAndImportsBackByteForByte) {
  TempDirectory dir;
  const std::filesystem::path source(TAVIRONA_SOURCE_DIR);
  for (const char* name : {"docs/PEC1.par", "docs/PEC1T.par", "fuzz/corpus/project_file/start-up.par"}) {
    SCOPED_TRACE(name);
    const std::string original = TempDirectory::Read(source / name);
    std::filesystem::copy_file(source / name, "IN.par", std::filesystem::copy_options::overwrite_existing);
    state::ProjectState p;
    state::MenuFlags flags{};
    ASSERT_EQ(state::ReadProjectLines(state::ReadProjectFile("IN").lines, p, flags).stop,
              state::ReadOutcome::Stop::kNone);
    ASSERT_TRUE(state::SaveProjectFile("SAVED", p, flags));
    EXPECT_EQ(TempDirectory::Read("SAVED.par"), original);

    const auto exported = RunCommand({"export", "IN.par"});
    ASSERT_EQ(exported.code, 0) << exported.err;
    TempDirectory::Write("in.json", exported.out);
    const auto imported = RunCommand({"import", "in.json", "-o", "OUT.par"});
    ASSERT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(TempDirectory::Read("OUT.par"), original);
  }
}

// An export of a few values onto a base design: the rest is the base's.
TEST(ExportTest, ImportOntoABaseTakesWhatTheExportLeavesOut) {
  TempDirectory dir;
  const std::filesystem::path source(TAVIRONA_SOURCE_DIR);
  std::filesystem::copy_file(source / "docs/PEC1.par", "BASE.par");
  TempDirectory::Write("three.json", R"({"supplyFrequency": {"value": 500, "unit": "Hz"},
                                        "metalName": {"value": "Měď"}, "mainMenu[14]": {"value": 0}})");
  const auto run = RunCommand({"import", "three.json", "--onto", "BASE.par", "-o", "NEW.par"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> base = state::ReadProjectFile("BASE").lines, made = state::ReadProjectFile("NEW").lines;
  ASSERT_EQ(made.size(), base.size());
  std::vector<size_t> changed;
  for (size_t i = 0; i < base.size(); ++i)
    if (made[i] != base[i]) changed.push_back(i + 1);
  EXPECT_EQ(changed, (std::vector<size_t>{14, 21, 169}));
  EXPECT_EQ(made[168], state::FormatFileReal(500));
  EXPECT_EQ(made[20], "Měď"_k);

  // Without a base every variable must be there; a base that is no project file is refused.
  EXPECT_NE(RunCommand({"import", "three.json", "-o", "NEW.par"}).err.find("three.json: d2: missing"), std::string::npos);
  const auto notBase = RunCommand({"import", "three.json", "--onto", "three.json", "-o", "NEW.par"});
  EXPECT_EQ(notBase.code, 2);
  EXPECT_NE(notBase.err.find("'three.json' is not a project file"), std::string::npos) << notBase.err;
}

TEST(ExportTest, WrongCommandLinesSayWhatIsWrongAndUnreadableFilesAreNamed) {
  TempDirectory dir;
  std::filesystem::create_directory("folder.par");
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"export"}, "tavirona export: a file is missing"},
      {{"export", "A.par", "B.par"}, "one file too many: 'B.par'"},
      {{"export", "A.par", "--format=xml"}, "'--format' takes json or csv, not 'xml'"},
      {{"export", "A.par", "--colour=red"}, "unknown option '--colour=red'"},
      {{"export", "A.par", "--format"}, "'--format' needs a value"},
      {{"import", "in.json"}, "'-o NAME.par' is missing"},
      {{"import", "in.json", "-o", "project.json"}, "'project.json' is not a project file NAME.par"},
      {{"import", "in.json", "-o", "TOOLONGNAME.par"}, "'TOOLONGNAME.par' is not a project file NAME.par"},
  };
  for (const auto& c : cases) {
    const auto run = RunCommand(c.args);
    EXPECT_EQ(run.code, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Usage:"), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.ends_with("\nTry 'tavirona " + c.args[0] + " --help'\n")) << run.err;
  }
  for (const auto& [args, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"export", "NONE.par"}, "tavirona export: cannot read 'NONE.par': No such file or directory"},
           {{"export", "folder.par"}, "tavirona export: cannot read 'folder.par': not a regular file"},
           {{"import", "none.json", "-o", "A.par"}, "tavirona import: cannot read 'none.json': No such file"},
       }) {
    const auto run = RunCommand(args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err.rfind(message, 0), 0u) << run.err;
  }
  const auto help = RunCommand({"export", "--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out.rfind("Usage: tavirona export PROJECT.par", 0), 0u);
  EXPECT_EQ(RunCommand({"PEC1.par"}).code, -1);  // no subcommand: the interactive program
}

// A short file is still exported with code 0. The warning goes to the error stream, so it does not
// mix with the JSON.
TEST(ExportTest, AFileCutShortIsExportedWithAWarning) {
  TempDirectory dir;
  TempDirectory::Write("SHORT.par", "1\r\n0\r\n");
  const auto run = RunCommand({"export", "SHORT.par"});
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.err.find("warning: 'SHORT.par' ends after line 2 of 477"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find(R"("mainMenu[1]": {"value": 1, "unit": ""})"), std::string::npos);
}

}  // namespace
