// What the terminal front end sends: one Down in the main menu against a full
// redraw of the same screen. Only the two changed lines should go out.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "app/main_program.h"
#include "platform/frontend.h"
#include "platform/keys.h"
#include "platform/terminal.h"

namespace {

long Size(std::FILE* f) {
  struct stat st {};
  fstat(fileno(f), &st);
  return static_cast<long>(st.st_size);
}

// Takes the program past the title screen, measures a full redraw of the
// main menu, then one Down, and ends the run.
class Measure : public platform::FrontEnd {
 public:
  Measure(platform::TerminalFrontEnd& terminal, std::FILE* out) : terminal_(terminal), out_(out) {}
  int ReadKey() override {
    const long before = Size(out_);
    terminal_.Present();
    switch (++reads_) {
      case 1:
        return platform::kEnter;
      case 2:
        terminal_.Redraw();
        fullBytes = Size(out_) - before;
        return platform::kDown;
      default:
        downBytes = Size(out_) - before;
        throw platform::ProgramEnd{0};
    }
  }
  void Beep() override {}
  long fullBytes = 0, downBytes = 0;

 private:
  platform::TerminalFrontEnd& terminal_;
  std::FILE* out_;
  int reads_ = 0;
};

void BM_TerminalBytesDownAgainstRedraw(benchmark::State& state) {
  setenv("TERM", "xterm-256color", 1);
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  std::FILE* out = std::tmpfile();
  std::FILE* in = std::fopen("/dev/null", "r");
  std::string why;
  auto terminal = platform::TerminalFrontEnd::Start(in, out, why);
  if (!terminal) {
    state.SkipWithError("no terminal");
    return;
  }
  long fullBytes = 0, downBytes = 0;
  for (auto _ : state) {
    Measure measure(*terminal, out);
    platform::SetFrontEnd(&measure);
    app::RunProgram(platform::Adapter::Vga);
    platform::SetFrontEnd(nullptr);
    fullBytes = measure.fullBytes;
    downBytes = measure.downBytes;
  }
  terminal.reset();
  std::fclose(out);
  std::fclose(in);
  state.counters["down_bytes"] = static_cast<double>(downBytes);
  state.counters["full_redraw_bytes"] = static_cast<double>(fullBytes);
}
BENCHMARK(BM_TerminalBytesDownAgainstRedraw)->Iterations(20);

}  // namespace
