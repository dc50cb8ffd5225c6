// The catalogue files of the current directory: one per metal, a headerless
// run of 1691-byte records. Every operation either completes or leaves the
// file as it was.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/record.h"
#include "platform/files.h"

namespace catalogue {

struct CatalogueKind {
  std::string_view menuText;
  std::string_view fileName;
};

// The catalogue menu's items 2 to 6 and their files.
extern const std::array<CatalogueKind, 5> kCatalogues;

// The regular file of the current directory with that name: the name as it
// is, else one differing only in letter case; none when there is neither.
std::optional<std::string> ExistingCatalogueFile(std::string_view fileName);

class CatalogueFile {
 public:
  CatalogueFile() = default;

  bool Open(const std::string& path);    // an existing file, for reading and writing
  bool Create(const std::string& path);  // a new, empty file
  void Close() { file_.Close(); }

  const std::string& path() const { return path_; }
  int64_t Count() const { return count_; }  // whole records
  // Bytes behind the last whole record: a record cut short by an earlier
  // fault. Nothing is ever written there.
  int64_t TailBytes() const { return tailBytes_; }

  // Record n (from 1) into `record`; an empty file gives a record of zeros.
  bool Load(int64_t n, std::string& record);

  // How a change of the file went. Writers of one catalogue take turns, and
  // each first makes sure the file is still the one it read: a file another
  // program replaced (by a delete) is read again and nothing is written, so
  // no record goes into a file nobody sees any more.
  enum class Written {
    kDone,
    kFailed,    // the file is as it was
    kReloaded,  // another program replaced the file; it is read again
    kBusy,      // another program kept writing it
  };
  // As a new last record. Refused while the file ends in a cut-short record,
  // which the new one would overwrite.
  Written Append(std::string_view record);
  Written Replace(int64_t n, std::string_view record);
  // Writes the file without record n beside the old one and renames it over,
  // so that the file is always the old or the new one, complete; the
  // cut-short tail, if any, stays behind the whole records. kFailed only when
  // the file is as it was.
  Written Delete(int64_t n);

 private:
  bool Measure();
  // Runs the change under the lock of the file's folder, on the file as it
  // now is.
  Written Locked(const std::function<bool()>& change);
  bool AppendRecord(std::string_view record);
  bool DeleteRecord(int64_t n);

  platform::RecordFile file_{kRecordSize};
  std::string path_;
  int64_t count_ = 0;
  int64_t tailBytes_ = 0;
};

}  // namespace catalogue
