/*
 * Free functions pass key reads and beeps on to one registered front end, which is only pointed to
 * and not deleted here. A key read with none registered throws ProgramEnd with code 1, while a
 * beep is dropped.
 */
#include "platform/frontend.h"

#include <thread>

#include "platform/keys.h"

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

std::optional<int> FrontEnd::ReadKeyWithin(std::chrono::milliseconds wait) {
  std::this_thread::sleep_for(wait);
  return std::nullopt;
}

std::optional<int> ReadKeyWithin(std::chrono::milliseconds wait) {
  if (current == nullptr) throw ProgramEnd{1};
  return current->ReadKeyWithin(wait);
}

// No key gives an empty optional, which compares unequal to kEsc.
bool EscPressed() { return ReadKeyWithin(std::chrono::milliseconds(0)) == kEsc; }

void Beep() {
  if (current != nullptr) current->Beep();
}

int ReadKeyTypingAt(CellPosition cell) {
  // The destructor clears the typing cell even when ReadKey leaves by throwing ProgramEnd.
  struct Typing {
    explicit Typing(CellPosition c) { typing = c; }
    ~Typing() { typing.reset(); }
  } during(cell);
  return ReadKey();
}

std::optional<CellPosition> TypingCell() { return typing; }

}  // namespace platform
