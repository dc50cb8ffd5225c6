#include "ui/form.h"

namespace ui {

int NoAction() { return 0; }

std::array<Action, 11> fKeyHandler = {NoAction, NoAction, NoAction, NoAction, NoAction, NoAction,
                                      NoAction, NoAction, NoAction, NoAction, NoAction};

}  // namespace ui
