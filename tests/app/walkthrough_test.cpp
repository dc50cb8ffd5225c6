// The README's walkthrough, played as its key script: the design it makes
// and the main menu it pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/main_program.h"
#include "state/project_state.h"
#include "tests/batch/complete_design.h"
#include "tests/support/headless.h"
#include "tests/support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDirectory;

TEST(WalkthroughTest, TheReadmesKeysMakeTheCompleteDesignAndItsMenuIsTheReadmes) {
  const fs::path source(TAVIRONA_SOURCE_DIR);
  TempDirectory dir;
  testing_support::MakeCompleteDesign();
  const std::string complete = TempDirectory::Read("PEC1.par");
  fs::remove("PEC1.par");

  testing_support::HeadlessRun run(TempDirectory::Read(source / "docs" / "walkthrough.keys"));
  int code = -1;
  run.Run([&] { code = app::RunProgram(platform::Adapter::Vga); });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(TempDirectory::Read("PEC1.par"), complete) << "typed with decimal commas, the same design";

  // The README shows the first snapshot, the main menu, as a block of its own.
  const std::string readme = TempDirectory::Read(source / "README.md");
  ASSERT_FALSE(run.snapshots().empty());
  std::string menu;
  for (int row = 0; row < 24; ++row) menu += run.Line(0, row).substr(0, run.Line(0, row).find_last_not_of(' ') + 1) + "\n";
  EXPECT_NE(readme.find("```\n" + menu + "```"), std::string::npos) << menu;
}

}  // namespace
