/*
 * Checks a list of arguments against a CommandSpec and words the help and the messages about
 * mistakes. ParseCommandLine looks each option up with Find, splits choice lists with Words and
 * returns at the first mistake it meets; Label gives the spelling that both Usage and the messages
 * show. Nothing is kept between calls, but the specs hold string views, so the text behind them
 * must outlive the call.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

// The address matters as well as the contents: Find hands out a pointer to this object, and the
// parser recognises --help by comparing with it.
constexpr OptionSpec kHelp{"--help", "", "show this text"};

// The result points into `spec` or at kHelp, so it must not be kept longer than the spec. An
// unknown name gives null.
const OptionSpec* Find(const CommandSpec& spec, std::string_view name) {
  if (name == kHelp.name) return &kHelp;
  for (const OptionSpec& option : spec.options)
    if (option.name == name) return &option;
  return nullptr;
}

// Empty words are kept: "a||b" gives three words and an empty text gives one empty word, so the
// result is never empty. The words are views into `text`.
std::vector<std::string_view> Words(std::string_view text, char separator) {
  std::vector<std::string_view> words;
  for (size_t start = 0;;) {
    // Taking the minimum turns npos into the text's length, so the last word ends there and the
    // loop returns.
    const size_t end = std::min(text.find(separator, start), text.size());
    words.push_back(text.substr(start, end - start));
    if (end == text.size()) return words;
    start = end + 1;
  }
}

// "--format=json|csv", "-o NAME.par", "--help".
std::string Label(const OptionSpec& option) {
  std::string label(option.name);
  if (!option.value.empty()) label += (option.name.starts_with("--") ? "=" : " ") + std::string(option.value);
  return label;
}

// The words of a choice as "json or csv", "vga, cga or hercules".
std::string Alternatives(std::string_view value) {
  const std::vector<std::string_view> words = Words(value, '|');
  std::string text;
  for (size_t i = 0; i < words.size(); ++i)
    text += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + std::string(words[i]);
  return text;
}

}  // namespace

const std::string* CommandLine::Last(std::string_view option) const {
  // The map's std::less<> lets a string_view be looked up without building a string.
  const auto it = options.find(option);
  return it == options.end() || it->second.empty() ? nullptr : &it->second.back();
}

std::variant<CommandLine, std::string> ParseCommandLine(const CommandSpec& spec, const std::vector<std::string>& args) {
  CommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // "-" alone is a file: standard input.
    if (arg.size() < 2 || arg[0] != '-') {
      line.operands.push_back(arg);
      continue;
    }
    const size_t eq = arg.find('=');
    // Without "=" `eq` is npos and substr takes the whole argument. A value cannot be glued to a
    // short option: "-oNAME" is looked up under that full name.
    const std::string name = arg.substr(0, eq);
    const OptionSpec* option = Find(spec, name);
    if (!option) return "unknown option " + Quoted(arg);
    std::string value;
    if (option->value.empty()) {
      if (eq != std::string::npos) return "'" + name + "' takes no value";
    } else if (eq != std::string::npos) {
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size()) {
      // Moving `i` on keeps the value from being read again as an operand or option. With no next
      // argument the value stays empty and is refused below, as "--keys=" is.
      value = args[++i];
    }
    if (!option->value.empty() && value.empty()) return "'" + name + "' needs a value (" + Label(*option) + ")";
    if (option->choice) {
      const std::vector<std::string_view> words = Words(option->value, '|');
      if (std::find(words.begin(), words.end(), value) == words.end())
        return "'" + name + "' takes " + Alternatives(option->value) + ", not " + Quoted(value);
    }
    if (option == &kHelp) line.help = true;
    auto& values = line.options[name];
    if (!option->repeated) values.clear();
    // Pushed even when empty, because Has counts an option as given only if its list has an entry.
    values.push_back(std::move(value));
  }
  // Placed after the loop, so an unknown option beside --help is still reported.
  if (line.help) return line;
  for (const OptionSpec& option : spec.options)
    if (option.required && !line.Has(option.name)) return "'" + Label(option) + "' is missing";
  if (line.operands.size() < spec.fewestOperands) return "a file is missing (" + std::string(spec.operands) + ")";
  if (line.operands.size() > spec.mostOperands) return "one file too many: " + Quoted(line.operands[spec.mostOperands]);
  return line;
}

std::string Usage(const CommandSpec& spec) {
  std::string text = "Usage: tavirona";
  if (!spec.name.empty()) text += " " + std::string(spec.name);
  if (!spec.operands.empty()) text += " " + std::string(spec.operands);
  bool optional = false;
  for (const OptionSpec& option : spec.options) {
    if (option.required) text += " " + Label(option) + (option.repeated ? "..." : "");
    optional = optional || !option.required;
  }
  if (optional) text += " [OPTION]...";
  text += "\n" + std::string(spec.about) + "\nOptions:\n";

  // The texts line up after the longest label that leaves them room.
  constexpr size_t kWidest = 34;
  std::vector<const OptionSpec*> listed;
  for (const OptionSpec& option : spec.options) listed.push_back(&option);
  listed.push_back(&kHelp);
  size_t column = 0;
  // For the program's own table the longest label, "--ui=window|terminal|headless", has 29
  // characters, so its width is 33 and the texts start after 33 characters. --help alone gives 10,
  // so the column is never 0.
  for (const OptionSpec* option : listed)
    if (const size_t width = 2 + Label(*option).size() + 2; width <= kWidest) column = std::max(column, width);
  for (const OptionSpec* option : listed) {
    std::string row = "  " + Label(*option);
    // A label too long for the column gets its text on the next line; testing this first also
    // keeps the unsigned subtraction from wrapping.
    row += row.size() + 2 > column ? "\n" + std::string(column, ' ') : std::string(column - row.size(), ' ');
    const std::vector<std::string_view> lines = Words(option->help, '\n');
    for (size_t i = 0; i < lines.size(); ++i)
      row += (i == 0 ? "" : std::string(column, ' ')) + std::string(lines[i]) + "\n";
    text += row;
  }
  if (!spec.more.empty()) text += "\n" + std::string(spec.more);
  return text;
}

std::string Quoted(std::string_view argument) {
  std::string text = "'";
  for (const char c : argument) {
    // Where char is signed, bytes from 0x80 up are negative; without the cast they would pass for
    // control bytes and accented letters would be escaped.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
      text += escape;
    } else {
      text += c;
    }
  }
  return text + "'";
}

std::string Prefix(const CommandSpec& spec) {
  return spec.name.empty() ? "tavirona: " : "tavirona " + std::string(spec.name) + ": ";
}

std::string UsageErrorText(const CommandSpec& spec, std::string_view message) {
  const std::string command = spec.name.empty() ? "tavirona" : "tavirona " + std::string(spec.name);
  return Prefix(spec) + std::string(message) + "\nTry '" + command + " --help'\n";
}

}  // namespace app
