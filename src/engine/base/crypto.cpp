/*
 * Wraps OpenSSL's hashes, HMAC, AES and random bytes in functions on strings. The plain hashes
 * share `Digest`, and both cipher directions share `RunAes`. Failures of the library pass through
 * `Check` and become a `std::runtime_error`, while cipher text that doesn't finish properly throws
 * `FormatError`, so callers can tell bad input from a broken library.
 */
#include "engine/base/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>

namespace engine {
namespace {

// The values are those that `EVP_CipherInit_ex` takes for its direction, so they can't be
// renumbered.
enum class Direction { Decrypt = 0, Encrypt = 1 };

const unsigned char* In(std::string_view bytes) {
  // OpenSSL gives a null pointer a meaning of its own, even with a length of zero.
  return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

void Check(bool succeeded) {
  if (!succeeded) throw std::runtime_error("The cryptography library failed");
}

std::string Digest(const EVP_MD* algorithm, std::string_view bytes) {
  // The algorithm sets the length: 16 bytes for MD5, 20 for SHA-1, 32 for SHA-256.
  std::string digest(EVP_MD_get_size(algorithm), '\0');
  Check(EVP_Digest(In(bytes), bytes.size(), Out(digest), nullptr, algorithm, nullptr) == 1);
  return digest;
}

std::string RunAes(Direction direction, std::string_view input, std::string_view key, std::string_view iv) {
  // OpenSSL gets bare pointers and reads 16 bytes from each, whatever the strings' lengths.
  if (key.size() != kAesBlockSize || iv.size() != kAesBlockSize) {
    throw std::invalid_argument("An AES-128 key and its initialisation vector are 16 bytes each");
  }
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owner(EVP_CIPHER_CTX_new(),
                                                                              EVP_CIPHER_CTX_free);
  EVP_CIPHER_CTX* context = owner.get();
  Check(context &&
        EVP_CipherInit_ex(context, EVP_aes_128_cbc(), nullptr, In(key), In(iv), static_cast<int>(direction)));

  // Padding adds 1 to 16 bytes when encrypting: 5 bytes become 16, and 16 become 32. The extra
  // block leaves room for that.
  std::string output(input.size() + kAesBlockSize, '\0');
  int size = 0;
  int lastSize = 0;
  Check(EVP_CipherUpdate(context, Out(output), &size, In(input), static_cast<int>(input.size())) == 1);
  // Writes the last block after what the update wrote. When decrypting, this is the step that
  // checks the padding.
  if (EVP_CipherFinal_ex(context, Out(output) + size, &lastSize) != 1) {
    throw FormatError("The cipher text has a wrong length or padding");
  }
  output.resize(size + lastSize);
  return output;
}

}  // namespace

std::string Md5(std::string_view bytes) { return Digest(EVP_md5(), bytes); }
std::string Sha1(std::string_view bytes) { return Digest(EVP_sha1(), bytes); }
std::string Sha256(std::string_view bytes) { return Digest(EVP_sha256(), bytes); }

std::string HmacSha256(std::string_view key, std::string_view bytes) {
  std::string code(EVP_MD_get_size(EVP_sha256()), '\0');
  // `HMAC` returns a pointer, null on failure, which `Check` takes as false.
  Check(HMAC(EVP_sha256(), In(key), static_cast<int>(key.size()), In(bytes), bytes.size(), Out(code), nullptr));
  return code;
}

std::string Aes128CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  return RunAes(Direction::Encrypt, plain, key, iv);
}

std::string Aes128CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
  return RunAes(Direction::Decrypt, cipher, key, iv);
}

std::string SecureRandomBytes(size_t count) {
  std::string bytes(count, '\0');
  // A failure throws, so the zeros that the string starts with are never handed out as random
  // bytes.
  Check(RAND_bytes(Out(bytes), static_cast<int>(count)) == 1);
  return bytes;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  // The lengths must match first, since `CRYPTO_memcmp` reads `a.size()` bytes from both.
  return a.size() == b.size() && CRYPTO_memcmp(In(a), In(b), a.size()) == 0;
}

}  // namespace engine
