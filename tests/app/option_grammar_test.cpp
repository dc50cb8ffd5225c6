// The one option grammar of the program and its subcommands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// One option of each kind: a choice, a required one, one that may be repeated and one without a
// value. The tests below depend on this table, down to the wording and order of the help text.
const app::CommandSpec kSpec{
    .name = "demo",
    .operands = "IN [OUT]",
    .fewestOperands = 1,
    .mostOperands = 2,
    .about = "Does a demo.\n",
    .options = {{.name = "--format", .value = "json|csv", .help = "the text", .choice = true},
                {.name = "-o", .value = "NAME.par", .help = "the file\nwritten", .required = true},
                {.name = "--vary", .value = "NAME=A:B", .help = "varied", .repeated = true},
                {.name = "--quiet", .help = "say less"}},
};

TEST(OptionGrammarTest, ValuesFollowAnEqualsSignOrAreTheNextArgumentWhateverItHolds) {
  struct Case {
    std::vector<std::string> args;
    std::string format, output;
    std::vector<std::string> varied, operands;
  };
  // An argument is cut at its first equals sign only: --vary=f=a=b gives f=a=b. Where -o is given
  // twice, the last value counts, here B.
  const Case cases[] = {
      {{"in", "--format=csv", "-o", "A.par"}, "csv", "A.par", {}, {"in"}},
      {{"--format", "json", "-o=B.par", "in", "out"}, "json", "B.par", {}, {"in", "out"}},
      // The next argument is the value even when it looks like an option or is "-".
      {{"-o", "--quiet", "-"}, "", "--quiet", {}, {"-"}},
      {{"-o", "A", "-o", "B", "x", "--vary", "d2=1:2", "--vary=f=a=b"}, "", "B", {"d2=1:2", "f=a=b"}, {"x"}},
  };
  for (const Case& c : cases) {
    const auto parsed = app::ParseCommandLine(kSpec, c.args);
    // The message is evaluated only when the assertion fails; for a line that was parsed,
    // std::get<std::string> would throw.
    ASSERT_TRUE(std::holds_alternative<app::CommandLine>(parsed)) << std::get<std::string>(parsed);
    const auto& line = std::get<app::CommandLine>(parsed);
    // Last gives null for an option that was not given, which the cases write as an empty string.
    EXPECT_EQ(line.Last("--format") ? *line.Last("--format") : "", c.format);
    EXPECT_EQ(*line.Last("-o"), c.output);
    EXPECT_EQ(line.options.contains("--vary") ? line.options.at("--vary") : std::vector<std::string>{}, c.varied);
    EXPECT_EQ(line.operands, c.operands);
    // In the third case --quiet is the value of -o, so it must not count as given.
    EXPECT_FALSE(line.Has("--quiet"));
  }
}

TEST(OptionGrammarTest, WrongCommandLinesSayWhatIsWrongInOneLine) {
  // Each case has one mistake only, with the operand and -o otherwise in place, so no message
  // depends on which check comes first.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"in", "-o", "A", "--colour=red"}, "unknown option '--colour=red'"},
      {{"in", "-o", "A", "-x"}, "unknown option '-x'"},
      {{"in", "-o"}, "'-o' needs a value (-o NAME.par)"},
      {{"in", "-o="}, "'-o' needs a value (-o NAME.par)"},
      {{"in", "-o", "A", "--format=xml"}, "'--format' takes json or csv, not 'xml'"},
      {{"in", "-o", "A", "--quiet=yes"}, "'--quiet' takes no value"},
      {{"in", "-o", "A", "--help=me"}, "'--help' takes no value"},
      {{"in"}, "'-o NAME.par' is missing"},
      {{"-o", "A"}, "a file is missing (IN [OUT])"},
      {{"-o", "A", "a", "b", "c"}, "one file too many: 'c'"},
      // What is shown of an argument stays on the line.
      {{"-o", "A", "a", "--x\n\x1b[2J"}, "unknown option '--x\\x0A\\x1B[2J'"},
  };
  for (const auto& c : cases) {
    const auto parsed = app::ParseCommandLine(kSpec, c.args);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.message;
    EXPECT_EQ(std::get<std::string>(parsed), c.message);
  }
  EXPECT_EQ(app::UsageErrorText(kSpec, "unknown option '-x'"),
            "tavirona demo: unknown option '-x'\nTry 'tavirona demo --help'\n");
  // With --help, what is missing is no error.
  const auto help = app::ParseCommandLine(kSpec, {"--vary", "x", "--help"});
  // The x is taken by --vary, so both the operand and -o are missing here.
  ASSERT_TRUE(std::holds_alternative<app::CommandLine>(help));
  EXPECT_TRUE(std::get<app::CommandLine>(help).help);
}

TEST(OptionGrammarTest, HelpListsEveryOptionOfTheTable) {
  // The help texts share one column, two blanks past the longest entry: 2 for the indent, 17 for
  // --format=json|csv and 2 more give 21. A line break in a help text continues at that column.
  // --help is listed although the table lacks it.
  EXPECT_EQ(app::Usage(kSpec),
            "Usage: tavirona demo IN [OUT] -o NAME.par [OPTION]...\n"
            "Does a demo.\n"
            "\n"
            "Options:\n"
            "  --format=json|csv  the text\n"
            "  -o NAME.par        the file\n"
            "                     written\n"
            "  --vary=NAME=A:B    varied\n"
            "  --quiet            say less\n"
            "  --help             show this text\n");
}

}  // namespace
