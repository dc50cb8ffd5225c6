// tavirona report.
#include <filesystem>
#include <ostream>

#include "app/subcommand_support.h"
#include "app/subcommands.h"
#include "platform/codepage.h"
#include "platform/printer.h"
#include "reports/pages.h"
#include "reports/print_messages.h"

namespace app {

namespace {

// Both options take a value and positionals keeps its default of one, so once help is dealt with
// RunReport can read positionals[0] without a check of its own.
const CommandSpec kReport{"report",
                          "Usage: tavirona report PROJECT.par [--page=1..5|all] [--printer=DESTINATION]\n"
                          "Prints the result pages of the project as the print menu does: 1 operating\n"
                          "and electrical values, 2 geometry, 3 compensation, 4 cooling, 5 power\n"
                          "balance, or all of them (the default). Without --printer the pages go to\n"
                          "standard output in UTF-8; DESTINATION is PATH, '|COMMAND', pdf:PATH, lp or\n"
                          "lp:QUEUE, as for the program's own --printer. A page whose values cannot\n"
                          "be printed is left out and named (exit code 1).\n",
                          {"--page", "--printer"}};

}  // namespace

// The page and the printer are checked before the project file is read, so a wrong command line
// ends early with 2. The same composed lines then go either to out or to a print job. A page left
// out turns the exit code to 1 but does not stop the rest.
int RunReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<CommandLine> line = ParseCommandLine(kReport, args, err);
  if (!line) return 2;
  if (line->help) return out << kReport.usage, 0;
  std::vector<reports::Page> pages(std::begin(reports::kAllPages), std::end(reports::kAllPages));
  if (const std::string* page = line->Last("--page"); page && *page != "all") {
    // The length is tested first, so an empty value or "12" is refused before the digit is used.
    // "3" becomes 3 and is cast straight to Page, which ties its enumerators to the numbers in the
    // usage text.
    if (page->size() != 1 || (*page)[0] < '1' || (*page)[0] > '5')
      return UsageError(kReport, "'" + *page + "' is no page (1 to 5 or all)", err);
    pages = {static_cast<reports::Page>((*page)[0] - '0')};
  }
  const std::string* printer = line->Last("--printer");
  std::optional<platform::PrinterDestination> destination;
  if (printer && !(destination = platform::ParsePrinterDestination(*printer)))
    return UsageError(kReport, "'" + *printer + "' names no printer", err);
  std::optional<Design> design = ReadDesign(kReport, line->positionals[0], err);
  if (!design) return 2;
  // The print-out is headed by the furnace's name, which the file's name gives.
  design->state.projectFileName = std::filesystem::path(line->positionals[0]).stem().string();
  const reports::PrintOut printOut = reports::PrintOutOf(design->state, pages);

  // The print-out is already composed; this loop only names the failed pages on err.
  int code = 0;
  for (const reports::Page page : pages)
    if (const auto failed = reports::FailedCheck(page, design->state, reports::Medium::kPrinter)) {
      err << Prefix(kReport) << "page " << static_cast<int>(page) << " left out: " << platform::KamenickyToUtf8(*failed)
          << '\n';
      code = 1;
    }
  if (!destination) {
    // The lines are in the Kamenicky code page: standard output gets them converted, the print job
    // below as they are.
    for (const std::string& text : printOut.lines) out << platform::KamenickyToUtf8(text) << '\n';
    return code;
  }
  platform::SetPrinterDestination(*destination);
  platform::PrintJob job;
  bool printed = job.Open(design->state.projectFileName);
  if (printed) {
    for (const std::string& text : printOut.lines) job.WriteLine(text);
    // Close decides for a job that did open, so a failure at the end also counts as not printed.
    printed = job.Close();
  }
  if (const auto message = reports::OutcomeMessage(job.outcome()))
    err << Prefix(kReport) << platform::KamenickyToUtf8(*message) << '\n';
  return printed ? code : 1;
}

}  // namespace app
