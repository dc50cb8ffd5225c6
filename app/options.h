// The command line. With no arguments the program runs as it always has;
// the options only choose how the platform is provided.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace app {

enum class Ui { Automatic, Window, Terminal, Headless };

struct Options {
  Ui ui = Ui::Automatic;
  platform::Adapter adapter = platform::Adapter::Vga;
  std::optional<std::string> keys;  // "-" is standard input
  std::string snapPrefix;
  std::string printer;
  bool help = false;
  bool version = false;
};

// Fills the options; on a wrong command line returns what is wrong.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options);

extern const char* const kUsage;

}  // namespace app
