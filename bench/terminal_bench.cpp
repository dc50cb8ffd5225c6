// The terminal front end as a user meets it: a key to its frame through a
// pseudo-terminal, and the bytes a key costs against a full redraw.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/main_program.h"
#include "platform/frontend.h"
#include "platform/keys.h"
#include "platform/terminal.h"

namespace {

using Clock = std::chrono::steady_clock;

long Size(std::FILE* f) {
  std::fflush(f);
  struct stat st {};
  fstat(fileno(f), &st);
  return static_cast<long>(st.st_size);
}

void UseTerminal(int rows) {
  setenv("TERM", "xterm-256color", 1);
  setenv("LINES", std::to_string(rows).c_str(), 1);
  setenv("COLUMNS", "80", 1);
}

// Plays keys to the program and keeps the bytes the terminal was sent for
// each frame; frame 0 is the title screen.
class Measure : public platform::FrontEnd {
 public:
  Measure(platform::TerminalFrontEnd& terminal, std::FILE* out, std::vector<int> keys)
      : terminal_(terminal), out_(out), keys_(std::move(keys)) {}
  int ReadKey() override {
    const long before = Size(out_);
    terminal_.Present();
    bytes.push_back(Size(out_) - before);
    if (bytes.size() > keys_.size()) throw platform::ProgramEnd{0};
    return keys_[bytes.size() - 1];
  }
  void Beep() override {}
  std::vector<long> bytes;

 private:
  platform::TerminalFrontEnd& terminal_;
  std::FILE* out_;
  std::vector<int> keys_;
};

// The bytes of each frame after the keys, 256 colours, output to a file.
std::vector<long> FrameBytes(const std::vector<int>& keys) {
  UseTerminal(25);
  std::FILE* out = std::tmpfile();
  std::FILE* in = std::fopen("/dev/null", "r");
  std::string why;
  auto terminal = platform::TerminalFrontEnd::Start(in, out, why);
  std::vector<long> bytes;
  if (terminal) {
    Measure measure(*terminal, out, keys);
    platform::SetFrontEnd(&measure);
    app::RunProgram(platform::Adapter::Vga);
    platform::SetFrontEnd(nullptr);
    bytes = measure.bytes;
  }
  terminal.reset();
  std::fclose(out);
  std::fclose(in);
  return bytes;
}

// One Down in the main menu (to the next item that is enabled), against the
// title screen drawn whole.
void BM_TerminalBytesDownInTheMainMenu(benchmark::State& state) {
  std::vector<long> bytes;
  for (auto _ : state) bytes = FrameBytes({platform::kEnter, platform::kDown});
  if (bytes.size() < 3) return state.SkipWithError("no terminal");
  state.counters["full_redraw_bytes"] = static_cast<double>(bytes[0]);
  state.counters["down_bytes"] = static_cast<double>(bytes[2]);
}
BENCHMARK(BM_TerminalBytesDownInTheMainMenu)->Iterations(5);

// A digit typed into the content field of the input values, then Backspace.
void BM_TerminalBytesDigitAndBackspace(benchmark::State& state) {
  std::vector<long> bytes;
  for (auto _ : state)
    bytes = FrameBytes({platform::kEnter, platform::kEnter, platform::kEnter, '5', platform::kBackspace});
  if (bytes.size() < 6) return state.SkipWithError("no terminal");
  state.counters["digit_bytes"] = static_cast<double>(bytes[4]);
  state.counters["backspace_bytes"] = static_cast<double>(bytes[5]);
}
BENCHMARK(BM_TerminalBytesDigitAndBackspace)->Iterations(5);

double Percentile(std::vector<double> samples, double p) {
  std::sort(samples.begin(), samples.end());
  return samples[static_cast<size_t>(p * static_cast<double>(samples.size() - 1))];
}

// The program's own part of a key to its frame: past the title screen, Down
// and Up in turn in the main menu, each timed from its return to its frame
// sent, to a file.
class KeyTimer : public platform::FrontEnd {
 public:
  KeyTimer(platform::TerminalFrontEnd& terminal, int keys) : terminal_(terminal), keys_(keys) {}
  int ReadKey() override {
    terminal_.Present();
    const auto now = Clock::now();
    if (reads_ > 1) microseconds.push_back(std::chrono::duration<double, std::micro>(now - given_).count());
    if (reads_++ == keys_ + 1) throw platform::ProgramEnd{0};
    given_ = Clock::now();
    return reads_ == 1 ? platform::kEnter : reads_ % 2 == 0 ? platform::kDown : platform::kUp;
  }
  void Beep() override {}
  std::vector<double> microseconds;

 private:
  platform::TerminalFrontEnd& terminal_;
  int keys_;
  int reads_ = 0;
  Clock::time_point given_;
};

void BM_KeyToFrameTerminalWithoutTheTerminal(benchmark::State& state) {
  UseTerminal(25);
  std::FILE* out = std::tmpfile();
  std::FILE* in = std::fopen("/dev/null", "r");
  std::string why;
  auto terminal = platform::TerminalFrontEnd::Start(in, out, why);
  if (!terminal) return state.SkipWithError(why.c_str());
  std::vector<double> all;
  for (auto _ : state) {
    KeyTimer timer(*terminal, 2000);
    platform::SetFrontEnd(&timer);
    app::RunProgram(platform::Adapter::Vga);
    platform::SetFrontEnd(nullptr);
    all.insert(all.end(), timer.microseconds.begin(), timer.microseconds.end());
  }
  terminal.reset();
  std::fclose(out);
  std::fclose(in);
  state.counters["p50_us"] = Percentile(all, 0.50);
  state.counters["p99_us"] = Percentile(all, 0.99);
}
BENCHMARK(BM_KeyToFrameTerminalWithoutTheTerminal)->Iterations(3)->Unit(benchmark::kMillisecond);

// Every byte that comes within the time; false when none came.
bool Drain(int fd, std::string& bytes, int milliseconds) {
  pollfd p{fd, POLLIN, 0};
  bool any = false;
  char buffer[8192];
  while (poll(&p, 1, milliseconds) > 0) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    any = true;
  }
  return any;
}

// Down and Up in turn in the main menu, typed into a pseudo-terminal of 80 ×
// 25 with 256 colours; each timed from its bytes written to the whole frame
// read back.
void BM_KeyToFrameTerminal256Colours(benchmark::State& state) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return state.SkipWithError("no pseudo-terminal");
  UseTerminal(25);
  unsetenv("LINES");  // the pseudo-terminal's own size
  unsetenv("COLUMNS");
  std::FILE* in = fdopen(slave, "r");
  std::FILE* out = fdopen(dup(slave), "w");
  std::string why;
  auto terminal = platform::TerminalFrontEnd::Start(in, out, why);
  if (!terminal) return state.SkipWithError(why.c_str());
  std::thread program([&] {
    platform::SetFrontEnd(terminal.get());
    app::RunProgram(platform::Adapter::Vga);
    platform::SetFrontEnd(nullptr);
  });
  const auto type = [&](const char* key) { return write(master, key, std::strlen(key)) > 0; };
  std::string seen;
  Drain(master, seen, 300);  // the title screen
  type("\r");
  Drain(master, seen, 300);
  // Each key's frame has the same bytes every time; learn their number.
  const char* const keys[2] = {"\x1b[B", "\x1b[A"};
  size_t frame[2] = {0, 0};
  for (int k = 0; k < 4; ++k) {
    std::string bytes;
    type(keys[k % 2]);
    Drain(master, bytes, 100);
    frame[k % 2] = bytes.size();
  }
  std::vector<double> microseconds;
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k) {
      const auto start = Clock::now();
      type(keys[k]);
      size_t got = 0;
      char buffer[8192];
      while (got < frame[k]) {
        const ssize_t n = read(master, buffer, std::min(sizeof buffer, frame[k] - got));
        if (n <= 0) break;
        got += static_cast<size_t>(n);
      }
      microseconds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
  }
  std::string rest;
  if (Drain(master, rest, 50)) state.SkipWithError("a frame had more bytes than learnt");
  type("\x1b");
  Drain(master, rest, 200);  // the lone Esc waits for more that does not come
  type("a");
  Drain(master, rest, 200);
  program.join();
  terminal.reset();
  std::fclose(out);
  std::fclose(in);
  close(master);
  state.counters["p50_us"] = Percentile(microseconds, 0.50);
  state.counters["p99_us"] = Percentile(microseconds, 0.99);
  state.counters["down_frame_bytes"] = static_cast<double>(frame[0]);
}
BENCHMARK(BM_KeyToFrameTerminal256Colours)->Iterations(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor under the figure above: the same two trips through a
// pseudo-terminal, a thread on the far side answering each key with a frame
// of as many bytes at once.
void BM_PseudoTerminalRoundTrip(benchmark::State& state) {
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return state.SkipWithError("no pseudo-terminal");
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  const std::string frame(93, 'x');
  std::thread echo([&] {
    char key[3];
    for (;;) {
      size_t got = 0;
      while (got < sizeof key) {
        const ssize_t n = read(slave, key + got, sizeof key - got);
        if (n <= 0) return;
        got += static_cast<size_t>(n);
      }
      if (key[0] == 'q') return;
      if (write(slave, frame.data(), frame.size()) <= 0) return;
    }
  });
  std::vector<double> microseconds;
  char buffer[256];
  for (auto _ : state) {
    const auto start = Clock::now();
    if (write(master, "\x1b[B", 3) != 3) break;
    size_t got = 0;
    while (got < frame.size()) {
      const ssize_t n = read(master, buffer, std::min(sizeof buffer, frame.size() - got));
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    microseconds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  if (write(master, "qqq", 3) != 3) state.SkipWithError("the far side is gone");
  echo.join();
  close(slave);
  close(master);
  state.counters["p50_us"] = Percentile(microseconds, 0.50);
  state.counters["p99_us"] = Percentile(microseconds, 0.99);
}
BENCHMARK(BM_PseudoTerminalRoundTrip)->Iterations(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
