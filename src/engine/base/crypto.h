#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/strings.h"

// Hashes, ciphers and randomness. Bytes travel in `std::string`; digests are raw (see `ToHex`).
namespace engine {

inline constexpr size_t kAesBlockSize = 16;

std::string Md5(std::string_view bytes);
std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);

/// AES-128 in CBC mode with PKCS#7 padding. `key` and `iv` are 16 bytes each.
std::string Aes128CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
/// Throws `FormatError` when the length or the padding is wrong.
std::string Aes128CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

/// Bytes fit for keys and tokens.
std::string SecureRandomBytes(size_t count);

/// Compares secrets in a time that does not depend on where they differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace engine
