/*
 * Turns cell coordinates into pixels and draws a stack of windows, with their texts, numbers,
 * message boxes and sketches, on one shared graphics surface. InitScreen has to run first, because
 * it sets the colours and the cell size the drawing relies on. Open saves the pixels a window will
 * cover and pushes it; Pop puts them back and uncovers the window below, so windows must close in
 * the reverse order of opening. Between calls the viewport rests on the top window's client area,
 * and code that moves it for a frame, title or status line ends with ClipToClient.
 */
#include "ui/screen.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/codepage.h"
#include "platform/frontend.h"
#include "ui/form.h"

namespace ui {

using platform::Gfx;

ColourSet desktopColours;
ColourSet menuColours;
ColourSet listColours;
ColourSet messageColours;

int16_t graphDriver = kVga;
int16_t graphMode = 1;
// Pixels per cell, worked out by InitScreen from the surface size. Changing them while windows are
// open would misplace the saved images, since Pop computes their positions again from cells.
uint8_t cellWidth = 8;
uint8_t cellHeight = 14;

// Owns the top window, which owns the one below it, and so on down; windowCount must change
// together with this chain.
std::unique_ptr<Window> topWindow;
int windowCount = 0;

std::array<std::string, 11> keyHints;
bool keyHintsChanged = false;

namespace {

struct ColourSets {
  ColourSet desktop, menu, list, message;
};

// Rows follow ColourSets (desktop, menu, list, message) and numbers follow ColourSet, so the
// desktop has background 1, title 4, frame 14, text 7 and value 14.
constexpr ColourSets kColourAdapterSets = {
    {1, 4, 14, 7, 14},
    {2, 6, 14, 0, 9},
    {3, 0, 15, 0, 1},
    {4, 6, 14, 7, 14},
};

constexpr ColourSets kHerculesSets = {
    {0, 0, 7, 7, 7},
    {7, 7, 0, 0, 0},
    {7, 7, 0, 0, 0},
    {7, 7, 0, 0, 0},
};

constexpr platform::FillMask kLightSlashes = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
constexpr uint16_t kCentreLine = 0b1100111111111100;

constexpr int kBrown = 6;
constexpr int kRed = 4;
constexpr int kYellow = 14;

constexpr size_t kMaxTitle = 80;
constexpr size_t kMaxText = 80;
constexpr int kLargeWindowCells = 1024;

void SetViewport(const platform::Rect& r) { Gfx().SetViewport(r.x1, r.y1, r.x2, r.y2); }

// Texts are placed relative to the current viewport, so skipping this after moving it would shift
// whatever is written next. With no window open the whole surface is used.
void ClipToClient() {
  if (topWindow)
    SetViewport(ClientRect(topWindow->x1, topWindow->y1, topWindow->x2, topWindow->y2));
  else
    Gfx().SetViewport(0, 0, Gfx().MaxX(), Gfx().MaxY());
}

// Draws a text at a cell relative to the current viewport's origin.
void DrawText(int x, int y, std::string_view text, int background, int textColour) {
  // Each byte takes one cell, so the text must be in a single-byte encoding for the widths to come
  // out right.
  text = text.substr(0, std::min(text.size(), kMaxText));
  if (text.empty()) return;
  auto& g = Gfx();
  const int length = static_cast<int>(text.size());
  g.SetFillStyle(platform::kSolidFill, background);
  // The bar leaves the cell's top pixel line alone and reaches one pixel past the last cell: 3
  // characters at x = 2 with 8-pixel cells cover 16 to 40.
  g.Bar(cellWidth * x, cellHeight * y + 1, cellWidth * (x + length), cellHeight * (y + 1) - 1);
  g.SetColour(textColour);
  const int top = cellHeight * y + 3;
  if (cellWidth == 8) {
    g.OutText(cellWidth * x, top, text);
  } else {
    // A 9-pixel cell holds its 8-pixel glyph one pixel in from the left.
    for (int k = 0; k < length; ++k) g.OutText(cellWidth * (x + k) + 1, top, text.substr(static_cast<size_t>(k), 1));
  }
}

// Subtracts the window's origin because the viewport is expected to start at the window's top-left
// corner, not at the screen's.
void DrawFrame(const Window& w) {
  const platform::Rect f = FrameRect(w.x1, w.y1, w.x2, w.y2);
  auto& g = Gfx();
  g.SetColour(w.frameColour);
  g.SetLinePattern(platform::kSolidLine);
  g.Rectangle(f.x1 - cellWidth * w.x1, f.y1 - cellHeight * w.y1, f.x2 - cellWidth * w.x1, f.y2 - cellHeight * w.y1);
}

// Expects the viewport on the window's full rectangle.
void DrawTitle(const Window& w) {
  if (w.title.empty()) return;
  // Centres over the full width, borders included: 9 characters in a window of 20 cells start at
  // column (20 - 9) / 2 = 5.
  const int column = ((w.x2 + 1 - w.x1) - static_cast<int>(w.title.size())) / 2;
  DrawText(column, 0, w.title, w.frameColour, w.titleColour);
}

void Open(int x1, int y1, int x2, int y2, std::string_view title, const ColourSet& colours, bool save) {
  auto w = std::make_unique<Window>();
  w->x1 = x1;
  w->y1 = y1;
  w->x2 = x2;
  w->y2 = y2;
  w->title = std::string(title.substr(0, std::min(title.size(), kMaxTitle)));
  w->background = colours.background;
  w->titleColour = colours.title;
  w->frameColour = colours.frame;
  w->textColour = colours.text;
  w->valueColour = colours.value;
  const platform::Rect r = WindowRect(x1, y1, x2, y2);
  SetViewport(r);
  auto& g = Gfx();
  if (save) {
    // The halves meet at row m: a window on rows 0 to 24 splits at row 12. Pop repeats this
    // formula to place the lower half, so both must change together.
    if ((x2 + 1 - x1) * (y2 + 1 - y1) >= kLargeWindowCells) {
      // Two images: one saved image holds less than 64 KB, as ImageSize counts it.
      const int m = (y1 + y2 + 1) / 2;
      w->savedUpper = g.GetImage({r.x1, r.y1, r.x2, cellHeight * m});
      w->savedLower = g.GetImage({r.x1, cellHeight * m, r.x2, r.y2});
    } else {
      w->savedUpper = g.GetImage(r);
    }
  }
  // Clearing first is implied: the solid fill covers every pixel.
  g.SetFillStyle(platform::kSolidFill, w->background);
  g.Bar(0, 0, r.x2 - r.x1, r.y2 - r.y1);
  DrawFrame(*w);
  DrawTitle(*w);
  // The old top must move into below before topWindow is overwritten, or the windows underneath
  // would be destroyed.
  w->below = std::move(topWindow);
  topWindow = std::move(w);
  ++windowCount;
  ClipToClient();
}

void Pop(bool restore) {
  if (!topWindow) return;
  // Taking the window out first keeps its saved images alive until they are drawn. A window opened
  // without saving has none, so its pixels stay on the screen even when restore is true.
  std::unique_ptr<Window> w = std::move(topWindow);
  if (restore) {
    auto& g = Gfx();
    g.SetViewport(0, 0, g.MaxX(), g.MaxY());
    const platform::Rect r = WindowRect(w->x1, w->y1, w->x2, w->y2);
    if (w->savedUpper) g.PutImage(r.x1, r.y1, *w->savedUpper);
    if (w->savedLower) g.PutImage(r.x1, cellHeight * ((w->y1 + w->y2 + 1) / 2), *w->savedLower);
  }
  topWindow = std::move(w->below);
  --windowCount;
  ClipToClient();
}

// The bottom frame line of the top window with the text on it.
void DrawStatusLine(const std::string& text) {
  if (!topWindow) return;
  const Window& w = *topWindow;
  const platform::Rect r = WindowRect(w.x1, w.y1, w.x2, w.y2);
  SetViewport(r);
  auto& g = Gfx();
  const int bottom = cellHeight * (w.y2 - w.y1);
  g.SetFillStyle(platform::kSolidFill, w.background);
  // Wipes the old text between the two corner cells, which hold the frame's vertical lines. The
  // wipe also removes the bottom frame line, so that is drawn again before the text; an empty text
  // leaves just the line.
  g.Bar(cellWidth, bottom, cellWidth * (w.x2 - w.x1) - 1, bottom + cellHeight - 1);
  const platform::Rect f = FrameRect(w.x1, w.y1, w.x2, w.y2);
  g.SetColour(w.frameColour);
  g.SetLinePattern(platform::kSolidLine);
  g.Line(f.x1 - r.x1, f.y2 - r.y1, f.x2 - r.x1, f.y2 - r.y1);
  DrawText(2, w.y2 - w.y1, text, w.background, w.frameColour);
  ClipToClient();
}

// Joins the hints in key order, skipping empty slots: "Help" in slot 1 and "End" in slot 10 give "
// F1-Help F10-End ".
void RedrawKeyHints() {
  keyHintsChanged = false;
  std::string text;
  for (int n = 1; n <= 10; ++n) {
    if (keyHints[static_cast<size_t>(n)].empty()) continue;
    text += " F" + std::to_string(n) + "-" + keyHints[static_cast<size_t>(n)];
  }
  if (!text.empty()) text += ' ';
  DrawStatusLine(text);
}

// The fill is bounded by the top window's text colour, so the outline around x, y must be closed
// and drawn in that colour. WriteAt with a non-empty text leaves it as the drawing colour; the
// sketch functions do not set it themselves.
void Fill(int x, int y, const platform::FillMask& mask, int colour) {
  auto& g = Gfx();
  g.SetFillStyle(mask, colour);
  g.FloodFill(x, y, topWindow ? topWindow->textColour : 15);
}

// Joins consecutive points without closing the shape, so a closed one repeats its first point at
// the end. The list must hold at least one point.
void Polyline(std::initializer_list<std::pair<int, int>> points) {
  const auto* p = points.begin();
  for (const auto* q = p + 1; q != points.end(); p = q++) Gfx().Line(p->first, p->second, q->first, q->second);
}

// A box of the message colours with its text's lines over a key prompt
// (both prompts are 26 characters long); returns the key that closed it.
int KeyBox(std::string_view title, std::initializer_list<std::string_view> lines, std::string_view prompt) {
  int n = 25;
  for (std::string_view line : lines) n = std::max(static_cast<int>(line.size()), n);
  // The box is n + 7 cells wide: n = 25 gives columns 23 to 54. Lines of up to 73 characters fit;
  // a longer one would make x1 negative.
  const int x1 = (72 - n) / 2;
  const int rows = static_cast<int>(lines.size());
  OpenWindow(x1, 17, x1 + n + 6, 19 + rows, title, messageColours);
  int row = 0;
  for (std::string_view line : lines) WriteAt(2, row++, line);
  // Centres the 26-character prompt in the client width of n + 5 cells: n = 25 gives (30 - 26) / 2
  // = 2. A prompt of another length needs another constant.
  WriteAt((n - 21) / 2, row, prompt);
  const int key = ReadKeyCode();
  CloseWindow();
  return key;
}

}  // namespace

// The right and bottom edges are the first pixels of the next cells: with 8 by 14 cells, a window
// from 0, 0 to 79, 24 gives 0, 0, 640, 350.
platform::Rect WindowRect(int x1, int y1, int x2, int y2) {
  return {cellWidth * x1, cellHeight * y1, cellWidth * (x2 + 1), cellHeight * (y2 + 1)};
}

// Runs through the middle of the border cells, so the same window gives 4, 7, 636, 343.
platform::Rect FrameRect(int x1, int y1, int x2, int y2) {
  return {cellWidth * x1 + cellWidth / 2, cellHeight * y1 + cellHeight / 2, cellWidth * (x2 + 1) - cellWidth / 2,
          cellHeight * (y2 + 1) - cellHeight / 2};
}

// Leaves out the one-cell border on each side: the same window gives 8, 14, 632, 336, an area of
// 78 by 23 cells.
platform::Rect ClientRect(int x1, int y1, int x2, int y2) {
  return {cellWidth * (x1 + 1), cellHeight * (y1 + 1), cellWidth * x2, cellHeight * y2};
}

bool InitScreen(platform::Adapter adapter) {
  const bool hercules = adapter == platform::Adapter::Hercules;
  graphDriver = hercules ? kHercMono : kVga;
  graphMode = hercules ? 0 : 1;
  const ColourSets& sets = hercules ? kHerculesSets : kColourAdapterSets;
  desktopColours = sets.desktop;
  menuColours = sets.menu;
  listColours = sets.list;
  messageColours = sets.message;
  auto& g = Gfx();
  g.Init(adapter);
  g.ClearDevice();
  // Must follow Init, which sets up the surface being measured. A 640 by 350 surface gives 8 by 14
  // cells, and 720 by 348 gives 9 by 14; the added 3 lets 348 lines still yield 14.
  cellWidth = static_cast<uint8_t>((g.MaxX() + 1) / 80);
  cellHeight = static_cast<uint8_t>((g.MaxY() + 3) / 25);
  // Drops the old stack without restoring pixels, since the screen has just been cleared.
  topWindow.reset();
  windowCount = 0;
  keyHints = {};
  keyHintsChanged = false;
  currentForm.reset();
  return true;
}

void OpenWindow(int x1, int y1, int x2, int y2, std::string_view title, const ColourSet& colours) {
  Open(x1, y1, x2, y2, title, colours, true);
}

void OpenFixedWindow(int x1, int y1, int x2, int y2, std::string_view title, const ColourSet& colours) {
  Open(x1, y1, x2, y2, title, colours, false);
}

void CloseWindow() { Pop(true); }

void DropWindow() { Pop(false); }

void SetTitle(std::string_view title) {
  if (!topWindow) return;
  Window& w = *topWindow;
  w.title = std::string(title.substr(0, std::min(title.size(), kMaxTitle)));
  // The title's row alone: the bottom frame line carries the key hints,
  // which a new title must leave as they are.
  const platform::Rect r = WindowRect(w.x1, w.y1, w.x2, w.y2);
  SetViewport({r.x1, r.y1, r.x2, r.y1 + cellHeight - 1});
  auto& g = Gfx();
  g.SetFillStyle(platform::kSolidFill, w.background);
  g.Bar(0, 0, cellWidth * (w.x2 + 1 - w.x1) - 1, cellHeight - 1);
  // Draws the whole rectangle and relies on the one-row viewport to cut off everything below the
  // title row.
  DrawFrame(w);
  DrawTitle(w);
  ClipToClient();
}

void ClearWindow() {
  if (!topWindow) return;
  const Window& w = *topWindow;
  auto& g = Gfx();
  g.SetFillStyle(platform::kSolidFill, w.background);
  // The whole clipping rectangle, so that no text background reaching past
  // the last client cell survives.
  g.Bar(0, 0, cellWidth * (w.x2 - w.x1 - 1), cellHeight * (w.y2 - w.y1 - 1));
  g.SetColour(w.frameColour);
}

void WriteColoured(int x, int y, std::string_view text, int background, int textColour) {
  DrawText(x, y, text, background, textColour);
}

void WriteAt(int x, int y, std::string_view text) {
  if (!topWindow) return;
  WriteColoured(x, y, text, topWindow->background, topWindow->textColour);
}

void ShowInt(int x, int y, int value, int width) {
  if (!topWindow) return;
  WriteColoured(x, y, platform::FormatInt(value, width), topWindow->background, topWindow->valueColour);
}

void ShowReal(int x, int y, Float6 value, int width, int decimals) {
  if (!topWindow) return;
  WriteColoured(x, y, platform::FormatReal(value, width, decimals), topWindow->background, topWindow->valueColour);
}

void SetKeyHint(int n, std::string_view text) {
  // An unchanged hint returns before drawing, so it also leaves a text put up by ShowStatus in
  // place.
  if (n < 1 || n > 10 || keyHints[static_cast<size_t>(n)] == text) return;
  keyHints[static_cast<size_t>(n)] = std::string(text);
  keyHintsChanged = true;
  RedrawKeyHints();
}

void ClearKeyHint(int n) {
  if (n < 1 || n > 10 || keyHints[static_cast<size_t>(n)].empty()) return;
  keyHints[static_cast<size_t>(n)].clear();
  keyHintsChanged = true;
  RedrawKeyHints();
}

void ShowStatus(std::string_view text) { DrawStatusLine(" " + std::string(text) + " "); }

void ShowKeyHints() { RedrawKeyHints(); }
void ClearKeyHints() {
  keyHints = {};
  keyHintsChanged = true;
  RedrawKeyHints();
}

void MessageBox(std::string_view text) { KeyBox(" POZOR "_k, {text}, "Stiskni libovolnou klávesu."_k); }

// Any other key, Esc included, counts as no.
bool Confirm(std::string_view question) {
  const int key = KeyBox(" Pozor "_k, {question}, "Stiskni zvolenou klávesu."_k);
  return key == 'A' || key == 'a';
}

bool Confirm(std::string_view question, std::string_view note) {
  const int key = KeyBox(" Pozor "_k, {question, note}, "Stiskni zvolenou klávesu."_k);
  return key == 'A' || key == 'a';
}

// An empty text closes whichever window is on top, so each box needs one closing call, made after
// any windows opened above it are closed. A second text stacks another box instead of replacing
// the first.
void ShowBusy(std::string_view text) {
  if (text.empty()) {
    CloseWindow();
    return;
  }
  const int n = std::max(static_cast<int>(text.size()), 15);
  const int x1 = (72 - n) / 2;
  OpenWindow(x1, 17, x1 + n + 6, 19, " Práce "_k, messageColours);
  WriteAt(2, 0, text);
}

int ReadKeyCode() { return platform::ReadKey(); }

void Beep() { platform::Beep(); }

void DrawBox(int x, int y, int w, int h) { Polyline({{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}}); }

// The walls are a thick and the bottom b: a = 10, b = 8 gives a 50 by 40 outline around a cavity
// 30 wide and 32 deep. One fill from the left wall runs through the bottom into the right wall,
// which needs a and b of at least 2.
void DrawCrucible(int x, int y, int a, int b) {
  Gfx().Rectangle(x, y, x + 5 * a, y + 5 * b);
  Polyline({{x + a, y}, {x + a, y + 4 * b}, {x + 4 * a, y + 4 * b}, {x + 4 * a, y}});
  Fill(x + 1, y + 1, platform::kSlashFill, kBrown);
}

// Given the crucible's arguments, the box shares the cavity's sides and bottom and starts b below
// the rim.
void DrawMelt(int x, int y, int a, int b) {
  DrawBox(x + a, y + b, 3 * a, 3 * b);
  Fill(x + a + 1, y + b + 1, platform::kSolidFill, kRed);
}

// Sits above y, with a recess in its underside between a and 4a: b = 8 puts the top at y - 8 and
// the recess ceiling at y - 4. The fill starts at y - 3, so b must be at least 4 to keep that
// point inside.
void DrawLid(int x, int y, int a, int b) {
  Polyline({{x, y - 2},
            {x + a, y - 2},
            {x + a, y - b / 2},
            {x + 4 * a, y - b / 2},
            {x + 4 * a, y - 2},
            {x + 5 * a, y - 2},
            {x + 5 * a, y - b},
            {x, y - b},
            {x, y - 2}});
  Gfx().Line(x + a, y - 2, x + 4 * a, y - 2);
  Fill(x + 1, y - 3, kLightSlashes, kBrown);
}

// The fill starts 2 pixels in, so w and h must be at least 3.
void DrawCoilBar(int x, int y, int w, int h) {
  DrawBox(x, y, w, h);
  Fill(x + 2, y + 2, platform::kSolidFill, kYellow);
}

// Takes the crucible's arguments: a = 10, b = 8 puts the axis at x + 25 and the level mark, left
// of the wall, at y + 24.
void DrawAxisAndLevel(int x, int y, int a, int b) {
  auto& g = Gfx();
  g.SetLinePattern(kCentreLine);
  g.Line(x + (5 * a) / 2, y - 10, x + (5 * a) / 2, y + 5 * b + 10);
  // The pattern stays set on the surface, and the other sketch functions draw with whatever is
  // current, so it must go back to solid here.
  g.SetLinePattern(platform::kSolidLine);
  const int v = y + 3 * b;
  g.Line(x - 50, v - 5, x, v - 5);
  g.Line(x - 50, v, x - 5, v);
  g.Line(x - 45, v - 10, x - 45, v + 5);
}

void DrawHDimension(int x, int y, int l) {
  auto& g = Gfx();
  g.Line(x, y + 3, x, y - 3);
  g.Line(x, y, x + l, y);
  g.Line(x + l, y + 3, x + l, y - 3);
}

void DrawVDimension(int x, int y, int l) {
  auto& g = Gfx();
  g.Line(x + 3, y, x - 3, y);
  g.Line(x, y, x, y + l);
  g.Line(x + 3, y + l, x - 3, y + l);
}

}  // namespace ui
