/*
 * Wraps the engine's gzip functions for byte buffers, and copies one stream to another in blocks.
 */
#include "game/core/text/string_compression.h"

#include <array>
#include <istream>
#include <ostream>

#include "engine/base/codecs.h"

namespace torvane::StringCompression {
namespace {

// The view shares the caller's memory, so the bytes must outlive it.
std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::vector<uint8_t> Zip(std::string_view str) {
  const std::string zipped = engine::Gzip(str);
  return {zipped.begin(), zipped.end()};
}

std::vector<uint8_t> Zip(std::span<const uint8_t> data) { return Zip(AsText(data)); }

std::string Unzip(std::span<const uint8_t> bytes) {
  // Decoding and encoding again is what replaces malformed UTF-8, so zipped binary data may not
  // come back byte for byte.
  return engine::EncodeUtf8(engine::DecodeUtf8(engine::Gunzip(AsText(bytes))));
}

void CopyTo(std::istream& src, std::ostream& dest) {
  // The last block is often short and puts the stream in a failed state, so the loop tests the
  // count read instead: 5000 bytes are written as 4096 and then 904.
  std::array<char, 4096> buffer;
  while (src.read(buffer.data(), buffer.size()).gcount() > 0) dest.write(buffer.data(), src.gcount());
}

}  // namespace torvane::StringCompression
