// Print jobs as the pages of a PDF, A4, in fonts found through fontconfig,
// the code page's letters and signs as they are: a print-out's tables under
// a title block, numbered "strana N z M"; a job of lines alone in the margins
// and line height of a line printer.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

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
// The PDF's bytes for a print-out's tables; none when it could not be made.
std::optional<std::string> RenderPdf(const PrintDocument& document, std::string_view title);

// A laid-out line of a print-out: its height, and how many of the lines
// after it must stand on its page with it (a heading keeps its first lines).
struct PdfLine {
  double height = 0;  // [pt]
  int keep = 0;
};
// The page (from 0) of each line, on pages that hold `room` points of lines:
// a line starts a new page when it, with the lines it keeps, would not fit
// below the lines already on its page.
std::vector<int> PaginatePdf(std::span<const PdfLine> lines, double room);

}  // namespace platform
