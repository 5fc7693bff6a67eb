#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/strings.h"

// Encodings and compression. Bytes travel in `std::string`; every decoder throws `FormatError` on bad input.
namespace engine {

std::string ToBase64(std::string_view bytes);
/// Ignores white space; the padding must be there.
std::string FromBase64(std::string_view text);

/// The alphabet of web tokens: `-` and `_`, without padding (which the decoder tolerates).
std::string ToBase64Url(std::string_view bytes);
std::string FromBase64Url(std::string_view text);

/// Two lower-case digits for each byte.
std::string ToHex(std::string_view bytes);
std::string FromHex(std::string_view text);

/// Percent-escapes all but letters, digits and `-._~`.
std::string EscapeUri(std::string_view text);
/// Leaves malformed escapes, and `+`, as they are.
std::string UnescapeUri(std::string_view text);

/// Compressed data that expands beyond the size that was allowed.
class TooLargeError : public FormatError {
 public:
  using FormatError::FormatError;
};

/// How far compressed data may expand before it is refused.
inline constexpr size_t kMaxDecompressedSize = size_t{64} << 20;

/// A raw deflate stream, without header or checksum.
std::string Deflate(std::string_view bytes);
std::string Inflate(std::string_view compressed, size_t maxSize = kMaxDecompressedSize);

std::string Gzip(std::string_view bytes);
std::string Gunzip(std::string_view compressed, size_t maxSize = kMaxDecompressedSize);

}  // namespace engine
