/*
 * Issues and verifies signed tokens whose HMAC key is kept in the database. The constructor
 * settles the key, and Issue and Verify both rely on Sign, which covers the encoded header and
 * payload exactly as they stand in the token.
 */
#include "local_server/token_issuer.h"

#include "engine/base/codecs.h"
#include "engine/base/crypto.h"
#include "local_server/api.h"

namespace local_server {
namespace {

constexpr size_t kKeySize = 32;
constexpr char kHeader[] = R"({"alg":"HS256","typ":"JWT"})";

}  // namespace

TokenIssuer::TokenIssuer(Database& database) {
  database.ExecuteScript("CREATE TABLE IF NOT EXISTS secrets (name TEXT PRIMARY KEY, value TEXT NOT NULL)");
  // The primary key makes this insert do nothing once a key exists, so tokens issued before a
  // restart still verify.
  database.Execute("INSERT OR IGNORE INTO secrets VALUES ('token_key', ?)",
                   {engine::ToHex(engine::SecureRandomBytes(kKeySize))});
  // Read back, not reused from the insert, because the stored key may be an older one.
  _key = database.QueryOne("SELECT value FROM secrets WHERE name = 'token_key'").value().Text(0);
}

std::string TokenIssuer::Issue(TokenKind kind, const Claims& claims, int64_t now) const {
  const Json payload{{"uid", claims.userId},
                     {"usn", claims.username},
                     {"vrs", claims.vars},
                     {"exp", now + (kind == TokenKind::Session ? kSessionSeconds : kRefreshSeconds)}};
  const std::string text = engine::ToBase64Url(kHeader) + '.' + engine::ToBase64Url(payload.dump());
  return text + '.' + Sign(kind, text);
}

std::optional<Claims> TokenIssuer::Verify(TokenKind kind, const std::string& token, int64_t now) const {
  // Nothing is decoded before the signature has matched, and the header never chooses the algorithm.
  const std::vector<std::string> parts = engine::Split(token, '.');
  // The count is tested first, since parts[2] exists only in a token of three parts.
  if (parts.size() != 3 || !engine::ConstantTimeEquals(parts[2], Sign(kind, parts[0] + '.' + parts[1]))) {
    return std::nullopt;
  }
  const Json payload = Json::parse(engine::FromBase64Url(parts[1]));
  // The expiry second itself is already too late: a session token issued at 1000 has exp 11800 and
  // fails from 11800 on.
  if (payload.at("exp").get<int64_t>() <= now) return std::nullopt;
  return Claims{payload.at("uid"), payload.at("usn"), payload.at("vrs")};
}

std::string TokenIssuer::Sign(TokenKind kind, const std::string& text) const {
  // The kind is part of the key, not of the payload, so a token of the other kind fails on its
  // signature.
  return engine::ToBase64Url(engine::HmacSha256(_key + (kind == TokenKind::Session ? "session" : "refresh"), text));
}

}  // namespace local_server
