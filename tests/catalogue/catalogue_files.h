// Catalogue records and files for the catalogue's tests.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "catalogue/record.h"

namespace testing_catalogue {

// Texts that fill every field to its capacity, different for each seed:
// field n begins with its number.
inline catalogue::RecordTexts FullTexts(int seed) {
  catalogue::RecordTexts texts;
  for (int n = 1; n <= catalogue::kFieldCount; ++n) {
    std::string text = std::to_string(n) + "-" + std::to_string(seed) + "-";
    const size_t capacity = catalogue::kRecordLayout[static_cast<size_t>(n - 1)].capacity;
    while (text.size() < capacity) text += static_cast<char>('a' + (text.size() + static_cast<size_t>(seed)) % 26);
    texts[static_cast<size_t>(n - 1)] = text.substr(0, capacity);
  }
  return texts;
}

// A record of full texts with zeros nowhere.
inline std::string Record(int seed) { return catalogue::EncodeRecord(FullTexts(seed), ""); }

// The entries of the current directory.
inline size_t Entries() {
  return static_cast<size_t>(
      std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()));
}

// While it lives, no file of the process grows beyond `bytes`: a write past
// that fails as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(size_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*previous_)(int) = SIG_DFL;
};

}  // namespace testing_catalogue
