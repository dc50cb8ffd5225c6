/*
 * Keeps menus as numbered lists of items and runs them in a window until Enter or Esc. RunMenu
 * gives each item its own row, while RunPickList slides a Page over a list that may be longer than
 * its window. Both write the highlighted item's number to the menu's current field after each move
 * and pass over disabled items. NewMenu has to come first, because the other calls do nothing with
 * an empty reference.
 */
#include "ui/menu.h"

#include <algorithm>
#include <functional>

#include "platform/keys.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace ui {

namespace {

constexpr size_t kMaxMenuText = 255;

std::string Cut(std::string_view text) { return std::string(text.substr(0, std::min(text.size(), kMaxMenuText))); }

int Count(const Menu& m) { return static_cast<int>(m.items.size()); }

bool Enabled(const Menu& m, int index) { return m.items[static_cast<size_t>(index)].enabled; }

// Steps from an index past disabled items; stops after one full circle.
int Skip(const Menu& m, int index, int step) {
  const int n = Count(m);
  // Adding n keeps a step of -1 in range: from index 0 of 5 items it leads to 4. With all items
  // disabled, n tries end where they began, so the result may still be a disabled item.
  for (int tries = 0; tries < n && !Enabled(m, index); ++tries) index = (index + step + n) % n;
  return index;
}

// The pick list's window onto the items: the first item shown and the
// cursor's row.
struct Page {
  int top = 0;
  int row = 0;
  bool operator==(const Page&) const = default;
};

enum class Move { Down, Up, PgDn, PgUp, Home, End };

// One move as the list pages without regard to enabled flags; false when it
// beeps.
bool Step(Page& p, Move move, int n, int h) {
  // Needs 1 <= h <= n and top within 0 to n - h; each move keeps the page inside these bounds.
  const int cursor = p.top + p.row;
  switch (move) {
    case Move::Down:
      // The list scrolls only from the bottom row. With n = 10 and h = 4, Down from top 5, row 3
      // gives top 6, and the next Down wraps to top 0, row 0.
      if (p.row < h - 1)
        ++p.row;
      else if (cursor == n - 1)
        p = {0, 0};
      else
        ++p.top;
      return true;
    case Move::Up:
      if (p.row > 0)
        --p.row;
      else if (cursor == 0)
        p = {n - h, h - 1};
      else
        --p.top;
      return true;
    case Move::PgDn:
      // The first press only reaches the bottom row, later ones turn the page. With n = 10 and h =
      // 4, top goes 0, 4, then 6 rather than 8, and then the key beeps.
      if (p.row < h - 1) {
        p.row = h - 1;
      } else {
        if (cursor == n - 1) return false;
        p.top = std::min(p.top + h, n - h);
      }
      return true;
    case Move::PgUp:
      if (p.row > 0) {
        p.row = 0;
      } else {
        if (cursor == 0) return false;
        p.top = std::max(p.top - h, 0);
      }
      return true;
    case Move::Home:
      if (cursor != 0) p = {0, 0};
      return true;
    case Move::End:
      if (cursor != n - 1) p = {n - h, h - 1};
      return true;
  }
  return true;
}

// The direction in which a move goes on past disabled items.
Move Onward(Move move) {
  // End searches upwards because Down from the last item would wrap to the start of the list.
  switch (move) {
    case Move::Up:
    case Move::PgUp:
    case Move::End:
      return Move::Up;
    default:
      return Move::Down;
  }
}

void DrawPage(const Menu& m, const Page& p, int h) {
  for (int r = 0; r < h; ++r) DrawMenuItem(m.items[static_cast<size_t>(p.top + r)], r, r == p.row);
}

// Enter ends a run with the current item, Esc with 0 and the entry value back.
bool EndsRun(Menu& m, int key, int entry, int& result) {
  if (key == platform::kEnter) {
    result = m.current;
    return true;
  }
  if (key == platform::kEsc) {
    // Each move has already changed current, so cancelling must put the old value back.
    m.current = entry;
    result = 0;
    return true;
  }
  return false;
}

}  // namespace

MenuRef mainMenu;

// The item line is wider than any window, so the clipped blanks make the
// highlight bar span the whole client width.
void DrawMenuItem(const MenuItem& item, int row, bool isCurrent) {
  const std::string line = " " + item.text + std::string(50, ' ');
  if (isCurrent)
    WriteColoured(0, row, line, topWindow->textColour, topWindow->background);
  else
    WriteColoured(0, row, line, topWindow->background, topWindow->textColour);
}

void NewMenu(MenuRef& menu, int x1, int y1, int x2, int y2, std::string_view title) {
  // A second call keeps the existing menu with its items and title.
  if (menu) return;
  menu = std::make_unique<Menu>();
  menu->x1 = x1;
  menu->y1 = y1;
  menu->x2 = x2;
  menu->y2 = y2;
  menu->title = Cut(title);
}

void AddMenuItem(MenuRef& menu, std::string_view text, bool enabled) {
  if (!menu) return;
  // Numbers equal position plus 1, which MenuItemText and both run loops rely on when indexing.
  const int number = Count(*menu) + 1;
  menu->items.push_back({number, Cut(text), enabled});
  if (menu->current == 0 && enabled) menu->current = number;
}

void EnableMenuItem(const MenuRef& menu, int number, bool enabled) {
  if (!menu) return;
  for (auto& item : menu->items)
    if (item.number == number) item.enabled = enabled;
}

void DisposeMenu(MenuRef& menu) { menu.reset(); }

int Pick(int x1, int y1, int x2, int y2, std::string_view title, const std::vector<std::string>& items,
         size_t headerLines) {
  MenuRef menu;
  NewMenu(menu, x1, y1, x2, y2, title);
  // Header lines count in the numbering: with headerLines 2, the first selectable item returns 3.
  for (size_t k = 0; k < items.size(); ++k) AddMenuItem(menu, items[k], k >= headerLines);
  const int choice = RunPickList(menu);
  DisposeMenu(menu);
  return choice;
}

std::string MenuItemText(const MenuRef& menu, int number) {
  if (!menu || number < 1 || number > Count(*menu)) return {};
  return menu->items[static_cast<size_t>(number - 1)].text;
}

int RunMenu(const MenuRef& menu) {
  if (!menu || menu->items.empty()) return 0;
  Menu& m = *menu;
  OpenWindow(m.x1, m.y1, m.x2, m.y2, m.title, menuColours);
  const int entry = m.current;
  const int n = Count(m);
  // current is still 0 if no item was enabled when added; the clamp makes that item 1.
  int index = Skip(m, std::clamp(m.current, 1, n) - 1, 1);
  m.current = index + 1;
  for (int k = 0; k < n; ++k) DrawMenuItem(m.items[static_cast<size_t>(k)], k, k == index);
  int result = -1;
  while (result < 0) {
    const int key = ReadKeyCode();
    if (EndsRun(m, key, entry, result)) continue;
    int next = index;
    switch (key) {
      case platform::kHome:
        next = Skip(m, 0, 1);
        break;
      case platform::kEnd:
        next = Skip(m, n - 1, -1);
        break;
      case platform::kUp:
        next = Skip(m, (index - 1 + n) % n, -1);
        break;
      case platform::kDown:
        next = Skip(m, (index + 1) % n, 1);
        break;
      default:
        Beep();
        continue;
    }
    // The old row is drawn first, so a sole enabled item, where next equals index, ends up
    // highlighted.
    DrawMenuItem(m.items[static_cast<size_t>(index)], index, false);
    DrawMenuItem(m.items[static_cast<size_t>(next)], next, true);
    index = next;
    m.current = index + 1;
  }
  CloseWindow();
  return result;
}

int RunPickList(const MenuRef& menu) {
  if (!menu || menu->items.empty()) return 0;
  Menu& m = *menu;
  OpenWindow(m.x1, m.y1, m.x2, m.y2, m.title, listColours);
  const int entry = m.current;
  const int n = Count(m);
  // y1 = 5 and y2 = 10 leave 4 rows; a shorter list lowers h to n and never scrolls.
  const int h = std::min(m.y2 - m.y1 - 1, n);
  // Disabled items are passed over as in RunMenu, so that a header line or a
  // method that does not apply cannot be chosen.
  auto goOn = [&](Page& p, Move direction) {
    for (int tries = 0; tries < n && !Enabled(m, p.top + p.row); ++tries) Step(p, direction, n, h);
  };
  // Starts at the top whatever current holds; the entry value serves only Esc.
  Page page;
  goOn(page, Move::Down);
  m.current = page.top + page.row + 1;
  DrawPage(m, page, h);
  int result = -1;
  while (result < 0) {
    const int key = ReadKeyCode();
    if (EndsRun(m, key, entry, result)) continue;
    Move move;
    switch (key) {
      case platform::kDown: move = Move::Down; break;
      case platform::kUp: move = Move::Up; break;
      case platform::kPgDn: move = Move::PgDn; break;
      case platform::kPgUp: move = Move::PgUp; break;
      case platform::kHome: move = Move::Home; break;
      case platform::kEnd: move = Move::End; break;
      case platform::FunctionKey(6):
        // Runs a copy, since a form started by the handler resets fKeyHandler and would destroy
        // the function while it runs.
        std::invoke(Action(fKeyHandler[6]));
        continue;
      default:
        Beep();
        continue;
    }
    Page next = page;
    if (!Step(next, move, n, h)) {
      Beep();
      continue;
    }
    goOn(next, Onward(move));
    // Without scrolling, only the two rows that change are redrawn.
    if (next.top == page.top) {
      if (next.row != page.row) {
        DrawMenuItem(m.items[static_cast<size_t>(page.top + page.row)], page.row, false);
        DrawMenuItem(m.items[static_cast<size_t>(next.top + next.row)], next.row, true);
      }
    } else {
      DrawPage(m, next, h);
    }
    page = next;
    m.current = page.top + page.row + 1;
  }
  CloseWindow();
  return result;
}

}  // namespace ui
