// Menus of numbered items: run with every item visible (RunMenu) or as a
// scrolling pick list (RunPickList).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/layer.h"

namespace ui {

struct MenuItem {
  int number = 0;
  std::string text;
  bool enabled = true;
};

struct Menu {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string title;
  // In the order added; the first item follows the last when moving on.
  std::vector<MenuItem> items;
  int current = 0;
};

// A menu variable: holds a menu or none.
using MenuRef = std::unique_ptr<Menu>;

// The main menu, built at start-up and kept for the whole run; screens
// enable its items as their results become available.
extern MenuRef mainMenu;

void NewMenu(MenuRef& menu, int x1, int y1, int x2, int y2, std::string_view title);
void AddMenuItem(MenuRef& menu, std::string_view text, bool enabled);
void EnableMenuItem(const MenuRef& menu, int number, bool enabled);
void DisposeMenu(MenuRef& menu);

// The number of the chosen item, or 0 after Esc (or when there is no menu).
int RunMenu(const MenuRef& menu);
int RunPickList(const MenuRef& menu);

// A pick list of the texts built, run and disposed of; the chosen item's
// number or 0. The first headerLines items cannot be chosen.
int Pick(int x1, int y1, int x2, int y2, std::string_view title, const std::vector<std::string>& items,
         size_t headerLines = 0);

// Draws an item line on a client row of the top window, as the highlighted
// item when isCurrent; for a screen that changes an item's text in a running list.
void DrawMenuItem(const MenuItem& item, int row, bool isCurrent);

// The text of the item with that number, empty when there is none.
std::string MenuItemText(const MenuRef& menu, int number);

}  // namespace ui
