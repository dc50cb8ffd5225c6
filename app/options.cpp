#include "app/options.h"

#include <string_view>

namespace app {

const char* const kUsage =
    "Usage: tavirona [OPTION]...\n"
    "Design calculator for coreless induction crucible furnaces.\n"
    "\n"
    "  --ui=window|terminal|headless  front end (default: a window when a display\n"
    "                                 is available, else the terminal)\n"
    "  --adapter=vga|hercules         640 x 350 in 16 colours (default) or\n"
    "                                 720 x 348 monochrome\n"
    "  --keys=FILE                    play this key script first ('-' = standard\n"
    "                                 input); headless runs take no other input\n"
    "  --snap=PREFIX                  'snap' steps write PREFIX-NNN.txt, .attr, .png\n"
    "  --printer=PATH                 append print jobs to the file PATH\n"
    "  --printer='|COMMAND'           pipe each print job to COMMAND\n"
    "  --help                         show this text\n"
    "  --version                      show the version\n";

std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options) {
  for (const std::string& arg : args) {
    const std::string_view a = arg;
    const size_t eq = a.find('=');
    const std::string_view name = a.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : a.substr(eq + 1);
    const bool hasValue = eq != std::string_view::npos;
    if (a == "--help") {
      options.help = true;
    } else if (a == "--version") {
      options.version = true;
    } else if (name == "--ui" && hasValue) {
      if (value == "window") options.ui = Ui::Window;
      else if (value == "terminal") options.ui = Ui::Terminal;
      else if (value == "headless") options.ui = Ui::Headless;
      else return "unknown front end '" + std::string(value) + "'";
    } else if (name == "--adapter" && hasValue) {
      if (value == "vga") options.adapter = platform::Adapter::Vga;
      else if (value == "hercules") options.adapter = platform::Adapter::Hercules;
      else return "unknown adapter '" + std::string(value) + "'";
    } else if (name == "--keys" && hasValue && !value.empty()) {
      options.keys = std::string(value);
    } else if (name == "--snap" && hasValue && !value.empty()) {
      options.snapPrefix = std::string(value);
    } else if (name == "--printer" && hasValue && !value.empty()) {
      options.printer = std::string(value);
    } else {
      return "unknown argument '" + arg + "'";
    }
  }
  return std::nullopt;
}

}  // namespace app
