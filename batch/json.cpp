/*
 * Parses JSON by recursive descent over a string view and quotes text for writing it. Each reading
 * function starts at the shared position, moves it past what it accepts and returns false on
 * failure, after which the callers unwind at once. The error is kept in the reader, with line and
 * column worked out from the position at that moment. Values are built bottom-up into JsonValue
 * and own their strings, so the result does not depend on the input text.
 */
#include "batch/json.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/codepage.h"

namespace batch {

namespace {

// Nesting deeper than this is no export of ours, and would only cost stack.
constexpr int kMaxDepth = 64;

// Serves for one text: position and error are not reset. pos_ stays at or below the text's size,
// which the substr calls need in order not to throw.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::variant<JsonValue, JsonError> Document() {
    JsonValue value;
    if (!Value(value, 0)) return error_;
    SkipBlanks();
    // Blanks after the value are allowed, but anything else, such as a second value, makes the
    // whole text an error.
    if (pos_ < text_.size()) return Fail("more text after the value");
    return value;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  JsonError error_;

  JsonError Fail(std::string reason) {
    error_ = {1, 1, std::move(reason)};
    for (size_t i = 0; i < pos_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++error_.line;
        error_.column = 1;
      } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
        ++error_.column;
      }
    }
    return error_;
  }

  void SkipBlanks() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  }

  // Moves only on a match. What follows the word is not looked at: "truex" reads as true, and the
  // x is then refused by whoever expects a comma, a bracket or the end.
  bool Literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  bool Value(JsonValue& out, int depth) {
    SkipBlanks();
    if (pos_ >= text_.size()) return Fail("the text ends where a value should be"), false;
    // The outermost value has depth 0, so depths up to 64 pass and a value at 65 is refused.
    if (depth > kMaxDepth) return Fail("nested too deeply"), false;
    const char c = text_[pos_];
    if (c == '{') return Object(out, depth);
    if (c == '[') return Array(out, depth);
    if (c == '"') {
      std::string s;
      if (!String(s)) return false;
      out.data = std::move(s);
      return true;
    }
    if (Literal("true")) return out.data = true, true;
    if (Literal("false")) return out.data = false, true;
    if (Literal("null")) return out.data = nullptr, true;
    // Anything not recognised above ends here and fails as "not a value" if no digit is found.
    return Number(out);
  }

  // Checks the JSON grammar by hand before converting, because strtod alone would also take forms
  // such as "0x10", "inf" or "+1".
  bool Number(JsonValue& out) {
    const size_t start = pos_;
    auto digits = [&] {
      const size_t from = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      return pos_ > from;
    };
    if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
    const size_t intStart = pos_;
    if (!digits()) return Fail("not a value"), false;
    // Refuses "007" and "-01", while "0", "-0" and "0.5" pass because their whole part is a single
    // digit.
    if (text_[intStart] == '0' && pos_ - intStart > 1) return Fail("a number with a leading zero"), false;
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      if (!digits()) return Fail("no digits after the decimal point"), false;
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (!digits()) return Fail("no digits in the exponent"), false;
    }
    // strtod, unlike from_chars, gives infinity for a number past the range.
    const std::string token(text_.substr(start, pos_ - start));
    out.data = JsonNumber{std::strtod(token.c_str(), nullptr)};
    return true;
  }

  bool Hex4(char32_t& out) {
    if (pos_ + 4 > text_.size()) return Fail("a \\u escape cut short"), false;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, value, 16);
    // from_chars stops quietly at the first character that is no hex digit, so "12G4" is caught
    // only by comparing where it ended.
    if (error != std::errc() || end != text_.data() + pos_ + 4)
      return Fail("a \\u escape without four hex digits"), false;
    pos_ += 4;
    out = value;
    return true;
  }

  // Called with pos_ on the opening quote and leaves it just after the closing one. Plain
  // characters are copied a code point at a time once they prove to be UTF-8; escapes are decoded.
  bool String(std::string& out) {
    ++pos_;  // the opening quote
    while (true) {
      if (pos_ >= text_.size()) return Fail("a text without its closing quote"), false;
      const char c = text_[pos_];
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character inside a text"), false;
      if (c != '\\') {
        char32_t cp = 0;
        const size_t len = platform::DecodeUtf8(text_, pos_, cp);
        if (len == 0) return Fail("not UTF-8"), false;
        out.append(text_.substr(pos_, len));
        pos_ += len;
        continue;
      }
      if (++pos_ >= text_.size()) return Fail("a text without its closing quote"), false;
      const char e = text_[pos_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          char32_t cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            char32_t low = 0;
            // A fault in the second escape is reported as a lone surrogate too, replacing the
            // reason Hex4 had set.
            if (!Literal("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF)
              return Fail("a lone surrogate in a \\u escape"), false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return Fail("a lone surrogate in a \\u escape"), false;
          }
          out += platform::EncodeUtf8(cp);
          break;
        }
        default:
          // Steps back so that the error points at the letter after the backslash.
          --pos_;
          return Fail("an unknown escape"), false;
      }
    }
  }

  bool Array(JsonValue& out, int depth) {
    ++pos_;
    std::vector<JsonValue> items;
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == ']') {
      ++pos_;
      out.data = std::move(items);
      return true;
    }
    while (true) {
      // The element is filled in place. The reference stays good during the recursion, as nested
      // arrays grow vectors of their own. After a comma a value must follow, so "[1,]" fails here.
      if (!Value(items.emplace_back(), depth + 1)) return false;
      SkipBlanks();
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] == ']') {
        ++pos_;
        out.data = std::move(items);
        return true;
      }
      return Fail("expected ',' or ']'"), false;
    }
  }

  bool Object(JsonValue& out, int depth) {
    ++pos_;
    JsonMembers members;
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == '}') {
      ++pos_;
      out.data = std::move(members);
      return true;
    }
    while (true) {
      SkipBlanks();
      // Also refuses a comma before the closing brace, since a name has to follow it.
      if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("expected a name in quotes"), false;
      std::string name;
      if (!String(name)) return false;
      SkipBlanks();
      if (pos_ >= text_.size() || text_[pos_] != ':') return Fail("expected ':' after a name"), false;
      ++pos_;
      JsonValue value;
      if (!Value(value, depth + 1)) return false;
      // Appended without a look at earlier names, which keeps both order and duplicates.
      members.emplace_back(std::move(name), std::move(value));
      SkipBlanks();
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] == '}') {
        ++pos_;
        out.data = std::move(members);
        return true;
      }
      return Fail("expected ',' or '}'"), false;
    }
  }
};

}  // namespace

std::string_view JsonValue::KindName() const {
  // Indexed by the variant's alternative, so the order must match that of the types in
  // JsonValue::data.
  constexpr std::string_view kNames[] = {"null", "true or false", "a number", "a text", "an array", "an object"};
  return kNames[data.index()];
}

std::variant<JsonValue, JsonError> ParseJson(std::string_view text) { return Reader(text).Document(); }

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
