/*
 * Frames text as a binary string record, deflates it and encodes it in Base64, and unpacks it by
 * the same steps reversed. PackData writes the header, length and end byte that ReadString
 * demands, so the two must change together. TryUnpackInto then lays the text, as JSON, over an
 * existing record.
 */
#include "game/config/levels/stream_utils.h"

#include "engine/base/codecs.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "game/core/logging/log_facade.h"

namespace torvane {

namespace StreamUtils {
namespace {

using namespace std::string_view_literals;

/// The stream's header record, and the start of a string record with the root's id.
constexpr std::string_view kHead = "\0\1\0\0\0\xFF\xFF\xFF\xFF\1\0\0\0\0\0\0\0\6\1\0\0\0"sv;
constexpr char kMessageEnd = 0x0B;
/// The length has seven bits in each byte; the eighth says that another follows.
constexpr int kLengthBits = 7;
constexpr uint8_t kMore = 0x80;
// Five bytes of seven bits carry 35 bits, enough for a 32-bit length.
constexpr int kMaxLengthBytes = 5;

std::string ReadString(std::string_view stream) {
  if (!stream.starts_with(kHead)) throw FormatError("The packed data is not a string");
  stream.remove_prefix(kHead.size());
  uint64_t length = 0;
  for (int i = 0;; ++i) {
    if (stream.empty() || i == kMaxLengthBytes) throw FormatError("The packed string has no length");
    const auto byte = static_cast<uint8_t>(stream.front());
    stream.remove_prefix(1);
    length |= uint64_t{byte} % kMore << kLengthBits * i;
    if (byte < kMore) break;
  }
  // The end byte must follow the text, so a length equal to what remains fails too, before the
  // index is used.
  if (length >= stream.size() || stream[length] != kMessageEnd) throw FormatError("The packed string is cut short");
  return std::string(stream.substr(0, length));
}

}  // namespace

std::string PackData(std::string_view text) {
  std::string stream(kHead);
  size_t length = text.size();
  // Low bits go first, and the cast keeps one byte: 300 becomes AC 02, which ReadString turns back
  // into 44 + (2 << 7) = 300.
  for (; length >= kMore; length >>= kLengthBits) stream += static_cast<char>(length | kMore);
  stream += static_cast<char>(length);
  return ToBase64(Deflate(stream.append(text) + kMessageEnd));
}

std::string UnpackData(std::string_view packed) { return ReadString(Inflate(FromBase64(packed))); }

bool detail::TryUnpackInto(std::string_view packed, Object& record) {
  const std::string compressed = FromBase64(packed);
  try {
    FromJsonOverwrite(ReadString(Inflate(compressed)), record);
    return true;
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogError("Can't read JSON: " + DescribeException(error));
    return false;
  }
}

}  // namespace StreamUtils

}  // namespace torvane
