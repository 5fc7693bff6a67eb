/*
 * Builds a session from its token, reading expiry, user and variables from the JSON in the middle
 * one of three dot-separated parts.
 */
#include "services/game_server/session.h"

#include "engine/base/codecs.h"
#include "engine/serial/json.h"

namespace services {

using namespace engine;

Session::Session(std::string authToken, std::string refreshToken, bool created)
    : _authToken(std::move(authToken)),
      _refreshToken(std::move(refreshToken)),
      _created(created),
      _createTime(DateTime::UtcNow().ToUnixSeconds()) {
  // Splits the member, as the parameter has been moved from. A text such as "a.b" gives two parts
  // and is refused before any decoding.
  const std::vector<std::string> parts = Split(_authToken, '.');
  const auto claims = parts.size() == 3 ? Json::TryParse(FromBase64Url(parts[1])) : std::nullopt;
  if (!claims || !claims->IsObject()) throw FormatError("The session token is malformed");

  _expireTime = claims->Get("exp").AsInt64();
  _username = claims->Get("usn").AsString();
  _userId = claims->Get("uid").AsString();
  for (const auto& [name, value] : claims->Get("vrs").Members()) _vars[name] = value.AsString();
}

}  // namespace services
