#include "platform/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/printer_pdf.h"
#include "platform/process.h"

namespace platform {

// One kind of destination: it takes the job's bytes and tells at the end
// whether they arrived.
class PrinterBackend {
 public:
  virtual ~PrinterBackend() = default;
  virtual void Write(std::string_view bytes) = 0;
  // A text stream has its lines and ignores the tables.
  virtual void Attach(PrintDocument) {}
  // Fills in the outcome's problem when the job did not arrive.
  virtual void Finish(PrintOutcome& outcome) = 0;
};

namespace {

PrinterDestination destination;

// A queue name as the spooler allows it: printable, no blank, '/' or '#',
// and never an option of lp's.
bool IsQueueName(std::string_view name) {
  if (name.empty() || name.size() > 127 || name.front() == '-') return false;
  for (const char c : name)
    if (static_cast<unsigned char>(c) <= ' ' || c == 127 || c == '/' || c == '#') return false;
  return true;
}

// Esc is asked for only once a job waits, so that a key typed ahead for the
// screen after the print-out is never taken by a job that is merely quick.
constexpr std::chrono::seconds kCancelAfter{1};

PrintOutcome Problem(PrintProblem problem, std::string what = {}, std::string detail = {}) {
  PrintOutcome outcome;
  outcome.problem = problem;
  outcome.what = std::move(what);
  outcome.detail = std::move(detail);
  return outcome;
}

RunOptions WaitedFor(std::optional<std::string> input, const PrintCancel& cancelled) {
  RunOptions options;
  options.input = std::move(input);
  options.timeLimit = kPrintAnswerLimit;
  options.cancelled = cancelled;
  options.cancelAfter = kCancelAfter;
  return options;
}

// A command of the spooler's, with its messages in plain English so that
// they fit the code page.
RunResult RunSpooler(const std::vector<std::string>& args, std::optional<std::string> input,
                     const PrintCancel& cancelled) {
  RunOptions options = WaitedFor(std::move(input), cancelled);
  options.captureOutput = true;
  options.environment = {"LC_ALL=C"};
  return Run(args, options);
}

// A run that was cut short, as the job's outcome; none when it ran to its end.
std::optional<PrintOutcome> CutShort(RunResult::End end, const std::string& what) {
  if (end == RunResult::End::kTimedOut) return Problem(PrintProblem::kNoAnswer, what);
  if (end == RunResult::End::kCancelled) return Problem(PrintProblem::kCancelled, what);
  return std::nullopt;
}

// The spooler's default queue for this user; none without a spooler or a
// default, or when lpstat did not answer (the outcome then says so).
std::optional<std::string> DefaultQueue(const PrintCancel& cancelled, PrintOutcome& outcome) {
  const RunResult run = RunSpooler({"lpstat", "-d"}, std::nullopt, cancelled);
  if (const auto cut = CutShort(run.end, "lpstat")) {
    outcome = *cut;
    return std::nullopt;
  }
  constexpr std::string_view kSaid = "system default destination: ";
  const size_t at = run.output.find(kSaid);
  if (!run.ok() || at == std::string::npos) return std::nullopt;
  std::string queue = run.output.substr(at + kSaid.size());
  queue.erase(queue.find_last_not_of(" \r\n") + 1);
  if (!IsQueueName(queue)) return std::nullopt;
  return queue;
}

// The first line of what a program said, for a message box.
std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  line.erase(line.find_last_not_of(" \r") + 1);
  return line;
}

// --- the backends -------------------------------------------------------

// --- the backends -------------------------------------------------------

// PATH: the job appended to a file, or to a printer port (a device or a
// FIFO) that must take it within the limit.
class FileBackend final : public PrinterBackend {
 public:
  FileBackend(std::string path, PrintCancel cancelled) : path_(std::move(path)), cancelled_(std::move(cancelled)) {}
  ~FileBackend() override {
    if (fd_ >= 0) close(fd_);
  }
  // False when it cannot be opened. A FIFO nobody reads yet is waited for
  // at the end of the job.
  bool Open() {
    if (TryOpen()) return true;
    struct stat st {};
    return errno == ENXIO && stat(path_.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
  }
  void Write(std::string_view bytes) override { job_ += bytes; }
  void Finish(PrintOutcome& outcome) override {
    const auto started = std::chrono::steady_clock::now();
    const PrintCancel cancelled = [&] {
      return cancelled_ && std::chrono::steady_clock::now() - started >= kCancelAfter && cancelled_();
    };
    while (fd_ < 0 && !TryOpen()) {
      if (errno != ENXIO) return void(outcome = Problem(PrintProblem::kCannotOpen, path_));
      if (std::chrono::steady_clock::now() - started > kPrintAnswerLimit)
        return void(outcome = Problem(PrintProblem::kNoAnswer, path_));
      if (cancelled()) return void(outcome = Problem(PrintProblem::kCancelled, path_));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const WriteEnd written = WriteWithin(fd_, job_, kPrintAnswerLimit, cancelled);
    const bool closed = close(fd_) == 0;
    fd_ = -1;
    if (written == WriteEnd::kTimedOut) outcome = Problem(PrintProblem::kNoAnswer, path_);
    else if (written == WriteEnd::kCancelled) outcome = Problem(PrintProblem::kCancelled, path_);
    else if (written != WriteEnd::kDone || !closed) outcome = Problem(PrintProblem::kWriteFailed, path_);
  }

 private:
  // Without waiting: a port that is not ready, or a FIFO with no reader, must not hang us here.
  bool TryOpen() {
    fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    return fd_ >= 0;
  }

  std::string path_;
  PrintCancel cancelled_;
  std::string job_;
  int fd_ = -1;
};

// |COMMAND: the job on the standard input of a shell command line, which
// the user gives on purpose (a pipeline, redirections, options of their own).
class CommandBackend final : public PrinterBackend {
 public:
  CommandBackend(std::string command, PrintCancel cancelled)
      : command_(std::move(command)), cancelled_(std::move(cancelled)) {}
  void Write(std::string_view bytes) override { job_ += bytes; }
  void Finish(PrintOutcome& outcome) override {
    const RunResult run = Run({"/bin/sh", "-c", command_}, WaitedFor(std::move(job_), cancelled_));
    if (run.end == RunResult::End::kNotStarted) outcome = Problem(PrintProblem::kCannotStart, command_);
    else if (const auto cut = CutShort(run.end, command_)) outcome = *cut;
    // A command that ends before it has taken the whole job fails the job.
    else if (!run.ok() || !run.inputTaken) outcome = Problem(PrintProblem::kWriteFailed, command_);
  }

 private:
  std::string command_;
  PrintCancel cancelled_;
  std::string job_;
};

// Jobs made into PDF keep their lines until the end, when the pages are laid out.
class PdfJob : public PrinterBackend {
 public:
  explicit PdfJob(std::string title) : title_(std::move(title)) {}
  void Write(std::string_view bytes) override {
    // The job's lines arrive with their CRLF ends.
    for (const char c : bytes) {
      if (c == '\r') continue;
      if (c == '\n') {
        lines_.push_back(std::move(line_));
        line_.clear();
      } else {
        line_ += c;
      }
    }
  }
  void Attach(PrintDocument document) override { document_ = std::move(document); }
  void Finish(PrintOutcome& outcome) override {
    if (!line_.empty()) lines_.push_back(std::move(line_));
    // A job without tables (a catalogue record) is printed line by line.
    const std::optional<std::string> pdf = document_ ? RenderPdf(*document_, title_) : RenderPdf(lines_, title_);
    if (!pdf) {
      outcome = Problem(PrintProblem::kCannotRender);
      return;
    }
    Deliver(*pdf, outcome);
  }

 protected:
  virtual void Deliver(const std::string& pdf, PrintOutcome& outcome) = 0;

 private:
  std::string title_;
  std::optional<PrintDocument> document_;
  std::vector<std::string> lines_;
  std::string line_;
};

// pdf:PATH: each job replaces the file, whole or not at all.
class PdfFileBackend final : public PdfJob {
 public:
  PdfFileBackend(std::string title, std::string path)
      : PdfJob(std::move(title)), path_(std::move(path)), file_(path_) {}
  bool Ready() { return file_.Write({}); }

 protected:
  void Deliver(const std::string& pdf, PrintOutcome& outcome) override {
    if (!file_.Write(pdf) || !file_.Commit()) outcome = Problem(PrintProblem::kWriteFailed, path_);
  }

 private:
  std::string path_;
  FileReplacement file_;
};

// The automatic choice without a spooler: a new file whose name no other
// file has, created at the start so that the name stays the job's.
class NewPdfBackend final : public PdfJob {
 public:
  NewPdfBackend(std::string title, int fd, std::string path)
      : PdfJob(std::move(title)), fd_(fd), path_(std::move(path)) {}
  ~NewPdfBackend() override {
    if (fd_ >= 0) {
      close(fd_);
      unlink(path_.c_str());
    }
  }

 protected:
  void Deliver(const std::string& pdf, PrintOutcome& outcome) override {
    size_t done = 0;
    while (done < pdf.size()) {
      const ssize_t n = write(fd_, pdf.data() + done, pdf.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    const bool written = done == pdf.size() && fsync(fd_) == 0;
    if (close(fd_) != 0 || !written) {
      unlink(path_.c_str());
      outcome = Problem(PrintProblem::kWriteFailed, path_);
    } else {
      outcome.savedAs = path_;
    }
    fd_ = -1;
  }

 private:
  int fd_;
  std::string path_;
};

// lp[:QUEUE]: the PDF handed to the spooler's lp on its standard input.
class SpoolerBackend final : public PdfJob {
 public:
  SpoolerBackend(std::string title, std::string queue, PrintCancel cancelled)
      : PdfJob(title), title_(std::move(title)), queue_(std::move(queue)), cancelled_(std::move(cancelled)) {}

 protected:
  void Deliver(const std::string& pdf, PrintOutcome& outcome) override {
    std::vector<std::string> args{"lp", "-s"};
    if (!queue_.empty()) args.insert(args.end(), {"-d", queue_});
    if (!title_.empty()) args.insert(args.end(), {"-t", title_});
    // Without a file named, lp reads the job from its standard input.
    const RunResult run = RunSpooler(args, pdf, cancelled_);
    if (run.end == RunResult::End::kNotStarted) {
      outcome = Problem(PrintProblem::kNoSpooler, "lp");
    } else if (const auto cut = CutShort(run.end, "lp")) {
      outcome = *cut;
    } else if (!run.ok()) {
      outcome = Problem(PrintProblem::kRefused, queue_, FirstLine(run.errors));
    } else if (PrintOutcome unanswered;
               const std::optional<std::string> queue = queue_.empty() ? DefaultQueue(cancelled_, unanswered) : queue_) {
      // A stopped queue takes the job and keeps it: the user must know. An
      // lpstat that does not answer leaves the job printed all the same.
      const RunResult state = RunSpooler({"lpstat", "-p", *queue}, std::nullopt, cancelled_);
      if (state.ok() && state.output.find(" disabled") != std::string::npos) outcome.stoppedQueue = *queue;
    }
  }

 private:
  std::string title_;
  std::string queue_;
  PrintCancel cancelled_;
};

// A file name made of the job's name: no path, no leading dot, no control code.
std::string SafeFileStem(std::string_view name) {
  std::string stem;
  for (const char c : name) stem += static_cast<unsigned char>(c) < 32 || c == '/' || c == 127 ? '_' : c;
  if (!stem.empty() && stem.front() == '.') stem.front() = '_';
  return stem.empty() ? "tavirona" : stem;
}

std::unique_ptr<PrinterBackend> NewPdfHere(const std::string& title, PrintOutcome& outcome) {
  const std::string stem = SafeFileStem(title);
  for (int n = 1; n < 10000; ++n) {
    const std::string path = stem + "-" + std::to_string(n) + ".pdf";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0) return std::make_unique<NewPdfBackend>(title, fd, path);
    if (errno != EEXIST) {
      outcome = Problem(PrintProblem::kCannotOpen, path);
      return nullptr;
    }
  }
  outcome = Problem(PrintProblem::kCannotOpen, stem + "-N.pdf");
  return nullptr;
}

std::unique_ptr<PrinterBackend> OpenBackend(const std::string& title, const PrintCancel& cancelled,
                                            PrintOutcome& outcome) {
  const std::string& target = destination.target;
  switch (destination.kind) {
    case PrinterKind::kNone:
      outcome = Problem(PrintProblem::kNoPrinter);
      return nullptr;
    case PrinterKind::kFile: {
      auto backend = std::make_unique<FileBackend>(target, cancelled);
      if (backend->Open()) return backend;
      outcome = Problem(PrintProblem::kCannotOpen, target);
      return nullptr;
    }
    case PrinterKind::kPipe:
      return std::make_unique<CommandBackend>(target, cancelled);
    case PrinterKind::kPdf: {
      auto backend = std::make_unique<PdfFileBackend>(title, target);
      if (backend->Ready()) return backend;
      outcome = Problem(PrintProblem::kCannotOpen, target);
      return nullptr;
    }
    case PrinterKind::kSpooler:
      if (!FindProgram("lp")) {
        outcome = Problem(PrintProblem::kNoSpooler, "lp");
        return nullptr;
      }
      return std::make_unique<SpoolerBackend>(title, target, cancelled);
    case PrinterKind::kAutomatic:
      if (FindProgram("lp") && FindProgram("lpstat")) {
        if (DefaultQueue(cancelled, outcome)) return std::make_unique<SpoolerBackend>(title, std::string(), cancelled);
        if (outcome.problem != PrintProblem::kNone) return nullptr;
      }
      return NewPdfHere(title, outcome);
  }
  return nullptr;
}

}  // namespace

std::optional<PrinterDestination> ParsePrinterDestination(std::string_view value) {
  if (value.starts_with('|')) {
    if (value.size() == 1) return std::nullopt;
    return PrinterDestination{PrinterKind::kPipe, std::string(value.substr(1))};
  }
  if (value.starts_with("pdf:")) {
    if (value.size() == 4) return std::nullopt;
    return PrinterDestination{PrinterKind::kPdf, std::string(value.substr(4))};
  }
  if (value == "lp") return PrinterDestination{PrinterKind::kSpooler, {}};
  if (value.starts_with("lp:")) {
    if (!IsQueueName(value.substr(3))) return std::nullopt;
    return PrinterDestination{PrinterKind::kSpooler, std::string(value.substr(3))};
  }
  if (value.empty()) return std::nullopt;
  return PrinterDestination{PrinterKind::kFile, std::string(value)};
}

void SetPrinterDestination(PrinterDestination value) { destination = std::move(value); }

std::string PrintDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::to_string(local.tm_mday) + ". " + std::to_string(local.tm_mon + 1) + ". " +
         std::to_string(local.tm_year + 1900);
}

PrintJob::PrintJob(PrintCancel cancelled) : cancelled_(std::move(cancelled)) {}
PrintJob::~PrintJob() { Close(); }

bool PrintJob::Open(std::string_view name) {
  Close();
  outcome_ = {};
  backend_ = OpenBackend(std::string(name), cancelled_, outcome_);
  return backend_ != nullptr;
}

void PrintJob::WriteLine(std::string_view bytes) {
  if (!backend_) return;
  backend_->Write(bytes);
  backend_->Write("\r\n");
}

void PrintJob::Attach(PrintDocument document) {
  if (backend_) backend_->Attach(std::move(document));
}

bool PrintJob::Close() {
  if (backend_) {
    backend_->Finish(outcome_);
    backend_.reset();
  }
  return outcome_.problem == PrintProblem::kNone;
}

}  // namespace platform
