#pragma once

#include <map>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/object.h"

namespace services {

using SessionVars = std::map<std::string, std::string>;

/// A signed-in user's proof of who they are. Times are Unix seconds.
class ISession {
 public:
  virtual ~ISession() = default;

  virtual std::string AuthToken() const = 0;
  virtual std::string RefreshToken() const = 0;
  /// Whether signing in made the account.
  virtual bool Created() const = 0;
  virtual int64_t CreateTime() const = 0;
  virtual int64_t ExpireTime() const = 0;
  virtual bool IsExpired() const = 0;
  virtual SessionVars Vars() const = 0;
  virtual std::string Username() const = 0;
  virtual std::string UserId() const = 0;
  virtual bool HasExpired(engine::DateTime offset) const = 0;
};

/// A session as its token describes it.
class Session : public engine::Object, public ISession {
 public:
  /// Throws `FormatError` if the token is not a JWT.
  Session(std::string authToken, std::string refreshToken, bool created);

  std::string AuthToken() const override { return _authToken; }
  std::string RefreshToken() const override { return _refreshToken; }
  bool Created() const override { return _created; }
  int64_t CreateTime() const override { return _createTime; }
  int64_t ExpireTime() const override { return _expireTime; }
  bool IsExpired() const override { return HasExpired(engine::DateTime::UtcNow()); }
  SessionVars Vars() const override { return _vars; }
  std::string Username() const override { return _username; }
  std::string UserId() const override { return _userId; }
  bool HasExpired(engine::DateTime offset) const override { return offset.ToUnixSeconds() > _expireTime; }

 private:
  std::string _authToken;
  std::string _refreshToken;
  bool _created;
  int64_t _createTime;
  int64_t _expireTime;
  SessionVars _vars;
  std::string _username;
  std::string _userId;
};

}  // namespace services
