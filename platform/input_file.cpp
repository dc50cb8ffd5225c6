/*
 * Reads a file whole or reports why not, checking type and size on the open descriptor, so that
 * the checks and the reading concern the same file. The size found first is only a starting point:
 * the reading loop enforces the limit itself.
 */
#include "platform/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

std::string InputFile::Reason() const {
  switch (problem) {
    case Problem::kNone:
      return {};
    case Problem::kCannotOpen:
    case Problem::kCannotRead:
      return std::strerror(error);
    case Problem::kNotRegularFile:
      return "not a regular file";
    case Problem::kTooLarge:
      return "it holds " + std::to_string(size) + " bytes, more than " + std::to_string(limit);
  }
  return {};
}

InputFile ReadInputFile(const std::string& path, uint64_t limit) {
  InputFile file;
  file.limit = limit;
  // Copies errno before the Closer runs, since close may change it, and drops bytes already read.
  auto fail = [&](InputFile::Problem problem) {
    file.problem = problem;
    file.error = errno;
    file.bytes.clear();
    return file;
  };
  // Without O_NONBLOCK, opening a FIFO waits for a writer; the type is told
  // only once it is open.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail(InputFile::Problem::kCannotOpen);
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  struct stat info {};
  if (fstat(fd, &info) != 0) return fail(InputFile::Problem::kCannotRead);
  if (!S_ISREG(info.st_mode)) return fail(InputFile::Problem::kNotRegularFile);
  file.size = static_cast<uint64_t>(info.st_size);
  if (file.size > limit) return fail(InputFile::Problem::kTooLarge);
  // One byte beyond the limit tells a file that grew since.
  file.bytes.resize(static_cast<size_t>(file.size) + 1);
  size_t got = 0;
  while (got < file.bytes.size()) {
    const ssize_t n = read(fd, file.bytes.data() + got, file.bytes.size() - got);
    // A signal interrupted the read before any data came; it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(InputFile::Problem::kCannotRead);
    if (n == 0) break;
    got += static_cast<size_t>(n);
    // A full buffer means the file has grown. With size 100 and limit 150 the buffer goes from 101
    // to 151 bytes; filling that too ends the loop with got over the limit.
    if (got == file.bytes.size() && got <= limit) file.bytes.resize(std::min<uint64_t>(got * 2, limit + 1));
  }
  if (got > limit) {
    // At least what was read, so the reported size exceeds the limit.
    file.size = fstat(fd, &info) == 0 ? std::max<uint64_t>(got, static_cast<uint64_t>(info.st_size)) : got;
    return fail(InputFile::Problem::kTooLarge);
  }
  file.bytes.resize(got);
  return file;
}

}  // namespace platform
