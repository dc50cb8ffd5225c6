/*
 * Converts a record's bytes to texts and back, both ways walking kRecordLayout over a copy cut or
 * zero-padded to kRecordSize, which keeps every offset in range.
 */
#include "catalogue/record.h"

#include <algorithm>

namespace catalogue {

DecodedRecord DecodeRecord(std::string_view record) {
  std::string bytes(record.substr(0, std::min(record.size(), kRecordSize)));
  bytes.resize(kRecordSize, '\0');
  DecodedRecord decoded;
  for (size_t k = 0; k < kRecordLayout.size(); ++k) {
    const FieldSpan f = kRecordLayout[k];
    size_t length = static_cast<unsigned char>(bytes[f.offset]);
    // A length byte of 60 in field 1 (capacity 40) gives bytes 1 to 40; unclamped, the text would
    // run into field 2.
    if (length > f.capacity) {
      decoded.damaged = true;
      length = f.capacity;
    }
    decoded.texts[k] = bytes.substr(f.offset + 1u, length);
  }
  return decoded;
}

std::string EncodeRecord(const RecordTexts& texts, std::string_view base) {
  std::string bytes(base.substr(0, std::min(base.size(), kRecordSize)));
  bytes.resize(kRecordSize, '\0');
  for (size_t k = 0; k < kRecordLayout.size(); ++k) {
    const FieldSpan f = kRecordLayout[k];
    const std::string_view text = std::string_view(texts[k]).substr(0, std::min<size_t>(texts[k].size(), f.capacity));
    bytes[f.offset] = static_cast<char>(text.size());
    // Replacing equal counts keeps later offsets fixed: "12" over "1500" stores length 2 and
    // leaves "00" behind it.
    bytes.replace(f.offset + 1u, text.size(), text);
  }
  return bytes;
}

}  // namespace catalogue
