// A print job's lines as the pages of a PDF: A4, a monospace font found
// through fontconfig, the margins and line height of a line printer, the
// code page's letters and signs as they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr double kPdfPageWidth = 595.28;   // [pt] A4
inline constexpr double kPdfPageHeight = 841.89;  // [pt]
inline constexpr double kPdfMargin = 36;          // [pt] half an inch all round
inline constexpr double kPdfLineHeight = 12;      // [pt] six lines to the inch
inline constexpr double kPdfPitch = 7.2;          // [pt] ten characters to the inch, narrower for longer lines
inline constexpr int kPdfLinesPerPage = static_cast<int>((kPdfPageHeight - 2 * kPdfMargin) / kPdfLineHeight);

// The PDF's bytes for lines of code-page bytes (without line ends); none
// when it could not be made. The title goes into the document's metadata.
std::optional<std::string> RenderPdf(const std::vector<std::string>& lines, std::string_view title);

}  // namespace platform
