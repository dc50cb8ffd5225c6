// The print-out of one catalogue record: every group, whichever the screen
// shows.
#pragma once

#include <string>
#include <vector>

#include "catalogue/record.h"

namespace catalogue {

// The lines of the print job, without their CRLF ends.
std::vector<std::string> RecordPrintLines(const RecordTexts& texts);

}  // namespace catalogue
