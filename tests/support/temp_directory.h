// A fresh, empty working directory for one test; the old one comes back after.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// The working directory belongs to the whole process, so plain file names resolve here while the
// object lives. Create one at a time, and inside a running test: the path is made from that test's
// name.
class TempDirectory {
 public:
  TempDirectory() : previous_(std::filesystem::current_path()) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("tavirona-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" + std::to_string(getpid()));
    // Clears what an earlier run with the same process number may have left.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
  }
  ~TempDirectory() {
    // Step out first, then delete the directory.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Binary mode keeps line ends exactly as given.
  static void Write(const std::filesystem::path& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as an empty string.
  static std::string Read(const std::filesystem::path& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace testing_support
