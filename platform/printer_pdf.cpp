/*
 * Turns print jobs into the bytes of an A4 PDF with cairo. Both RenderPdf overloads hand MakePdf a
 * drawing function; MakePdf owns the surface and context, runs that function and returns the bytes
 * Append gathered, or nothing when a step failed. For a print-out's tables, Lay first flattens the
 * document into lines and PaginatePdf gives each its page, all before drawing starts, because the
 * first footer already names the page count. A job of plain lines needs no such pass: it puts a
 * fixed number of lines on a page.
 */
#include "platform/printer_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/codepage.h"
#include "platform/library.h"

namespace platform {

namespace {

// What a PDF print-out uses of cairo, and of fontconfig, which cairo pulls in.
#define TAVIRONA_CAIRO_CALLS(X)                                                                                   \
  X(cairo_pdf_surface_create_for_stream)                                                                          \
  X(cairo_pdf_surface_set_metadata) X(cairo_surface_status) X(cairo_surface_finish) X(cairo_surface_destroy)      \
      X(cairo_create) X(cairo_destroy) X(cairo_status) X(cairo_select_font_face) X(cairo_set_font_size)           \
          X(cairo_text_extents) X(cairo_font_extents) X(cairo_set_source_rgb) X(cairo_move_to) X(cairo_show_text) \
              X(cairo_show_page) X(cairo_line_to) X(cairo_set_line_width) X(cairo_stroke)                \
                  X(cairo_debug_reset_static_data) X(FcFini)

TAVIRONA_LIBRARY(Cairo, "libcairo.so.2", TAVIRONA_CAIRO_CALLS)

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Control codes would be the printer's commands; on paper they are blanks.
std::string PrintedText(std::string_view bytes) {
  std::string text;
  // Each byte is converted by itself. The cast to unsigned keeps bytes of 128 and up, negative
  // where char is signed, from passing for control codes.
  for (const char c : bytes) text += static_cast<unsigned char>(c) < 32 ? std::string(" ") : KamenickyToUtf8({&c, 1});
  return text;
}

// The font caches live until the program ends, and are given back then.
void ReleaseFontCaches() {
  // Cairo goes first: the fonts in its caches refer to fontconfig's objects, which FcFini then
  // frees.
  LoadCairo()->cairo_debug_reset_static_data();
  LoadCairo()->FcFini();
}

// A PDF of A4 pages, titled in its metadata, that `draw` fills with the
// cairo calls and context it is given; none when anything failed.
template <typename Draw>
std::optional<std::string> MakePdf(std::string_view title, Draw draw) {
  const Cairo* c = LoadCairo();
  if (c == nullptr) return std::nullopt;
  // The static registers the release once, however many PDFs are made, and only past the null
  // check, since ReleaseFontCaches uses the pointer untested.
  static const bool cachesReleasedAtExit = std::atexit(ReleaseFontCaches) == 0;
  (void)cachesReleasedAtExit;
  // Declared before the surface so that it is destroyed after it: cairo may still write through
  // Append while the surface is destroyed on an early return.
  std::string pdf;
  std::unique_ptr<cairo_surface_t, decltype(c->cairo_surface_destroy)> surface(
      c->cairo_pdf_surface_create_for_stream(Append, &pdf, kPdfPageWidth, kPdfPageHeight), c->cairo_surface_destroy);
  if (c->cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  const std::string utf8Title(title);
  if (!utf8Title.empty()) c->cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, utf8Title.c_str());
  std::unique_ptr<cairo_t, decltype(c->cairo_destroy)> cr(c->cairo_create(surface.get()), c->cairo_destroy);
  c->cairo_set_source_rgb(cr.get(), 0, 0, 0);
  if (!draw(*c, cr.get())) return std::nullopt;
  // An error sticks to the context and makes its later calls do nothing, so one look here covers
  // all the drawing. It must come before the context is given up.
  const cairo_status_t drawn = c->cairo_status(cr.get());
  cr.reset();
  // Finishing writes the end of the PDF through Append; until then the string is not a whole file.
  c->cairo_surface_finish(surface.get());
  if (drawn != CAIRO_STATUS_SUCCESS || c->cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    return std::nullopt;
  return pdf;
}

// --- a print-out's tables -------------------------------------------------

constexpr double kMargin = 56.7;  // [pt] 2 cm
constexpr double kBottom = kPdfPageHeight - kMargin;
constexpr double kFooterBaseline = kPdfPageHeight - 34;
constexpr double kUnitX = 330, kValueRight = kPdfPageWidth - kMargin, kIndent = 12;
constexpr int kHeadingKeeps = 2;  // a page's title never ends a page without its first rows

// One line as laid out; its texts in UTF-8.
struct DocLine {
  enum class Style { kName, kTitleRow, kGap, kTitle, kHeading, kRow, kNote } style;
  std::string left, unit, right;
  bool indented = false;
};

struct StyleOf {
  double height, size;  // [pt] the line's, its font's
  bool bold;
  int keep;
};

StyleOf Styled(DocLine::Style style) {
  switch (style) {
    case DocLine::Style::kName:
      return {22, 14, true, 0};
    case DocLine::Style::kTitleRow:
      return {14, 10, false, 0};
    case DocLine::Style::kGap:
      return {10, 10, false, 0};
    case DocLine::Style::kTitle:
      return {30, 12, true, kHeadingKeeps};
    case DocLine::Style::kHeading:
      return {20, 10, true, 1};
    case DocLine::Style::kRow:
    case DocLine::Style::kNote:
      return {14, 10, false, 0};
  }
  return {14, 10, false, 0};
}

// The first pair of the title block becomes the name line, later pairs plain rows; the gap follows
// only when there was a pair at all.
std::vector<DocLine> Lay(const PrintDocument& document) {
  using Style = DocLine::Style;
  std::vector<DocLine> lines;
  for (size_t n = 0; n < document.titleBlock.size(); ++n) {
    const auto& [label, value] = document.titleBlock[n];
    lines.push_back({n == 0 ? Style::kName : Style::kTitleRow, PrintedText(label) + " " + PrintedText(value), {}, {}});
  }
  if (!lines.empty()) lines.push_back({Style::kGap, {}, {}, {}});
  for (const PrintSection& section : document.sections) {
    lines.push_back({Style::kTitle, PrintedText(section.title), {}, {}});
    for (const PrintRow& row : section.rows)
      lines.push_back({row.heading ? Style::kHeading : Style::kRow, PrintedText(row.label), PrintedText(row.unit),
                       PrintedText(row.value), row.indented});
    for (const std::string& note : section.notes) lines.push_back({Style::kNote, PrintedText(note), {}, {}});
  }
  return lines;
}

}  // namespace

// Fills pages greedily in one pass, looking ahead over the lines each one keeps. With room 100 and
// heights 40, 40, 20 (keep 1) and 14, the third line needs 34 where 80 are used, so the pages are
// 0, 0, 1, 1.
std::vector<int> PaginatePdf(std::span<const PdfLine> lines, double room) {
  std::vector<int> pages;
  int page = 0;
  double used = 0;
  for (size_t n = 0; n < lines.size(); ++n) {
    double needed = 0;
    for (size_t k = n; k < lines.size() && k <= n + static_cast<size_t>(lines[n].keep); ++k) needed += lines[k].height;
    // On an empty page the line is placed even when it and its kept lines are too tall; otherwise
    // a blank page would come before it.
    if (used > 0 && used + needed > room) {
      ++page;
      used = 0;
    }
    pages.push_back(page);
    used += lines[n].height;
  }
  return pages;
}

std::optional<std::string> RenderPdf(const PrintDocument& document, std::string_view title) {
  const std::vector<DocLine> lines = Lay(document);
  std::vector<PdfLine> heights;
  for (size_t n = 0; n < lines.size(); ++n) {
    // A heading keeps the headings right under it too, with their first lines.
    int keep = Styled(lines[n].style).keep;
    // A title (keep 2) over one heading and two rows gets keep 3, so 30 + 20 + 14 + 14 = 78 pt
    // must fit; otherwise the heading would take the place of one of the rows.
    for (size_t k = n + 1; keep > 0 && k < lines.size() && lines[k].style == DocLine::Style::kHeading; ++k) ++keep;
    heights.push_back({Styled(lines[n].style).height, keep});
  }
  // 785.19 - 56.7 - 20 = 708.49 pt, which holds 50 plain rows of 14 pt.
  const std::vector<int> pages = PaginatePdf(heights, kBottom - kMargin - 20);
  // Page numbers never fall, so the last is the highest. A document without lines still gets one
  // page with its footer.
  const int pageCount = pages.empty() ? 1 : pages.back() + 1;
  return MakePdf(title, [&](const Cairo& c, cairo_t* cr) {
    const auto font = [&](double size, bool bold) {
      // "sans-serif" is resolved by fontconfig.
      c.cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
      c.cairo_set_font_size(cr, size);
    };
    // Measures in the font set last, so font() has to be called first.
    const auto width = [&](const std::string& text) {
      cairo_text_extents_t extents;
      c.cairo_text_extents(cr, text.c_str(), &extents);
      return extents.x_advance;
    };
    const auto show = [&](double x, double y, const std::string& text) {
      c.cairo_move_to(cr, x, y);
      c.cairo_show_text(cr, text.c_str());
    };
    const auto footer = [&](int page) {
      font(9, false);
      const std::string text = "strana " + std::to_string(page + 1) + " z " + std::to_string(pageCount);
      show((kPdfPageWidth - width(text)) / 2, kFooterBaseline, text);
      c.cairo_show_page(cr);
    };
    int page = 0;
    double top = kMargin;
    for (size_t n = 0; n < lines.size(); ++n) {
      if (pages[n] != page) {
        footer(page);
        page = pages[n];
        top = kMargin;
      }
      const DocLine& line = lines[n];
      const StyleOf style = Styled(line.style);
      // Text stands 4 pt above its line's lower edge: a title's baseline is 26 pt below its top
      // and its rule 30 pt.
      const double baseline = top + style.height - 4;
      font(style.size, style.bold);
      show(kMargin + (line.indented ? kIndent : 0), baseline, line.left);
      if (!line.unit.empty()) show(kUnitX, baseline, line.unit);
      if (!line.right.empty()) show(kValueRight - width(line.right), baseline, line.right);
      if (line.style == DocLine::Style::kTitle) {
        c.cairo_set_line_width(cr, 0.6);
        c.cairo_move_to(cr, kMargin, baseline + 4);
        c.cairo_line_to(cr, kValueRight, baseline + 4);
        c.cairo_stroke(cr);
      }
      top += style.height;
    }
    footer(page);
    return true;
  });
}

std::optional<std::string> RenderPdf(const std::vector<std::string>& lines, std::string_view title) {
  return MakePdf(title, [&](const Cairo& c, cairo_t* cr) {
    // "monospace" is resolved by fontconfig.
    c.cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    c.cairo_set_font_size(cr, 1);
    cairo_text_extents_t em;
    c.cairo_text_extents(cr, "M", &em);
    // Without a usable advance the division below would give no font size, so the job fails.
    if (em.x_advance <= 0) return false;
    // A line printer's pitch, made narrower when the job's longest line would
    // not fit between the margins.
    size_t columns = 1;
    // Counted in code-page bytes, before UTF-8 lengthens some. Starting at 1 avoids a division by
    // zero. 72 columns leave 523.28 / 72 = 7.27 pt, so the pitch stays 7.2; 80 columns narrow it
    // to 6.54.
    for (const std::string& line : lines) columns = std::max(columns, line.size());
    const double pitch = std::min(kPdfPitch, (kPdfPageWidth - 2 * kPdfMargin) / static_cast<double>(columns));
    c.cairo_set_font_size(cr, pitch / em.x_advance);
    cairo_font_extents_t font;
    c.cairo_font_extents(cr, &font);
    // An empty job enters once, breaks out and still yields a blank page. A full page is emitted
    // only when another line follows, so 64 lines make one page, not a second blank one.
    for (size_t n = 0; n < lines.size() || n == 0; ++n) {
      const int onPage = static_cast<int>(n % kPdfLinesPerPage);
      if (n > 0 && onPage == 0) c.cairo_show_page(cr);
      if (n >= lines.size()) break;
      c.cairo_move_to(cr, kPdfMargin, kPdfMargin + onPage * kPdfLineHeight + font.ascent);
      c.cairo_show_text(cr, PrintedText(lines[n]).c_str());
    }
    c.cairo_show_page(cr);
    return true;
  });
}

}  // namespace platform
