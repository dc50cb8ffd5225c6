#include "reports/transliteration.h"

#include <cstdint>

namespace reports {

namespace {

struct Replacement {
  uint8_t code;
  char sent;
};

// Č Ď Ť Ě Í Á É Ž Ó Ú Š Ý Ř Ň Ů, then é ď č ě ž ů ý ť á í ó ú ň š ř, then
// Ω δ ° ² kept and the superscript three.
constexpr Replacement kReplacements[] = {
    {128, 'C'}, {133, 'D'}, {134, 'T'}, {137, 'E'}, {139, 'I'}, {143, 'A'}, {144, 'E'}, {146, 'Z'},
    {149, 'O'}, {151, 'U'}, {155, 'S'}, {157, 'Y'}, {158, 'R'}, {165, 'N'}, {166, 'U'},
    {130, 'e'}, {131, 'd'}, {135, 'c'}, {136, 'e'}, {145, 'z'}, {150, 'u'}, {152, 'y'}, {159, 't'},
    {160, 'a'}, {161, 'i'}, {162, 'o'}, {163, 'u'}, {164, 'n'}, {168, 's'}, {169, 'r'},
    {234, static_cast<char>(234)}, {235, static_cast<char>(235)}, {248, static_cast<char>(248)},
    {253, static_cast<char>(253)}, {254, '3'},
};

constexpr std::array<char, 128> BuildTable() {
  std::array<char, 128> table{};
  table.fill(' ');
  for (const Replacement& r : kReplacements) table[r.code - 128u] = r.sent;
  return table;
}

}  // namespace

const std::array<char, 128> printTranslitTable = BuildTable();

std::string TransliterateForPrinter(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (const auto code = static_cast<unsigned char>(c); code >= 128) c = printTranslitTable[code - 128u];
  return out;
}

}  // namespace reports
