// Writes the key codes the terminal front end delivers to a file, one a line,
// until the given number of keys has come. "ready" on the screen says that
// it reads the keyboard.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/graphics.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  platform::Gfx().Init(platform::Adapter::Vga);
  platform::Gfx().SetColour(15);
  platform::Gfx().OutText(0, 3, "ready");
  std::string why;
  const auto frontEnd = platform::TerminalFrontEnd::Start(stdin, stdout, why);
  if (!frontEnd) return 1;
  std::ofstream out(argv[1]);
  for (int n = std::stoi(argv[2]); n > 0; --n) out << frontEnd->ReadKey() << std::endl;
  return 0;
}
