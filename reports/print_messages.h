// What the user is told about a print job beyond the print item's own
// message: where an automatic PDF went, or what failed.
#pragma once

#include <optional>
#include <string>

#include "platform/printer.h"

namespace reports {

// The longest text a message box holds.
inline constexpr size_t kMessageWidth = 72;

// The message for the job's outcome, in the code page; none when there is
// nothing more to say (the job arrived, or no printer was set).
std::optional<std::string> OutcomeMessage(const platform::PrintOutcome& outcome);

// The same in English, for standard error; names and what the spooler said
// in UTF-8 as they came.
std::optional<std::string> OutcomeReport(const platform::PrintOutcome& outcome);

}  // namespace reports
