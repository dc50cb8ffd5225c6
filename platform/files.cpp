#include "platform/files.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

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

bool WriteTextFile(const std::string& path, const std::vector<std::string>& lines) {
  const std::filesystem::path target(path);
  const std::filesystem::path temp = target.parent_path() / ("." + target.filename().string() + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const auto& line : lines) out << line << "\r\n";
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temp);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (!ec) return true;
  std::filesystem::remove(temp, ec);
  return false;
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
  file_ = std::fopen(path.c_str(), "w+b");
  return file_ != nullptr;
}

void RecordFile::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

int64_t RecordFile::Size() const {
  if (file_ == nullptr) return 0;
  std::fflush(file_);
  const long here = std::ftell(file_);
  std::fseek(file_, 0, SEEK_END);
  const long end = std::ftell(file_);
  std::fseek(file_, here, SEEK_SET);
  return end < 0 ? 0 : end / static_cast<long>(recordSize_);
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
