#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "local_server/database.h"

namespace local_server {

using Json = nlohmann::json;

class TokenIssuer;

/// Why a call is refused: the "code" of the error reply, and the HTTP status that goes with it.
struct Refusal {
  int code;
  int status;
};
inline constexpr Refusal kInvalidArgument{3, 400};
inline constexpr Refusal kNotFound{5, 404};
inline constexpr Refusal kAlreadyExists{6, 409};
inline constexpr Refusal kPermissionDenied{7, 403};
inline constexpr Refusal kTooLarge{8, 413};
inline constexpr Refusal kInternal{13, 500};
inline constexpr Refusal kUnauthenticated{16, 401};

/// Thrown by a handler to refuse its call. Whatever the call wrote is rolled back. The log warns of it: it tells of a
/// client that sends what it should not.
class ApiError : public std::runtime_error {
 public:
  ApiError(Refusal refusal, const std::string& message) : ApiError(refusal, message, false) {}

  Refusal refusal;
  /// It is a `RoutineRefusal`.
  bool isRoutine;

 protected:
  ApiError(Refusal refusal, const std::string& message, bool isRoutine)
      : std::runtime_error(message), refusal(refusal), isRoutine(isRoutine) {}
};

/// A refusal that a sound client meets in the protocol's own course, and answers as it should: a session that has run
/// out, a sign-in that may not create the account it does not find, a user name, an id or a version that another
/// account or device took first, an unlink that the account cannot make, a ban. Logged for debugging only, so that a
/// busy server's log still shows the faults.
class RoutineRefusal : public ApiError {
 public:
  RoutineRefusal(Refusal refusal, const std::string& message) : ApiError(refusal, message, true) {}
};

/// One call whose sender has been checked, with all that its handler may use.
struct Call {
  Database& database;
  const TokenIssuer& tokens;
  /// Unix seconds.
  int64_t now;
  /// The signed-in user; empty unless the call came with a session.
  std::string userId;
  std::map<std::string, std::string> query;
  std::string body;

  std::string Query(const std::string& key, const std::string& fallback = {}) const;
  /// The body as a JSON object. A member that is missing or has the wrong type refuses the call when it is read.
  Json Body() const;
};

/// Who may make a call.
enum class Access { Anyone, ServerKey, Session, SessionOrHttpKey };

/// Parses text from a client that must be a JSON object.
Json ParseObject(const std::string& text, const char* what);
/// Parses text from a client, bounding its depth; the result is discarded if it is not JSON.
Json ParseJson(const std::string& text);
/// Unix seconds as the protocol writes them: "2030-01-31T09:00:00Z".
std::string FormatTime(int64_t seconds);

/// The routes and RPCs of every feature. Each call runs in one transaction.
class Api {
 public:
  using RouteHandler = std::function<Json(const Call&)>;
  using RpcHandler = std::function<std::string(const Call&, const std::string& payload)>;

  struct Route {
    Access access;
    RouteHandler handler;
  };

  /// Installs every feature, creating the tables that are missing.
  explicit Api(Database& database);

  void AddTables(Sql sql) { _database.ExecuteScript(sql); }
  void AddRoute(const std::string& method, const std::string& path, Access access, RouteHandler handler);
  void AddRpc(const std::string& id, Access access, RpcHandler handler);

  /// Refuses the call if there is no such route.
  const Route& Find(const std::string& method, const std::string& path) const;

 private:
  Database& _database;
  std::map<std::pair<std::string, std::string>, Route> _routes;
};

/// A file in routes/ defines one of these to add its tables, routes and RPCs to every server.
struct Feature {
  explicit Feature(void (*install)(Api&));
};

}  // namespace local_server
