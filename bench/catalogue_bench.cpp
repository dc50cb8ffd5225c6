// Paging through a large catalogue: each F10 in the browser reads a record,
// decodes its texts and redraws the fields.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_screen.h"
#include "catalogue/record.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "ui/screen.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 10000;

// A directory holding PStal.dat of kRecords full records; it is left again
// when the benchmark ends.
class CatalogueDirectory {
 public:
  CatalogueDirectory() : previous_(fs::current_path()) {
    path_ = fs::temp_directory_path() / ("tavirona-catalogue-bench-" + std::to_string(getpid()));
    fs::create_directories(path_);
    fs::current_path(path_);
    std::ofstream out("PStal.dat", std::ios::binary);
    catalogue::RecordTexts texts;
    for (int n = 1; n <= kRecords; ++n) {
      for (size_t k = 0; k < texts.size(); ++k)
        texts[k] = std::string(catalogue::kRecordLayout[k].capacity, static_cast<char>('a' + (n + k) % 26));
      out << catalogue::EncodeRecord(texts, "");
    }
  }
  ~CatalogueDirectory() {
    fs::current_path(previous_);
    fs::remove_all(path_);
  }

 private:
  fs::path previous_, path_;
};

// One run of the browser over every record: F10 from the first to the last.
void BM_BrowserPageKey(benchmark::State& state) {
  CatalogueDirectory dir;
  catalogue::catalogueFileName = "PStal.dat";
  std::vector<platform::ScriptStep> steps(kRecords - 1, {platform::ScriptStep::Kind::Key, platform::FunctionKey(10)});
  steps.push_back({platform::ScriptStep::Kind::Key, platform::kEsc});
  for (auto _ : state) {
    std::ostringstream log;
    platform::HeadlessFrontEnd frontEnd(steps, "", log);
    platform::SetFrontEnd(&frontEnd);
    ui::InitScreen(platform::Adapter::Vga);
    ui::OpenFixedWindow(0, 0, 78, 23, "", ui::desktopColours);
    catalogue::BrowseCatalogue();
    platform::SetFrontEnd(nullptr);
  }
  state.SetItemsProcessed(state.iterations() * (kRecords - 1));
}
BENCHMARK(BM_BrowserPageKey)->Unit(benchmark::kMillisecond);

// The file's share of a page key: reading and decoding one record.
void BM_LoadAndDecodeRecord(benchmark::State& state) {
  CatalogueDirectory dir;
  catalogue::CatalogueFile file;
  file.Open("PStal.dat");
  std::string record;
  int64_t n = 0;
  for (auto _ : state) {
    file.Load(n % kRecords + 1, record);
    benchmark::DoNotOptimize(catalogue::DecodeRecord(record));
    ++n;
  }
}
BENCHMARK(BM_LoadAndDecodeRecord);

}  // namespace
