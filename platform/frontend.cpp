#include "platform/frontend.h"

namespace platform {

namespace {
FrontEnd* current = nullptr;
std::optional<CellPosition> typing;
}  // namespace

void SetFrontEnd(FrontEnd* frontEnd) { current = frontEnd; }
FrontEnd* CurrentFrontEnd() { return current; }

int ReadKey() {
  if (current == nullptr) throw ProgramEnd{1};
  return current->ReadKey();
}

void Beep() {
  if (current != nullptr) current->Beep();
}

int ReadKeyTypingAt(CellPosition cell) {
  struct Typing {
    explicit Typing(CellPosition c) { typing = c; }
    ~Typing() { typing.reset(); }
  } during(cell);
  return ReadKey();
}

std::optional<CellPosition> TypingCell() { return typing; }

}  // namespace platform
