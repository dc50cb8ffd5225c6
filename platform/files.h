// Files of the current directory: text files of CRLF lines, files of
// fixed-size records, and the listing of files by extension.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Why a file could not be written.
enum class WriteProblem {
  kNone,
  kNotRegular,    // the destination is a folder, FIFO, device or socket
  kReadOnly,      // the destination is a file the user may not write
  kCannotCreate,  // no new file can be made in the destination's folder
  kNoSpace,       // the disk, the quota or the file-size limit is full
  kFailed,        // anything else
};

// A new file for the target: a temporary file of a unique name beside it,
// flushed to the disk and renamed over the target by Commit, so that a
// failure, a kill or a power cut leaves the old file or the new one. One never
// committed is removed, and one a killed save of the same target left is
// removed by the next save. A target that is a link is written through: the
// link stays and its target is replaced. An existing target that is no
// regular file, or one the user may not write, is never replaced; a replaced
// file keeps its mode, and its owner and group as far as the user may give
// them. Other hard links of a replaced file keep the old contents.
class FileReplacement {
 public:
  explicit FileReplacement(const std::string& path);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  bool Write(std::string_view bytes);  // false once anything failed
  bool Commit();                       // false when the target was not replaced

  WriteProblem problem() const { return problem_; }
  // Why, in a few English words for a message after the path: "is a FIFO,
  // not a regular file".
  std::string Reason() const;

 private:
  // What the replaced file had, given to the new one.
  struct Keep {
    unsigned mode, uid, gid;
  };
  bool Fail(WriteProblem problem, int error);
  bool CheckTarget();

  std::string path_;    // as given
  std::string target_;  // the file replaced: path_, or what its links lead to
  std::string directory_;
  std::string temp_;
  std::optional<Keep> old_;
  std::string kind_;  // of a target that is no regular file
  int fd_ = -1;
  WriteProblem problem_ = WriteProblem::kNone;
  int error_ = 0;  // the errno of the failure
};

// The lines as a text file holds them, each with its CRLF end.
std::string TextFileBytes(const std::vector<std::string>& lines);

// Writes the lines with CRLF ends through a FileReplacement; false, with its
// Reason in `reason` when one is given, when the file was not replaced.
bool WriteTextFile(const std::string& path, const std::vector<std::string>& lines, std::string* reason = nullptr);

// The names of the current directory's regular files with the extension
// (".PAR"), compared without regard to case, sorted by name.
std::vector<std::string> ListFiles(std::string_view extension);

// A headerless file of records of one size.
class RecordFile {
 public:
  explicit RecordFile(size_t recordSize) : recordSize_(recordSize) {}
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile() { Close(); }

  bool Open(const std::string& path);    // an existing file, for reading and writing
  bool Create(const std::string& path);  // a new, empty file; false when the name is taken
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  // Whether the path (its links followed) still names the file opened: not
  // when another program has replaced or removed it.
  bool IsFileAt(const std::string& path) const;
  int64_t Size() const;         // whole records
  int64_t SizeInBytes() const;  // -1 when it cannot be told
  // A record cut short by the end of the file comes back padded with zeros,
  // and the result is false.
  bool Read(int64_t index, std::string& record);
  bool Write(int64_t index, std::string_view record);  // padded or cut to the record size
  bool Truncate(int64_t records);

 private:
  size_t recordSize_;
  std::FILE* file_ = nullptr;
};

}  // namespace platform
