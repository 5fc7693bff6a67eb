/*
 * Declares a client whose calls each return a task, and which holds an HTTP adapter to send
 * through. The sign-in calls have a private helper in common, which takes the provider's name and
 * the proof as JSON. Beside it are two senders: one takes a session handle, the other a ready
 * authorization text, and both give back a string. The client keeps an address, a key, the adapter
 * and a timeout but no current session, so a caller passes a session to each call that needs one
 * and may use several with one client.
 */
#pragma once

#include "engine/base/event.h"
#include "engine/serial/json.h"
#include "services/game_server/client.h"

namespace services {

// Declared only, so that including this header does not pull in the adapter's; a source that calls
// the adapter needs the full definition.
class IHttpAdapter;

/// Speaks the server's protocol, to the local server and to a production one alike.
class HttpClient : public engine::Object, public IClient {
 public:
  HttpClient(const std::string& scheme, const std::string& host, int port, const std::string& serverKey,
             engine::Shared<IHttpAdapter> adapter, int timeoutSeconds);

  /// Raised as a call's session is refused as unauthenticated (401): the server takes its token no longer, and only
  /// signing in again gives one that it takes.
  engine::Event<SessionHandle> SessionRefused;

  // The sign-in calls take their text, options and variables by value: a task may still be running
  // once the caller's statement has ended, and a reference to a temporary would dangle by then.
  engine::Task<SessionHandle> AuthenticateCustomAsync(std::string id, OptionalText username, bool create,
                                                      SessionVars vars) override;
  engine::Task<SessionHandle> AuthenticateDeviceAsync(std::string id, OptionalText username, bool create,
                                                      SessionVars vars) override;
  engine::Task<SessionHandle> AuthenticateGoogleAsync(std::string token, OptionalText username, bool create,
                                                      SessionVars vars) override;
  engine::Task<SessionHandle> AuthenticateFacebookAsync(std::string token, OptionalText username, bool create,
                                                        bool importFriends, SessionVars vars) override;
  engine::Task<SessionHandle> AuthenticateGameCenterAsync(ApiAccountGameCenter account, OptionalText username,
                                                          bool create, SessionVars vars) override;
  // `ISession` has no setters, so renewed tokens can only come in the returned handle; a caller
  // that holds on to the old handle goes on with the old tokens.
  engine::Task<SessionHandle> SessionRefreshAsync(SessionHandle session) override;

  engine::Task<ApiAccount> GetAccountAsync(SessionHandle session) override;
  engine::Task<> UpdateAccountAsync(SessionHandle session, ApiAccountUpdate update) override;
  engine::Task<> LinkCustomAsync(SessionHandle session, std::string id) override;
  engine::Task<> LinkGoogleAsync(SessionHandle session, std::string token) override;
  // Unlinking takes a provider token just as linking does, so the caller must have one at hand for
  // both.
  engine::Task<> UnlinkGoogleAsync(SessionHandle session, std::string token) override;
  engine::Task<> LinkFacebookAsync(SessionHandle session, std::string token, bool importFriends) override;
  engine::Task<> UnlinkFacebookAsync(SessionHandle session, std::string token) override;
  engine::Task<> LinkGameCenterAsync(SessionHandle session, ApiAccountGameCenter account) override;
  engine::Task<> UnlinkGameCenterAsync(SessionHandle session, ApiAccountGameCenter account) override;

  engine::Task<ApiStorageObjects> ReadStorageObjectsAsync(SessionHandle session,
                                                          std::vector<StorageObjectId> ids) override;
  engine::Task<ApiStorageObjectAcks> WriteStorageObjectsAsync(SessionHandle session,
                                                              std::vector<WriteStorageObject> objects) override;
  engine::Task<ApiRpc> RpcAsync(SessionHandle session, std::string id) override;
  engine::Task<ApiRpc> RpcAsync(SessionHandle session, std::string id, std::string payload) override;
  // The type of the first argument picks the overload: a key's text here, a session above. The
  // payload has no default here, so a call without one must still pass an empty option.
  engine::Task<ApiRpc> RpcAsync(std::string httpKey, std::string id, OptionalText payload) override;

  // Gives `DateTime` values, where the record `QzrServerTime` holds the same two fields as text.
  engine::Task<ServerTime> GetServerTimeAsync(SessionHandle session) override;
  engine::Task<QzrNewsListApi> GetNewsAsync(SessionHandle session, std::optional<int> offset,
                                            std::optional<int> limit) override;
  engine::Task<QzrNewsListApi> GetSliderNewsAsync(SessionHandle session) override;
  engine::Task<QzrNewsItemApi> GetLastImportantNewsItemAsync(SessionHandle session) override;
  engine::Task<QzrGameConfiguration> GetGameConfigurationAsync(SessionHandle session, std::string key,
                                                               std::optional<int> version, OptionalText parameter,
                                                               OptionalText updateTime) override;
  // An entry of the list has only a key and an update time; the configuration's own text comes
  // from `GetGameConfigurationAsync`.
  engine::Task<QzrGameConfigurationsList> ListGameConfigurationsAsync(SessionHandle session, std::optional<int> version,
                                                                      OptionalText parameter) override;
  engine::Task<std::string> GetDailyShopJsonAsync(SessionHandle session, OptionalText updateTime,
                                                  std::optional<int> version, OptionalText parameter) override;
  // The price is text, so no floating-point rounding can change it on the way. The result's
  // `PayId` is what `GetYoomoneyPayStatusAsync` asks for.
  engine::Task<QzrQzrYoomoneyPayInfoRequest> GetYoomoneyPayAsync(SessionHandle session, std::string productId,
                                                                 std::string description, std::string price,
                                                                 std::string currency, OptionalText email) override;
  engine::Task<QzrQzrYoomoneyPayStatus> GetYoomoneyPayStatusAsync(SessionHandle session, std::string payId) override;

  engine::Task<QzrQzrEventTournament> GetEventTournamentAsync(SessionHandle session) override;
  engine::Task<QzrQzrTournamentRecordList> ListEventTournamentRecordsAsync(SessionHandle session,
                                                                           std::optional<int> maxStage) override;
  // The score is text here, as in the event tournament's records, while a group tournament's score
  // is an int.
  engine::Task<QzrQzrEventTournamentRank> WriteEventTournamentRecordAsync(SessionHandle session, std::string score,
                                                                          int maxStage) override;
  engine::Task<QzrQzrTournamentRecordList> ListTournamentRecordsExtAsync(SessionHandle session,
                                                                         std::string tournamentId,
                                                                         std::vector<std::string> ownerIds,
                                                                         std::optional<int64_t> expiry, int limit,
                                                                         OptionalText cursor) override;
  engine::Task<QzrQzrGroupTournament> GetGroupTournamentAsync(SessionHandle session, std::string tournamentId,
                                                              std::string groupId) override;
  engine::Task<QzrQzrGroupTournament> GetGroupOldTournamentAsync(SessionHandle session, std::string tournamentId,
                                                                 std::string groupId, std::string endTime) override;
  engine::Task<QzrQzrGroupTournament> WriteGroupTournamentRecordAsync(SessionHandle session, std::string tournamentId,
                                                                      int score, std::string groupId) override;
  engine::Task<QzrQzrTournamentRecordList> ListTournamentRecordsGroupExtAsync(SessionHandle session,
                                                                              std::string tournamentId,
                                                                              std::string groupId, OptionalText owner,
                                                                              int limit,
                                                                              std::optional<int> state) override;

 private:
  // Its definition must come before the body of any function that takes it by value; the
  // declarations below can do without it.
  class Query;
  using Body = std::optional<engine::Json>;

  /// Signs in with the proof in `body`; only Facebook's asks whether to import the friends.
  engine::Task<SessionHandle> Authenticate(const std::string& provider, engine::Json body, bool create,
                                           const OptionalText& username, const SessionVars& vars,
                                           std::optional<bool> importFriends = {});
  // Takes the session itself, which `SessionRefused` has to carry: `SendRequest` sees only an
  // authorization text and cannot tell whose it is. The default body is an empty option, which
  // means no body at all and differs from a body of JSON null.
  engine::Task<std::string> Send(SessionHandle session, std::string method, std::string path, Query query,
                                 Body body = {});
  // Takes references where `Send` takes values, so what they name must live until the task is
  // done; a caller that awaits it in its own scope keeps to that.
  engine::Task<std::string> SendRequest(const std::string& authorization, const std::string& method,
                                        const std::string& path, const Query& query, const Body& body);

  std::string _baseUri;
  // Kept ready in the form that `SendRequest` takes, since a sign-in has no session token yet.
  std::string _serverKeyAuthorization;
  engine::Shared<IHttpAdapter> _adapter;
  int _timeoutSeconds;
};

}  // namespace services
