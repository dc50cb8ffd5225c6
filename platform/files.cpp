#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/codepage.h"
#include "platform/locks.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// A save's temporary file is ".NAME.XXXXXX.tmp" beside NAME.
constexpr size_t kTempLetters = 6;
constexpr std::string_view kTempEnd = ".tmp";

std::string TempStart(const fs::path& target) { return "." + target.filename().string() + "."; }

bool IsTempOf(std::string_view name, const std::string& start) {
  return name.size() == start.size() + kTempLetters + kTempEnd.size() && name.starts_with(start) &&
         name.ends_with(kTempEnd);
}

// A new file under a name nobody could have planted a link or a file at
// beforehand (O_EXCL refuses an existing name, O_NOFOLLOW a link), claimed
// so that no other save's clean-up takes it while it is written.
int CreateTemp(const fs::path& directory, const std::string& start, fs::path& temp) {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937_64 random(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = start;
    for (size_t k = 0; k < kTempLetters; ++k) name += kLetters[random() % kLetters.size()];
    temp = directory / (name + std::string(kTempEnd));
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return fd;
    if (fd >= 0 && ClaimCreated(fd, temp.string())) return fd;
    if (fd >= 0) close(fd);
  }
  errno = EEXIST;
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

WriteProblem ProblemOf(int error) {
  return error == ENOSPC || error == EFBIG || error == EDQUOT ? WriteProblem::kNoSpace : WriteProblem::kFailed;
}

// What a chain of links at `path` leads to, or `path` when it is no link;
// none for a loop or a link that cannot be read.
std::optional<fs::path> LinkTarget(fs::path path) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) return std::nullopt;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return std::nullopt;
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "no regular file";
}

}  // namespace

std::string TextFileBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

bool WriteTextFile(const std::string& path, const std::vector<std::string>& lines, std::string* reason) {
  FileReplacement replacement(path);
  if (replacement.Write(TextFileBytes(lines)) && replacement.Commit()) return true;
  if (reason != nullptr) *reason = replacement.Reason();
  return false;
}

FileReplacement::FileReplacement(const std::string& path) : path_(path) {
  const std::optional<fs::path> target = LinkTarget(path);
  if (!target) {
    Fail(WriteProblem::kFailed, ELOOP);
    return;
  }
  target_ = target->string();
  directory_ = target->has_parent_path() ? target->parent_path().string() : std::string(".");
  if (!CheckTarget()) return;
  const std::string start = TempStart(*target);
  RemoveLeftovers(directory_, [&](std::string_view name) { return IsTempOf(name, start); });
  fs::path temp;
  fd_ = CreateTemp(directory_, start, temp);
  if (fd_ < 0) {
    Fail(WriteProblem::kCannotCreate, errno);
    return;
  }
  temp_ = temp.string();
}

// Only a regular file the user may write is replaced; nothing yet there is
// made anew.
bool FileReplacement::CheckTarget() {
  struct stat st {};
  if (lstat(target_.c_str(), &st) != 0) return errno == ENOENT || Fail(WriteProblem::kFailed, errno);
  if (!S_ISREG(st.st_mode)) {
    kind_ = KindOf(st.st_mode);
    return Fail(WriteProblem::kNotRegular, 0);
  }
  if (faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return Fail(WriteProblem::kReadOnly, errno);
  old_ = Keep{st.st_mode & 07777, st.st_uid, st.st_gid};
  return true;
}

bool FileReplacement::Fail(WriteProblem problem, int error) {
  if (problem_ == WriteProblem::kNone) {
    problem_ = problem;
    error_ = error;
  }
  return false;
}

std::string FileReplacement::Reason() const {
  const std::string through = target_ != path_ && !target_.empty() ? "its link leads to '" + target_ + "', " : "";
  switch (problem_) {
    case WriteProblem::kNone:
      return "";
    case WriteProblem::kNotRegular:
      return (through.empty() ? "it is " : through) + kind_ + ", not a regular file";
    case WriteProblem::kReadOnly:
      return (through.empty() ? "it is " : through + "which is ") + "read-only";
    case WriteProblem::kCannotCreate:
      return through + "no file can be made in '" + directory_ + "' (" + std::strerror(error_) + ")";
    case WriteProblem::kNoSpace:
      return std::string("it does not fit (") + std::strerror(error_) + ")";
    case WriteProblem::kFailed:
      return std::strerror(error_);
  }
  return "";
}

FileReplacement::~FileReplacement() {
  if (fd_ < 0) return;
  unlink(temp_.c_str());
  close(fd_);
}

bool FileReplacement::Write(std::string_view bytes) {
  if (fd_ < 0 || problem_ != WriteProblem::kNone) return false;
  if (!WriteAll(fd_, bytes)) return Fail(ProblemOf(errno), errno);
  return true;
}

bool FileReplacement::Commit() {
  if (fd_ < 0) return false;
  // On the disk before the rename, so that a power cut leaves the old file
  // or the new one, never a renamed empty one.
  if (problem_ == WriteProblem::kNone && fsync(fd_) != 0) Fail(ProblemOf(errno), errno);
  if (problem_ == WriteProblem::kNone && old_) {
    // The owner first: a change of owner clears the set-id bits.
    if (fchown(fd_, old_->uid, old_->gid) != 0) fchown(fd_, static_cast<uid_t>(-1), old_->gid);
    fchmod(fd_, old_->mode);
  }
  // Whatever took the target's place meanwhile is looked at again; the
  // temporary file stays claimed until its rename.
  if (problem_ == WriteProblem::kNone && CheckTarget() && rename(temp_.c_str(), target_.c_str()) != 0)
    Fail(WriteProblem::kFailed, errno);
  if (problem_ != WriteProblem::kNone) unlink(temp_.c_str());
  close(fd_);
  fd_ = -1;
  if (problem_ != WriteProblem::kNone) return false;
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

bool RecordFile::IsFileAt(const std::string& path) const {
  struct stat opened {}, named {};
  return file_ != nullptr && fstat(fileno(file_), &opened) == 0 && stat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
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
