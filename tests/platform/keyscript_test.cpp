/*
 * Feeds key scripts to ParseKeyScript and compares the resulting steps, or the error's line, token
 * and wording. Codes flattens a good script into plain numbers so that whole scripts fit in a
 * table. The last test covers ReadKeyScriptText, which loads the text from a path and returns a
 * reason when it cannot.
 */
#include "platform/keyscript.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace {

using platform::ParseKeyScript;
using platform::ScriptStep;

std::vector<int> Codes(std::string_view text) {
  const platform::KeyScript script = ParseKeyScript(text);
  // The message is evaluated only when the check fails, so the error is not dereferenced while it
  // is empty.
  EXPECT_FALSE(script.error) << script.error->Describe();
  std::vector<int> codes;
  // A snap step carries no key, so it appears as -1, which no expected key code uses.
  for (const ScriptStep& step : script.steps) codes.push_back(step.kind == ScriptStep::Kind::Snap ? -1 : step.code);
  return codes;
}

TEST(KeyScriptTest, TokensGiveTheirKeyCodes) {
  struct Case {
    const char* text;
    std::vector<int> codes;
  };
  // A count repeats the token before it, and a # starts a comment even without a space in front.
  // In quoted text, characters outside ASCII give one code each, not one per UTF-8 byte: three
  // characters of two bytes make three codes.
  const Case cases[] = {
      {"Enter esc BACKSPACE Tab Space space*2", {13, 27, 8, 9, ' ', ' ', ' '}},
      {"Up Down Left Right Home End PgUp PgDn", {328, 336, 331, 333, 327, 335, 329, 337}},
      {"F1 f10", {315, 324}},
      {"Down*3 key:316*2", {336, 336, 336, 316, 316}},
      {"snap SNAP", {-1, -1}},
      {R"("a b")", {'a', ' ', 'b'}},
      {R"("\"\\x")", {'"', '\\', 'x'}},
      {"\"šč³\"", {168, 135, 254}},
      {"# a comment \"not text\"\nEnter # more\n  Esc", {13, 27}},
      {"Enter#comment right after", {13}},
      {"\xEF\xBB\xBF" "Enter", {13}},  // the byte-order mark some editors write first
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Codes(c.text), c.codes) << c.text;
}

TEST(KeyScriptTest, ErrorsNameTheLineAndTheToken) {
  struct Case {
    const char* text;
    int line;
    const char* token;
  };
  const Case cases[] = {
      {"Enter\n\nFoo Esc", 3, "Foo"},
      {"Down*0", 1, "Down*0"},
      {"Down*x", 1, "Down*x"},
      {"key:abc", 1, "key:abc"},
      {"key:99999", 1, "key:99999"},
      {"snap*2", 1, "snap*2"},
      {"Enter\n\"open", 2, "\"open"},
      {"\"a\nb\" Bad", 2, "Bad"},
      {"\"€\"", 1, "\"€\""},
  };
  for (const Case& c : cases) {
    const platform::KeyScript script = ParseKeyScript(c.text);
    ASSERT_TRUE(script.error) << c.text;
    EXPECT_EQ(script.error->line, c.line) << c.text;
    EXPECT_EQ(script.error->token, c.token) << c.text;
    EXPECT_TRUE(script.steps.empty()) << "nothing is run from a bad script";
  }
  EXPECT_EQ(ParseKeyScript("x").error->Describe(), "line 1: unknown key: x");
}

TEST(KeyScriptTest, ErrorsShowTheTokenCutAndEscaped) {
  struct Case {
    std::string text;
    std::string described;
  };
  // Valid UTF-8 letters stay readable while control and stray bytes become \x escapes, so a
  // message cannot send commands to a terminal. The cut comes after 40 characters with the opening
  // quote included, hence 39 of the y's.
  const Case cases[] = {
      {"\x01\x1b[2J", "line 1: unknown key: \\x01\\x1B[2J"},
      {"žluť\xFF\x7F", "line 1: unknown key: žluť\\xFF\\x7F"},
      {"Enter \xEF\xBB\xBF", "line 1: unknown key: \\xEF\\xBB\\xBF"},  // a mark only counts first
      {std::string(1 << 20, 'x'), "line 1: unknown key: " + std::string(40, 'x') + "..."},
      {"\"" + std::string(100, 'y'), "line 1: unterminated text: \"" + std::string(39, 'y') + "..."},
  };
  for (const Case& c : cases) {
    const platform::KeyScript script = ParseKeyScript(c.text);
    ASSERT_TRUE(script.error);
    EXPECT_EQ(script.error->Describe(), c.described);
  }
}

TEST(KeyScriptTest, SourcesThatAreNoScriptFilesAreRefusedWithAReason) {
  std::string text;
  struct Case {
    const char* path;
    const char* reason;
  };
  // /dev/zero has no end and reports no useful size, so the limit has to hold while the data is
  // being read.
  const Case cases[] = {
      {"/nonexistent/keys.txt", "No such file or directory"},
      {"/tmp", "is a directory"},
      {"/dev/zero", "larger than 64 MB"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> error = platform::ReadKeyScriptText(c.path, text);
    ASSERT_TRUE(error) << c.path;
    EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
    EXPECT_NE(error->find(c.path), std::string::npos) << *error;
  }
}

}  // namespace
