// Runs code against a headless front end fed by a key script, in-process.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/frontend.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/keyscript.h"
#include "ui/screen.h"

namespace testing_support {

// What a snap step saw.
struct Snapshot {
  std::string text;
  std::string attributes;
  std::vector<uint8_t> pixels;
};

class HeadlessRun {
 public:
  // The script must parse; the test keeps the snapshots in memory.
  explicit HeadlessRun(std::string_view script, platform::Adapter adapter = platform::Adapter::Vga)
      : frontEnd_(Parse(script), "", log_, [this](const platform::Graphics& screen, const platform::CellGrid& cells) {
          snapshots_.push_back({cells.Text(), cells.Attributes(), screen.Pixels()});
        }) {
    platform::SetFrontEnd(&frontEnd_);
    ui::InitScreen(adapter);
  }
  ~HeadlessRun() { platform::SetFrontEnd(nullptr); }
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  // Runs the body until it returns or the script runs out; the exit code
  // that ended it (3 when the script ran out), or -1 when it returned.
  int Run(const std::function<void()>& body) {
    try {
      body();
      return -1;
    } catch (const platform::ProgramEnd& end) {
      return end.exitCode;
    }
  }

  platform::HeadlessFrontEnd& frontEnd() { return frontEnd_; }
  int beeps() const { return frontEnd_.beeps(); }
  const std::vector<Snapshot>& snapshots() const { return snapshots_; }
  // Line `row` of snapshot `index` (from 0), as UTF-8.
  std::string Line(size_t index, int row) const { return LineOf(snapshots().at(index).text, row); }
  // The two colour digits of a cell of snapshot `index`.
  std::string Colours(size_t index, int column, int row) const {
    return LineOf(snapshots().at(index).attributes, row).substr(static_cast<size_t>(2 * column), 2);
  }

  static std::string LineOf(const std::string& text, int row) {
    std::istringstream in(text);
    std::string line;
    for (int r = 0; r <= row; ++r) std::getline(in, line);
    return line;
  }

 private:
  static std::vector<platform::ScriptStep> Parse(std::string_view script) {
    platform::KeyScript parsed = platform::ParseKeyScript(script);
    EXPECT_FALSE(parsed.error.has_value()) << parsed.error->Describe();
    return parsed.steps;
  }

  std::ostringstream log_;
  std::vector<Snapshot> snapshots_;
  platform::HeadlessFrontEnd frontEnd_;
};

// The characters of a UTF-8 line from a column on, `length` of them.
inline std::string Cells(const std::string& line, size_t column, size_t length) {
  std::string out;
  size_t index = 0;
  for (size_t pos = 0; pos < line.size();) {
    char32_t cp = 0;
    const size_t n = std::max<size_t>(platform::DecodeUtf8(line, pos, cp), 1);
    if (index >= column && index < column + length) out += line.substr(pos, n);
    pos += n;
    ++index;
  }
  return out;
}

}  // namespace testing_support
