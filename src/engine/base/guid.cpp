/*
 * Fills the 16 bytes of an identifier from secure random data or from hex text, and writes them
 * back as hex. `ToString` adds hyphens to the compact form, and `TryParse` checks hyphenated input
 * against it.
 */
#include "engine/base/guid.h"

#include <algorithm>

#include "engine/base/codecs.h"
#include "engine/base/crypto.h"

namespace engine {

Guid Guid::NewGuid() {
  Guid guid;
  std::ranges::copy(SecureRandomBytes(guid._bytes.size()), guid._bytes.begin());
  guid._bytes[6] = (guid._bytes[6] & 0x0F) | 0x40;  // Version 4.
  guid._bytes[8] = (guid._bytes[8] & 0x3F) | 0x80;  // The standard variant.
  return guid;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
  const std::string written = ToLower(Trim(text));
  const std::string digits = Replace(written, "-", "");
  Guid guid;
  if (digits.size() != 2 * guid._bytes.size() || digits.find_first_not_of("0123456789abcdef") != digits.npos) {
    return std::nullopt;
  }
  std::ranges::copy(FromHex(digits), guid._bytes.begin());
  // The hyphens were dropped before reading, so text that has them must match the standard
  // grouping; misplaced ones are refused.
  if (written != digits && written != guid.ToString()) return std::nullopt;
  return guid;
}

std::string Guid::ToString() const {
  std::string text = ToCompactString();
  // Goes from the back, so that the earlier places stay valid.
  for (const size_t at : {20, 16, 12, 8}) text.insert(at, "-");
  return text;
}

std::string Guid::ToCompactString() const {
  return ToHex({reinterpret_cast<const char*>(_bytes.data()), _bytes.size()});
}

}  // namespace engine
