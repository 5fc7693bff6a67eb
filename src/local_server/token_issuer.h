#pragma once

#include <map>
#include <optional>
#include <string>

namespace local_server {

class Database;

/// A refresh token cannot stand in for a session token, nor the other way round.
enum class TokenKind { Session, Refresh };

/// What a token says about its bearer.
struct Claims {
  std::string userId;
  std::string username;
  std::map<std::string, std::string> vars;
};

/// Signs and checks tokens (JWT, HS256) with a random key that is made once per database.
class TokenIssuer {
 public:
  /// Longer than the game keeps a session, so a session that the game takes for active is never refused.
  static constexpr int64_t kSessionSeconds = 3 * 60 * 60;
  static constexpr int64_t kRefreshSeconds = 7 * 24 * 60 * 60;

  explicit TokenIssuer(Database& database);

  std::string Issue(TokenKind kind, const Claims& claims, int64_t now) const;
  /// Nothing if the token is forged, of the other kind or expired.
  std::optional<Claims> Verify(TokenKind kind, const std::string& token, int64_t now) const;

 private:
  std::string Sign(TokenKind kind, const std::string& text) const;

  std::string _key;
};

}  // namespace local_server
