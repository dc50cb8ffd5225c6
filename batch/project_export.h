// A design's saved variables as UTF-8 text for other programs, each under its
// name with its unit, in the order of the project file, and a JSON export
// read back into a design. The main menu's flags go with them as
// mainMenu[1] to mainMenu[19].
#pragma once

#include <string>
#include <vector>

#include "batch/json.h"
#include "state/project_file.h"
#include "state/project_state.h"

namespace batch {

// {"mainMenu[1]": {"value": 1, "unit": ""}, "calcMode": {"value": " Zadaný…", "unit": ""}, …}
// Reals as the shortest text that reads back as the same number.
std::string ExportJson(const state::ProjectState& p, const state::MenuFlags& flags);
// "name,unit,value" and a row per variable; fields quoted where they must be.
std::string ExportCsv(const state::ProjectState& p, const state::MenuFlags& flags);

struct ImportProblem {
  std::string name;  // the variable, or empty for the document as a whole
  std::string reason;
};

// What a variable the export leaves out is: refused, or kept as p and flags
// hold it (a base design the export changes).
enum class Missing { kRefused, kKept };

// Sets the saved variables of p and the flags from an export. Every name
// must be a saved variable, given once, with a value of its kind (a text of
// at most 255 characters of the code page without control characters, a
// whole number within 16 bits, a real within the program's range) and, if a
// unit is given, its own unit. Refused, p and flags may be half set: the
// caller writes nothing then.
std::vector<ImportProblem> ImportJson(const JsonDocument& document, state::ProjectState& p, state::MenuFlags& flags,
                                      Missing missing);

}  // namespace batch
