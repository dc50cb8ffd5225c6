// Key scripts: the text form in which tests and headless runs give keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptStep {
  enum class Kind { Key, Snap } kind;
  int code = 0;  // the ReadKeyCode value of a key
};

struct ScriptError {
  int line = 0;
  std::string token;
  std::string message;
  // "line L: MESSAGE: TOKEN", the token cut to its first 40 characters and
  // its control characters and broken UTF-8 written as \xNN, so that a line
  // of binary says what it is without flooding or steering the terminal.
  std::string Describe() const;
};

struct KeyScript {
  std::vector<ScriptStep> steps;
  std::optional<ScriptError> error;
};

// A UTF-8 byte-order mark at the start is skipped.
KeyScript ParseKeyScript(std::string_view text);

// Scripts are typed keys; a device such as /dev/zero must not be read
// without end.
inline constexpr size_t kMaxScriptBytes = size_t{64} << 20;

// Reads a script's text from a file ("-" is standard input); what is wrong
// when it cannot be read, is a directory or is larger than kMaxScriptBytes.
std::optional<std::string> ReadKeyScriptText(const std::string& path, std::string& text);

// The code of a key name such as "PgDn" or "f10" (any case), or -1.
int KeyNameCode(std::string_view name);

}  // namespace platform
