// What the printer receives for texts the user typed or the design holds: it
// knows no Czech letters, so the upper half of the code page is replaced.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace reports {

// The byte sent for each code 128 to 255 (index code − 128): the accented
// letters without their accents, Ω δ ° ² as they are, the superscript three
// as "3", every other sign a space.
extern const std::array<char, 128> printTranslitTable;

// The text with every code from 128 on replaced through the table; codes
// below 128 pass unchanged.
std::string TransliterateForPrinter(std::string_view text);

}  // namespace reports
