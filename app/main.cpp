#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_program.h"
#include "app/options.h"
#include "platform/headless.h"
#include "platform/keyscript.h"
#include "platform/printer.h"

namespace {

bool ReadAll(const std::string& path, std::string& text) {
  if (path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return !std::cin.bad();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  if (const auto error = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options)) {
    std::cerr << "tavirona: " << *error << "\n\n" << app::kUsage;
    return 2;
  }
  if (options.help) {
    std::cout << app::kUsage;
    return 0;
  }
  if (options.version) {
    std::cout << "tavirona " << TAVIRONA_VERSION << '\n';
    return 0;
  }

  platform::KeyScript script;
  if (options.keys) {
    std::string text;
    if (!ReadAll(*options.keys, text)) {
      std::cerr << "tavirona: cannot read the key script " << *options.keys << '\n';
      return 2;
    }
    script = platform::ParseKeyScript(text);
    if (script.error) {
      std::cerr << "tavirona: key script " << *options.keys << ", " << script.error->Describe() << '\n';
      return 2;
    }
  }
  platform::SetPrinterDestination(options.printer);

  const bool headless = options.ui == app::Ui::Headless || (options.ui == app::Ui::Automatic && options.keys);
  if (!headless) return 1;  // no interactive front end can start here

  platform::HeadlessFrontEnd frontEnd(std::move(script.steps), options.snapPrefix, std::cerr);
  platform::SetFrontEnd(&frontEnd);
  const int code = app::RunProgram(options.adapter);
  platform::SetFrontEnd(nullptr);
  return code;
}
