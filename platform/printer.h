// Print jobs: byte streams of CRLF lines in the code page, opened, written
// and closed. Where they go is chosen on the command line: a file they are
// appended to, a command each job is piped to, a PDF file, or the system
// spooler; without a choice, the spooler's default queue when there is one,
// else a new PDF file in the current directory. A command, the spooler or a
// printer port that keeps a job waiting past a time limit fails it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A print-out as its pages' own tables, which the destinations that lay
// pages out (a PDF file, the spooler) print instead of the job's lines; the
// text streams (a file, a command) take the lines alone. Texts in the code page.
struct PrintRow {
  std::string label;
  std::string unit;   // "[kW]", "d2[m]"; empty beside a heading or a text
  std::string value;  // as its screen shows it; none for a heading within the page
  bool heading = false;
  bool indented = false;  // an item of the heading above, " - " on the screen
};
struct PrintSection {
  std::string title;
  std::vector<PrintRow> rows;
  std::vector<std::string> notes;  // lines under the rows ("Upozornění: ...")
};
struct PrintDocument {
  std::vector<std::pair<std::string, std::string>> titleBlock;  // label and value
  std::vector<PrintSection> sections;
};

// Today's date as a print-out is dated: "1. 1. 2027".
std::string PrintDate();

enum class PrinterKind {
  kNone,       // no printer: every job fails to open
  kFile,       // target: the file the bytes are appended to
  kPipe,       // target: the command line the bytes are piped to
  kPdf,        // target: the PDF file each job replaces
  kSpooler,    // target: the queue, empty for the spooler's default one
  kAutomatic,  // the spooler's default queue, else NAME-N.pdf here
};

struct PrinterDestination {
  PrinterKind kind = PrinterKind::kNone;
  std::string target;
  bool operator==(const PrinterDestination&) const = default;
};

// The value of --printer: "PATH", "|COMMAND", "pdf:PATH", "lp" or
// "lp:QUEUE"; none when it names nothing usable (an empty path, command or
// queue, or a queue name the spooler cannot have).
std::optional<PrinterDestination> ParsePrinterDestination(std::string_view value);
void SetPrinterDestination(PrinterDestination destination);

// Why a job did not reach its destination, or where it went.
enum class PrintProblem {
  kNone,
  kNoPrinter,     // no destination was set
  kCannotOpen,    // what: the file that cannot be opened or created
  kCannotStart,   // what: the command that cannot be started
  kWriteFailed,   // what: the file or command the bytes did not all reach
  kCannotRender,  // the PDF could not be made
  kNoSpooler,     // the spooler's lp is not installed
  kRefused,       // what: the queue (empty: the default one); detail: what lp said
  kNoAnswer,      // what: the command or the printer port that kept the job waiting past the limit
  kCancelled,     // what: the command or the port the job waited for when Esc was pressed
};

struct PrintOutcome {
  PrintProblem problem = PrintProblem::kNone;
  std::string what;
  std::string detail;
  // The PDF file the automatic choice wrote, which the user must be told of.
  std::string savedAs;
  // A stopped queue the job was taken into: it waits there until the queue
  // is started again.
  std::string stoppedQueue;
};

class PrinterBackend;

// How long a spooler's command, a printer's command or a printer port may
// keep a job waiting: a spooler answers at once, even for a queue that is
// stopped, and a port takes a job's few kilobytes into its buffer.
inline constexpr std::chrono::seconds kPrintAnswerLimit{10};

// Asked while a job waits for a command or a port; true gives the job up.
using PrintCancel = std::function<bool()>;

class PrintJob {
 public:
  explicit PrintJob(PrintCancel cancelled = {});
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;
  ~PrintJob();

  // False when the printer is not available; the caller shows its message.
  // The name (UTF-8) titles the job and names the automatic PDF file.
  bool Open(std::string_view name = {});
  // One line; the job ends it with carriage return and line feed.
  void WriteLine(std::string_view bytes);
  // The same print-out as tables, for a destination that lays pages out.
  void Attach(PrintDocument document);
  // False when anything could not be written or the job was refused.
  bool Close();
  // What became of the job last opened.
  const PrintOutcome& outcome() const { return outcome_; }

 private:
  PrintCancel cancelled_;
  std::unique_ptr<PrinterBackend> backend_;
  PrintOutcome outcome_;
};

}  // namespace platform
