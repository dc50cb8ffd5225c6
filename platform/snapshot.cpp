#include "platform/snapshot.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/palette.h"

namespace platform {

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

bool WriteFile(const std::string& path, const void* data, size_t size) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(f);
}

}  // namespace

bool WritePng(const std::string& path, const Graphics& g) {
  const int w = g.Width(), h = g.Height();
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>((w + 1) * h));
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // no filter
    const auto* line = &g.Pixels()[static_cast<size_t>(y * w)];
    raw.insert(raw.end(), line, line + w);
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return false;
  packed.resize(packedSize);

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
  Chunk(png, "IDAT", packed);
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
  bool ok = WriteFile(base + ".txt", text.data(), text.size());
  ok = WriteFile(base + ".attr", attributes.data(), attributes.size()) && ok;
  return WritePng(base + ".png", g) && ok;
}

}  // namespace platform
