// Saving and loading the project file from the main menu, and opening the
// project named on the command line.
#pragma once

#include <string_view>

#include "platform/codepage.h"

namespace app {

// Main-menu item 18: asks for the name and writes the file.
void SaveProject();
// Main-menu item 19: asks for the name (F1 lists the files) and reads it.
void LoadProject();
// Loads the project of that name as item 19 does once the name is given.
void OpenProject(std::string_view name);

// What was last loaded, saved or reset becomes the design that nothing is
// lost of; Unsaved tells whether a saved variable now differs from it.
void MarkSaved();
bool Unsaved();
// Before items 17 and 19 replace the design: true when nothing unsaved would
// be lost or the user agrees to lose it.
bool MayDiscard();
inline constexpr std::string_view kUnsavedNote = "Neuložené změny budou ztraceny."_k;

// The name field's validator: 1 (back to the field) unless projectFileName
// can name a project file of the current directory.
int FileNameValidator();
// F1 on the name field when loading: a pick list of the project files.
int FileListHelp();

}  // namespace app
