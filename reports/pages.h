// The five result pages of a finished design: their checks, the values that
// exist only on them, the texts the screen shows at their cells and the
// lines a print-out sends. Functions of a project state passed in; nothing
// here draws or prints.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"
#include "state/project_state.h"

namespace reports {

using state::Float6;

enum class Page { kElectrical = 1, kGeometry, kCompensation, kCooling, kPowerBalance };
inline constexpr Page kAllPages[] = {Page::kElectrical, Page::kGeometry, Page::kCompensation, Page::kCooling,
                                     Page::kPowerBalance};

// The values the pages compute from the design. A value whose divisor is 0
// (or whose result is no number) is none, and the pages show a mark for it.
struct DerivedValues {
  Float6 k = 0;                                 // voltage ratio U2 / inductorTerminalVoltage
  std::optional<Float6> usefulPower;            // [kW] Pu
  std::optional<Float6> supplyVoltage;          // [V]
  std::optional<Float6> thermalEfficiency;      // ηt, 0..1
  std::optional<Float6> meltingRate;            // [t/h]
  std::optional<Float6> energyConsumption;      // [kWh/t]; none at a melting rate of 0
  std::optional<Float6> symmetrisingReactance;  // [Ω] Xl = Xc
  std::optional<Float6> chokeInductance;        // [H]
  std::optional<Float6> capacitance;            // [F]
  std::optional<Float6> specificChargePower;    // [kW/t]
  std::optional<Float6> meniscusHeight;         // [m]
  std::optional<Float6> capacitorCurrent;       // [A]
};
DerivedValues DerivedValuesOf(const state::ProjectState& p);

// The warnings of a page that can be shown, in Czech: what its design holds
// that cannot be right. The values stay as computed.
std::vector<std::string_view> Warnings(Page page, const state::ProjectState& p);
// A warning as the pages print it.
std::string WarningLine(std::string_view warning);

// The checks of the screen page and of the printed page differ in one text;
// standard error is told in English.
enum class Medium { kScreen, kPrinter, kStandardError };
// The message of the page's first failing check; none when the page can be shown.
std::optional<std::string_view> FailedCheck(Page page, const state::ProjectState& p, Medium medium);

// A text at a client cell of the work window: a label, or a value (shown in
// the window's value colour).
struct PlacedText {
  int column = 0, row = 0;
  std::string text;
  bool value = false;
  bool operator==(const PlacedText&) const = default;
};
// The title the work window shows over the page.
std::string_view ScreenTitle(Page page);
// The screen page's texts, for a page whose check has passed.
std::vector<PlacedText> ScreenPage(Page page, const state::ProjectState& p);

// The printed page's lines, without their CRLF ends: its title, dashes and
// an empty line, the rows, and two empty lines. For a page whose check has passed.
std::vector<std::string> PrintedPage(Page page, const state::ProjectState& p);
// The two lines every print-out starts with: the furnace's name and an empty line.
std::vector<std::string> PrintHeader(std::string_view projectFileName);

// A whole print-out of the pages, as printReport sends it once a name is
// known: the header, then each page whose check passes; the messages of the
// pages left out, in order. The document holds the same pages as the screens
// show them (their letters, their decimals), under a title block of the
// furnace's name, the date and the program, for the destinations that lay
// pages out; a page's warnings go into its section's notes.
struct PrintOut {
  std::vector<std::string> lines;
  // The same with each page's warnings under its rows, as the report
  // subcommand prints them.
  std::vector<std::string> warnedLines;
  std::vector<std::string_view> messages;
  platform::PrintDocument document;
};
PrintOut PrintOutOf(const state::ProjectState& p, std::span<const Page> pages, std::string_view date = {});

// The text shown in place of a value that has none.
std::string Mark(int width);

}  // namespace reports
