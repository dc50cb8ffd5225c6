// A catalogue record: 1691 bytes holding 101 texts, each a length byte and
// as many bytes as the field can take. Nothing in it is a number; every
// value is kept as typed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace catalogue {

inline constexpr size_t kRecordSize = 1691;
inline constexpr int kFieldCount = 101;

struct FieldSpan {
  uint16_t offset;  // of the length byte
  uint8_t capacity;
};

// Field n (from 1, as the browser numbers them) is kRecordLayout[n - 1].
inline constexpr std::array<FieldSpan, kFieldCount> kRecordLayout = {{
    {0, 40},    {41, 40},   {82, 40},   {123, 40},  {164, 40},  {205, 40},  {246, 40},  {287, 40},  {328, 40},
    {369, 40},  {410, 40},  {451, 40},  {492, 10},  {503, 10},  {514, 10},  {525, 10},  {536, 10},  {547, 40},
    {588, 40},  {629, 10},  {640, 10},  {651, 10},  {662, 10},  {673, 10},  {684, 10},  {695, 10},  {706, 10},
    {717, 10},  {728, 10},  {739, 10},  {750, 10},  {761, 10},  {772, 20},  {793, 10},  {804, 20},  {825, 10},
    {836, 20},  {857, 10},  {868, 10},  {879, 20},  {900, 10},  {911, 20},  {932, 10},  {943, 20},  {964, 10},
    {975, 10},  {986, 20},  {1007, 10}, {1018, 10}, {1029, 20}, {1050, 10}, {1061, 10}, {1072, 20}, {1093, 10},
    {1104, 10}, {1115, 10}, {1126, 10}, {1137, 10}, {1148, 10}, {1159, 10}, {1170, 10}, {1181, 10}, {1192, 10},
    {1203, 10}, {1214, 10}, {1225, 10}, {1236, 10}, {1247, 10}, {1258, 10}, {1269, 10}, {1280, 10}, {1291, 20},
    {1312, 10}, {1323, 10}, {1334, 10}, {1345, 40}, {1386, 40}, {1427, 10}, {1438, 10}, {1449, 10}, {1460, 10},
    {1471, 10}, {1482, 10}, {1493, 10}, {1504, 10}, {1515, 10}, {1526, 10}, {1537, 10}, {1548, 10}, {1559, 10},
    {1570, 10}, {1581, 10}, {1592, 10}, {1603, 10}, {1614, 10}, {1625, 10}, {1636, 10}, {1647, 10}, {1658, 10},
    {1669, 10}, {1680, 10},
}};

// The fields follow one another without gaps and fill the record exactly.
constexpr bool LayoutIsContiguous() {
  size_t next = 0;
  for (const FieldSpan& f : kRecordLayout) {
    if (f.offset != next) return false;
    next += 1u + f.capacity;
  }
  return next == kRecordSize;
}
static_assert(LayoutIsContiguous());

using RecordTexts = std::array<std::string, kFieldCount>;

struct DecodedRecord {
  RecordTexts texts;
  // Some length byte was beyond its field's capacity (a file that is no
  // catalogue, or a damaged one); those texts were cut to the capacity.
  bool damaged = false;
};

// The texts of a record; a shorter buffer reads as if padded with zeros.
DecodedRecord DecodeRecord(std::string_view record);

// The record with the texts (each cut to its capacity) and their lengths
// written over `base`; the bytes behind each text stay as base has them, so
// that a field which never held a longer text keeps zeros there.
std::string EncodeRecord(const RecordTexts& texts, std::string_view base);

}  // namespace catalogue
