// The catalogue of existing furnaces: the menu of the five metals and the
// browser that pages through a file's records, adds, changes, deletes and
// prints them.
#pragma once

#include <string>

namespace catalogue {

// The file the menu chose last.
extern std::string catalogueFileName;

// Main-menu item 16.
void ShowCatalogueMenu();
// The browser over catalogueFileName.
void BrowseCatalogue();

}  // namespace catalogue
