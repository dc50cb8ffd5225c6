#include "platform/printer_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/codepage.h"

namespace platform {

namespace {

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Control codes would be the printer's commands; on paper they are blanks.
std::string PrintedText(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) text += static_cast<unsigned char>(c) < 32 ? std::string(" ") : KamenickyToUtf8({&c, 1});
  return text;
}

// The font caches live until the program ends, and are given back then.
void ReleaseFontCaches() {
  cairo_debug_reset_static_data();
  FcFini();
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

}  // namespace

std::optional<std::string> RenderPdf(const std::vector<std::string>& lines, std::string_view title) {
  static const bool cachesReleasedAtExit = std::atexit(ReleaseFontCaches) == 0;
  (void)cachesReleasedAtExit;
  std::string pdf;
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_pdf_surface_create_for_stream(Append, &pdf, kPdfPageWidth, kPdfPageHeight));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  const std::string utf8Title(title);
  if (!utf8Title.empty()) cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, utf8Title.c_str());
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
  // "monospace" is resolved by fontconfig.
  cairo_select_font_face(cr.get(), "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr.get(), 1);
  cairo_text_extents_t em;
  cairo_text_extents(cr.get(), "M", &em);
  if (em.x_advance <= 0) return std::nullopt;
  // A line printer's pitch, made narrower when the job's longest line would
  // not fit between the margins.
  size_t columns = 1;
  for (const std::string& line : lines) columns = std::max(columns, line.size());
  const double pitch = std::min(kPdfPitch, (kPdfPageWidth - 2 * kPdfMargin) / static_cast<double>(columns));
  cairo_set_font_size(cr.get(), pitch / em.x_advance);
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_font_extents_t font;
  cairo_font_extents(cr.get(), &font);

  for (size_t n = 0; n < lines.size() || n == 0; ++n) {
    const int onPage = static_cast<int>(n % kPdfLinesPerPage);
    if (n > 0 && onPage == 0) cairo_show_page(cr.get());
    if (n >= lines.size()) break;
    cairo_move_to(cr.get(), kPdfMargin, kPdfMargin + onPage * kPdfLineHeight + font.ascent);
    cairo_show_text(cr.get(), PrintedText(lines[n]).c_str());
  }
  cairo_show_page(cr.get());
  const cairo_status_t drawn = cairo_status(cr.get());
  cr.reset();
  cairo_surface_finish(surface.get());
  if (drawn != CAIRO_STATUS_SUCCESS || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    return std::nullopt;
  return pdf;
}

}  // namespace platform
