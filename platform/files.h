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

// The lines of a text file, without their CRLF or LF ends; none when the
// file cannot be opened.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);

// Writes the lines with CRLF ends through a FileReplacement.
bool WriteTextFile(const std::string& path, const std::vector<std::string>& lines);

// A new file for the target: a temporary file of a unique name beside it,
// flushed to the disk and renamed over the target by Commit, so that a
// failure, a kill or a power cut leaves the old file or the new one. One never
// committed is removed. Temporary files that killed saves of the same target
// left are removed first.
class FileReplacement {
 public:
  explicit FileReplacement(const std::string& path);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  bool Write(std::string_view bytes);  // false once anything failed
  bool Commit();                       // false when the target was not replaced

 private:
  std::string target_;
  std::string directory_;
  std::string temp_;
  int fd_ = -1;
  bool failed_ = false;
};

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
