// A small reader of JSON text: enough for project exports, with the line
// and column of the first error, and objects kept in their order with any
// name given twice, so that the caller can refuse it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace batch {

struct JsonValue;
using JsonMembers = std::vector<std::pair<std::string, JsonValue>>;

struct JsonNumber {
  double value = 0;  // may be infinite when the text is out of the range of a double
};

struct JsonValue {
  // null, bool, number, string (UTF-8), array, object.
  std::variant<std::nullptr_t, bool, JsonNumber, std::string, std::vector<JsonValue>, JsonMembers> data;
  // "null", "true", "a number", "a text", "an array", "an object".
  std::string_view KindName() const;
};

struct JsonError {
  int line = 0, column = 0;  // from 1
  std::string reason;
};

// The value the whole text holds, or where and why it is not JSON.
std::variant<JsonValue, JsonError> ParseJson(std::string_view text);

// A text as a JSON string, quotes included; control characters escaped.
std::string JsonQuoted(std::string_view utf8);

}  // namespace batch
