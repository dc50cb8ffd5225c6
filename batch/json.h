// JSON read through nlohmann-json, with objects kept in their order, every
// name given twice in its object named so that the caller can refuse it, and
// the line and column of the first error; and the quoting of our writer.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace batch {

using Json = nlohmann::ordered_json;

struct JsonDocument {
  Json value;
  // A name given again in its object, as the names that lead to it:
  // {"g"} for a name of the document, {"g", "value"} for one inside "g".
  std::vector<std::vector<std::string>> repeated;
};

struct JsonError {
  int line = 0, column = 0;  // from 1; the column in characters
  std::string reason;
};

// The value the whole text holds, or where and why it is not JSON.
std::variant<JsonDocument, JsonError> ParseJson(std::string_view text);

// "null", "true or false", "a number", "a text", "an array", "an object".
std::string_view KindName(const Json& value);

// A text as a JSON string, quotes included; control characters escaped.
std::string JsonQuoted(std::string_view utf8);

}  // namespace batch
