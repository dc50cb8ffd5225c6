/*
 * Draws a finished sweep as stacked panels with cairo and returns the picture's bytes, leaving the
 * writing of a file to the caller. DrawPlot opens the library, makes a surface for the format and
 * hands each panel to DrawPanel, which scales the values, draws axes and curves and lists the
 * legend. Both read the values by the plan's order: a row per grid point, with the second axis
 * running fastest. An empty result means the library could not be loaded or cairo reported an
 * error.
 */
#include "batch/plot.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/codepage.h"
#include "platform/library.h"

namespace batch {

namespace {

// What a plot uses of cairo, which is opened only when one is drawn.
// clang-format off
#define TAVIRONA_PLOT_CALLS(X)                                                                                   \
  X(cairo_svg_surface_create_for_stream) X(cairo_pdf_surface_create_for_stream) X(cairo_image_surface_create)    \
  X(cairo_surface_write_to_png_stream) X(cairo_surface_status) X(cairo_surface_finish) X(cairo_surface_destroy)  \
  X(cairo_create) X(cairo_destroy) X(cairo_status) X(cairo_select_font_face) X(cairo_set_font_size)              \
  X(cairo_text_extents) X(cairo_set_source_rgb) X(cairo_move_to) X(cairo_line_to) X(cairo_stroke)                \
  X(cairo_show_text) X(cairo_set_line_width) X(cairo_rectangle) X(cairo_paint) X(cairo_show_page) X(cairo_save)  \
  X(cairo_restore) X(cairo_translate) X(cairo_rotate) X(cairo_debug_reset_static_data) X(FcFini)
// clang-format on

TAVIRONA_LIBRARY(PlotCairo, "libcairo.so.2", TAVIRONA_PLOT_CALLS)

constexpr double kWidth = 800;
// Includes the 40 units below the axis that DrawPanel keeps for tick labels and the axis label.
constexpr double kPanelHeight = 300;
constexpr double kTop = 50, kBottom = 50;
// Margins left and right of the frame, which therefore runs from 90 to 570 of the 800 units.
constexpr double kLeft = 90, kLegend = 230;
constexpr double kCurveWidth = 1.75;  // curves and their legend swatches only

constexpr double kColours[][3] = {{0.12, 0.47, 0.71}, {0.84, 0.15, 0.16}, {0.17, 0.63, 0.17}, {1.0, 0.5, 0.05},
                                  {0.58, 0.4, 0.74},  {0.55, 0.34, 0.29}, {0.89, 0.47, 0.76}, {0.5, 0.5, 0.5}};

// The font caches live until the program ends, and are given back then.
void ReleaseFontCaches() {
  // Cairo's caches go first because they hold fontconfig objects, which must be let go before
  // FcFini. The loader's result is used unchecked, as this is registered only after a successful
  // load.
  LoadPlotCairo()->cairo_debug_reset_static_data();
  LoadPlotCairo()->FcFini();
}

// The closure is the std::string given when the surface was made or the PNG written; cairo may
// call this many times for one picture.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The fewest digits that read back as the same double, so 0.1 stays "0.1"; 32 characters are
// enough for any double.
std::string Shortest(double value) {
  char digits[32];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, end);
}

// A tick label: no more digits than the step calls for.
std::string TickText(double value, double step) {
  char text[32];
  // A step of 0.5 has a logarithm of about -0.3, rounded down to -1, and so gets one decimal; a
  // step of 20 would get -1 and is held at 0.
  const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(step))), 0, 12);
  // Very large or small values change to three significant digits, so 2500000 shows as 2.5e+06 and
  // does not crowd the margin.
  if (std::fabs(value) >= 1e6 || (std::fabs(value) < 1e-4 && value != 0))
    std::snprintf(text, sizeof text, "%.3g", value);
  else
    std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(value) < step / 2 ? 0.0 : value);
  return text;
}

// About five round steps (1, 2 or 5 times a power of ten) over the range.
double TickStep(double span) {
  const double raw = span / 5;
  const double power = std::pow(10, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0})
    if (raw <= m * power) return m * power;
  return 10 * power;
}

std::string Label(const Variable& v) { return v.unit.empty() ? v.name : v.name + " [" + std::string(v.unit) + "]"; }

// Borrows the library table and the context; DrawPlot has to keep both alive while it is used.
class Drawing {
 public:
  Drawing(const PlotCairo& c, cairo_t* cr) : c_(c), cr_(cr) {}

  // alignX is the share of the text's width that lies left of x: 0 starts there, 0.5 centres, 1
  // ends there. y is the baseline.
  void Text(double x, double y, const std::string& text, double size, double alignX = 0) {
    c_.cairo_set_font_size(cr_, size);
    cairo_text_extents_t e;
    c_.cairo_text_extents(cr_, text.c_str(), &e);
    c_.cairo_move_to(cr_, x - alignX * e.x_advance, y);
    c_.cairo_show_text(cr_, text.c_str());
  }
  void Line(double x1, double y1, double x2, double y2) {
    c_.cairo_move_to(cr_, x1, y1);
    c_.cairo_line_to(cr_, x2, y2);
    c_.cairo_stroke(cr_);
  }
  void Colour(double r, double g, double b) { c_.cairo_set_source_rgb(cr_, r, g, b); }
  void Width(double w) { c_.cairo_set_line_width(cr_, w); }

  const PlotCairo& c_;
  cairo_t* cr_;
};

void DrawPanel(Drawing& d, double top, const PlotPanel& panel, const SweepPlan& plan,
               const std::vector<std::vector<std::optional<double>>>& values) {
  const Axis& x = plan.axes[0];
  // Curves per variable: one for each value of the second axis, or one without it.
  const size_t inner = plan.axes.size() > 1 ? plan.axes[1].count : 1;
  const double left = kLeft, right = kWidth - kLegend, bottom = top + kPanelHeight - 40;
  double lo = HUGE_VAL, hi = -HUGE_VAL;
  for (const auto& row : values)
    for (size_t k = panel.first; k < panel.first + panel.count; ++k)
      if (row[k]) lo = std::min(lo, *row[k]), hi = std::max(hi, *row[k]);
  // With no value found lo is still above hi; the range 0 to 1 then lets the axes be drawn all the
  // same.
  const bool empty = lo > hi;
  if (empty) lo = 0, hi = 1;
  if (lo == hi) {
    // Equal limits would divide by zero in py. A constant 200 gets the range 180 to 220, a
    // constant 0 gets -1 to 1.
    const double pad = lo == 0 ? 1 : std::fabs(lo) * 0.1;
    lo -= pad;
    hi += pad;
  }
  // An axis may run downwards, so its ends are put in order; a single point is widened by 1 to
  // keep px from dividing by zero.
  const double xlo = std::min(x.from, x.to), xhi = std::max(x.from, x.to) == xlo ? xlo + 1 : std::max(x.from, x.to);
  auto px = [&](double v) { return left + (v - xlo) / (xhi - xlo) * (right - left); };
  // Cairo's y grows downwards, so larger values are taken off from the bottom edge.
  auto py = [&](double v) { return bottom - (v - lo) / (hi - lo) * (bottom - top); };

  // The frame, the ticks and their labels.
  d.Colour(0, 0, 0);
  d.Width(1);
  d.c_.cairo_rectangle(d.cr_, left, top, right - left, bottom - top);
  d.c_.cairo_stroke(d.cr_);
  const double xs = TickStep(xhi - xlo), ys = TickStep(hi - lo);
  // Starts at the first multiple of the step inside the range: from 50 to 1000 with step 200 the
  // ticks are 200, 400 and so on to 1000. The small allowance keeps the last one when the sum is
  // slightly over.
  for (double t = std::ceil(xlo / xs) * xs; t <= xhi + xs * 1e-9; t += xs) {
    d.Line(px(t), bottom, px(t), bottom + 5);
    d.Text(px(t), bottom + 17, TickText(t, xs), 10, 0.5);
  }
  for (double t = std::ceil(lo / ys) * ys; t <= hi + ys * 1e-9; t += ys) {
    d.Line(left - 5, py(t), left, py(t));
    d.Text(left - 8, py(t) + 3.5, TickText(t, ys), 10, 1);
  }
  const Variable& first = plan.shown[panel.first];
  // With several columns the panel's title names the axis and the first column's unit stands for
  // them all.
  const std::string yLabel = panel.count > 1 && !first.unit.empty() ? panel.title + " [" + std::string(first.unit) + "]"
                             : panel.count > 1                      ? panel.title
                                                                    : Label(first);
  // The label is turned to read upwards about its own middle; save and restore confine the turned
  // coordinates to it.
  d.c_.cairo_save(d.cr_);
  d.c_.cairo_translate(d.cr_, 22, (top + bottom) / 2);
  d.c_.cairo_rotate(d.cr_, -M_PI / 2);
  d.c_.cairo_set_font_size(d.cr_, 12);
  cairo_text_extents_t e;
  d.c_.cairo_text_extents(d.cr_, yLabel.c_str(), &e);
  d.c_.cairo_move_to(d.cr_, -e.x_advance / 2, 0);
  d.c_.cairo_show_text(d.cr_, yLabel.c_str());
  d.c_.cairo_restore(d.cr_);
  d.Text((left + right) / 2, bottom + 34, Label(x.variable), 12, 0.5);
  if (empty) d.Text((left + right) / 2, (top + bottom) / 2, "no value at any point", 12, 0.5);

  // A curve per variable and value of the second input, broken where a point has no value.
  size_t curve = 0;
  double legendY = top + 12;
  for (size_t k = panel.first; k < panel.first + panel.count; ++k) {
    for (size_t j = 0; j < inner; ++j, ++curve) {
      // Eight colours serve in turn, so the ninth curve has the first one's colour again. The
      // count runs on across the panel's variables.
      const double* colour = kColours[curve % std::size(kColours)];
      d.Colour(colour[0], colour[1], colour[2]);
      d.Width(kCurveWidth);
      bool open = false;
      for (size_t i = 0; i < x.count; ++i) {
        // With 3 values on the second axis, point i = 2 and j = 1 is row 2 * 3 + 1 = 7.
        const std::optional<double>& v = values[i * inner + j][k];
        if (!v) {
          // Strokes what was joined so far; the next value then starts with a move, which leaves
          // the gap open.
          if (open) d.c_.cairo_stroke(d.cr_);
          open = false;
          continue;
        }
        if (open)
          d.c_.cairo_line_to(d.cr_, px(x.At(i)), py(*v));
        else
          d.c_.cairo_move_to(d.cr_, px(x.At(i)), py(*v));
        open = true;
      }
      if (open) d.c_.cairo_stroke(d.cr_);
      // Entries stop at the frame's bottom, which leaves room for 17; further curves are drawn
      // without one.
      if (legendY < bottom) {
        // The swatch comes before the change to black, so it still has the curve's colour and
        // width.
        d.Line(right + 12, legendY - 4, right + 36, legendY - 4);
        d.Colour(0, 0, 0);
        std::string name = plan.shown[k].name;
        if (plan.axes.size() > 1) name += ", " + plan.axes[1].variable.name + " = " + Shortest(plan.axes[1].At(j));
        d.Text(right + 42, legendY, name, 10);
        legendY += 15;
      }
    }
  }
}

}  // namespace

std::optional<PlotFormat> PlotFormatOf(std::string_view fileName) {
  // The last dot counts, so "a.b.PDF" is a PDF; a name without a dot has no format.
  const size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view extension = fileName.substr(dot);
  if (platform::EqualIgnoringCase(extension, ".svg")) return PlotFormat::kSvg;
  if (platform::EqualIgnoringCase(extension, ".png")) return PlotFormat::kPng;
  if (platform::EqualIgnoringCase(extension, ".pdf")) return PlotFormat::kPdf;
  return std::nullopt;
}

std::optional<std::string> DrawPlot(PlotFormat format, std::string_view projectName, const SweepPlan& plan,
                                    const std::vector<PlotPanel>& panels,
                                    const std::vector<std::vector<std::optional<double>>>& values) {
  const PlotCairo* c = LoadPlotCairo();
  if (c == nullptr) return std::nullopt;
  // A static, so the release is registered once however many plots are drawn.
  static const bool cachesReleasedAtExit = std::atexit(ReleaseFontCaches) == 0;
  (void)cachesReleasedAtExit;
  const double height = kTop + kBottom + kPanelHeight * static_cast<double>(panels.size());
  // Declared before the surface, so that it outlives it: the surface may still append while being
  // finished or destroyed.
  std::string bytes;
  // SVG and PDF stream into bytes as they are made. An image has no stream and is encoded as PNG
  // only after drawing.
  cairo_surface_t* made =
      format == PlotFormat::kSvg ? c->cairo_svg_surface_create_for_stream(Append, &bytes, kWidth, height)
      : format == PlotFormat::kPdf
          ? c->cairo_pdf_surface_create_for_stream(Append, &bytes, kWidth, height)
          : c->cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kWidth), static_cast<int>(height));
  std::unique_ptr<cairo_surface_t, decltype(c->cairo_surface_destroy)> surface(made, c->cairo_surface_destroy);
  if (c->cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  std::unique_ptr<cairo_t, decltype(c->cairo_destroy)> cr(c->cairo_create(surface.get()), c->cairo_destroy);
  Drawing d(*c, cr.get());
  // A new RGB24 image is black, so the white ground has to be painted first.
  d.Colour(1, 1, 1);
  c->cairo_paint(cr.get());
  c->cairo_select_font_face(cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  d.Colour(0, 0, 0);
  std::string title(projectName);
  title +=
      ": " + plan.axes[0].variable.name + " from " + Shortest(plan.axes[0].from) + " to " + Shortest(plan.axes[0].to);
  d.Text(kWidth / 2, 28, title, 15, 0.5);
  for (size_t n = 0; n < panels.size(); ++n)
    DrawPanel(d, kTop + kPanelHeight * static_cast<double>(n), panels[n], plan, values);
  c->cairo_show_page(cr.get());
  // Read before the context is released, as the status is gone with it.
  const cairo_status_t drawn = c->cairo_status(cr.get());
  cr.reset();
  if (format == PlotFormat::kPng && drawn == CAIRO_STATUS_SUCCESS &&
      c->cairo_surface_write_to_png_stream(surface.get(), Append, &bytes) != CAIRO_STATUS_SUCCESS)
    return std::nullopt;
  // The SVG and PDF writers deliver their remaining bytes here, so this has to come before bytes
  // is returned, and the status is asked again for errors in that last output.
  c->cairo_surface_finish(surface.get());
  if (drawn != CAIRO_STATUS_SUCCESS || c->cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    return std::nullopt;
  return bytes;
}

}  // namespace batch
