// The text a PDF reader extracts from a print job's file, with runs of
// blanks made one, so that the reader's layout of the columns does not matter.
#pragma once

#include <string>

#include "tests/screens/process.h"

namespace testing_support {

inline std::string Squeezed(const std::string& text) {
  std::string out;
  for (const char c : text)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}

inline std::string PdfText(const std::string& path) {
  return Squeezed(Run("pdftotext -layout -enc UTF-8 " + Quote(path) + " -").output);
}

}  // namespace testing_support
