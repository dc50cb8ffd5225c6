#include "platform/snapshot.h"

// Rows go to the compressor straight from the framebuffer.
#define ZLIB_CONST
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "platform/palette.h"

namespace platform {

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char* type, std::span<const uint8_t> data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

bool WriteFile(const std::string& path, const void* data, size_t size) {
  // A file of an earlier run is replaced, not cut short: the file system
  // writes a truncated file's new bytes to disk at once, which takes longer
  // than the whole snapshot.
  std::remove(path.c_str());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(data, 1, size, f) == size;
  // A full disk may tell only at the close.
  return std::fclose(f) == 0 && written;
}

}  // namespace

bool WritePng(const std::string& path, const Graphics& g) {
  const int w = g.Width(), h = g.Height();
  // Each row after its filter byte (none). Run-length matching is fast and
  // small on a screen of flat colours; it needs no large hash table.
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 5, Z_RLE) != Z_OK) return false;
  // Left uninitialised: the few kilobytes written are all that is touched.
  const uLong bound = deflateBound(&z, static_cast<uLong>((w + 1) * h));
  const auto packed = std::make_unique_for_overwrite<uint8_t[]>(bound);
  z.next_out = packed.get();
  z.avail_out = static_cast<uInt>(bound);
  const uint8_t filter = 0;
  bool ok = true;
  for (int y = 0; y < h && ok; ++y) {
    const bool last = y + 1 == h;
    z.next_in = &filter;
    z.avail_in = 1;
    ok = deflate(&z, Z_NO_FLUSH) == Z_OK;
    z.next_in = &g.Pixels()[static_cast<size_t>(y * w)];
    z.avail_in = static_cast<uInt>(w);
    ok = ok && deflate(&z, last ? Z_FINISH : Z_NO_FLUSH) == (last ? Z_STREAM_END : Z_OK);
  }
  const size_t packedSize = z.total_out;
  deflateEnd(&z);
  if (!ok) return false;

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(w));
  Put32(header, static_cast<uint32_t>(h));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit indexed colour
  Chunk(png, "IHDR", header);
  std::vector<uint8_t> palette;
  for (int c = 0; c < 16; ++c) {
    const Rgb rgb = PaletteColour(g.adapter(), c);
    palette.insert(palette.end(), {rgb.r, rgb.g, rgb.b});
  }
  Chunk(png, "PLTE", palette);
  Chunk(png, "IDAT", {packed.get(), packedSize});
  Chunk(png, "IEND", {});
  return WriteFile(path, png.data(), png.size());
}

std::string SnapshotName(const std::string& prefix, int number) {
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "-%03d", number);
  return prefix + suffix;
}

bool WriteSnapshot(const std::string& prefix, int number, const Graphics& g, CellGrid& grid) {
  const std::string base = SnapshotName(prefix, number);
  grid.Update(g);
  const std::string text = grid.Text(), attributes = grid.Attributes();
  const bool ok = WriteFile(base + ".txt", text.data(), text.size()) &&
                  WriteFile(base + ".attr", attributes.data(), attributes.size()) && WritePng(base + ".png", g);
  // A snapshot is whole or not there: no empty or cut file is read as one.
  if (!ok)
    for (const char* extension : {".txt", ".attr", ".png"}) std::remove((base + extension).c_str());
  return ok;
}

}  // namespace platform
