/*
 * Writes a project's menu flags and saved variables as JSON or CSV, and reads the JSON form back
 * into a project state. Both writers draw on one enumeration that yields name, unit and value, so
 * they list the same entries in the same order. The import builds the same names as keys to
 * pointers into the state, then checks each entry of the document and stores its value through the
 * pointer. What it refuses is gathered in a list instead of stopping at the first problem.
 */
#include "batch/project_export.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <type_traits>

#include "platform/codepage.h"
#include "platform/numbers.h"
#include "state/saved_variables.h"

namespace batch {

namespace {

using state::Float6;

// The text's bytes as UTF-8; byte 0, which the screen shows as a blank, as
// U+0000, so that it reads back as itself.
std::string TextToUtf8(std::string_view bytes) {
  std::string out;
  for (const char c : bytes)
    out += c == 0 ? std::string(1, '\0') : platform::EncodeUtf8(platform::kKamenicky[static_cast<unsigned char>(c)]);
  return out;
}

std::string RealText(Float6 value) {
  char digits[32];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, end);
}

// Calls emit(name, unit, value) for the flags and every saved variable; the
// value is the UTF-8 text, the integer or the real.
template <class Emit>
void ForEachExported(const state::ProjectState& p, const state::MenuFlags& flags, Emit&& emit) {
  // Names count from 1 while the array counts from 0: flags[0] goes out as mainMenu[1]. The flag
  // is passed as an int16_t so that the writers' integer branch prints it as 0 or 1.
  for (size_t i = 0; i < flags.size(); ++i)
    emit("mainMenu[" + std::to_string(i + 1) + "]", std::string_view(), int16_t{flags[i] ? int16_t{1} : int16_t{0}});
  state::ForEachSaved(p, [&](const auto& value, const state::SavedVariable& v) {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
      emit(v.FullName(), v.unit, TextToUtf8(value));
    else
      emit(v.FullName(), v.unit, value);
  });
}

// Quotes a field that holds a comma, a quote or a line break, or that starts or ends with a blank,
// which some readers would trim. Quotes inside are doubled: a"b,c becomes "a""b,c".
std::string CsvField(std::string_view field) {
  const bool quote = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!field.empty() && (field.front() == ' ' || field.back() == ' '));
  if (!quote) return std::string(field);
  std::string out = "\"";
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Where a name of the export leads.
struct Target {
  // The kind decides which type Store casts value back to, so it must match the object pointed at.
  enum class Kind { kText, kInteger, kReal, kFlag } kind;
  void* value;
  std::string_view unit;
};

// Converts the text into code page bytes while checking it, and returns an empty string when all
// is well. After a problem, bytes holds just the part converted so far and must not be used.
std::string TextProblem(const std::string& utf8, std::string& bytes) {
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = 0;
    const size_t len = platform::DecodeUtf8(utf8, pos, cp);
    // Tested before the control characters, which include these two, so that a line break gets its
    // own message.
    if (cp == U'\r' || cp == U'\n') return "a project file text holds no line break";
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
    // Nothing typed on the screens is one, and the file's lines would carry it as it is.
    if (cp < 0x20 || cp == 0x7F) return std::string("a project file text holds no control character (") + hex + ")";
    const int code = platform::ToKamenicky(cp);
    if (code < 0) return "the character " + utf8.substr(pos, len) + " (" + hex + ") is not in the code page";
    bytes += static_cast<char>(static_cast<unsigned char>(code));
    pos += len;
  }
  // The limit applies to the converted bytes, one per character, not to the UTF-8 length: a letter
  // that takes two bytes in UTF-8 counts once.
  if (bytes.size() > state::kMaxTextLength)
    return "longer than " + std::to_string(state::kMaxTextLength) + " characters";
  return {};
}

// Stores the value into the target; the reason when it is not of its kind.
std::string Store(const Json& value, const Target& target) {
  if (target.kind == Target::Kind::kText) {
    if (!value.is_string()) return "a text is expected, not " + std::string(KindName(value));
    std::string bytes;
    std::string problem = TextProblem(value.get_ref<const std::string&>(), bytes);
    if (problem.empty()) *static_cast<std::string*>(target.value) = std::move(bytes);
    return problem;
  }
  if (!value.is_number()) return "a number is expected, not " + std::string(KindName(value));
  const double v = value.get<double>();
  if (target.kind == Target::Kind::kReal) {
    // Written as a negated comparison so that a NaN, which compares false with everything, is
    // refused too.
    if (!(std::fabs(v) <= platform::kFloat6Max)) return "out of the range of the program's numbers";
    *static_cast<Float6*>(target.value) = platform::ReadAsFloat6(v);
    return {};
  }
  // Judged by value and not by spelling: 3.0 passes as 3, while 3.5 is refused.
  if (v != std::trunc(v)) return "a whole number is expected";
  if (target.kind == Target::Kind::kFlag) {
    if (v != 0 && v != 1) return "0 (disabled) or 1 (enabled) is expected";
    *static_cast<bool*>(target.value) = v == 1;
    return {};
  }
  // Must come before the cast, since converting a double that does not fit an int16_t is
  // undefined.
  if (v < INT16_MIN || v > INT16_MAX) return "out of the range -32768 to 32767";
  *static_cast<int16_t*>(target.value) = static_cast<int16_t>(v);
  return {};
}

}  // namespace

std::string ExportJson(const state::ProjectState& p, const state::MenuFlags& flags) {
  std::string out = "{";
  bool first = true;
  ForEachExported(p, flags, [&](const std::string& name, std::string_view unit, const auto& value) {
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += JsonQuoted(name) + ": {\"value\": ";
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<T, std::string>)
      out += JsonQuoted(value);
    else if constexpr (std::is_same_v<T, int16_t>)
      out += std::to_string(value);
    else
      out += RealText(value);
    out += ", \"unit\": " + JsonQuoted(unit) + "}";
  });
  return out + "\n}\n";
}

std::string ExportCsv(const state::ProjectState& p, const state::MenuFlags& flags) {
  std::string out = "name,unit,value\r\n";
  ForEachExported(p, flags, [&](const std::string& name, std::string_view unit, const auto& value) {
    using T = std::decay_t<decltype(value)>;
    std::string text;
    if constexpr (std::is_same_v<T, std::string>)
      text = value;
    else if constexpr (std::is_same_v<T, int16_t>)
      text = std::to_string(value);
    else
      text = RealText(value);
    out += CsvField(name) + "," + CsvField(unit) + "," + CsvField(text) + "\r\n";
  });
  return out;
}

// Values are stored as the entries are read, and a later problem does not undo them, so p and
// flags may be partly changed when the returned list is not empty. A document that is no object is
// refused before anything is touched.
std::vector<ImportProblem> ImportJson(const JsonDocument& document, state::ProjectState& p, state::MenuFlags& flags,
                                      Missing missing) {
  if (!document.value.is_object())
    return {{"", "an object of variables is expected, not " + std::string(KindName(document.value))}};

  // The names in file order, and where each leads.
  std::vector<std::string> order;
  // The targets point straight into p and flags, so neither may be moved or replaced while the map
  // is in use.
  std::map<std::string, Target, std::less<>> targets;
  for (size_t i = 0; i < flags.size(); ++i) {
    order.push_back("mainMenu[" + std::to_string(i + 1) + "]");
    targets.emplace(order.back(), Target{Target::Kind::kFlag, &flags[i], {}});
  }
  state::ForEachSaved(p, [&](auto& value, const state::SavedVariable& v) {
    using T = std::decay_t<decltype(value)>;
    constexpr Target::Kind kind = std::is_same_v<T, std::string> ? Target::Kind::kText
                                  : std::is_same_v<T, int16_t>   ? Target::Kind::kInteger
                                                                 : Target::Kind::kReal;
    order.push_back(v.FullName());
    targets.emplace(order.back(), Target{kind, &value, v.unit});
  });

  std::vector<ImportProblem> problems;
  // The parser keeps the last of repeated values, so the repetition shows up just here. {"g"} is a
  // variable given twice, {"g", "value"} its value given twice; other paths are reported under the
  // variable with their last name.
  for (const std::vector<std::string>& path : document.repeated) {
    if (path.size() == 1) problems.push_back({path[0], "given more than once"});
    else if (path.size() == 2 && path[1] == "value") problems.push_back({path[0], "the value is given more than once"});
    else problems.push_back({path[0], "\"" + path.back() + "\" is given more than once"});
  }
  for (const auto& [name, entry] : document.value.items()) {
    const auto target = targets.find(name);
    if (target == targets.end()) {
      problems.push_back({name, "no such variable"});
      continue;
    }
    if (!entry.is_object()) {
      problems.push_back({name, "an object {\"value\": …, \"unit\": …} is expected, not " + std::string(KindName(entry))});
      continue;
    }
    const Json* value = nullptr;
    for (const auto& [field, content] : entry.items()) {
      if (field == "value") {
        value = &content;
      } else if (field == "unit") {
        const std::string* unit = content.is_string() ? &content.get_ref<const std::string&>() : nullptr;
        // A unit may be left out, but one that is given must match exactly, as no value is
        // converted. A mismatch does not end the entry: its value is still looked at, so one pass
        // can report both.
        if (!unit || *unit != target->second.unit)
          problems.push_back({name, "the unit is \"" + std::string(target->second.unit) + "\", not " +
                                        (unit ? "\"" + *unit + "\"" : std::string(KindName(content)))});
      } else {
        problems.push_back({name, "\"" + field + "\" is not a member of a variable (value, unit)"});
      }
    }
    if (!value) {
      problems.push_back({name, "no value"});
      continue;
    }
    if (std::string reason = Store(*value, target->second); !reason.empty())
      problems.push_back({name, std::move(reason)});
  }
  // Walks order and not the map, which sorts names as text and would put mainMenu[10] before
  // mainMenu[2]. An entry that was present but refused is not called missing as well.
  if (missing == Missing::kRefused)
    for (const std::string& name : order)
      if (!document.value.contains(name)) problems.push_back({name, "missing"});
  // Has to follow the loop so that it works from the values just stored; it runs even when
  // problems were found.
  state::TakeOverFromSaved(p.compensation);
  return problems;
}

}  // namespace batch
