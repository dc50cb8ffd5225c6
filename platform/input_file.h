// Files that come from outside (a project file, a JSON export): opened
// without waiting, anything but a regular file refused, and never read past
// a limit, so that a FIFO or a huge file can neither hang the program nor
// exhaust its memory.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct InputFile {
  enum class Problem { kNone, kCannotOpen, kNotRegularFile, kTooLarge, kCannotRead };
  Problem problem = Problem::kNone;
  int error = 0;      // errno, for kCannotOpen and kCannotRead
  uint64_t size = 0;  // the file's size, for kTooLarge
  uint64_t limit = 0;
  std::string bytes;  // the whole file, when there is no problem

  // Why it was not read, in English: "No such file or directory", "not a
  // regular file", "it holds 209715200 bytes, more than 1048576".
  std::string Reason() const;
};

// The whole file when it is a regular file (or a link to one) of at most
// `limit` bytes.
InputFile ReadInputFile(const std::string& path, uint64_t limit);

}  // namespace platform
