// Main-menu item 15: the print menu, the five result pages on the screen
// and the print-outs of them.
#pragma once

#include <span>
#include <string_view>

#include "reports/pages.h"

namespace reports {

void ShowPrintMenu();

void ShowElectricalResults();
void ShowGeometryResults();
void ShowCompensationResults();
void ShowCoolingResults();
void ShowPowerBalance();

// Asks for the furnace's name when there is none yet, then prints the pages
// under the title; the message is the item's for a print-out that failed.
void PrintReport(std::string_view title, std::string_view message, std::span<const Page> pages);

}  // namespace reports
