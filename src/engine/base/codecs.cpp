/*
 * Turns bytes into Base64, hex, percent-escaped and compressed text and back. The web form of
 * Base64 is a change of alphabet and padding around the standard one, so `FromBase64` does the
 * checking for both. Hex and percent escapes share `ReadHexByte`. The four compression functions
 * differ only in the window setting that they hand to `Compress` or `Decompress`, which run zlib.
 */
#include "engine/base/codecs.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <new>

namespace engine {
namespace {

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// zlib reads the format from this number: a negative window means raw deflate, and 16 added means
// gzip. Both directions must use the same constant, or the decoder refuses the stream.
constexpr int kRawDeflateWindow = -MAX_WBITS;
constexpr int kGzipWindow = MAX_WBITS + 16;

const unsigned char* BytesOf(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* WritableBytesOf(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// Reads the first two characters and ignores the rest. Checking where the parse stopped refuses
// half a pair: "4g" stops after one digit and gives nothing.
std::optional<char> ReadHexByte(std::string_view text) {
  if (text.size() < 2) return std::nullopt;
  unsigned char value = 0;
  if (std::from_chars(text.data(), text.data() + 2, value, 16).ptr != text.data() + 2) return std::nullopt;
  return static_cast<char>(value);
}

bool IsUnreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string Compress(std::string_view bytes, int window) {
  constexpr int kDefaultMemoryLevel = 8;
  z_stream stream{.next_in = BytesOf(bytes), .avail_in = static_cast<uInt>(bytes.size())};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, window, kDefaultMemoryLevel, Z_DEFAULT_STRATEGY)) {
    throw std::bad_alloc();
  }
  // Made only once the stream is initialised; it frees zlib's state on the throwing paths too.
  const std::unique_ptr<z_stream, decltype(&deflateEnd)> closer(&stream, deflateEnd);

  // `deflateBound` needs the initialised stream, since the bound depends on its settings. With
  // that much room a single `Z_FINISH` call can write everything, so a result other than
  // `Z_STREAM_END` is a failure.
  std::string compressed(deflateBound(&stream, bytes.size()) + 1, '\0');
  stream.next_out = WritableBytesOf(compressed);
  stream.avail_out = static_cast<uInt>(compressed.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("Compression failed");
  compressed.resize(stream.total_out);
  return compressed;
}

// Unpacks chunk by chunk, since the size of the result isn't known beforehand.
std::string Decompress(std::string_view compressed, int window, size_t maxSize) {
  z_stream stream{.next_in = BytesOf(compressed), .avail_in = static_cast<uInt>(compressed.size())};
  if (inflateInit2(&stream, window) != Z_OK) throw std::bad_alloc();
  const std::unique_ptr<z_stream, decltype(&inflateEnd)> closer(&stream, inflateEnd);

  std::string bytes;
  std::array<unsigned char, 16384> chunk;
  for (int status = Z_OK; status != Z_STREAM_END;) {
    stream.next_out = chunk.data();
    stream.avail_out = chunk.size();
    status = inflate(&stream, Z_NO_FLUSH);
    // Input that ends early lands here as well: `inflate` reports `Z_BUF_ERROR` once it can make
    // no progress, so the loop can't run for ever.
    if (status != Z_OK && status != Z_STREAM_END) throw FormatError("The compressed data is damaged or cut short");
    // Checked before the chunk is appended, so `bytes` never grows past the limit. With a limit of
    // 20000, a full first chunk of 16384 is kept, and a full second one makes 32768 and throws.
    if (stream.total_out > maxSize) throw TooLargeError(fmt::format("The data expands beyond {} bytes", maxSize));
    bytes.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - stream.avail_out);
  }
  return bytes;
}

}  // namespace

std::string ToBase64(std::string_view bytes) {
  // Four characters for each three bytes begun, and one more for the zero that `EVP_EncodeBlock`
  // writes at the end. Four bytes need 8 + 1, and the resize drops the extra one.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(WritableBytesOf(text), BytesOf(bytes), static_cast<int>(bytes.size())));
  return text;
}

std::string FromBase64(std::string_view text) {
  std::string compact(text);
  std::erase_if(compact, [](char c) { return kWhiteSpace.find(c) != kWhiteSpace.npos; });

  // OpenSSL takes padding anywhere, and counts it as data.
  const size_t dataSize = std::min(compact.find_first_not_of(kBase64Alphabet), compact.size());
  const std::string_view padding = std::string_view(compact).substr(dataSize);
  // What follows the alphabet's characters must be nothing, "=" or "==". A stray character in the
  // middle therefore counts as bad padding, and is refused.
  if (compact.size() % 4 != 0 || !std::string_view("==").starts_with(padding)) {
    throw FormatError("The text is not valid Base64");
  }
  std::string bytes(compact.size() / 4 * 3, '\0');
  EVP_DecodeBlock(WritableBytesOf(bytes), BytesOf(compact), static_cast<int>(compact.size()));
  // "TQ==" decodes to three bytes, of which the two that stand for padding are cut, leaving "M".
  bytes.resize(bytes.size() - padding.size());
  return bytes;
}

std::string ToBase64Url(std::string_view bytes) {
  std::string text = TrimEnd(ToBase64(bytes), "=");
  std::ranges::replace(text, '+', '-');
  std::ranges::replace(text, '/', '_');
  return text;
}

std::string FromBase64Url(std::string_view text) {
  std::string standard(text);
  std::ranges::replace(standard, '-', '+');
  std::ranges::replace(standard, '_', '/');
  // Fills up to a multiple of four: "TQ" becomes "TQ==", and text already padded stays as it is.
  // Five characters would gain three signs, which `FromBase64` refuses.
  standard.resize((standard.size() + 3) / 4 * 4, '=');
  return FromBase64(standard);
}

std::string ToHex(std::string_view bytes) {
  std::string text;
  // The byte must be unsigned: a negative `char` would be written with a minus sign.
  for (const unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
  return text;
}

std::string FromHex(std::string_view text) {
  std::string bytes;
  // Taking off two characters is within bounds because `ReadHexByte` has just found both. An odd
  // digit at the end throws.
  for (; !text.empty(); text.remove_prefix(2)) {
    const std::optional<char> byte = ReadHexByte(text);
    if (!byte) throw FormatError("The text is not pairs of hex digits");
    bytes += *byte;
  }
  return bytes;
}

std::string EscapeUri(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    // Works on bytes, so a letter outside ASCII becomes several escapes: "é" in UTF-8 gives
    // "%C3%A9".
    escaped += IsUnreserved(c) ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
  }
  return escaped;
}

std::string UnescapeUri(std::string_view text) {
  std::string plain;
  while (!text.empty()) {
    // Each escape is decoded once, and its result isn't looked at again: "%2541" gives "%41", not
    // "A". A "%" without two hex digits after it is copied as a plain character.
    const std::optional<char> escaped = text.front() == '%' ? ReadHexByte(text.substr(1)) : std::nullopt;
    plain += escaped.value_or(text.front());
    text.remove_prefix(escaped ? 3 : 1);
  }
  return plain;
}

std::string Deflate(std::string_view bytes) { return Compress(bytes, kRawDeflateWindow); }

std::string Inflate(std::string_view compressed, size_t maxSize) {
  return Decompress(compressed, kRawDeflateWindow, maxSize);
}

std::string Gzip(std::string_view bytes) { return Compress(bytes, kGzipWindow); }

std::string Gunzip(std::string_view compressed, size_t maxSize) { return Decompress(compressed, kGzipWindow, maxSize); }

}  // namespace engine
