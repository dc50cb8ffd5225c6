/*
 * Turns code-page text lines into a PDF held in memory, through cairo functions reached by way of
 * LoadCairo. RenderPdf measures the font, fits the pitch to the longest line, then places the
 * lines page by page, each passing through PrintedText to become UTF-8. Cairo hands the document
 * to Append piece by piece, and the string is complete only after the surface is finished.
 * Failures come back as nullopt, never as a partial document.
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
              X(cairo_show_page) X(cairo_debug_reset_static_data) X(FcFini)

TAVIRONA_LIBRARY(Cairo, "libcairo.so.2", TAVIRONA_CAIRO_CALLS)

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Control codes would be the printer's commands; on paper they are blanks.
std::string PrintedText(std::string_view bytes) {
  std::string text;
  // The cast matters where char is signed: bytes from 128 up would be negative and turn into
  // blanks. One blank per control code keeps later columns in place.
  for (const char c : bytes) text += static_cast<unsigned char>(c) < 32 ? std::string(" ") : KamenickyToUtf8({&c, 1});
  return text;
}

// The font caches live until the program ends, and are given back then.
void ReleaseFontCaches() {
  // Cairo's caches hold fontconfig objects, so they must go before FcFini.
  LoadCairo()->cairo_debug_reset_static_data();
  LoadCairo()->FcFini();
}

}  // namespace

std::optional<std::string> RenderPdf(const std::vector<std::string>& lines, std::string_view title) {
  const Cairo* c = LoadCairo();
  if (c == nullptr) return std::nullopt;
  // A static initialiser registers the handler once, however many jobs are printed, and only after
  // LoadCairo has given a non-null table.
  static const bool cachesReleasedAtExit = std::atexit(ReleaseFontCaches) == 0;
  (void)cachesReleasedAtExit;
  // Declared before the surface so that it outlives it: destroying an unfinished surface on an
  // early return can still call Append.
  std::string pdf;
  std::unique_ptr<cairo_surface_t, decltype(c->cairo_surface_destroy)> surface(
      c->cairo_pdf_surface_create_for_stream(Append, &pdf, kPdfPageWidth, kPdfPageHeight), c->cairo_surface_destroy);
  if (c->cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  const std::string utf8Title(title);
  if (!utf8Title.empty()) c->cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, utf8Title.c_str());
  std::unique_ptr<cairo_t, decltype(c->cairo_destroy)> cr(c->cairo_create(surface.get()), c->cairo_destroy);
  // "monospace" is resolved by fontconfig.
  c->cairo_select_font_face(cr.get(), "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // At size 1 the advance of "M" is a fraction of the size; an advance of 0.6 and a pitch of 7.2
  // give size 12.
  c->cairo_set_font_size(cr.get(), 1);
  cairo_text_extents_t em;
  c->cairo_text_extents(cr.get(), "M", &em);
  if (em.x_advance <= 0) return std::nullopt;
  // A line printer's pitch, made narrower when the job's longest line would
  // not fit between the margins.
  size_t columns = 1;
  for (const std::string& line : lines) columns = std::max(columns, line.size());
  // The margins leave 523.28 pt, so 72 columns keep the 7.2 pitch, while 80 narrow it to about
  // 6.54. Starting columns at 1 avoids dividing by zero.
  const double pitch = std::min(kPdfPitch, (kPdfPageWidth - 2 * kPdfMargin) / static_cast<double>(columns));
  c->cairo_set_font_size(cr.get(), pitch / em.x_advance);
  c->cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_font_extents_t font;
  c->cairo_font_extents(cr.get(), &font);

  for (size_t n = 0; n < lines.size() || n == 0; ++n) {
    const int onPage = static_cast<int>(n % kPdfLinesPerPage);
    if (n > 0 && onPage == 0) c->cairo_show_page(cr.get());
    if (n >= lines.size()) break;
    // Text is placed by its baseline, hence the added ascent.
    c->cairo_move_to(cr.get(), kPdfMargin, kPdfMargin + onPage * kPdfLineHeight + font.ascent);
    c->cairo_show_text(cr.get(), PrintedText(lines[n]).c_str());
  }
  c->cairo_show_page(cr.get());
  // Read before the context is released, since the status goes with it.
  const cairo_status_t drawn = c->cairo_status(cr.get());
  cr.reset();
  // Finishing writes out the rest of the PDF, so the surface's status is checked again afterwards.
  c->cairo_surface_finish(surface.get());
  if (drawn != CAIRO_STATUS_SUCCESS || c->cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    return std::nullopt;
  return pdf;
}

}  // namespace platform
