/*
 * Turns key script text into a flat list of steps, read by ReadKeyScriptText and walked once, left
 * to right, by ParseKeyScript. A token is quoted text, a key name, key:N or snap; a key name or
 * key:N may carry *COUNT. The first bad token ends parsing: the steps gathered so far are dropped
 * and the error keeps the token and its line, which Describe makes fit to print. No state is kept
 * between calls.
 */
#include "platform/keyscript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/codepage.h"
#include "platform/keys.h"

namespace platform {

namespace {

struct NamedKey {
  std::string_view name;
  int code;
};

// The size must match the entries: an unfilled one would have an empty name and code 0, and a word
// such as *3 looks up an empty name. The function keys count on from kF1, so f10 is kF1 + 9.
constexpr std::array<NamedKey, 23> kKeyNames = {{
    {"enter", kEnter}, {"esc", kEsc},     {"backspace", kBackspace}, {"tab", kTab},
    {"space", ' '},
    {"up", kUp},       {"down", kDown},   {"left", kLeft},           {"right", kRight},
    {"home", kHome},   {"end", kEnd},     {"pgup", kPgUp},           {"pgdn", kPgDn},
    {"f1", kF1},       {"f2", kF1 + 1},   {"f3", kF1 + 2},           {"f4", kF1 + 3},
    {"f5", kF1 + 4},   {"f6", kF1 + 5},   {"f7", kF1 + 6},           {"f8", kF1 + 7},
    {"f9", kF1 + 8},   {"f10", kF1 + 9},
}};

// The whole of s must be digits, so "3x" and "+3" fail; "-3" is parsed, then refused by the range.
// out may be changed even when the result is false.
bool ParseNumber(std::string_view s, int& out, int max) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out >= 0 && out <= max;
}

// Controls, and characters that show nothing or turn the text's direction.
bool Invisible(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || (cp >= 0x200B && cp <= 0x200F) ||
         (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF;
}

}  // namespace

std::string ScriptError::Describe() const {
  constexpr size_t kShown = 40;  // characters
  std::string shown;
  size_t characters = 0, pos = 0;
  for (; pos < token.size() && characters < kShown; ++characters) {
    char32_t cp = 0;
    size_t n = DecodeUtf8(token, pos, cp);
    if (n > 0 && !Invisible(cp)) {
      shown.append(token, pos, n);
      pos += n;
      continue;
    }
    // When nothing decodes, n is 0 and one byte is escaped, so that the loop moves on. An
    // invisible character is escaped byte by byte but counts once: U+200B becomes \xE2\x80\x8B.
    for (n = std::max<size_t>(n, 1); n > 0; --n, ++pos) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(token[pos]));
      shown += escaped;
    }
  }
  if (pos < token.size()) shown += "...";
  return "line " + std::to_string(line) + ": " + message + ": " + shown;
}

std::optional<std::string> ReadKeyScriptText(const std::string& path, std::string& text) {
  const bool standardInput = path == "-";
  const std::string name = standardInput ? "standard input" : path;
  const int fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "cannot read the key script " + name + ": " + std::strerror(errno);
  std::optional<std::string> error;
  struct stat info {};
  // Opening a directory for reading succeeds, so it is told apart here; the error skips the loop
  // but not the close below.
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) error = "the key script " + name + " is a directory";
  text.clear();
  char buffer[65536];
  while (!error) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = "cannot read the key script " + name + ": " + std::strerror(errno);
    if (n <= 0) break;
    // Checked before appending, so text never grows past the limit; exactly kMaxScriptBytes is
    // still accepted.
    if (text.size() + static_cast<size_t>(n) > kMaxScriptBytes)
      error = "the key script " + name + " is larger than 64 MB";
    else
      text.append(buffer, static_cast<size_t>(n));
  }
  if (!standardInput) close(fd);
  // A failure partway through leaves no partial script behind.
  if (error) text.clear();
  return error;
}

int KeyNameCode(std::string_view name) {
  for (const auto& key : kKeyNames)
    if (EqualIgnoringCase(key.name, name)) return key.code;
  return -1;
}

KeyScript ParseKeyScript(std::string_view text) {
  KeyScript script;
  int line = 1;
  size_t i = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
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
      // The newline is left for the outer loop, which counts it.
      continue;
    }
    // Quoted text may span lines and move line on, so errors use the line where the token began.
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
      // Without the cast, bytes from 0x80 up would give negative codes where char is signed.
      for (const char b : *bytes) script.steps.push_back({ScriptStep::Kind::Key, static_cast<unsigned char>(b)});
      continue;
    }
    const size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '#') ++i;
    const std::string_view token = text.substr(start, i - start);
    std::string_view name = token;
    int count = 1;
    // The first star splits the token: up*3 gives the name up and count 3, while up*0 and up* are
    // refused.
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
      // The number is required: key: alone leaves an empty string, which ParseNumber refuses.
      if (!ParseNumber(name.substr(4), step.code, 32767)) return fail(tokenLine, std::string(token), "bad key code");
    } else {
      step.code = KeyNameCode(name);
      if (step.code < 0) return fail(tokenLine, std::string(token), "unknown key");
    }
    // Repeats are written out here, so up*3 becomes three equal steps.
    for (int n = 0; n < count; ++n) script.steps.push_back(step);
  }
  return script;
}

}  // namespace platform
