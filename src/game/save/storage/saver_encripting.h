#pragma once

#include <string>
#include <string_view>

namespace torvane {

/// The cipher of the player's files: AES-128-CBC with a zero IV, under a key derived from a password (PBKDF1 with
/// SHA-1, no salt, 100 rounds). Decrypting throws `FormatError`.
namespace SaverEncripting {

/// Text to Base64 storage text, and back.
std::string Encrypt(std::string_view data, std::string_view password);
std::string Decrypt(std::string_view data, std::string_view password);

/// The same without the Base64.
std::string EncryptBytes(std::string_view data, std::string_view password);
std::string DecryptBytes(std::string_view data, std::string_view password);

}  // namespace SaverEncripting

}  // namespace torvane
