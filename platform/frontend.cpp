#include "platform/frontend.h"

namespace platform {

namespace {
FrontEnd* current = nullptr;
}

void SetFrontEnd(FrontEnd* frontEnd) { current = frontEnd; }
FrontEnd* CurrentFrontEnd() { return current; }

int ReadKey() {
  if (current == nullptr) throw ProgramEnd{1};
  return current->ReadKey();
}

void Beep() {
  if (current != nullptr) current->Beep();
}

}  // namespace platform
