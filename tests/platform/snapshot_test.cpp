/*
 * Writes framebuffers to PNG files and reads them back with a small strict reader of its own, so
 * the writer is not checked against itself. ReadPng walks the chunks, collects palette and image
 * data, then inflates the rows; on any fault it returns a Png whose error is set. A second test
 * runs the whole program through a long key script and compares heap use between early and late
 * snapshots.
 */
#include "platform/snapshot.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/main_program.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/keyscript.h"
#include "platform/palette.h"
#include "tests/screens/process.h"

#if defined(__SANITIZE_ADDRESS__)
// Builds with the address sanitizer replace malloc, so the heap is measured through the sanitizer
// there and through mallinfo2 otherwise.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

using platform::Adapter;
using platform::Gfx;

// PNG numbers are big-endian: the bytes 0, 0, 2, 128 give 640. The cast stops bytes from 128 up
// from being sign-extended into the higher bits. The caller must make sure that four bytes are
// there.
uint32_t Big32(const std::string& d, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(d[at + i]);
  return v;
}

struct Png {
  std::string error;  // empty when the file is a sound PNG
  uint32_t width = 0, height = 0;
  std::vector<platform::Rgb> palette;
  std::vector<uint8_t> pixels;  // palette indices, row after row
};

Png Failed(std::string why) {
  Png png;
  png.error = std::move(why);
  return png;
}

// A reader of the PNG subset snapshots use (8-bit indexed, one IDAT run,
// no interlace), strict about everything it reads.
Png ReadPng(const std::string& d) {
  Png png;
  if (d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return Failed("no signature");
  std::string idat;
  bool ended = false;
  for (size_t at = 8; !ended;) {
    // A chunk takes 12 bytes besides its data: length, type and CRC, four each. Checking this
    // first keeps Big32 within the string.
    if (at + 12 > d.size()) return Failed("cut short");
    const uint32_t length = Big32(d, at);
    const std::string type = d.substr(at + 4, 4), data = d.substr(at + 8, length);
    if (at + 12 + length > d.size()) return Failed("chunk past the end");
    const auto* bytes = reinterpret_cast<const Bytef*>(d.data() + at + 4);
    // The CRC covers the type and the data but not the length, hence length + 4 bytes from the
    // type on.
    if (crc32(0, bytes, length + 4) != Big32(d, at + 8 + length)) return Failed("bad CRC in " + type);
    if (type == "IHDR") {
      png.width = Big32(data, 0);
      png.height = Big32(data, 4);
      // The five bytes are bit depth 8, colour type 3 for indexed, then zeros for compression,
      // filter and interlace. The explicit length keeps those zeros in the string.
      if (data.substr(8) != std::string("\x08\x03\x00\x00\x00", 5)) return Failed("not 8-bit indexed");
    } else if (type == "PLTE") {
      for (size_t i = 0; i + 2 < data.size(); i += 3)
        png.palette.push_back({static_cast<uint8_t>(data[i]), static_cast<uint8_t>(data[i + 1]),
                               static_cast<uint8_t>(data[i + 2])});
    } else if (type == "IDAT") {
      // Several IDAT chunks form one compressed stream, so they are joined before inflating.
      idat += data;
    } else if (type == "IEND") {
      ended = at + 12 == d.size();
      if (!ended) return Failed("bytes after IEND");
    }
    at += 12 + length;
  }
  // Each row has a filter byte in front of its pixels, so 720 by 348 pixels make 721 * 348 =
  // 250908 bytes. Data that inflates to more fails in uncompress, and less is caught by the size
  // check.
  std::vector<uint8_t> raw(static_cast<size_t>((png.width + 1) * png.height));
  uLongf size = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(idat.data()), static_cast<uLong>(idat.size())) !=
          Z_OK ||
      size != raw.size())
    return Failed("IDAT does not inflate to the rows");
  for (uint32_t y = 0; y < png.height; ++y) {
    const auto* row = &raw[static_cast<size_t>(y * (png.width + 1))];
    // Filter 0 means the row is stored as it is; any other would have to be undone first.
    if (row[0] != 0) return Failed("row filter " + std::to_string(row[0]));
    png.pixels.insert(png.pixels.end(), row + 1, row + 1 + png.width);
  }
  return png;
}

// Something of every kind the screens draw: flat colours, patterns, lines, text.
void DrawTestPicture() {
  auto& g = Gfx();
  // Sixteen bars of 40 pixels fill a width of 640, so each palette index occurs.
  for (int c = 0; c < 16; ++c) {
    g.SetFillStyle(platform::kSolidFill, c);
    g.Bar(c * 40, 0, c * 40 + 39, 40);
  }
  g.SetFillStyle({0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, 6);
  g.Bar(0, 50, 639, 120);
  g.SetColour(14);
  g.Circle(320, 200, 90);
  g.OutText(8, 300, "Snapshot \x9f\xa0 0123456789");
  g.SetColour(9);
  g.Line(0, g.MaxY(), g.MaxX(), 130);
}

TEST(SnapshotTest, PngHoldsEveryPixelOfTheFramebufferAndThePalette) {
  testing_support::ScratchDir dir;
  for (const Adapter adapter : {Adapter::Vga, Adapter::Hercules}) {
    Gfx().Init(adapter);
    DrawTestPicture();
    const std::string path = dir / "shot.png";
    ASSERT_TRUE(platform::WritePng(path, Gfx()));
    const Png png = ReadPng(testing_support::ReadFile(path));
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(png.width, static_cast<uint32_t>(Gfx().Width()));
    EXPECT_EQ(png.height, static_cast<uint32_t>(Gfx().Height()));
    // EXPECT_TRUE on the comparison keeps a failure from printing two whole pixel arrays.
    EXPECT_TRUE(png.pixels == Gfx().Pixels());
    ASSERT_EQ(png.palette.size(), 16u);
    for (int c = 0; c < 16; ++c) {
      const platform::Rgb want = platform::PaletteColour(adapter, c), got = png.palette[static_cast<size_t>(c)];
      EXPECT_TRUE(want.r == got.r && want.g == got.g && want.b == got.b) << c;
    }
  }
}

size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;  // large blocks are mapped apart from the heap
#endif
}

// A run of many snap steps holds no more memory at its end than after its
// first few, with snapshots written to files and without.
TEST(SnapshotTest, ManySnapsKeepNothing) {
  testing_support::ScratchDir dir;
  constexpr int kSnaps = 1000;
  std::string script = "Enter";
  for (int i = 0; i < kSnaps; ++i) script += " Down snap";
  // The run without files must come first: the check for many-1000.png at the end would otherwise
  // find the file left by the other run.
  for (const bool toFiles : {false, true}) {
    std::vector<size_t> heap;  // reserved beforehand: the count must not count itself
    heap.reserve(kSnaps + 1);
    std::ostringstream log;
    platform::HeadlessFrontEnd frontEnd(platform::ParseKeyScript(script).steps, toFiles ? dir / "many" : "", log,
                                        [&](const platform::Graphics&, const platform::CellGrid&) {
                                          heap.push_back(HeapInUse());
                                        });
    platform::SetFrontEnd(&frontEnd);
    EXPECT_EQ(app::RunProgram(Adapter::Vga), 3);
    // The front end is a local object, so the global pointer to it is cleared before it goes out
    // of scope.
    platform::SetFrontEnd(nullptr);
    ASSERT_EQ(heap.size(), static_cast<size_t>(toFiles ? kSnaps + 1 : kSnaps)) << "the final one with files";
    // The menu cycles in far fewer steps than 10, so every screen it shows has been shown by then.
    EXPECT_LT(heap.back(), heap[10] + 16 * 1024) << (toFiles ? "with files" : "without files");
    EXPECT_EQ(log.str(), "");
    EXPECT_EQ(std::filesystem::exists(dir / "many-1000.png"), toFiles);
  }
}

}  // namespace
