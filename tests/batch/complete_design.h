// A complete design made on the real screens, from the title screen through
// the main menu, and saved.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/main_program.h"
#include "app/record.h"
#include "tests/support/headless.h"

namespace testing_support {

// A furnace for 2 t of steel at 1 kHz and 800 V from the title screen through
// the main menu: the input values, the dimensions, the losses estimated at
// 80 % and their total, the electrical steps with 8 turns of the round tube of
// 75 mm, the results page, the compensation of the air-transformer method
// without a matching transformer to a power factor of 0.95, the cooling by
// the mean method's losses, then a copper shield by the magnetic method's
// power or eight shunts of ET3 sheet, saved as PEC1.
enum class Construction { kShielded, kClosed };

inline std::string CompleteDesignKeys(Construction construction) {
  const bool shielded = construction == Construction::kShielded;
  return std::string(R"(
  Enter Enter F1 Down Enter Enter
  Enter F1 Down Enter Enter Up Up "2" Enter Enter
  Enter Enter Enter Enter "5" Enter "1500" Enter "0.05" Enter
  "1000" Enter "800" Enter "5" Enter "750" Enter "90" Enter
  F1 )") +
         (shielded ? "Down" : "Down Down") +
         R"( Enter Enter Enter Enter F1 Down*4 Enter Esc
  Down Enter F1 Down Enter Enter Esc
  Down Enter "80" Enter Esc
  Down*4 Enter Enter
  Down Enter "10" Enter Enter "0.8" Enter
  Enter "8" Enter "1" Enter Esc
  Down Enter "3" Enter F2 Down*4 Enter Enter Enter "0.01" Enter Esc
  Down Enter Enter
  Down Enter F1 Enter Enter F1 Down Enter Enter "450" Enter "1000" Enter "1000" Enter "0.004" Enter
    "0.95" Enter "l" Enter Esc
  Down Down Enter F1 Down*3 Enter Enter "20" Enter "50" Enter "80" Enter Esc
  Down Enter )" +
         (shielded ? R"(F1 Down Down Enter Enter F1 Enter Enter Enter Enter "1.2" Enter Up "1" Up "0.005" Enter Esc)"
                   : R"("1.2" Enter "0.96" Enter "0.043" Enter "0.1" Enter "0.05" Enter "8" Enter
    F2 Down Enter Enter Enter Enter Enter "0.95" Enter "0.3" Enter "0.05" Enter Esc)") +
         R"(
  End Up Enter "PEC1" Enter Esc "A")";
}

// Runs the program on those keys in the current directory; the design stays
// in app::project.
inline void MakeCompleteDesign(Construction construction = Construction::kShielded) {
  HeadlessRun run(CompleteDesignKeys(construction));
  int code = -1;
  run.Run([&] { code = app::RunProgram(platform::Adapter::Vga); });
  ASSERT_EQ(code, 0);
  ASSERT_NE(app::project.mean.current, 0) << "the results page was computed";
  ASSERT_NE(app::project.compensation.capacitorCount, 0) << "the compensation was computed";
  ASSERT_NE(app::project.cooling.waterFlow, 0) << "the cooling was computed";
  if (construction == Construction::kShielded)
    ASSERT_NE(app::project.shield.shieldLosses, 0) << "the shield was computed";
  else
    ASSERT_NE(app::project.shunts.shuntLosses, 0) << "the shunts were computed";
}

}  // namespace testing_support
