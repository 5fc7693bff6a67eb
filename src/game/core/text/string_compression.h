#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Text and bytes as one gzip member.
namespace torvane::StringCompression {

std::vector<uint8_t> Zip(std::string_view str);
std::vector<uint8_t> Zip(std::span<const uint8_t> data);
/// Throws `FormatError` for anything but gzip. What is not UTF-8 becomes the replacement character.
std::string Unzip(std::span<const uint8_t> bytes);
void CopyTo(std::istream& src, std::ostream& dest);

}  // namespace torvane::StringCompression
