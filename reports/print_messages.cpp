/*
 * Turns the outcome of a print job into words: once in the code page, fitted to a message box, and
 * once in English at full length. Both functions switch over the same problem codes and stay
 * silent for the same outcomes, so a code added to one needs its counterpart in the other. Text
 * from outside reaches the box through InCodePage, directly or by way of Fitted, which shares the
 * width between the fixed wording and the name.
 */
#include "reports/print_messages.h"

#include <string_view>

#include "platform/codepage.h"

namespace reports {

namespace {

using platform::PrintProblem;

// A name from outside (a path, a queue, the spooler's words) in the code
// page; a character it lacks becomes '?'.
std::string InCodePage(std::string_view utf8) {
  if (auto bytes = platform::Utf8ToKamenicky(utf8)) return *bytes;
  // Reached when the conversion gives nothing. The replacement goes byte by byte, so a two-byte
  // UTF-8 character leaves two '?'.
  std::string bytes;
  for (const char c : utf8) bytes += static_cast<unsigned char>(c) < 128 ? c : '?';
  return bytes;
}

// The start of the text and as much of the name as fits: a long path keeps
// its end, a long sentence its beginning.
enum class Keep { kEnd, kBeginning };
std::string Fitted(std::string_view start, std::string_view name, Keep keep = Keep::kEnd) {
  // The start gets at most 62 of the 72 bytes, which leaves a room of at least 10; room - 3 below
  // therefore cannot wrap around as an unsigned number.
  std::string text(start.substr(0, kMessageWidth - 10));
  std::string named = InCodePage(name);
  const size_t room = kMessageWidth - text.size();
  // "Nelze spustit: " takes 15 bytes and leaves 57: a path of 100 bytes is cut to "..." and its
  // last 54, so the whole is 72 again.
  if (named.size() > room)
    named = keep == Keep::kEnd ? "..." + named.substr(named.size() - (room - 3)) : named.substr(0, room - 3) + "...";
  return text + named;
}

}  // namespace

std::optional<std::string> OutcomeMessage(const platform::PrintOutcome& outcome) {
  switch (outcome.problem) {
    case PrintProblem::kNone:
      // A stopped queue is told before a saved file; with both empty the job simply arrived and
      // there is no message.
      if (!outcome.stoppedQueue.empty())
        return Fitted("Tisk čeká, dokud se nespustí zastavená tiskárna "_k, outcome.stoppedQueue);
      if (outcome.savedAs.empty()) return std::nullopt;
      return Fitted("Tisk uložen do souboru "_k, outcome.savedAs);
    case PrintProblem::kNoPrinter:
      return std::nullopt;
    case PrintProblem::kCannotOpen:
      return Fitted("Nelze otevřít pro tisk: "_k, outcome.what);
    case PrintProblem::kCannotStart:
      return Fitted("Nelze spustit: "_k, outcome.what);
    case PrintProblem::kWriteFailed:
      return Fitted("Tisk se nepodařilo zapsat: "_k, outcome.what);
    case PrintProblem::kCannotRender:
      return std::string("PDF nelze vytvořit: chybí písmo nebo paměť"_k);
    case PrintProblem::kNoSpooler:
      return std::string("Tiskový program lp není nainstalován"_k);
    case PrintProblem::kNoAnswer:
      return Fitted(std::string("Bez odpovědi do "_k) + std::to_string(platform::kPrintAnswerLimit.count()) + " s: ",
                    outcome.what);
    case PrintProblem::kCancelled:
      return Fitted("Tisk přerušen, čekal na: "_k, outcome.what);
    case PrintProblem::kRefused: {
      // What lp said, without its name in front.
      std::string_view said = outcome.detail;
      // Each prefix is taken off at most once and in this order: "lp: Error - x" becomes "x",
      // while "Error - lp: x" keeps its "lp: ".
      for (const std::string_view noise : {"lp: ", "Error - "})
        if (said.starts_with(noise)) said.remove_prefix(noise.size());
      if (outcome.what.empty()) return Fitted("Tiskárna odmítla tisk: "_k, said, Keep::kBeginning);
      // The queue's name is part of the start here, and Fitted converts only its second argument,
      // so the name has to pass through InCodePage first.
      return Fitted(std::string("Tiskárna "_k) + InCodePage(outcome.what) + std::string(" odmítla tisk: "_k), said,
                    Keep::kBeginning);
    }
  }
  // Each case above returns; this serves a value that none of them names.
  return std::nullopt;
}

// Nothing is shortened or converted here, and the spooler's words keep the prefixes that
// OutcomeMessage strips.
std::optional<std::string> OutcomeReport(const platform::PrintOutcome& outcome) {
  switch (outcome.problem) {
    case PrintProblem::kNone:
      if (!outcome.stoppedQueue.empty())
        return "the print-out waits until the stopped printer " + outcome.stoppedQueue + " is started";
      if (outcome.savedAs.empty()) return std::nullopt;
      return "the print-out is saved as " + outcome.savedAs;
    case PrintProblem::kNoPrinter:
      return std::nullopt;
    case PrintProblem::kCannotOpen:
      return "cannot open for printing: " + outcome.what;
    case PrintProblem::kCannotStart:
      return "cannot start: " + outcome.what;
    case PrintProblem::kWriteFailed:
      return "the print-out could not be written: " + outcome.what;
    case PrintProblem::kCannotRender:
      return "the PDF cannot be made: a font or memory is missing";
    case PrintProblem::kNoSpooler:
      return "the spooler's lp is not installed";
    case PrintProblem::kNoAnswer:
      return "no answer within " + std::to_string(platform::kPrintAnswerLimit.count()) + " s: " + outcome.what;
    case PrintProblem::kCancelled:
      return "printing cancelled while waiting for " + outcome.what;
    case PrintProblem::kRefused:
      // The parentheses are needed because + binds tighter than ?:, and the std::string branch
      // makes the whole choice a std::string that the literal can be added to.
      return (outcome.what.empty() ? "the printer" : "the printer " + outcome.what) +
             " refused the print-out: " + outcome.detail;
  }
  return std::nullopt;
}

}  // namespace reports
