#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/printer_pdf.h"

extern char** environ;

namespace platform {

// One kind of destination: it takes the job's bytes and tells at the end
// whether they arrived.
class PrinterBackend {
 public:
  virtual ~PrinterBackend() = default;
  virtual void Write(std::string_view bytes) = 0;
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

// --- a program run with its arguments, no shell between -----------------

struct ProgramRun {
  bool started = false;
  int exitCode = -1;  // -1 when it did not exit normally
  std::string output, errors;
};

// A file descriptor that closes itself.
class Fd {
 public:
  Fd() = default;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { Close(); }
  int get() const { return fd_; }
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

struct Pipe {
  Fd read, write;
  bool Open() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    read.Reset(fds[0]);
    write.Reset(fds[1]);
    return true;
  }
};

// The environment with messages in plain English, so that they fit the code page.
std::vector<std::string> PlainEnvironment() {
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "LC_ALL=", 7) != 0 && std::strncmp(*e, "LANGUAGE=", 9) != 0) environment.emplace_back(*e);
  environment.emplace_back("LC_ALL=C");
  return environment;
}

// Runs args[0], found on the PATH, with the arguments as they are; feeds it
// the input and collects what it writes.
ProgramRun RunProgram(std::vector<std::string> args, std::string_view input) {
  ProgramRun run;
  Pipe in, out, err;
  if (!in.Open() || !out.Open() || !err.Open()) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.read.get(), 0);
  posix_spawn_file_actions_adddup2(&actions, out.write.get(), 1);
  posix_spawn_file_actions_adddup2(&actions, err.write.get(), 2);
  std::vector<std::string> environment = PlainEnvironment();
  std::vector<char*> envp, argv;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  in.read.Close();
  out.write.Close();
  err.write.Close();
  if (spawned != 0) return run;
  run.started = true;
  // A program that ends before taking its input must not end this one.
  std::signal(SIGPIPE, SIG_IGN);
  fcntl(in.write.get(), F_SETFL, O_NONBLOCK);
  size_t sent = 0;
  if (input.empty()) in.write.Close();
  while (out.read.get() >= 0 || err.read.get() >= 0) {
    pollfd fds[3] = {{in.write.get(), POLLOUT, 0}, {out.read.get(), POLLIN, 0}, {err.read.get(), POLLIN, 0}};
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents != 0) {
      const ssize_t n = write(in.write.get(), input.data() + sent, input.size() - sent);
      if (n > 0) sent += static_cast<size_t>(n);
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || sent == input.size()) in.write.Close();
    }
    for (const auto& [fd, text, index] :
         {std::tuple{&out.read, &run.output, 1}, std::tuple{&err.read, &run.errors, 2}}) {
      if (fds[index].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fd->get(), buffer, sizeof buffer);
      if (n > 0) {
        text->append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        fd->Close();
      }
    }
  }
  in.write.Close();
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

// Whether a program of that name is on the PATH.
bool OnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  for (;;) {
    const size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + std::string(program);
    if (access(candidate.c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) return false;
    dirs.remove_prefix(colon + 1);
  }
}

// The spooler's default queue for this user; none without a spooler or a default.
std::optional<std::string> DefaultQueue() {
  if (!OnPath("lpstat")) return std::nullopt;
  const ProgramRun run = RunProgram({"lpstat", "-d"}, {});
  constexpr std::string_view kSaid = "system default destination: ";
  const size_t at = run.output.find(kSaid);
  if (run.exitCode != 0 || at == std::string::npos) return std::nullopt;
  std::string queue = run.output.substr(at + kSaid.size());
  queue.erase(queue.find_last_not_of(" \r\n") + 1);
  if (!IsQueueName(queue)) return std::nullopt;
  return queue;
}

PrintOutcome Problem(PrintProblem problem, std::string what = {}, std::string detail = {}) {
  PrintOutcome outcome;
  outcome.problem = problem;
  outcome.what = std::move(what);
  outcome.detail = std::move(detail);
  return outcome;
}

// The first line of what a program said, for a message box.
std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  line.erase(line.find_last_not_of(" \r") + 1);
  return line;
}

// --- the backends -------------------------------------------------------

// A file opened for appending, or a command's input: what closing says
// tells whether the job arrived.
class StreamBackend final : public PrinterBackend {
 public:
  using Close = int (*)(std::FILE*);
  StreamBackend(std::FILE* out, std::string name, Close close) : out_(out), name_(std::move(name)), close_(close) {}
  ~StreamBackend() override {
    if (out_ != nullptr) close_(out_);
  }
  void Write(std::string_view bytes) override {
    if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) failed_ = true;
  }
  void Finish(PrintOutcome& outcome) override {
    if (close_(out_) != 0) failed_ = true;
    out_ = nullptr;
    if (failed_) outcome = Problem(PrintProblem::kWriteFailed, name_);
  }

 private:
  std::FILE* out_;
  std::string name_;
  Close close_;
  bool failed_ = false;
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
  void Finish(PrintOutcome& outcome) override {
    if (!line_.empty()) lines_.push_back(std::move(line_));
    const std::optional<std::string> pdf = RenderPdf(lines_, title_);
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
  SpoolerBackend(std::string title, std::string queue)
      : PdfJob(title), title_(std::move(title)), queue_(std::move(queue)) {}

 protected:
  void Deliver(const std::string& pdf, PrintOutcome& outcome) override {
    std::vector<std::string> args{"lp", "-s"};
    if (!queue_.empty()) args.insert(args.end(), {"-d", queue_});
    if (!title_.empty()) args.insert(args.end(), {"-t", title_});
    // Without a file named, lp reads the job from its standard input.
    const ProgramRun run = RunProgram(args, pdf);
    if (!run.started) {
      outcome = Problem(PrintProblem::kNoSpooler, "lp");
    } else if (run.exitCode != 0) {
      outcome = Problem(PrintProblem::kRefused, queue_, FirstLine(run.errors));
    } else if (const std::optional<std::string> queue = queue_.empty() ? DefaultQueue() : queue_) {
      // A stopped queue takes the job and keeps it: the user must know.
      const ProgramRun state = RunProgram({"lpstat", "-p", *queue}, {});
      if (state.output.find(" disabled") != std::string::npos) outcome.stoppedQueue = *queue;
    }
  }

 private:
  std::string title_;
  std::string queue_;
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

std::unique_ptr<PrinterBackend> OpenBackend(const std::string& title, PrintOutcome& outcome) {
  const std::string& target = destination.target;
  switch (destination.kind) {
    case PrinterKind::kNone:
      outcome = Problem(PrintProblem::kNoPrinter);
      return nullptr;
    case PrinterKind::kFile:
      if (std::FILE* out = std::fopen(target.c_str(), "ab"))
        return std::make_unique<StreamBackend>(out, target, std::fclose);
      outcome = Problem(PrintProblem::kCannotOpen, target);
      return nullptr;
    case PrinterKind::kPipe:
      // A command that ends before it has taken the whole job fails the job;
      // it must not end the program with the broken pipe's signal. The
      // command line is the user's own, for the shell.
      std::signal(SIGPIPE, SIG_IGN);
      if (std::FILE* out = popen(target.c_str(), "w")) return std::make_unique<StreamBackend>(out, target, pclose);
      outcome = Problem(PrintProblem::kCannotStart, target);
      return nullptr;
    case PrinterKind::kPdf: {
      auto backend = std::make_unique<PdfFileBackend>(title, target);
      if (backend->Ready()) return backend;
      outcome = Problem(PrintProblem::kCannotOpen, target);
      return nullptr;
    }
    case PrinterKind::kSpooler:
      if (!OnPath("lp")) {
        outcome = Problem(PrintProblem::kNoSpooler, "lp");
        return nullptr;
      }
      return std::make_unique<SpoolerBackend>(title, target);
    case PrinterKind::kAutomatic:
      if (OnPath("lp") && DefaultQueue()) return std::make_unique<SpoolerBackend>(title, std::string());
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

PrintJob::PrintJob() = default;
PrintJob::~PrintJob() { Close(); }

bool PrintJob::Open(std::string_view name) {
  Close();
  outcome_ = {};
  backend_ = OpenBackend(std::string(name), outcome_);
  return backend_ != nullptr;
}

void PrintJob::WriteLine(std::string_view bytes) {
  if (!backend_) return;
  backend_->Write(bytes);
  backend_->Write("\r\n");
}

bool PrintJob::Close() {
  if (backend_) {
    backend_->Finish(outcome_);
    backend_.reset();
  }
  return outcome_.problem == PrintProblem::kNone;
}

}  // namespace platform
