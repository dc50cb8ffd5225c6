// The catalogue's record reader on any file: no crash, the whole records and
// the cut-short tail make up the file, every text fits its field, and a
// record written back from its texts reads as the same texts.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "catalogue/catalogue_file.h"
#include "catalogue/record.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

// A file of a directory of its own, made once for the run and removed when
// the run ends.
char directory[] = "/tmp/tavirona-catalogue-fuzz-XXXXXX";

const std::string& CataloguePath() {
  static const std::string path = [] {
    Require(mkdtemp(directory) != nullptr);
    std::atexit([] {
      unlink((std::string(directory) + "/PStal.dat").c_str());
      rmdir(directory);
    });
    return std::string(directory) + "/PStal.dat";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = CataloguePath();
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                               static_cast<std::streamsize>(size));
  catalogue::CatalogueFile file;
  Require(file.Open(path));
  Require(file.Count() * static_cast<int64_t>(catalogue::kRecordSize) + file.TailBytes() ==
          static_cast<int64_t>(size));
  std::string record;
  for (int64_t n = 1; n <= std::max<int64_t>(file.Count(), 1); ++n) {
    Require(file.Load(n, record) && record.size() == catalogue::kRecordSize);
    const catalogue::DecodedRecord decoded = catalogue::DecodeRecord(record);
    for (size_t k = 0; k < decoded.texts.size(); ++k)
      Require(decoded.texts[k].size() <= catalogue::kRecordLayout[k].capacity);
    const std::string again = catalogue::EncodeRecord(decoded.texts, record);
    const catalogue::DecodedRecord reread = catalogue::DecodeRecord(again);
    Require(reread.texts == decoded.texts && !reread.damaged);
    if (!decoded.damaged) Require(again == record);
  }
  Require(file.Count() == 0 || !file.Load(file.Count() + 1, record));
  return 0;
}
