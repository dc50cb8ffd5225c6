#include "platform/keyscript.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace {

using platform::ParseKeyScript;
using platform::ScriptStep;

std::vector<int> Codes(std::string_view text) {
  const platform::KeyScript script = ParseKeyScript(text);
  EXPECT_FALSE(script.error) << script.error->Describe();
  std::vector<int> codes;
  for (const ScriptStep& step : script.steps) codes.push_back(step.kind == ScriptStep::Kind::Snap ? -1 : step.code);
  return codes;
}

TEST(KeyScriptTest, TokensGiveTheirKeyCodes) {
  struct Case {
    const char* text;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"Enter esc BACKSPACE Tab", {13, 27, 8, 9}},
      {"Up Down Left Right Home End PgUp PgDn", {328, 336, 331, 333, 327, 335, 329, 337}},
      {"F1 f10", {315, 324}},
      {"Down*3 key:316*2", {336, 336, 336, 316, 316}},
      {"snap SNAP", {-1, -1}},
      {R"("a b")", {'a', ' ', 'b'}},
      {R"("\"\\x")", {'"', '\\', 'x'}},
      {"\"šč³\"", {168, 135, 254}},
      {"# a comment \"not text\"\nEnter # more\n  Esc", {13, 27}},
      {"Enter#comment right after", {13}},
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

}  // namespace
