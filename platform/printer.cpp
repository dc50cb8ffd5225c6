#include "platform/printer.h"

#include <csignal>
#include <utility>

namespace platform {

namespace {
std::string destination;
}

void SetPrinterDestination(std::string value) { destination = std::move(value); }

PrintJob::~PrintJob() { Close(); }

bool PrintJob::Open() {
  Close();
  failed_ = false;
  if (destination.empty()) return false;
  pipe_ = destination.front() == '|';
  // A command that ends before it has taken the whole job fails the job; it
  // must not end the program with the broken pipe's signal.
  if (pipe_) std::signal(SIGPIPE, SIG_IGN);
  out_ = pipe_ ? popen(destination.c_str() + 1, "w") : std::fopen(destination.c_str(), "ab");
  return out_ != nullptr;
}

void PrintJob::WriteLine(std::string_view bytes) {
  if (out_ == nullptr) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size() || std::fputs("\r\n", out_) < 0)
    failed_ = true;
}

bool PrintJob::Close() {
  if (out_ == nullptr) return !failed_;
  const int status = pipe_ ? pclose(out_) : std::fclose(out_);
  out_ = nullptr;
  if (status != 0) failed_ = true;
  return !failed_;
}

}  // namespace platform
