#include "batch/json.h"

#include <cstdio>

namespace batch {

namespace {

// Nesting deeper than this is no export of ours, and would only cost memory.
constexpr size_t kMaxDepth = 64;

// Builds the document from the parser's events, as nlohmann's own builder
// would, but keeping note of every name given twice.
class Builder {
 public:
  bool null() { return Put(nullptr) != nullptr; }
  bool boolean(bool value) { return Put(value) != nullptr; }
  bool number_integer(Json::number_integer_t value) { return Put(value) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t value) { return Put(value) != nullptr; }
  bool number_float(Json::number_float_t value, const std::string&) { return Put(value) != nullptr; }
  bool string(std::string& value) { return Put(std::move(value)) != nullptr; }
  bool binary(Json::binary_t&) { return false; }  // JSON text holds none

  bool start_object(size_t) { return Open(Json::object()); }
  bool start_array(size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(std::string& name) {
    Level& level = levels_.back();
    if (level.container->contains(name)) {
      std::vector<std::string> path;
      for (const Level& outer : levels_)
        if (&outer != &level) path.push_back(outer.name);
      path.push_back(name);
      document_.repeated.push_back(std::move(path));
    }
    level.name = std::move(name);
    return true;
  }

  bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& error) {
    failed_ = true;
    position_ = position;
    // "[json.exception.parse_error.101] parse error at line 2, column 20: syntax error ..."
    std::string_view what = error.what();
    if (const size_t end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
    if (what.starts_with("parse error"))
      if (const size_t colon = what.find(": "); colon != std::string_view::npos) what.remove_prefix(colon + 2);
    // What was read is left out: it may hold any bytes.
    if (const size_t read = what.find("; last read: "); read != std::string_view::npos) what = what.substr(0, read);
    reason_ = what;
    return false;
  }

  bool deep() const { return deep_; }
  bool failed() const { return failed_; }
  size_t position() const { return position_; }
  const std::string& reason() const { return reason_; }
  JsonDocument& document() { return document_; }

 private:
  struct Level {
    Json* container;
    std::string name;  // of the member being read, in an object
  };

  // Where the value goes: the document, the end of an array, or the
  // object's member of the last name (given twice, the later counts).
  Json* Put(Json value) {
    if (levels_.empty()) {
      document_.value = std::move(value);
      return &document_.value;
    }
    Level& level = levels_.back();
    if (level.container->is_array()) {
      level.container->push_back(std::move(value));
      return &level.container->back();
    }
    Json& member = (*level.container)[level.name];
    member = std::move(value);
    return &member;
  }

  bool Open(Json container) {
    if (levels_.size() >= kMaxDepth) {
      deep_ = true;
      return false;
    }
    Json* placed = Put(std::move(container));
    levels_.push_back({placed, {}});
    return true;
  }

  bool Close() {
    levels_.pop_back();
    return true;
  }

  JsonDocument document_;
  std::vector<Level> levels_;
  bool deep_ = false, failed_ = false;
  size_t position_ = 0;
  std::string reason_;
};

// The byte where an array or object opens deeper than kMaxDepth.
size_t TooDeep(std::string_view text) {
  size_t depth = 0;
  bool inText = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inText) {
      if (c == '\\') ++i;
      else if (c == '"') inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

JsonError ErrorAt(std::string_view text, size_t offset, std::string reason) {
  JsonError error{1, 1, std::move(reason)};
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++error.line;
      error.column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++error.column;
    }
  }
  return error;
}

}  // namespace

std::variant<JsonDocument, JsonError> ParseJson(std::string_view text) {
  Builder builder;
  if (Json::sax_parse(text, &builder)) return std::move(builder.document());
  if (builder.deep()) return ErrorAt(text, TooDeep(text), "nested too deeply");
  // The position counts the characters read, the one in error among them.
  return ErrorAt(text, builder.position() == 0 ? 0 : builder.position() - 1, builder.reason());
}

std::string_view KindName(const Json& value) {
  if (value.is_null()) return "null";
  if (value.is_boolean()) return "true or false";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a text";
  if (value.is_array()) return "an array";
  return "an object";
}

std::string JsonQuoted(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      // The escape takes six characters and the terminator, which fits the eight.
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace batch
