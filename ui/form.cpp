#include "ui/form.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>

#include "platform/frontend.h"
#include "platform/codepage.h"
#include "platform/graphics.h"
#include "platform/keys.h"

namespace ui {

int NoAction() { return 0; }

bool IsNoAction(const Action& action) {
  if (!action) return true;
  const auto plain = action.target<int (*)()>();
  return plain && *plain == NoAction;
}

std::array<Action, 11> fKeyHandler = {NoAction, NoAction, NoAction, NoAction, NoAction, NoAction,
                                      NoAction, NoAction, NoAction, NoAction, NoAction};

std::unique_ptr<Form> currentForm;

int Refuse(int field, std::string_view reason) {
  if (currentForm) currentForm->refusal = std::string(reason);
  return field;
}

void Warn(bool holds, std::string_view text) {
  if (!currentForm) {
    if (holds) MessageBox(text);
    return;
  }
  std::vector<std::string>& shown = currentForm->warnings;
  const auto known = std::find(shown.begin(), shown.end(), text);
  if (!holds) {
    if (known != shown.end()) shown.erase(known);
    return;
  }
  if (known != shown.end()) return;
  shown.emplace_back(text);
  MessageBox(text);
}

namespace {

using platform::kBackspace;
using platform::kDown;
using platform::kEnd;
using platform::kEnter;
using platform::kEsc;
using platform::kF1;
using platform::kF10;
using platform::kHome;
using platform::kUp;

void AddField(int x, int y, int width, int decimals, Action validator, Action help, int state,
              Field::Variable variable) {
  if (!currentForm) {
    currentForm = std::make_unique<Form>();
    fKeyHandler.fill(NoAction);
  }
  auto field = std::make_unique<Field>();
  field->x = static_cast<uint8_t>(x);
  field->y = static_cast<uint8_t>(y);
  field->width = static_cast<uint8_t>(width);
  field->decimals = static_cast<uint8_t>(decimals);
  field->state = static_cast<uint8_t>(state);
  field->validator = IsNoAction(validator) ? NoAction : std::move(validator);
  field->help = IsNoAction(help) ? NoAction : std::move(help);
  field->variable = variable;
  currentForm->fields.push_back(std::move(field));
  if (!currentForm->current) currentForm->current = currentForm->fields.back().get();
}

Field* FieldAt(int n) {
  if (!currentForm || n < 1 || n > static_cast<int>(currentForm->fields.size())) return nullptr;
  return currentForm->fields[static_cast<size_t>(n - 1)].get();
}

Field::Value ValueOf(const Field& f) {
  return std::visit([](const auto* variable) -> Field::Value { return *variable; }, f.variable);
}

void SetValue(Field& f, const Field::Value& value) {
  std::visit([&](auto* variable) { *variable = std::get<std::remove_pointer_t<decltype(variable)>>(value); },
             f.variable);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The keys after which the current field is redrawn and the next character
// replaces its value.
bool Moves(int key) { return key == kHome || key == kEnd || key == kUp || key == kDown || key == kEnter; }

Float6 Scale(int decimals) { return std::pow(10.0, -decimals); }

// The fraction cut to that many decimals. A typed 0.70 is held as 0.6999…,
// whose 7 must survive, so a quotient within rounding of a whole number
// counts as that number.
Float6 KeepDecimals(Float6 fraction, int decimals) {
  const Float6 s = Scale(decimals);
  Float6 q = fraction / s;
  if (const Float6 nearest = std::round(q); std::fabs(q - nearest) < 1e-6) q = nearest;
  return std::trunc(q) * s;
}

// Whether the integral part of a real, with the sign of a negative value,
// fits before the decimal point. Typing on from a huge value overflows to
// inf, which prints in three characters: that is no value to hold.
bool FitsReal(Float6 candidate, const Field& f) {
  if (!std::isfinite(candidate)) return false;
  const int room = f.decimals > 0 ? f.width - f.decimals - 1 : f.width;
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.0f", std::fabs(std::trunc(candidate)));
  return static_cast<int>(std::strlen(digits)) + (candidate < 0 ? 1 : 0) <= room;
}

void TypeText(std::string& text, int width, char c, bool replace) {
  if (replace) text.clear();
  if (static_cast<int>(text.size()) < width)
    text += c;
  else
    Beep();
}

void EraseText(std::string& text) {
  if (text.empty())
    Beep();
  else
    text.pop_back();
}

// `negative`: a "-" typed into a field of 0 makes the digits after it negative,
// as an engineer writes "-20"; a "-" after the digits negates as before.
void TypeInteger(int16_t& v, int width, char c, bool replace, bool& negative) {
  if (c != '-' && !IsDigit(c)) {
    Beep();
    return;
  }
  if (replace) v = 0;
  if (c == '-' && v == 0) {
    negative = !negative;
    return;
  }
  const int d = c - '0';
  const int candidate = c == '-' ? -v : v > 0 || (v == 0 && !negative) ? v * 10 + d : v * 10 - d;
  // A value the 16-bit variable cannot hold is refused like one the field
  // cannot show.
  if (candidate < std::numeric_limits<int16_t>::min() || candidate > std::numeric_limits<int16_t>::max() ||
      static_cast<int>(std::to_string(candidate).size()) > width) {
    Beep();
    return;
  }
  v = static_cast<int16_t>(candidate);
}

void EraseInteger(int16_t& v) {
  if (v == 0)
    Beep();
  else
    v = static_cast<int16_t>(v / 10);
}

// How a loop ended: Esc, Enter on the last field of AskForm, or a procedure
// of the screen destroyed the form under it (by running a form of its own
// without moving this one aside), so nothing of it may be touched.
enum class End { Escaped, Confirmed, Lost };

class Loop {
 public:
  Loop(Form& form, bool ask) : form_(form), ask_(ask), before_(form.current) {}

  End Run() {
    if (!ask_) ShowHelpHint();
    for (;;) {
      Draw();
      const bool replace = Moves(lastKey_);
      const int key = ReadKey(*form_.current);
      if (reasonShown_) {
        ShowKeyHints();
        reasonShown_ = false;
      }
      before_ = form_.current;
      lastKey_ = key;
      Field& field = *form_.current;
      if ((key >= 32 && key <= 126) || platform::IsKamenickyLetter(key)) {
        Type(field, static_cast<char>(key), replace);
      } else if (key == kBackspace) {
        Erase(field, replace);
      } else if (Moves(key)) {
        if (const std::optional<End> end = Leave(key)) return *end;
      } else if (key == kEsc) {
        return Escape(field);
      } else if (key >= kF1 && key <= kF10) {
        // A copy runs: the handler may replace the handlers or end the form that holds it.
        const Action handler = key == kF1 ? field.help : fKeyHandler[static_cast<size_t>(key - kF1 + 1)];
        handler();
        if (!Kept()) return End::Lost;
        lastKey_ = kEnter;
      } else {
        Beep();
      }
    }
  }

 private:
  bool Kept() const { return currentForm.get() == &form_; }

  void ShowHelpHint() {
    if (!IsNoAction(form_.current->help))
      SetKeyHint(1, "Pomoc");
    else
      ClearKeyHint(1);
  }

  int IndexOf(const Field* f) const { return FieldNumber(f) - 1; }

  // The first editable field from index `from` on in steps of `step`.
  Field* Editable(int from, int step) const {
    for (int k = from; k >= 0 && k < static_cast<int>(form_.fields.size()); k += step)
      if (form_.fields[static_cast<size_t>(k)]->state == kEditable) return form_.fields[static_cast<size_t>(k)].get();
    return nullptr;
  }

  // Where a key sends the cursor from a field; none beyond the first or last.
  Field* Destination(Field* from, int key) const {
    const int last = static_cast<int>(form_.fields.size()) - 1;
    switch (key) {
      case kHome:
        return Editable(0, 1) ? Editable(0, 1) : from;
      case kEnd:
        return Editable(last, -1) ? Editable(last, -1) : from;
      case kUp:
        return Editable(IndexOf(from) - 1, -1);
      default:
        return Editable(IndexOf(from) + 1, 1);
    }
  }

  // Leaving the field with a moving key; an end when the loop is over.
  std::optional<End> Leave(int key) {
    Field* left = form_.current;
    form_.refusal.clear();
    const int verdict = Action(left->validator)();
    if (!Kept()) return End::Lost;
    if (verdict != 0) {
      Beep();
      if (!form_.refusal.empty()) {
        ShowStatus(form_.refusal);
        reasonShown_ = true;
      }
      if (Field* target = FieldAt(verdict)) {
        if (target != left && std::find(sentAway_.begin(), sentAway_.end(), left) == sentAway_.end())
          sentAway_.push_back(left);
        form_.current = target;
      }
    } else {
      std::erase(sentAway_, left);
      left->acceptedValue = ValueOf(*left);
      if (Field* next = Destination(left, key))
        form_.current = next;
      else if (ask_ && (key == kEnter || key == kDown))
        return End::Confirmed;
      else
        Beep();
    }
    if (!ask_) ShowHelpHint();
    return std::nullopt;
  }

  // Esc ends the loop whatever the validator says, but a value it refuses
  // does not stay behind: the field gets back the value it last accepted.
  // Its validator then runs on that once more, as it would on leaving the
  // field unchanged, so that what it computes on every exit (a sum of
  // layers) follows the value put back; one that acts only on a change
  // leaves everything as it stands.
  // The same holds for a field whose validator refused it and sent the
  // cursor elsewhere: its refused value would stay behind unseen.
  End Escape(Field& f) {
    if (!PutBackIfRefused(f)) return End::Lost;
    for (Field* away : sentAway_) {
      if (away == &f || ValueOf(*away) == away->acceptedValue) continue;
      form_.current = away;
      if (!PutBackIfRefused(*away)) return End::Lost;
    }
    return End::Escaped;
  }

  // False when the form was lost on the way.
  bool PutBackIfRefused(Field& f) {
    const int verdict = Action(f.validator)();
    if (!Kept()) return false;
    if (verdict == 0 || ValueOf(f) == f.acceptedValue) return true;
    SetValue(f, f.acceptedValue);
    Action(f.validator)();
    return Kept();
  }

  void Type(Field& f, char c, bool replace) {
    if (auto* text = std::get_if<std::string*>(&f.variable))
      TypeText(**text, f.width, c, replace);
    else if (auto* integer = std::get_if<int16_t*>(&f.variable))
      TypeInteger(**integer, f.width, c, replace, negativeEntry_);
    else
      TypeReal(*std::get<Float6*>(f.variable), f, c, replace);
  }

  void Erase(Field& f, bool replace) {
    negativeEntry_ = false;
    if (auto* text = std::get_if<std::string*>(&f.variable))
      EraseText(**text);
    else if (auto* integer = std::get_if<int16_t*>(&f.variable))
      EraseInteger(**integer);
    else
      EraseReal(*std::get<Float6*>(f.variable), f, replace);
  }

  void TypeReal(Float6& v, const Field& f, char c, bool replace) {
    if (c == ',') c = '.';  // the decimal comma of Czech engineers
    if (c != '-' && c != '.' && !IsDigit(c)) {
      Beep();
      return;
    }
    if (replace) {
      v = 0;
      typedDecimals_ = 0;
      decimalEntry_ = false;
    }
    if (c == '-' && v == 0) {
      negativeEntry_ = !negativeEntry_;
      return;
    }
    if (c == '.') {
      decimalEntry_ = f.decimals > 0 && !decimalEntry_;
      return;
    }
    Float6 candidate;
    if (c == '-') {
      candidate = v == 0 ? 0 : -v;  // no negative zero in the variable
    } else {
      const int d = v > 0 || (v == 0 && !negativeEntry_) ? c - '0' : '0' - c;
      Float6 integral = std::trunc(v);
      Float6 fraction = v - integral;
      if (decimalEntry_) {
        if (typedDecimals_ >= f.decimals) {
          Beep();
          return;
        }
        ++typedDecimals_;
        fraction += Scale(typedDecimals_) * d;
      } else {
        integral = integral * 10 + d;
      }
      candidate = integral + fraction;
    }
    if (!FitsReal(candidate, f)) {
      Beep();
      return;
    }
    v = candidate;
  }

  void EraseReal(Float6& v, const Field& f, bool replace) {
    if (replace) {
      typedDecimals_ = f.decimals;
      decimalEntry_ = false;
    }
    Float6 integral = std::trunc(v);
    Float6 fraction = v - integral;
    if (decimalEntry_) {
      if (typedDecimals_ == 0) {
        Beep();
        return;
      }
      --typedDecimals_;
      fraction = KeepDecimals(fraction, typedDecimals_);
    } else {
      if (integral == 0) {
        Beep();
        return;
      }
      integral = std::trunc(integral / 10);
    }
    v = integral + fraction;
  }

  void Draw() {
    const bool moved = Moves(lastKey_);
    if (moved) {
      decimalEntry_ = false;
      negativeEntry_ = false;
    }
    for (const auto& owned : form_.fields) {
      Field& f = *owned;
      if (f.state == kHidden) continue;
      const bool isCurrent = &f == form_.current;
      const Field::Value value = ValueOf(f);
      // A real's cursor moves on "0", "." and Backspace in decimal entry even
      // when its value stays.
      const bool cursorMoved = isCurrent && std::holds_alternative<Float6*>(f.variable) &&
                               (lastKey_ == '0' || lastKey_ == '.' || lastKey_ == kBackspace);
      if (f.drawnValue == value && !(moved && (isCurrent || &f == before_)) && !cursorMoved) continue;
      f.drawnValue = value;
      DrawField(f, isCurrent);
    }
  }

  // The key for the field, its cursor cell being where typing goes.
  int ReadKey(const Field& f) const {
    if (!topWindow) return ReadKeyCode();
    return platform::ReadKeyTypingAt({topWindow->x1 + 1 + f.x + CursorColumn(f), topWindow->y1 + 1 + f.y});
  }

  // The cell under which the current field's cursor stands.
  int CursorColumn(const Field& f) const {
    const int width = f.width;
    if (const auto* text = std::get_if<std::string*>(&f.variable)) {
      const int length = static_cast<int>((*text)->size());
      return length < width ? length : width - 1;
    }
    if (std::holds_alternative<int16_t*>(f.variable) || f.decimals == 0) return width - 1;
    if (!decimalEntry_) return width - f.decimals - 2;
    return std::min(width - f.decimals + typedDecimals_, width - 1);
  }

  void DrawField(Field& f, bool isCurrent) const {
    if (!topWindow) return;
    const Window& w = *topWindow;
    std::string shown;
    if (const auto* text = std::get_if<std::string*>(&f.variable))
      shown = **text + std::string(f.width - std::min<size_t>((*text)->size(), f.width), ' ');
    else if (const auto* integer = std::get_if<int16_t*>(&f.variable))
      shown = platform::FormatInt(**integer, f.width);
    else
      shown = platform::FormatReal(*std::get<Float6*>(f.variable), f.width, f.decimals);
    const size_t cells = std::min<size_t>(shown.size(), 255);
    if (cells < f.drawnCells)
      WriteColoured(f.x + static_cast<int>(cells), f.y, std::string(f.drawnCells - cells, ' '), w.background,
                    w.background);
    f.drawnCells = static_cast<uint8_t>(cells);
    if (!isCurrent) {
      WriteColoured(f.x, f.y, shown, w.background, w.valueColour);
      return;
    }
    WriteColoured(f.x, f.y, shown, w.valueColour, w.background);
    const int left = cellWidth * (f.x + CursorColumn(f));
    const int row = cellHeight * (f.y + 1) - 2;
    auto& g = platform::Gfx();
    g.SetColour(w.background);
    g.SetLinePattern(platform::kSolidLine);
    g.Line(left + 1, row, left + cellWidth - 2, row);
  }

  Form& form_;
  const bool ask_;
  // Fields left refused, their validator having sent the cursor elsewhere.
  std::vector<Field*> sentAway_;
  int lastKey_ = kHome;
  const Field* before_;  // the field that was current before the last key
  // Shared by the loop's real fields: whether digits go after the decimal
  // point, and how many have gone there (the next one is worth 10^-(t+1)).
  bool decimalEntry_ = false;
  int typedDecimals_ = 0;
  // A "-" typed into a field of 0: the digits that follow go in negative.
  bool negativeEntry_ = false;
  // A refusal's reason stands over the key hints until the next key.
  bool reasonShown_ = false;
};

bool RunForm(bool ask) {
  if (!currentForm) return true;
  Form& form = *currentForm;
  auto start = std::find_if(form.fields.begin(), form.fields.end(),
                            [&](const auto& f) { return f.get() == form.current; });
  start = std::find_if(start, form.fields.end(), [](const auto& f) { return f->state == kEditable; });
  // Nothing to edit: ending at once beats a cursor on a field that takes no input.
  if (start == form.fields.end()) {
    currentForm.reset();
    return true;
  }
  form.current = start->get();
  for (const auto& f : form.fields) f->acceptedValue = ValueOf(*f);
  const End end = Loop(form, ask).Run();
  if (end == End::Lost) return false;
  currentForm.reset();
  if (!ask) ClearKeyHints();
  return end == End::Confirmed;
}

}  // namespace

void InStr(int x, int y, std::string& variable, int width, Action validator, Action help, int state) {
  AddField(x, y, width, 0, validator, help, state, &variable);
}

void InInt(int x, int y, int16_t& variable, int width, Action validator, Action help, int state) {
  AddField(x, y, width, 0, validator, help, state, &variable);
}

void InReal(int x, int y, Float6& variable, int width, int decimals, Action validator, Action help, int state) {
  AddField(x, y, width, decimals, validator, help, state, &variable);
}

void InField(int x, int y, Field::Variable variable, int width, int decimals, Action validator, Action help,
             int state) {
  if (!std::holds_alternative<Float6*>(variable)) decimals = 0;
  AddField(x, y, width, decimals, validator, help, state, variable);
}

void InCheckedField(int x, int y, Field::Variable variable, int width, int decimals, Action check, Action help) {
  InField(x, y, variable, width, decimals, check ? check : NoAction, help ? help : NoAction,
          check ? kEditable : kDisplayOnly);
}

void SetFieldState(int n, int state) {
  if (Field* f = FieldAt(n)) {
    f->state = static_cast<uint8_t>(state);
    f->drawnValue.reset();
  }
}

int FieldNumber(const Field* field) {
  if (!currentForm) return 0;
  const auto& fields = currentForm->fields;
  const auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.get() == field; });
  return it == fields.end() ? 0 : static_cast<int>(it - fields.begin()) + 1;
}

const Field* CurrentField() { return currentForm ? currentForm->current : nullptr; }

bool FieldChanged() {
  const Field* f = CurrentField();
  return f && ValueOf(*f) != f->acceptedValue;
}

bool EditForm() { return RunForm(false); }

bool AskForm() { return RunForm(true); }

}  // namespace ui
