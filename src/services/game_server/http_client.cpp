/*
 * Turns each call of the API into one HTTP request, and the reply into a record. A method supplies
 * the verb, path, query and JSON body; Send adds the session's bearer token, SendRequest builds
 * the address and calls the adapter, and a parser reads the text that comes back. Sign-ins and the
 * session refresh go straight to SendRequest with the server key, and the RPC by HTTP key goes
 * there without an Authorization header. A refusal of any of these therefore never raises
 * SessionRefused, which only Send does.
 */
#include "services/game_server/http_client.h"

#include "engine/base/codecs.h"
#include "services/game_server/http_adapter.h"

namespace services {

using namespace engine;
using SessionHandle = IClient::SessionHandle;

/// The query of an address, in the order in which its keys are added.
class HttpClient::Query {
 public:
  // Escapes the value but not the key, so keys must be plain literals, as they are throughout this
  // class. Numbers and booleans go through fmt, which writes true as "true". Calls can be chained,
  // and a repeated key is added again, not replaced.
  template <class T>
  Query& Add(const char* key, const T& value) {
    _text += fmt::format("{}={}&", key, EscapeUri(fmt::to_string(value)));
    return *this;
  }
  // Overload resolution prefers this form for optionals, being the more specialized one. With an
  // offset of 20 and no limit, the query becomes "?offset=20&".
  template <class T>
  Query& Add(const char* key, const std::optional<T>& value) {
    return value ? Add(key, *value) : *this;
  }

  // A query without pairs gives no question mark, so the path stays as it is.
  std::string ToString() const { return _text.empty() ? "" : '?' + _text; }

 private:
  // Pairs of the form "key=value&"; the last one keeps its ampersand.
  std::string _text;
};

namespace {

// Owns the pending reply, which therefore lives until the text is there. A failure of the request
// passes through the co_await unchanged, and the text is parsed only after a success.
template <class T>
Task<T> Parse(Task<std::string> reply) {
  co_return FromJson<T>(co_await reply, kServerJson);
}

/// An account always names its user: taken as one, a reply that names none would give the player an empty name.
Task<ApiAccount> ParseAccount(Task<std::string> reply) {
  ApiAccount account = FromJson<ApiAccount>(co_await reply, kServerJson);
  // A separate check is needed because the id lies in a nested record, and an empty text is as
  // useless to the caller as a missing one.
  if (account.User.Id.empty()) throw JsonError("The account in the server's reply names no user");
  co_return account;
}

// Serves sign-ins and refreshes alike. The keys are read by hand, as Session is built through its
// constructor and not filled in field by field.
Task<SessionHandle> ParseSession(Task<std::string> reply) {
  const Json json = Json::Parse(co_await reply);
  co_return New<Session>(json["token"].AsString(), json["refresh_token"].AsString(), json["created"].AsBool());
}

// Reports a missing session as a 401, so that callers can treat it like one that the server has
// refused. Call it inside a coroutine: there the exception becomes the task's failure instead of
// leaving the call itself.
ISession& Require(const SessionHandle& session) {
  if (!session) throw ApiResponseException("There is no session.", kHttpUnauthorized);
  return *session;
}

// The id becomes part of the path, where an unescaped '?' would start the query.
std::string RpcPath(const std::string& id) { return "/v2/rpc/" + EscapeUri(id); }

}  // namespace

// The base address has no slash at its end, so each path must begin with one. Basic authorization
// encodes "user:password"; the server key is the user and the password is empty, hence the lone
// colon. A key of "abc" gives "Basic YWJjOg==".
HttpClient::HttpClient(const std::string& scheme, const std::string& host, int port, const std::string& serverKey,
                       Shared<IHttpAdapter> adapter, int timeoutSeconds)
    : _baseUri(fmt::format("{}://{}:{}", scheme, host, port)),
      _serverKeyAuthorization("Basic " + ToBase64(serverKey + ':')),
      _adapter(std::move(adapter)),
      _timeoutSeconds(timeoutSeconds) {}

// The sign-ins only choose the provider's name and the shape of its body; Authenticate does the
// rest for all of them.
Task<SessionHandle> HttpClient::AuthenticateCustomAsync(std::string id, OptionalText username, bool create,
                                                        SessionVars vars) {
  return Authenticate("custom", Json::Object{{"id", id}}, create, username, vars);
}

Task<SessionHandle> HttpClient::AuthenticateDeviceAsync(std::string id, OptionalText username, bool create,
                                                        SessionVars vars) {
  return Authenticate("device", Json::Object{{"id", id}}, create, username, vars);
}

Task<SessionHandle> HttpClient::AuthenticateGoogleAsync(std::string token, OptionalText username, bool create,
                                                        SessionVars vars) {
  return Authenticate("google", Json::Object{{"token", token}}, create, username, vars);
}

Task<SessionHandle> HttpClient::AuthenticateFacebookAsync(std::string token, OptionalText username, bool create,
                                                          bool importFriends, SessionVars vars) {
  return Authenticate("facebook", Json::Object{{"token", token}}, create, username, vars, importFriends);
}

// The record's fields form the top level of the body, and Authenticate puts the session variables
// next to them.
Task<SessionHandle> HttpClient::AuthenticateGameCenterAsync(ApiAccountGameCenter account, OptionalText username,
                                                            bool create, SessionVars vars) {
  return Authenticate("gamecenter", ToJsonValue(account, kServerJson), create, username, vars);
}

// Uses ParseAccount instead of the plain Parse, so a reply without a user's id counts as a
// failure.
Task<ApiAccount> HttpClient::GetAccountAsync(SessionHandle session) {
  return ParseAccount(Send(session, "GET", "/v2/account", {}));
}

// Send yields the reply's text, which the conversion to a task without a value drops. Only success
// or failure reaches the caller, and the same holds for the link and unlink calls below.
Task<> HttpClient::UpdateAccountAsync(SessionHandle session, ApiAccountUpdate update) {
  return Send(session, "PUT", "/v2/account", {}, ToJsonValue(update, kServerJson));
}

Task<> HttpClient::LinkCustomAsync(SessionHandle session, std::string id) {
  return Send(session, "POST", "/v2/account/link/custom", {}, Json::Object{{"id", id}});
}

Task<> HttpClient::LinkGoogleAsync(SessionHandle session, std::string token) {
  return Send(session, "POST", "/v2/account/link/google", {}, Json::Object{{"token", token}});
}

Task<> HttpClient::UnlinkGoogleAsync(SessionHandle session, std::string token) {
  return Send(session, "POST", "/v2/account/unlink/google", {}, Json::Object{{"token", token}});
}

// A plain bool is never left out, so false is sent as "sync=false".
Task<> HttpClient::LinkFacebookAsync(SessionHandle session, std::string token, bool importFriends) {
  return Send(session, "POST", "/v2/account/link/facebook", Query().Add("sync", importFriends),
              Json::Object{{"token", token}});
}

Task<> HttpClient::UnlinkFacebookAsync(SessionHandle session, std::string token) {
  return Send(session, "POST", "/v2/account/unlink/facebook", {}, Json::Object{{"token", token}});
}

Task<> HttpClient::LinkGameCenterAsync(SessionHandle session, ApiAccountGameCenter account) {
  return Send(session, "POST", "/v2/account/link/gamecenter", {}, ToJsonValue(account, kServerJson));
}

Task<> HttpClient::UnlinkGameCenterAsync(SessionHandle session, ApiAccountGameCenter account) {
  return Send(session, "POST", "/v2/account/unlink/gamecenter", {}, ToJsonValue(account, kServerJson));
}

// The list is wrapped in an object under "object_ids". Reading is a POST because the ids travel in
// a body.
Task<ApiStorageObjects> HttpClient::ReadStorageObjectsAsync(SessionHandle session, std::vector<StorageObjectId> ids) {
  return Parse<ApiStorageObjects>(
      Send(session, "POST", "/v2/storage", {}, Json::Object{{"object_ids", ToJsonValue(ids, kServerJson)}}));
}

// Shares its path with reading; the verb PUT is what makes it a write.
Task<ApiStorageObjectAcks> HttpClient::WriteStorageObjectsAsync(SessionHandle session,
                                                                std::vector<WriteStorageObject> objects) {
  return Parse<ApiStorageObjectAcks>(
      Send(session, "PUT", "/v2/storage", {}, Json::Object{{"objects", ToJsonValue(objects, kServerJson)}}));
}

Task<ApiRpc> HttpClient::RpcAsync(SessionHandle session, std::string id) {
  return Parse<ApiRpc>(Send(session, "GET", RpcPath(id), {}));
}

Task<ApiRpc> HttpClient::RpcAsync(SessionHandle session, std::string id, std::string payload) {
  // Json(payload) makes a JSON string and does not parse the text: a payload of {"a":1} goes out
  // as "{\"a\":1}", quotes and backslashes included.
  return Parse<ApiRpc>(Send(session, "POST", RpcPath(id), {}, Json(payload)));
}

// The empty first argument makes SendRequest leave out the Authorization header. An absent payload
// is skipped by Query, while the key is always added.
Task<ApiRpc> HttpClient::RpcAsync(std::string httpKey, std::string id, OptionalText payload) {
  return Parse<ApiRpc>(
      SendRequest({}, "GET", RpcPath(id), Query().Add("payload", payload).Add("http_key", httpKey), {}));
}

Task<QzrNewsListApi> HttpClient::GetNewsAsync(SessionHandle session, std::optional<int> offset,
                                              std::optional<int> limit) {
  return Parse<QzrNewsListApi>(Send(session, "GET", "/v3/news", Query().Add("offset", offset).Add("limit", limit)));
}

Task<QzrNewsListApi> HttpClient::GetSliderNewsAsync(SessionHandle session) {
  return Parse<QzrNewsListApi>(Send(session, "GET", "/v3/news/slider", {}));
}

Task<QzrNewsItemApi> HttpClient::GetLastImportantNewsItemAsync(SessionHandle session) {
  return Parse<QzrNewsItemApi>(Send(session, "GET", "/v3/news/important", {}));
}

// The optional parts are skipped one by one, so a call with only a key and version 3 asks for
// "?key=...&version=3&".
Task<QzrGameConfiguration> HttpClient::GetGameConfigurationAsync(SessionHandle session, std::string key,
                                                                 std::optional<int> version, OptionalText parameter,
                                                                 OptionalText updateTime) {
  return Parse<QzrGameConfiguration>(
      Send(session, "GET", "/v2/configuration",
           Query().Add("key", key).Add("version", version).Add("parameter", parameter).Add("update_time", updateTime)));
}

Task<QzrGameConfigurationsList> HttpClient::ListGameConfigurationsAsync(SessionHandle session,
                                                                        std::optional<int> version,
                                                                        OptionalText parameter) {
  return Parse<QzrGameConfigurationsList>(
      Send(session, "GET", "/v2/configurations", Query().Add("version", version).Add("parameter", parameter)));
}

Task<std::string> HttpClient::GetDailyShopJsonAsync(SessionHandle session, OptionalText updateTime,
                                                    std::optional<int> version, OptionalText parameter) {
  // Send's text is returned without a parser, which keeps the reply exactly as the server wrote
  // it.
  return Send(session, "GET", "/v2/shop",
              Query().Add("update_time", updateTime).Add("version", version).Add("parameter", parameter));
}

// The description is free text and the price may hold a comma, so both depend on the escaping in
// Query. As this is a GET, all the details travel in the address.
Task<QzrQzrYoomoneyPayInfoRequest> HttpClient::GetYoomoneyPayAsync(SessionHandle session, std::string productId,
                                                                   std::string description, std::string price,
                                                                   std::string currency, OptionalText email) {
  return Parse<QzrQzrYoomoneyPayInfoRequest>(Send(session, "GET", "/v2/yoomoney/pay",
                                                  Query()
                                                      .Add("product_id", productId)
                                                      .Add("description", description)
                                                      .Add("price", price)
                                                      .Add("currency", currency)
                                                      .Add("email", email)));
}

Task<QzrQzrYoomoneyPayStatus> HttpClient::GetYoomoneyPayStatusAsync(SessionHandle session, std::string payId) {
  return Parse<QzrQzrYoomoneyPayStatus>(Send(session, "GET", "/v2/yoomoney/pay_status", Query().Add("pay_id", payId)));
}

Task<QzrQzrEventTournament> HttpClient::GetEventTournamentAsync(SessionHandle session) {
  return Parse<QzrQzrEventTournament>(Send(session, "GET", "/v2/event_tournaments", {}));
}

Task<QzrQzrTournamentRecordList> HttpClient::ListEventTournamentRecordsAsync(SessionHandle session,
                                                                             std::optional<int> maxStage) {
  return Parse<QzrQzrTournamentRecordList>(
      Send(session, "GET", "/v2/event_tournaments/records", Query().Add("max_stage", maxStage)));
}

Task<QzrQzrEventTournamentRank> HttpClient::WriteEventTournamentRecordAsync(SessionHandle session, std::string score,
                                                                            int maxStage) {
  // Designated initializers must follow the order in which the fields are declared, so MaxStage
  // comes before Score whatever the order of the parameters.
  const QzrQzrWriteEventTournamentRecordRequest request{.MaxStage = maxStage, .Score = score};
  return Parse<QzrQzrEventTournamentRank>(
      Send(session, "POST", "/v2/event_tournaments", {}, ToJsonValue(request, kServerJson)));
}

Task<QzrQzrGroupTournament> HttpClient::GetGroupTournamentAsync(SessionHandle session, std::string tournamentId,
                                                                std::string groupId) {
  return Parse<QzrQzrGroupTournament>(Send(session, "GET", "/v2/group/tournament",
                                           Query().Add("tournament_id", tournamentId).Add("group_id", groupId)));
}

// The end time is passed on as text, so it must already have the form that the server expects.
Task<QzrQzrGroupTournament> HttpClient::GetGroupOldTournamentAsync(SessionHandle session, std::string tournamentId,
                                                                   std::string groupId, std::string endTime) {
  return Parse<QzrQzrGroupTournament>(
      Send(session, "GET", "/v2/group/tournament_old",
           Query().Add("tournament_id", tournamentId).Add("group_id", groupId).Add("end_time", endTime)));
}

Task<QzrQzrGroupTournament> HttpClient::WriteGroupTournamentRecordAsync(SessionHandle session, std::string tournamentId,
                                                                        int score, std::string groupId) {
  // The ids go into the body here, while GetGroupTournamentAsync sends them in the query to the
  // same path.
  const QzrQzrWriteGroupTournamentRecordRequest request{
      .GroupId = groupId, .Score = score, .TournamentId = tournamentId};
  return Parse<QzrQzrGroupTournament>(
      Send(session, "POST", "/v2/group/tournament", {}, ToJsonValue(request, kServerJson)));
}

// An absent state is left out, but a state of 0 is sent as "state=0".
Task<QzrQzrTournamentRecordList> HttpClient::ListTournamentRecordsGroupExtAsync(SessionHandle session,
                                                                                std::string tournamentId,
                                                                                std::string groupId, OptionalText owner,
                                                                                int limit, std::optional<int> state) {
  return Parse<QzrQzrTournamentRecordList>(Send(session, "GET", "/v2/group/records",
                                                Query()
                                                    .Add("tournament_id", tournamentId)
                                                    .Add("group_id", groupId)
                                                    .Add("owner", owner)
                                                    .Add("limit", limit)
                                                    .Add("state", state)));
}

// Written as a coroutine so that a missing session fails the task, as it does in Send. The
// session's own token is not sent as authorization, so a refresh does not depend on it being still
// valid.
Task<SessionHandle> HttpClient::SessionRefreshAsync(SessionHandle session) {
  const Json body = Json::Object{{"token", Require(session).RefreshToken()}};
  co_return co_await ParseSession(
      SendRequest(_serverKeyAuthorization, "POST", "/v2/account/session/refresh", {}, body));
}

// Both times come from one reply, so they belong to the same moment on the server. A text that
// DateTime::Parse rejects makes the whole call fail.
Task<ServerTime> HttpClient::GetServerTimeAsync(SessionHandle session) {
  const auto reply = co_await Parse<QzrServerTime>(Send(session, "GET", "/v2/time", {}));
  co_return {DateTime::Parse(reply.CurrentTimeUtc), DateTime::Parse(reply.DayStartUtc)};
}

Task<QzrQzrTournamentRecordList> HttpClient::ListTournamentRecordsExtAsync(SessionHandle session,
                                                                           std::string tournamentId,
                                                                           std::vector<std::string> ownerIds,
                                                                           std::optional<int64_t> expiry, int limit,
                                                                           OptionalText cursor) {
  // An empty id would give the path "/v2/tournament//ext". As this is a coroutine, the exception
  // is delivered through the task.
  if (tournamentId.empty()) throw std::invalid_argument("'tournamentId' is required but was null.");
  Query query;
  // Each owner gets a parameter of its own: owners a and b with a limit of 10 give
  // "?owner_ids=a&owner_ids=b&limit=10&".
  for (const std::string& ownerId : ownerIds) query.Add("owner_ids", ownerId);
  query.Add("limit", limit).Add("cursor", cursor).Add("expiry", expiry);
  const std::string path = fmt::format("/v2/tournament/{}/ext", EscapeUri(tournamentId));
  co_return co_await Parse<QzrQzrTournamentRecordList>(Send(session, "GET", path, query));
}

// The body is taken by value because the session variables are added to it. It runs no coroutine
// of its own: the references are used only until SendRequest returns, and ParseSession waits for
// the reply.
Task<SessionHandle> HttpClient::Authenticate(const std::string& provider, Json body, bool create,
                                             const OptionalText& username, const SessionVars& vars,
                                             std::optional<bool> importFriends) {
  // The "vars" object comes into being with the first variable; with none, the body has no such
  // key. An id of "x" and a variable lang=en give {"id":"x","vars":{"lang":"en"}}.
  for (const auto& [name, value] : vars) body["vars"][name] = value;
  // The chain returns a reference to a temporary, so the result is copied into a variable of its
  // own. Only the Facebook sign-in supplies importFriends.
  const Query query = Query().Add("create", create).Add("username", username).Add("sync", importFriends);
  return ParseSession(
      SendRequest(_serverKeyAuthorization, "POST", "/v2/account/authenticate/" + provider, query, body));
}

// The arguments are taken by value, as this coroutine still needs the session when the reply
// arrives, long after the caller's temporaries are gone.
Task<std::string> HttpClient::Send(SessionHandle session, std::string method, std::string path, Query query,
                                   Body body) {
  // Stands outside the try block: a missing session also fails with a 401, but there is then no
  // session that SessionRefused could report.
  const std::string authorization = "Bearer " + Require(session).AuthToken();
  try {
    co_return co_await SendRequest(authorization, method, path, query, body);
  } catch (const ApiResponseException& refusal) {
    // The event comes before the rethrow, so its handlers hear of the refusal before the caller
    // does. They receive the session that was used, which may no longer be the current one. Other
    // statuses, and the -1 of a failed connection, raise nothing.
    if (refusal.StatusCode == kHttpUnauthorized) SessionRefused.Raise(session);
    throw;
  }
}

// An ordinary function and not a coroutine, so its reference parameters need to live only until
// SendAsync has been called; the adapter takes its arguments by value.
Task<std::string> HttpClient::SendRequest(const std::string& authorization, const std::string& method,
                                          const std::string& path, const Query& query, const Body& body) {
  HttpHeaders headers;
  if (!authorization.empty()) headers.emplace_back("Authorization", authorization);
  // A missing body stays missing and is not sent as empty text or as JSON null.
  return _adapter->SendAsync(method, _baseUri + path + query.ToString(), headers,
                             body ? OptionalText(body->Dump()) : std::nullopt, _timeoutSeconds);
}

}  // namespace services
