#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/codepage.h"

namespace platform {

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

namespace {

namespace fs = std::filesystem;

// A save's temporary file is ".NAME.XXXXXX.tmp" beside NAME.
constexpr size_t kTempLetters = 6;
constexpr std::string_view kTempEnd = ".tmp";

std::string TempStart(const fs::path& target) { return "." + target.filename().string() + "."; }

// A save killed before its rename leaves its temporary file; the next save
// of the same file takes it away. Links are removed, never followed.
void RemoveStaleTemps(const fs::path& directory, const std::string& start) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(directory, ec)) {
    const std::string name = entry.path().filename().string();
    const fs::file_type type = entry.symlink_status(ec).type();
    if (name.size() == start.size() + kTempLetters + kTempEnd.size() && name.starts_with(start) &&
        name.ends_with(kTempEnd) && (type == fs::file_type::regular || type == fs::file_type::symlink))
      fs::remove(entry.path(), ec);
  }
}

// A new file under a name nobody could have planted a link or a file at
// beforehand: O_EXCL refuses an existing name, O_NOFOLLOW a link.
int CreateTemp(const fs::path& directory, const std::string& start, fs::path& temp) {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937_64 random(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = start;
    for (size_t k = 0; k < kTempLetters; ++k) name += kLetters[random() % kLetters.size()];
    temp = directory / (name + std::string(kTempEnd));
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool WriteTextFile(const std::string& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  FileReplacement replacement(path);
  replacement.Write(bytes);
  return replacement.Commit();
}

FileReplacement::FileReplacement(const std::string& path) : target_(path) {
  const fs::path target(path);
  const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
  directory_ = directory.string();
  const std::string start = TempStart(target);
  RemoveStaleTemps(directory, start);
  fs::path temp;
  fd_ = CreateTemp(directory, start, temp);
  temp_ = temp.string();
  failed_ = fd_ < 0;
}

FileReplacement::~FileReplacement() {
  if (fd_ < 0) return;
  close(fd_);
  std::error_code ec;
  fs::remove(temp_, ec);
}

bool FileReplacement::Write(std::string_view bytes) {
  if (!failed_ && !WriteAll(fd_, bytes)) failed_ = true;
  return !failed_;
}

bool FileReplacement::Commit() {
  if (fd_ < 0) return false;
  // On the disk before the rename, so that a power cut leaves the old file
  // or the new one, never a renamed empty one.
  const bool written = !failed_ && fsync(fd_) == 0;
  const bool closed = close(fd_) == 0;
  fd_ = -1;
  std::error_code ec;
  if (written && closed) fs::rename(temp_, target_, ec);
  if (!written || !closed || ec) {
    fs::remove(temp_, ec);
    return false;
  }
  // The rename itself reaches the disk with the directory. Some file systems
  // cannot sync a directory; the file is replaced all the same.
  if (const int dir = open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

std::vector<std::string> ListFiles(std::string_view extension) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(".", ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    if (name.size() > extension.size() &&
        EqualIgnoringCase(std::string_view(name).substr(name.size() - extension.size()), extension))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool RecordFile::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "r+b");
  return file_ != nullptr;
}

bool RecordFile::Create(const std::string& path) {
  Close();
  // Exclusive: whatever already has the name, a file or a link to anything,
  // stays as it is.
  file_ = std::fopen(path.c_str(), "w+bx");
  return file_ != nullptr;
}

void RecordFile::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

int64_t RecordFile::Size() const {
  const int64_t bytes = SizeInBytes();
  return bytes < 0 ? 0 : bytes / static_cast<int64_t>(recordSize_);
}

int64_t RecordFile::SizeInBytes() const {
  if (file_ == nullptr) return -1;
  std::fflush(file_);
  const long here = std::ftell(file_);
  std::fseek(file_, 0, SEEK_END);
  const long end = std::ftell(file_);
  std::fseek(file_, here, SEEK_SET);
  return end;
}

bool RecordFile::Read(int64_t index, std::string& record) {
  if (file_ == nullptr || index < 0) return false;
  record.assign(recordSize_, '\0');
  if (std::fseek(file_, static_cast<long>(index * static_cast<int64_t>(recordSize_)), SEEK_SET) != 0) return false;
  return std::fread(record.data(), 1, recordSize_, file_) == recordSize_;
}

bool RecordFile::Write(int64_t index, std::string_view record) {
  if (file_ == nullptr || index < 0) return false;
  std::string bytes(record.substr(0, recordSize_));
  bytes.resize(recordSize_, '\0');
  if (std::fseek(file_, static_cast<long>(index * static_cast<int64_t>(recordSize_)), SEEK_SET) != 0) return false;
  return std::fwrite(bytes.data(), 1, recordSize_, file_) == recordSize_ && std::fflush(file_) == 0;
}

bool RecordFile::Truncate(int64_t records) {
  if (file_ == nullptr || records < 0) return false;
  std::fflush(file_);
  return ftruncate(fileno(file_), static_cast<off_t>(records * static_cast<int64_t>(recordSize_))) == 0;
}

}  // namespace platform
