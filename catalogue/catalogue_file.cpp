#include "catalogue/catalogue_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "platform/codepage.h"
#include "platform/locks.h"

namespace catalogue {

const std::array<CatalogueKind, 5> kCatalogues = {{
    {" Pece na tavení oceli   "_k, "PStal.dat"},
    {" Pece na tavení hliníku "_k, "PAlumin.dat"},
    {" Pece na tavení cínu    "_k, "PCynk.dat"},
    {" Pece na tavení mědi    "_k, "PMiedz.dat"},
    {" Pece na tavení litiny  "_k, "PZeliwo.dat"},
}};

std::optional<std::string> ExistingCatalogueFile(std::string_view fileName) {
  std::optional<std::string> other;
  for (const std::string& file : platform::ListFiles(".dat")) {
    if (file == fileName) return file;
    if (!other && platform::EqualIgnoringCase(file, fileName)) other = file;
  }
  return other;
}

bool CatalogueFile::Open(const std::string& path) {
  path_ = path;
  return file_.Open(path) && Measure();
}

bool CatalogueFile::Create(const std::string& path) {
  path_ = path;
  return file_.Create(path) && Measure();
}

bool CatalogueFile::Measure() {
  const int64_t bytes = file_.SizeInBytes();
  if (bytes < 0) {
    file_.Close();
    return false;
  }
  count_ = bytes / static_cast<int64_t>(kRecordSize);
  tailBytes_ = bytes % static_cast<int64_t>(kRecordSize);
  return true;
}

bool CatalogueFile::Load(int64_t n, std::string& record) {
  if (count_ == 0) {
    record.assign(kRecordSize, '\0');
    return true;
  }
  return n >= 1 && n <= count_ && file_.Read(n - 1, record);
}

CatalogueFile::Written CatalogueFile::Locked(const std::function<bool()>& change) {
  namespace fs = std::filesystem;
  // The file is replaced by rename, so a lock on the file itself would not
  // hold the next writer: the folder it really lies in is locked instead.
  std::error_code ec;
  const fs::path real = fs::canonical(path_, ec);
  const fs::path folder = !ec && real.has_parent_path() ? real.parent_path() : fs::path(path_).parent_path();
  const std::string lockPath = folder.empty() ? "." : folder.string();
  const auto lock = platform::PathLock::Take(lockPath, std::chrono::seconds(2));
  // A folder that may not be read cannot be locked; its files are written
  // all the same, as before there was a lock.
  if (!lock && faccessat(AT_FDCWD, lockPath.c_str(), R_OK, AT_EACCESS) == 0) return Written::kBusy;
  if (!file_.IsFileAt(path_)) {
    Open(path_);
    return Written::kReloaded;
  }
  // Another program may have added records behind the ones we know of.
  if (!Measure()) return Written::kFailed;
  return change() ? Written::kDone : Written::kFailed;
}

CatalogueFile::Written CatalogueFile::Append(std::string_view record) {
  return Locked([&] { return AppendRecord(record); });
}

bool CatalogueFile::AppendRecord(std::string_view record) {
  if (tailBytes_ != 0) return false;
  if (file_.Write(count_, record)) {
    ++count_;
    return true;
  }
  // Whatever part of the record reached the disk goes again.
  file_.Truncate(count_);
  return false;
}

CatalogueFile::Written CatalogueFile::Replace(int64_t n, std::string_view record) {
  return Locked([&] {
    if (n == count_ + 1) return AppendRecord(record);
    if (n < 1 || n > count_) return false;
    std::string old;
    if (!file_.Read(n - 1, old)) return false;
    if (file_.Write(n - 1, record)) return true;
    // Over the old record in place: put back what a failed write may have
    // changed.
    file_.Write(n - 1, old);
    return false;
  });
}

CatalogueFile::Written CatalogueFile::Delete(int64_t n) {
  return Locked([&] { return DeleteRecord(n); });
}

bool CatalogueFile::DeleteRecord(int64_t n) {
  if (n < 1 || n > count_) return false;
  {
    platform::FileReplacement replacement(path_);
    std::string record;
    for (int64_t k = 1; k <= count_; ++k) {
      if (k == n) continue;
      if (!file_.Read(k - 1, record) || !replacement.Write(record)) return false;
    }
    if (tailBytes_ != 0) {
      file_.Read(count_, record);
      if (!replacement.Write(std::string_view(record).substr(0, static_cast<size_t>(tailBytes_)))) return false;
    }
    if (!replacement.Commit()) return false;
  }
  --count_;
  // The old handle still reads the replaced file. One that cannot be opened
  // again fails at the next read or write, which says so.
  Open(path_);
  return true;
}

}  // namespace catalogue
