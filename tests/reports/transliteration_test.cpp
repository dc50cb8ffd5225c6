/*
 * Checks the printer transliteration twice: sample strings go through the function, then a sweep
 * over codes 128 to 255 reads its table directly.
 */
#include "reports/transliteration.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/design_test.h"

namespace {

using testing_support::K;

TEST(TransliterationTest, EachClassOfCodes) {
  struct Case {
    const char* name;
    std::string text, sent;
  };
  const Case cases[] = {
      {"capitals", K("ČĎŤĚÍÁÉŽÓÚŠÝŘŇŮ"), "CDTEIAEZOUSYRNU"},
      {"small letters", K("éďčěžůýťáíóúňšř"), "edcezuytaiounsr"},
      {"kept signs", K("Ω δ ° ²"), K("Ω δ ° ²")},
      {"superscript three", K("m³"), "m3"},
      {"other letters", K("üäĹľĺÄôöÖÜĽÔŕŔ"), std::string(14, ' ')},
      {"line drawing, blocks and Greek", K("│╬█αΣµ"), std::string(6, ' ')},
      {"plain text", "Pec 12 [t/h]: ~", "Pec 12 [t/h]: ~"},
  };
  for (const Case& c : cases) EXPECT_EQ(reports::TransliterateForPrinter(c.text), c.sent) << c.name;
}

TEST(TransliterationTest, OnlyTheListedCodesSendAnythingButASpace) {
  int kept = 0;
  for (int code = 128; code < 256; ++code) {
    const char sent = reports::printTranslitTable[static_cast<size_t>(code - 128)];
    if (sent != ' ') ++kept;
    // Where char is signed, an upper-half code would be negative and pass the below-128 test
    // unnoticed, so compare it unsigned.
    const auto byte = static_cast<unsigned char>(sent);
    EXPECT_TRUE(byte < 128 || byte == code) << code << " is sent as another upper-half code";
  }
  // Capitals, small letters, the four signs kept as themselves, and the superscript three: 35
  // entries.
  EXPECT_EQ(kept, 15 + 15 + 4 + 1);
}

}  // namespace
