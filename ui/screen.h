// The 80 × 25 cell screen on the graphics surface: colour sets, the window
// stack, texts and numbers in cells, the status line, message and busy
// boxes, keys, the beep and the furnace sketch primitives.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics.h"
#include "platform/numbers.h"
#include "ui/layer.h"

namespace ui {

using platform::Float6;

struct ColourSet {
  int background, title, frame, text, value;
};

extern ColourSet desktopColours;
extern ColourSet menuColours;
extern ColourSet listColours;
extern ColourSet messageColours;

enum GraphDriver : int16_t { kHercMono = 7, kVga = 9 };

extern int16_t graphDriver;
extern int16_t graphMode;
extern uint8_t cellWidth;
extern uint8_t cellHeight;

struct Window {
  std::unique_ptr<Window> below;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string title;
  int background = 0, titleColour = 0, frameColour = 0, textColour = 0, valueColour = 0;
  std::optional<platform::Image> savedUpper, savedLower;
};

extern std::unique_ptr<Window> topWindow;
extern int windowCount;

// Slots 1 to 10, one per function key; slot 0 is unused.
extern std::array<std::string, 11> keyHints;
extern bool keyHintsChanged;

// Starts graphics on the adapter; false when that fails. Any windows or form
// left from an earlier run are forgotten.
bool InitScreen(platform::Adapter adapter);

void OpenWindow(int x1, int y1, int x2, int y2, std::string_view title, const ColourSet& colours);
void OpenFixedWindow(int x1, int y1, int x2, int y2, std::string_view title, const ColourSet& colours);
void CloseWindow();
void DropWindow();
void SetTitle(std::string_view title);
void ClearWindow();

// Cell coordinates relative to the top window's client area.
void WriteColoured(int x, int y, std::string_view text, int background, int textColour);
void WriteAt(int x, int y, std::string_view text);
// The texts of platform::FormatInt and FormatReal.
void ShowInt(int x, int y, int value, int width);
void ShowReal(int x, int y, Float6 value, int width, int decimals);

void SetKeyHint(int n, std::string_view text);
void ClearKeyHint(int n);
void ClearKeyHints();
// A text over the key hints on the status line, until ShowKeyHints draws them again.
void ShowStatus(std::string_view text);
void ShowKeyHints();

void MessageBox(std::string_view text);
// A question in a box titled " Pozor "; true when answered with "A" or "a".
bool Confirm(std::string_view question);
// The same with a line of note under the question.
bool Confirm(std::string_view question, std::string_view note);
void ShowBusy(std::string_view text);

int ReadKeyCode();
void Beep();

// Sketch primitives, in pixels relative to the client area's top-left corner.
void DrawBox(int x, int y, int w, int h);
void DrawCrucible(int x, int y, int a, int b);
void DrawMelt(int x, int y, int a, int b);
void DrawLid(int x, int y, int a, int b);
void DrawCoilBar(int x, int y, int w, int h);
void DrawAxisAndLevel(int x, int y, int a, int b);
void DrawHDimension(int x, int y, int l);
void DrawVDimension(int x, int y, int l);

// The pixel rectangles of a window opened with these corners.
platform::Rect WindowRect(int x1, int y1, int x2, int y2);
platform::Rect FrameRect(int x1, int y1, int x2, int y2);
platform::Rect ClientRect(int x1, int y1, int x2, int y2);

}  // namespace ui
