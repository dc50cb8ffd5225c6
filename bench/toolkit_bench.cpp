// The hot paths of the screen: windows, texts and reading the cells back.
#include <benchmark/benchmark.h>

#include "platform/cells.h"
#include "platform/graphics.h"
#include "ui/screen.h"

namespace {

void SetUpScreen() {
  ui::InitScreen(platform::Adapter::Vga);
  ui::OpenFixedWindow(0, 0, 78, 23, "", ui::desktopColours);
  ui::OpenWindow(16, 2, 63, 22, " Menu ", ui::menuColours);
  for (int row = 0; row < 19; ++row) ui::WriteAt(0, row, " Item line of the main menu" + std::string(50, ' '));
}

void BM_OpenAndCloseFullScreenWindow(benchmark::State& state) {
  SetUpScreen();
  for (auto _ : state) {
    ui::OpenWindow(0, 0, 79, 24, " Full ", ui::listColours);
    ui::CloseWindow();
  }
}
BENCHMARK(BM_OpenAndCloseFullScreenWindow);

void BM_WriteEightyCharacterLine(benchmark::State& state) {
  ui::InitScreen(platform::Adapter::Vga);  // no window: the whole screen is the client area
  const std::string line(80, 'x');
  for (auto _ : state) ui::WriteColoured(0, 5, line, 1, 14);
}
BENCHMARK(BM_WriteEightyCharacterLine);

void BM_RecogniseAllCells(benchmark::State& state) {
  SetUpScreen();
  ui::OpenWindow(21, 17, 56, 20, " Pozor ", ui::messageColours);
  ui::WriteAt(2, 0, "Question text on the screen");
  for (auto _ : state) {
    platform::CellGrid grid;  // a fresh grid reads every cell
    grid.Update(platform::Gfx());
    benchmark::DoNotOptimize(grid.At(40, 12));
  }
}
BENCHMARK(BM_RecogniseAllCells);

}  // namespace
