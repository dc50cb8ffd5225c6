#include "platform/keyscript.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "platform/codepage.h"
#include "platform/keys.h"

namespace platform {

namespace {

struct NamedKey {
  std::string_view name;
  int code;
};

constexpr std::array<NamedKey, 22> kKeyNames = {{
    {"enter", kEnter}, {"esc", kEsc},     {"backspace", kBackspace}, {"tab", kTab},
    {"up", kUp},       {"down", kDown},   {"left", kLeft},           {"right", kRight},
    {"home", kHome},   {"end", kEnd},     {"pgup", kPgUp},           {"pgdn", kPgDn},
    {"f1", kF1},       {"f2", kF1 + 1},   {"f3", kF1 + 2},           {"f4", kF1 + 3},
    {"f5", kF1 + 4},   {"f6", kF1 + 5},   {"f7", kF1 + 6},           {"f8", kF1 + 7},
    {"f9", kF1 + 8},   {"f10", kF1 + 9},
}};

bool ParseNumber(std::string_view s, int& out, int max) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out >= 0 && out <= max;
}

}  // namespace

std::string ScriptError::Describe() const {
  return "line " + std::to_string(line) + ": " + message + ": " + token;
}

int KeyNameCode(std::string_view name) {
  for (const auto& key : kKeyNames)
    if (EqualIgnoringCase(key.name, name)) return key.code;
  return -1;
}

KeyScript ParseKeyScript(std::string_view text) {
  KeyScript script;
  int line = 1;
  size_t i = 0;
  auto fail = [&](int atLine, std::string token, std::string message) {
    script.steps.clear();
    script.error = ScriptError{atLine, std::move(token), std::move(message)};
    return script;
  };
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    const int tokenLine = line;
    if (c == '"') {
      const size_t start = i++;
      std::string typed;
      bool closed = false;
      while (i < text.size()) {
        char ch = text[i];
        if (ch == '"') {
          closed = true;
          ++i;
          break;
        }
        if (ch == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) ch = text[++i];
        if (ch == '\n') ++line;
        typed += ch;
        ++i;
      }
      const std::string token(text.substr(start, i - start));
      if (!closed) return fail(tokenLine, token, "unterminated text");
      const auto bytes = Utf8ToKamenicky(typed);
      if (!bytes) return fail(tokenLine, token, "text that cannot be typed");
      for (const char b : *bytes) script.steps.push_back({ScriptStep::Kind::Key, static_cast<unsigned char>(b)});
      continue;
    }
    const size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '#') ++i;
    const std::string_view token = text.substr(start, i - start);
    std::string_view name = token;
    int count = 1;
    if (const size_t star = token.find('*'); star != std::string_view::npos) {
      name = token.substr(0, star);
      if (!ParseNumber(token.substr(star + 1), count, 100000) || count < 1)
        return fail(tokenLine, std::string(token), "bad repeat count");
    }
    ScriptStep step{ScriptStep::Kind::Key, 0};
    if (EqualIgnoringCase(name, "snap")) {
      if (count != 1) return fail(tokenLine, std::string(token), "snap takes no repeat count");
      step.kind = ScriptStep::Kind::Snap;
    } else if (EqualIgnoringCase(name.substr(0, 4), "key:")) {
      if (!ParseNumber(name.substr(4), step.code, 32767)) return fail(tokenLine, std::string(token), "bad key code");
    } else {
      step.code = KeyNameCode(name);
      if (step.code < 0) return fail(tokenLine, std::string(token), "unknown key");
    }
    for (int n = 0; n < count; ++n) script.steps.push_back(step);
  }
  return script;
}

}  // namespace platform
