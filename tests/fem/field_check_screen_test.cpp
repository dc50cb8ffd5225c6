// The field check from the results page: F5 with its hint on the status
// line, the busy box that Esc cancels, the table window, and the messages
// for a design it cannot describe and for a missing solver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/main_program.h"
#include "app/record.h"
#include "tests/fem/furnace.h"
#include "tests/support/screen_test.h"
#include "tests/support/temp_directory.h"

namespace {

using app::project;

class FieldCheckScreen : public testing_support::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    project = testing_support::OneTonneFurnace();
  }
  // The results page as the main menu opens it, with its field-check key.
  bool Run(std::string_view keys) {
    return ScreenTest::Run([] { app::OpenItem(ui::MainItem::kElectricalResults); }, keys);
  }
  bool Shows(size_t snap, const char* text) const { return Screen(snap).find(text) != std::string::npos; }
};

TEST_F(FieldCheckScreen, F5ShowsTheTableOverTheResultsPage) {
  ASSERT_TRUE(Run("snap F5 snap Esc snap Enter"));
  EXPECT_TRUE(Shows(0, "F5-Kontrola polem")) << Screen(0);
  ExpectFrame(1, 1, 1, 78, " Kontrola induktoru polem ");
  for (const char* text : {"hrubší", "hrubé", "střední", "pole", " chyba", "Trafo", "odpor vn.", "Stř.hod.",
                           "rozdíl", "Pvinutí", "Kopule: tlak", "závitů; proud", "* nejbližší metoda."})
    EXPECT_TRUE(Shows(1, text)) << text << "\n" << Screen(1);
  EXPECT_EQ(Screen(1).find("nan"), std::string::npos);
  // Esc closes the table and the page is there again, still waiting.
  EXPECT_TRUE(Shows(2, " M    E    T    O    D    A "));
  EXPECT_FALSE(Shows(2, "Kontrola induktoru polem"));
}

TEST_F(FieldCheckScreen, EscInTheBusyBoxCancels) {
  ASSERT_TRUE(Run("F5 Esc snap Enter snap Enter"));
  EXPECT_TRUE(Shows(0, "Kontrola polem přerušena.")) << Screen(0);
  EXPECT_TRUE(Shows(1, " M    E    T    O    D    A "));
}

TEST_F(FieldCheckScreen, WhatCannotBeCheckedIsSaidAndNothingRuns) {
  const char* kept = std::getenv("PATH");
  const std::string path = kept ? kept : "";
  project.conductor.profileNumber = 0;
  ASSERT_TRUE(Run("F5 snap Enter Enter"));
  EXPECT_TRUE(Shows(0, "Není zvolen vodič induktoru")) << Screen(0);

  project = testing_support::OneTonneFurnace();
  setenv("PATH", "/nonexistent", 1);
  const bool left = Run("F5 snap Enter Enter");
  setenv("PATH", path.c_str(), 1);
  ASSERT_TRUE(left);
  EXPECT_TRUE(Shows(0, "Chybí program gmsh: nainstaluj balíček gmsh")) << Screen(0);
}

// A failing solver's window names it and shows the end of its log; the
// results page is there again after it.
TEST_F(FieldCheckScreen, AFailingSolverShowsTheEndOfItsLog) {
  testing_support::TempDirectory dir;
  for (const char* program : {"gmsh", "getdp"}) {
    testing_support::TempDirectory::Write(dir.path() / program, "#!/bin/sh\necho 'Error   : no room'\nexit 1\n");
    std::filesystem::permissions(dir.path() / program, std::filesystem::perms::owner_all);
  }
  const std::string path = std::getenv("PATH");
  setenv("PATH", dir.path().c_str(), 1);
  const bool left = Run("F5 snap Enter snap Enter");
  setenv("PATH", path.c_str(), 1);
  ASSERT_TRUE(left);
  ExpectFrame(0, 1, 5, 78, " Kontrola induktoru polem ");
  EXPECT_TRUE(Shows(0, "Program gmsh skončil s chybou (kód 1)")) << Screen(0);
  EXPECT_TRUE(Shows(0, "Error   : no room")) << Screen(0);
  EXPECT_TRUE(Shows(1, " M    E    T    O    D    A "));
}

}  // namespace
