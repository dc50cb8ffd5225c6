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

const CommandSpec kReportCommand{
    .name = "report",
    .operands = "PROJECT.par",
    .about = "Prints the result pages of the project as the print menu does: 1 operating\n"
             "and electrical values, 2 geometry, 3 compensation, 4 cooling, 5 power\n"
             "balance, or all of them. A page whose values cannot be printed is left out\n"
             "and named (exit code 1).\n",
    .options = {{.name = "--page", .value = "1|2|3|4|5|all", .help = "the page printed (default all)", .choice = true},
                {.name = "--printer",
                 .value = "DESTINATION",
                 .help = "PATH, '|COMMAND', pdf:PATH, lp or lp:QUEUE, as\n"
                         "for the program's own --printer (default:\n"
                         "standard output, in UTF-8)"}},
};

// A page left out or a failed print gives 1; a wrong command line or an unreadable project gives
// 2. The pages that can be printed are printed even when others are left out.
int RunReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto taken = TakeCommandLine(kReportCommand, args, out, err);
  if (const int* code = std::get_if<int>(&taken)) return *code;
  const CommandLine& line = std::get<CommandLine>(taken);
  std::vector<reports::Page> pages(std::begin(reports::kAllPages), std::end(reports::kAllPages));
  // The page's number is its digit, so "3" gives '3' - '0' = 3. This holds only because the option
  // is a choice of 1 to 5 and all, and all is excluded just before.
  if (const std::string* page = line.Last("--page"); page && *page != "all")
    pages = {static_cast<reports::Page>((*page)[0] - '0')};
  const std::string* printer = line.Last("--printer");
  std::optional<platform::PrinterDestination> destination;
  // The assignment inside the condition is meant: it keeps the parsed destination and refuses the
  // text when there is none. With no --printer the destination stays empty, which later selects
  // standard output.
  if (printer && !(destination = platform::ParsePrinterDestination(*printer)))
    return UsageError(kReportCommand, "'" + *printer + "' names no printer", err);
  std::optional<Design> design = ReadDesign(kReportCommand, line.operands[0], err);
  if (!design) return 2;
  // The print-out is headed by the furnace's name, which the file's name gives.
  design->state.projectFileName = std::filesystem::path(line.operands[0]).stem().string();
  // Must follow the setting of projectFileName, since the print-out takes its heading from the
  // state.
  const reports::PrintOut printOut = reports::PrintOutOf(design->state, pages, platform::PrintDate());

  int code = 0;
  // This loop only names the pages left out and sets the exit code; the print-out was built above
  // and is not changed here.
  for (const reports::Page page : pages)
    if (const auto failed = reports::FailedCheck(page, design->state, reports::Medium::kStandardError)) {
      err << Prefix(kReportCommand) << "page " << static_cast<int>(page) << " left out: " << *failed
          << '\n';
      code = 1;
    }
  if (!destination) {
    // The lines are held in the Kamenický code page, so they are converted for standard output.
    // The print job further down gets them unconverted.
    for (const std::string& text : printOut.warnedLines) out << platform::KamenickyToUtf8(text) << '\n';
    return code;
  }
  // Open takes only the job's name, so the destination has to be set before it.
  platform::SetPrinterDestination(*destination);
  platform::PrintJob job;
  bool printed = job.Open(design->state.projectFileName);
  // A job that did not open gets no lines and is not closed. Once open, it counts as printed only
  // if Close succeeds too.
  if (printed) {
    for (const std::string& text : printOut.warnedLines) job.WriteLine(text);
    job.Attach(printOut.document);
    printed = job.Close();
  }
  // Asked after a failed Open as well, so the reason is told in either case.
  if (const auto report = reports::OutcomeReport(job.outcome())) err << Prefix(kReportCommand) << *report << '\n';
  return printed ? code : 1;
}

}  // namespace app
