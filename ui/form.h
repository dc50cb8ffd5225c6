// Forms of input fields. Each field is bound to a variable, and typing
// changes that variable at once, keystroke by keystroke.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/codepage.h"
#include "ui/layer.h"
#include "ui/screen.h"

namespace ui {

// Validators, help procedures and function-key handlers, each carrying the
// screen it belongs to. A validator's result 0 accepts; k >= 1 sends the
// cursor to field k.
using Action = std::function<int()>;

// No validator, no help, no handler; an empty Action means the same.
int NoAction();
bool IsNoAction(const Action& action);

// The handlers of F2 to F10, at their key numbers. The first field of a new
// form resets them all to NoAction.
extern std::array<Action, 11> fKeyHandler;

// Field states: editable; shown but skipped by the cursor; neither drawn nor
// visited.
enum : uint8_t { kEditable = 0, kDisplayOnly = 1, kHidden = 2 };

struct Field {
  // The bound variable; its alternative is the field's kind (text, integer, real).
  using Variable = std::variant<std::string*, int16_t*, Float6*>;
  using Value = std::variant<std::string, int16_t, Float6>;

  uint8_t x = 0, y = 0;  // client cell of the first character
  uint8_t width = 0;     // for text fields also the maximum length
  uint8_t decimals = 0;  // real fields only
  uint8_t state = kEditable;
  Action validator = NoAction;
  Action help = NoAction;
  Variable variable;
  // The value when the loop started or when the field was last left with its
  // validator's consent.
  Value acceptedValue;
  // The value last drawn; none when the field is to be drawn on the next pass
  // whatever it holds.
  std::optional<Value> drawnValue;
  // How many cells the last drawing covered: a value wider than the field
  // reaches past it, and what it drew there goes when it gets shorter.
  uint8_t drawnCells = 0;
};

struct Form {
  std::vector<std::unique_ptr<Field>> fields;  // in creation order
  Field* current = nullptr;
  // The reason a validator gave for its refusal, shown once the loop has beeped.
  std::string refusal;
  // The warnings shown in this run whose conditions still hold.
  std::vector<std::string> warnings;
};

// None when no form exists. A procedure run from inside a form that needs a
// form of its own moves this aside, runs its form and moves it back.
extern std::unique_ptr<Form> currentForm;

// A validator's refusal that its beep alone would leave unexplained: the
// reason stands on the status line until the next key. Returns `field`, the
// verdict.
int Refuse(int field, std::string_view reason);
// The reason for refusing a field left at 0 (or at no number) that needs a value.
inline constexpr std::string_view kValueNeeded = "Zadej hodnotu různou od nuly"_k;
// A warning of a form's validator: shown when its condition holds unless it
// was already shown in this run of the form and has held ever since.
void Warn(bool holds, std::string_view text);

// Creating a field draws nothing; the first one starts a new form.
void InStr(int x, int y, std::string& variable, int width, Action validator, Action help, int state);
void InInt(int x, int y, int16_t& variable, int width, Action validator, Action help, int state);
void InReal(int x, int y, Float6& variable, int width, int decimals, Action validator, Action help, int state);
// The one of those three the variable's kind calls for, for a screen laid out
// from a table; `decimals` counts for a real alone.
void InField(int x, int y, Field::Variable variable, int width, int decimals, Action validator, Action help, int state);
// InField for a table whose rows leave out what they lack: a field without a
// check is display-only, and a missing check or help is NoAction.
void InCheckedField(int x, int y, Field::Variable variable, int width, int decimals, Action check, Action help);

// Whether a screen's table of fields numbers them from `first` in the order
// they are made, as validators that send the cursor back by number rely on.
template <class Row, size_t N, class Number>
consteval bool NumberedInOrder(const std::array<Row, N>& rows, Number Row::*number, int first = 1) {
  for (size_t k = 0; k < N; ++k)
    if (static_cast<int>(rows[k].*number) != static_cast<int>(k) + first) return false;
  return true;
}

// The n-th field (from 1) gets the state and is drawn on the next pass;
// nothing when there is no such field.
void SetFieldState(int n, int state);

// The field's position from 1 in the current form; 0 when it is not in it.
int FieldNumber(const Field* field);
// The current form's current field; none when no form exists.
const Field* CurrentField();
// Whether the current field's variable differs from its accepted value.
bool FieldChanged();

// Run the current form and destroy it. EditForm ends only with Esc (false);
// AskForm also ends when Enter is accepted on the last editable field
// (true). A form without an editable field ends at once with true.
bool EditForm();
bool AskForm();

}  // namespace ui
