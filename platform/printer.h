// Print jobs: byte streams opened, written and closed. Where they go is
// chosen on the command line: a file they are appended to, or a command
// each job is piped to. Without a setting no printer is available.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// "PATH" appends to the file, "|COMMAND" pipes to the command, "" is none.
void SetPrinterDestination(std::string destination);

class PrintJob {
 public:
  PrintJob() = default;
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;
  ~PrintJob();

  // False when the printer is not available; the caller shows its message.
  bool Open();
  // One line; the job ends it with carriage return and line feed.
  void WriteLine(std::string_view bytes);
  // False when anything could not be written.
  bool Close();

 private:
  std::FILE* out_ = nullptr;
  bool pipe_ = false;
  bool failed_ = false;
};

}  // namespace platform
