// One grammar for the program's options and every subcommand's: an option's
// value follows "=" or is the next argument, whatever that holds; an option
// takes a value always or never. The help is made from the same table, so
// what it lists is what is taken.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {

struct OptionSpec {
  std::string_view name{};   // "--format", "-o"
  std::string_view value{};  // the value as the help shows it, "NAME.par"; empty when it takes none
  std::string_view help{};   // its text in --help; "\n" goes on under it
  // Only one of the "|"-separated words of `value` is taken.
  bool choice = false;
  bool required = false;
  bool repeated = false;  // every one given counts (--vary); else the last
};

struct CommandSpec {
  std::string_view name{};      // "export"; empty for the program itself
  std::string_view operands{};  // "PROJECT.par", "[PROJECT]"
  size_t fewestOperands = 1, mostOperands = 1;
  std::string_view about{};  // what the command does, after the usage line
  std::vector<OptionSpec> options{};  // --help is every command's without being listed
  std::string_view more{};  // after the options
};

struct CommandLine {
  bool help = false;
  std::vector<std::string> operands;
  // Every value given, in order; an option without a value holds "".
  std::map<std::string, std::vector<std::string>, std::less<>> options;

  const std::string* Last(std::string_view option) const;  // none when not given
  bool Has(std::string_view option) const { return Last(option) != nullptr; }
};

// The command line, or what is wrong with it in one line. With --help, an
// option or a file left out is no error.
std::variant<CommandLine, std::string> ParseCommandLine(const CommandSpec& spec, const std::vector<std::string>& args);

// The text of --help.
std::string Usage(const CommandSpec& spec);

// "tavirona NAME: " before a message ("tavirona: " for the program).
std::string Prefix(const CommandSpec& spec);

// An argument in quotes as a message shows it: control bytes as \xNN, so
// that a message stays one line of plain text.
std::string Quoted(std::string_view argument);

// What is wrong, and where the help is: the two lines of a wrong command line.
std::string UsageErrorText(const CommandSpec& spec, std::string_view message);

}  // namespace app
