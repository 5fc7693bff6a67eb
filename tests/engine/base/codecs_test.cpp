/*
 * Checks the text and byte encodings, compression, hashing, encryption and identifiers against
 * fixed answers and by undoing what was done. Malformed input is expected to throw FormatError,
 * except in UnescapeUri, which keeps broken escapes, and Guid::TryParse, which returns nothing.
 */
#include "engine/base/codecs.h"

#include <gtest/gtest.h>

#include "engine/base/crypto.h"
#include "engine/base/guid.h"

namespace engine {
namespace {

TEST(Codecs, Base64RoundTripsSkipsLineBreaksAndRefusesBadPaddingOrLetters) {
  for (const auto& [bytes, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}}) {
    EXPECT_EQ(ToBase64(bytes), text);
    EXPECT_EQ(FromBase64(text), bytes);
  }
  EXPECT_EQ(FromBase64("Zm\r\n8=\n"), "fo");
  // In turn: missing padding, too much padding, data after the padding, and a character outside
  // the alphabet.
  for (const char* text : {"Zg", "Z===", "Zg==Zg==", "Zm9{"}) EXPECT_THROW(FromBase64(text), FormatError) << text;
  // The bits of FB FF split into 62, 63 and 60, which the URL alphabet writes as -, _ and 8, with
  // no padding.
  EXPECT_EQ(ToBase64Url("\xFB\xFF"), "-_8");
  EXPECT_EQ(FromBase64Url("-_8"), "\xFB\xFF");
}

TEST(Codecs, UriEscapingSparesOnlyUnreservedBytesAndUnescapingLeavesBrokenEscapes) {
  EXPECT_EQ(EscapeUri("a b/é~"), "a%20b%2F%C3%A9~");
  EXPECT_EQ(UnescapeUri("a%20b%2f+%zz%4"), "a b/+%zz%4");
}

TEST(Codecs, CompressionRoundTripsAndIsBounded) {
  const std::string bytes(100'000, 'x');
  EXPECT_EQ(Inflate(Deflate(bytes)), bytes);
  EXPECT_EQ(Inflate(Deflate("")), "");
  const std::string zipped = Gzip(bytes);
  EXPECT_TRUE(zipped.starts_with("\x1F\x8B"));
  EXPECT_EQ(Gunzip(zipped, bytes.size()), bytes);
  // The size is an inclusive limit: 100,000 bytes pass above, and a limit of 99,999 throws.
  EXPECT_THROW(Gunzip(zipped, bytes.size() - 1), FormatError);
  EXPECT_THROW(Gunzip(zipped.substr(0, zipped.size() - 1)), FormatError);
  EXPECT_THROW(Gunzip(""), FormatError);
}

TEST(Crypto, MatchesThePublishedVectors) {
  EXPECT_EQ(ToHex(Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");

  const std::string key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
  const std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
  const std::string plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
  const std::string cipher = Aes128CbcEncrypt(plain, key, iv);
  EXPECT_EQ(ToHex(cipher.substr(0, 16)), "7649abac8119b246cee98e9b12e9197d");
  EXPECT_EQ(Aes128CbcDecrypt(cipher, key, iv), plain);
  // Encrypting a full block adds a block of padding. Without it, the first 16 bytes decrypt to
  // text ending in 2a, which is no valid padding length.
  for (const size_t size : {0, 16, 31}) EXPECT_THROW(Aes128CbcDecrypt(cipher.substr(0, size), key, iv), FormatError);
}

TEST(Guid, IsRandomAndRoundTrips) {
  const Guid guid = Guid::NewGuid();
  EXPECT_NE(guid, Guid::NewGuid());
  // Index 14 follows eight digits, a hyphen, four digits and another hyphen: it is the version
  // digit.
  EXPECT_EQ(guid.ToString()[14], '4');
  EXPECT_EQ(Guid::TryParse(ToUpper(guid.ToString())), guid);
  EXPECT_EQ(Guid::TryParse(guid.ToCompactString()), guid);
  EXPECT_FALSE(Guid::TryParse("-" + guid.ToCompactString()));
}

}  // namespace
}  // namespace engine
