// Main-menu item 15: the print menu, the five result pages on the screen
// and the print-outs of them.
#pragma once

#include <span>
#include <string_view>

#include "reports/pages.h"
#include "state/project_state.h"

namespace reports {

void ShowPrintMenu(state::ProjectState& p);

// A result page on the screen until a key; a page whose check fails shows its
// message and leaves its title standing.
void ShowResultPage(const state::ProjectState& p, Page page);

// Asks for the furnace's name when there is none yet, then prints the pages
// under the title; the message is the item's for a print-out that failed.
void PrintReport(state::ProjectState& p, std::string_view title, std::string_view message,
                 std::span<const Page> pages);

}  // namespace reports
