// Random keys over every screen, from a fresh start, from a plausible design,
// from a design of odd values and from one of the largest values: no crash, no hang, and no "nan" or "inf"
// on the screen at any key. Every script has its own seed, printed when it
// fails; TAVIRONA_SOAK_SEED=N runs that script alone again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "app/initial_values.h"
#include "app/main_program.h"
#include "app/record.h"
#include "platform/cells.h"
#include "platform/frontend.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "state/project_file.h"
#include "tests/support/design_test.h"
#include "tests/support/project_values.h"
#include "tests/support/temp_directory.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;
using state::Float6;
using testing_support::K;

constexpr auto kBudget = std::chrono::seconds(50);
// No screen takes this long between two keys unless it hangs.
constexpr auto kHang = std::chrono::seconds(20);
constexpr int kScriptKeys = 1500;

// For the sanitizers' last word and the watchdog, which cannot reach the test.
std::atomic<unsigned long long> scriptSeed{0};
std::atomic<Clock::rep> lastKey{0};

void SaySeed() {
  std::fprintf(stderr, "soak: the script of seed %llu failed; TAVIRONA_SOAK_SEED=%llu runs it again\n",
               scriptSeed.load(), scriptSeed.load());
}

// A value that is no number shows as "nan" or "inf" between non-letters.
bool ShowsNoNumber(const std::string& text) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  for (const char* word : {"nan", "inf"})
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
      if ((at == 0 || !letter(text[at - 1])) && (at + 3 >= text.size() || !letter(text[at + 3]))) return true;
  return false;
}

class RandomKeys : public platform::FrontEnd {
 public:
  RandomKeys(unsigned long long seed, int keys) : random_(seed), left_(keys) {
    // The title screen's key, then one of the 19 main-menu items.
    queued_ = static_cast<int>(Pick(19));
  }

  int ReadKey() override {
    lastKey = Clock::now().time_since_epoch().count();
    if (left_ % kLookEvery == 0 || left_ <= 0) Look();
    if (left_-- <= 0) throw platform::ProgramEnd{3};
    if (!titled_) {
      titled_ = true;
      return platform::kEnter;
    }
    if (queued_ >= 0) return queued_-- > 0 ? platform::kDown : platform::kEnter;
    return RandomKey();
  }
  void Beep() override {}

  // The screen that showed a value that is no number.
  const std::optional<std::string>& shown() const { return shown_; }

 private:
  unsigned Pick(unsigned n) { return static_cast<unsigned>(random_() % n); }

  // Reading the screen back costs several times what a key does, and a value
  // stays on the screen until something is drawn over it.
  static constexpr int kLookEvery = 8;
  void Look() {
    if (!shown_ && grid_.Update(platform::Gfx()) && ShowsNoNumber(grid_.Text())) shown_ = grid_.Text();
  }

  int RandomKey() {
    static constexpr int kMoves[] = {platform::kUp, platform::kDown, platform::kHome, platform::kEnd};
    static constexpr int kOthers[] = {platform::kLeft, platform::kRight, platform::kPgUp, platform::kPgDn,
                                      platform::kTab};
    // No lower-case n is typed, so a "nan" or "inf" on the screen is a value's, never the keys'.
    static constexpr std::string_view kLetters = "aANxz ";
    const unsigned r = Pick(100);
    if (r < 30) return '0' + static_cast<int>(Pick(10));
    if (r < 33) return '.';
    if (r < 35) return '-';
    if (r < 39) return kLetters[Pick(kLetters.size())];
    if (r < 53) return platform::kEnter;
    if (r < 58) return platform::kEsc;
    if (r < 70) return kMoves[Pick(4)];
    if (r < 75) return platform::kBackspace;
    if (r < 85) return platform::FunctionKey(1 + static_cast<int>(Pick(10)));
    if (r < 90) return kOthers[Pick(5)];
    const int any = 1 + static_cast<int>(Pick(255));  // any character, Czech letters and controls included
    return any == 'n' ? 'N' : any;
  }

  std::mt19937_64 random_;
  int left_;
  int queued_;
  bool titled_ = false;
  platform::CellGrid grid_;
  std::optional<std::string> shown_;
};

// A steel design of one tonne with its inputs given and nothing computed.
state::ProjectState PlausibleDesign() {
  state::ProjectState& p = app::project;
  app::InitConstants();
  app::NewProject();
  p.input.calcMode = K(" Zadaný výkon a kmitočet zdroje");
  p.input.metalName = K("Ocel");
  p.input.constructionType = K(" Otevřená");
  p.input.crucibleContent = 1;
  p.input.tk = 1500;
  p.input.metalDensity = 7;
  p.input.metalConductivity = 7.7e5;
  p.input.meltEnthalpy = 390;
  p.input.residualMeltShare = 10;
  p.input.supplyFrequency = 1000;
  p.input.supplyVoltage = 500;
  p.input.supplyPower = 500;
  p.input.supplyEfficiency = 90;
  p.input.conductorConductivity = 5.7e7;
  p.losses.inductorTemperature = 50;
  p.losses.ambientTemperature = 20;
  p.losses.emissivity = 0.5;
  p.losses.openingTime = 10;
  for (std::string* mode : {&p.losses.sideWallLossMode, &p.losses.bottomLossMode, &p.losses.lidLossMode})
    *mode = K("Výpočtem");
  return p;
}

class SoakTest : public testing_support::DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    platform::SetPrinterDestination({platform::PrinterKind::kFile, "printed.txt"});
    state::MenuFlags all;
    all.fill(true);
    ASSERT_TRUE(state::SaveProjectFile("STEEL", PlausibleDesign(), all));
    state::ProjectState odd;
    testing_support::FillDistinct(odd);
    ASSERT_TRUE(state::SaveProjectFile("ODD", odd, all));
    // The largest values a project file may hold, where products overflow.
    state::ProjectState huge = PlausibleDesign();
    for (Float6* value : {&huge.input.crucibleContent, &huge.dimensions.d2l2Ratio, &huge.dimensions.l1l2Ratio,
                          &huge.input.metalDensity, &huge.dimensions.g})
      *value = platform::kFloat6Max;
    ASSERT_TRUE(state::SaveProjectFile("HUGE", huge, all));
  }
  void TearDown() override {
    platform::SetPrinterDestination({});
    DesignTest::TearDown();
  }

  // One script; false when it showed a value that is no number.
  bool Soak(unsigned long long seed) {
    scriptSeed = seed;
    static constexpr std::string_view kStarts[] = {"", "STEEL", "ODD", "HUGE"};
    const platform::Adapter adapter = seed % 5 == 3 ? platform::Adapter::Hercules : platform::Adapter::Vga;
    RandomKeys keys(seed, kScriptKeys);
    platform::SetFrontEnd(&keys);
    app::RunProgram(adapter, kStarts[seed % 4]);
    platform::SetFrontEnd(nullptr);
    if (!keys.shown()) return true;
    SaySeed();
    ADD_FAILURE() << "a value that is no number:\n" << *keys.shown();
    return false;
  }

  testing_support::TempDirectory dir_;
};

TEST_F(SoakTest, RandomKeysOverEveryScreenNeverCrashHangOrShowNoNumber) {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(SaySeed);
#endif
  std::atomic<bool> done{false};
  lastKey = Clock::now().time_since_epoch().count();
  std::thread watchdog([&] {
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      if (Clock::now() - Clock::time_point(Clock::duration(lastKey.load())) > kHang) {
        std::fprintf(stderr, "soak: no key asked for in %lld s\n", static_cast<long long>(kHang.count()));
        SaySeed();
        _exit(1);
      }
    }
  });

  int scripts = 0;
  if (const char* replay = std::getenv("TAVIRONA_SOAK_SEED")) {
    Soak(std::strtoull(replay, nullptr, 10));
    scripts = 1;
  } else {
    const unsigned long long base = std::random_device{}();
    const auto end = Clock::now() + kBudget;
    for (unsigned long long seed = base; Clock::now() < end && Soak(seed); ++seed) ++scripts;
  }
  done = true;
  watchdog.join();
  RecordProperty("scripts", scripts);
  RecordProperty("keys", scripts * kScriptKeys);
}

}  // namespace
