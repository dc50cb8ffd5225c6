#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_program.h"
#include "app/options.h"
#include "app/subcommands.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/keyscript.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "platform/terminal.h"
#include "platform/window.h"

namespace {

// The exit code of a run whose snapshots did not all reach the disk.
constexpr int kSnapshotsLost = 4;

// The exit question over whatever the window shows. The screen below may be
// in the middle of drawing, so its colour and clipping come back as they were.
bool ConfirmClose() {
  platform::Graphics& g = platform::Gfx();
  const int colour = g.Colour();
  const platform::Rect viewport = g.Viewport();
  const bool yes = app::ConfirmExit();
  g.SetColour(colour);
  g.SetViewport(viewport.x1, viewport.y1, viewport.x2, viewport.y2);
  return yes;
}

std::unique_ptr<platform::InteractiveFrontEnd> StartWindow(platform::Adapter adapter, std::string& why) {
  auto window = platform::WindowFrontEnd::Start(adapter, ConfirmClose, why);
  if (!window) {
    why = "no window: " + why;
    return nullptr;
  }
  // Else the terminal it was started from stands blank, as if it hung.
  if (isatty(STDERR_FILENO))
    std::cerr << "Tavirona runs in a window on " << window->display() << "; --ui=terminal runs it here." << std::endl;
  return window;
}

std::unique_ptr<platform::InteractiveFrontEnd> StartTerminal(std::string& why) {
  // Both streams must be a terminal, so a run with its output piped to a file is refused here,
  // before the front end is started on them.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    why = "no terminal: standard input and output are not both a terminal";
    return nullptr;
  }
  auto terminal = platform::TerminalFrontEnd::Start(stdin, stdout, why);
  if (!terminal) why = "no terminal: " + why;
  return terminal;
}

// The chosen front end; none, with the reason in `why`, when it cannot start.
std::unique_ptr<platform::InteractiveFrontEnd> StartInteractive(app::Ui ui, platform::Adapter adapter,
                                                                std::string& why) {
  if (ui == app::Ui::Window) return StartWindow(adapter, why);
  if (ui == app::Ui::Terminal) return StartTerminal(why);
  // Automatic choice: the terminal is tried only when the window does not start.
  if (auto window = StartWindow(adapter, why)) return window;
  // StartTerminal overwrites `why`, so the window's reason is kept to report both: "no window:
  // ...; no terminal: ...".
  std::string windowWhy = why;
  auto terminal = StartTerminal(why);
  if (!terminal) why = windowWhy + "; " + why;
  return terminal;
}

// --help and --version: a text that did not arrive whole (a full disk) is
// no success.
int Answer(const std::string& text) {
  if (std::cout << text << std::flush) return 0;
  std::cerr << "tavirona: cannot write the standard output\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit fails like one to a full disk instead
  // of ending the program with the unsaved design.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Nothing we start, and no folder of theirs, outlives an interrupt or a closed terminal.
  platform::EndChildrenOnSignals();
  if (const std::optional<int> code = app::RunSubcommand(args, std::cout, std::cerr)) return *code;
  app::Options options;
  if (const auto error = app::ParseOptions(args, options)) {
    std::cerr << app::UsageErrorText(app::kProgramCommand, *error);
    return 2;
  }
  if (options.help) {
    return Answer(app::Usage(app::kProgramCommand) + app::SubcommandList());
  }
  if (options.version) {
    return Answer("tavirona " TAVIRONA_VERSION "\n");
  }
  if (const auto error = app::EnterProjectDirectory(options)) {
    std::cerr << "tavirona: " << *error << '\n';
    return 2;
  }
  if (const auto error = app::CheckSnapFolder(options)) {
    std::cerr << "tavirona: " << *error << '\n';
    return 2;
  }

  platform::KeyScript script;
  if (options.keys) {
    std::string text;
    if (const auto error = platform::ReadKeyScriptText(*options.keys, text)) {
      std::cerr << "tavirona: " << *error << '\n';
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
  if (headless) {
    platform::HeadlessFrontEnd frontEnd(std::move(script.steps), options.snapPrefix, std::cerr);
    platform::SetFrontEnd(&frontEnd);
    const int code = app::RunProgram(options.adapter, app::ProjectName(options));
    platform::SetFrontEnd(nullptr);
    return frontEnd.snapshotsLost() ? kSnapshotsLost : code;
  }

  std::string why;
  auto frontEnd = StartInteractive(options.ui, options.adapter, why);
  if (!frontEnd) {
    std::cerr << "tavirona: " << why << '\n';
    return 1;
  }
  frontEnd->PlayFirst(std::move(script.steps), options.snapPrefix);
  platform::SetFrontEnd(frontEnd.get());
  const int code = app::RunProgram(options.adapter, app::ProjectName(options));
  platform::SetFrontEnd(nullptr);
  const std::vector<std::string> failed = frontEnd->failedSnapshots();
  frontEnd.reset();  // the display is given back before anything is said
  for (const std::string& name : failed) std::cerr << "cannot write snapshot " << name << '\n';
  return failed.empty() ? code : kSnapshotsLost;
}
