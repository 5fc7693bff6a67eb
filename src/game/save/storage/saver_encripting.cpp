/*
 * Turns text into Base64 over AES ciphertext and back, with both directions deriving the same key
 * from the password.
 */
#include "game/save/storage/saver_encripting.h"

#include "engine/base/codecs.h"
#include "engine/base/crypto.h"

namespace torvane {

namespace SaverEncripting {
namespace {

using namespace engine;

constexpr int kKeyRounds = 100;
constexpr char kZeros[kAesBlockSize] = {};
constexpr std::string_view kZeroIv(kZeros, kAesBlockSize);

// Each round hashes the digest of the round before, and the first 16 of SHA-1's 20 bytes become
// the key. Changing the round count or the cut makes existing files unreadable.
std::string DeriveKey(std::string_view password) {
  std::string digest(password);
  for (int round = 0; round < kKeyRounds; ++round) digest = Sha1(digest);
  return digest.substr(0, kAesBlockSize);
}

}  // namespace

std::string Encrypt(std::string_view data, std::string_view password) { return ToBase64(EncryptBytes(data, password)); }

// A byte order mark is dropped on both sides of the cipher: ahead of the Base64, and ahead of the
// decrypted text.
std::string Decrypt(std::string_view data, std::string_view password) {
  return std::string(SkipByteOrderMark(DecryptBytes(FromBase64(SkipByteOrderMark(data)), password)));
}

std::string EncryptBytes(std::string_view data, std::string_view password) {
  return Aes128CbcEncrypt(data, DeriveKey(password), kZeroIv);
}

std::string DecryptBytes(std::string_view data, std::string_view password) {
  return Aes128CbcDecrypt(data, DeriveKey(password), kZeroIv);
}

}  // namespace SaverEncripting

}  // namespace torvane
