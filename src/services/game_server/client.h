/*
 * Sets the contract between the game and its server. A sign-in yields a session handle, which most
 * of the other calls take as their first argument; the RpcAsync overload with an HTTP key needs
 * none. Arguments are passed by value because a call goes on after the caller's own variables may
 * be gone. Replies come back as parsed records, except for the daily shop, whose text is handed
 * over as it is.
 */
#pragma once

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "services/game_server/api_records.h"
#include "services/game_server/api_response_exception.h"
#include "services/game_server/qzr_records.h"
#include "services/game_server/server_time.h"
#include "services/game_server/session.h"

namespace services {

/// The game server's HTTP API. A call completes on the main thread and is never retried. It fails with
/// `ApiResponseException` (also when given no session), with `RequestTimedOut`, or with an error of reading the reply.
class IClient {
 public:
  using SessionHandle = engine::Shared<ISession>;
  /// A parameter without a value is left out of the request.
  using OptionalText = std::optional<std::string>;

  virtual ~IClient() = default;

  // Signing in.
  virtual engine::Task<SessionHandle> AuthenticateCustomAsync(std::string id, OptionalText username, bool create,
                                                              SessionVars vars) = 0;
  // Takes the same arguments as the custom sign-in and differs from it only in the provider that
  // the route names.
  virtual engine::Task<SessionHandle> AuthenticateDeviceAsync(std::string id, OptionalText username, bool create,
                                                              SessionVars vars) = 0;
  // The token is the credential here and takes the place of the id in the request's body.
  virtual engine::Task<SessionHandle> AuthenticateGoogleAsync(std::string token, OptionalText username, bool create,
                                                              SessionVars vars) = 0;
  // Of the sign-ins only this one has a choice about friends, which is sent as "sync".
  virtual engine::Task<SessionHandle> AuthenticateFacebookAsync(std::string token, OptionalText username, bool create,
                                                                bool importFriends, SessionVars vars) = 0;
  // The proof consists of several fields, so the whole record forms the body instead of a single
  // token.
  virtual engine::Task<SessionHandle> AuthenticateGameCenterAsync(ApiAccountGameCenter account, OptionalText username,
                                                                  bool create, SessionVars vars) = 0;
  // Uses only the refresh token of the given session. The result is a new handle and the old one
  // is left unchanged, so the caller has to store the new one.
  virtual engine::Task<SessionHandle> SessionRefreshAsync(SessionHandle session) = 0;

  // The account.
  virtual engine::Task<ApiAccount> GetAccountAsync(SessionHandle session) = 0;
  // Yields no record; a caller that wants to see the changed account has to fetch it with
  // GetAccountAsync.
  virtual engine::Task<> UpdateAccountAsync(SessionHandle session, ApiAccountUpdate update) = 0;
  // Adds a way of signing in to the session's account. No new session comes back, so the caller
  // goes on with the one it has.
  virtual engine::Task<> LinkCustomAsync(SessionHandle session, std::string id) = 0;
  virtual engine::Task<> LinkGoogleAsync(SessionHandle session, std::string token) = 0;
  // Unlinking takes a token just as linking does, and sends it in the same form.
  virtual engine::Task<> UnlinkGoogleAsync(SessionHandle session, std::string token) = 0;
  // Unlike at sign-in, where "sync" can be absent, here it is always sent, as true or false.
  virtual engine::Task<> LinkFacebookAsync(SessionHandle session, std::string token, bool importFriends) = 0;
  virtual engine::Task<> UnlinkFacebookAsync(SessionHandle session, std::string token) = 0;
  virtual engine::Task<> LinkGameCenterAsync(SessionHandle session, ApiAccountGameCenter account) = 0;
  // Needs the full proof of identity again, not merely the player's id.
  virtual engine::Task<> UnlinkGameCenterAsync(SessionHandle session, ApiAccountGameCenter account) = 0;

  // Storage and RPCs.
  virtual engine::Task<ApiStorageObjects> ReadStorageObjectsAsync(SessionHandle session,
                                                                  std::vector<StorageObjectId> ids) = 0;
  // Each ack brings a version. Put into the Version of a later write, it makes that write succeed
  // only while the stored object is still the same one.
  virtual engine::Task<ApiStorageObjectAcks> WriteStorageObjectsAsync(SessionHandle session,
                                                                      std::vector<WriteStorageObject> objects) = 0;
  // Without a payload the call goes out as a GET with no body.
  virtual engine::Task<ApiRpc> RpcAsync(SessionHandle session, std::string id) = 0;
  // The payload is any text, often JSON itself; it is sent as one JSON string, so the caller must
  // not quote it beforehand.
  virtual engine::Task<ApiRpc> RpcAsync(SessionHandle session, std::string id, std::string payload) = 0;
  // For calls made before anyone has signed in: the key stands in for a session and travels in the
  // address, as does the payload.
  virtual engine::Task<ApiRpc> RpcAsync(std::string httpKey, std::string id, OptionalText payload) = 0;

  // Time, news, configuration and the shop.
  virtual engine::Task<ServerTime> GetServerTimeAsync(SessionHandle session) = 0;
  // Without an offset or a limit the choice is left to the server. An offset of 0 is a value and
  // is sent.
  virtual engine::Task<QzrNewsListApi> GetNewsAsync(SessionHandle session, std::optional<int> offset,
                                                    std::optional<int> limit) = 0;
  virtual engine::Task<QzrNewsListApi> GetSliderNewsAsync(SessionHandle session) = 0;
  virtual engine::Task<QzrNewsItemApi> GetLastImportantNewsItemAsync(SessionHandle session) = 0;
  // Only the key is required. The version, parameter and update time are each sent on their own
  // when given.
  virtual engine::Task<QzrGameConfiguration> GetGameConfigurationAsync(SessionHandle session, std::string key,
                                                                       std::optional<int> version,
                                                                       OptionalText parameter,
                                                                       OptionalText updateTime) = 0;
  virtual engine::Task<QzrGameConfigurationsList> ListGameConfigurationsAsync(SessionHandle session,
                                                                              std::optional<int> version,
                                                                              OptionalText parameter) = 0;
  // The reply is not parsed, so text that is not valid JSON does not make this call fail; whoever
  // reads it must handle that.
  virtual engine::Task<std::string> GetDailyShopJsonAsync(SessionHandle session, OptionalText updateTime,
                                                          std::optional<int> version, OptionalText parameter) = 0;
  // The price is text and is passed on exactly as given, with no rounding or change of its decimal
  // mark.
  virtual engine::Task<QzrQzrYoomoneyPayInfoRequest> GetYoomoneyPayAsync(SessionHandle session, std::string productId,
                                                                         std::string description, std::string price,
                                                                         std::string currency, OptionalText email) = 0;
  // One call makes one request, so a caller that waits for a change of status has to ask again.
  virtual engine::Task<QzrQzrYoomoneyPayStatus> GetYoomoneyPayStatusAsync(SessionHandle session, std::string payId) = 0;

  // Tournaments.
  virtual engine::Task<QzrQzrEventTournament> GetEventTournamentAsync(SessionHandle session) = 0;
  virtual engine::Task<QzrQzrTournamentRecordList> ListEventTournamentRecordsAsync(SessionHandle session,
                                                                                   std::optional<int> maxStage) = 0;
  // The score is text here, while WriteGroupTournamentRecordAsync takes an int, so this one can
  // carry numbers beyond an int's range.
  virtual engine::Task<QzrQzrEventTournamentRank> WriteEventTournamentRecordAsync(SessionHandle session,
                                                                                  std::string score, int maxStage) = 0;
  // An empty list of owners sends no owner at all. An empty tournament id fails with
  // `std::invalid_argument` before anything is sent.
  virtual engine::Task<QzrQzrTournamentRecordList> ListTournamentRecordsExtAsync(SessionHandle session,
                                                                                 std::string tournamentId,
                                                                                 std::vector<std::string> ownerIds,
                                                                                 std::optional<int64_t> expiry,
                                                                                 int limit, OptionalText cursor) = 0;
  virtual engine::Task<QzrQzrGroupTournament> GetGroupTournamentAsync(SessionHandle session, std::string tournamentId,
                                                                      std::string groupId) = 0;
  // Has its own route and needs the end time as well, besides the two ids that suffice for
  // GetGroupTournamentAsync.
  virtual engine::Task<QzrQzrGroupTournament> GetGroupOldTournamentAsync(SessionHandle session,
                                                                         std::string tournamentId, std::string groupId,
                                                                         std::string endTime) = 0;
  // The reply has the same type as that of GetGroupTournamentAsync, so both can be handled by the
  // same code.
  virtual engine::Task<QzrQzrGroupTournament> WriteGroupTournamentRecordAsync(SessionHandle session,
                                                                              std::string tournamentId, int score,
                                                                              std::string groupId) = 0;
  // Takes at most one owner and no cursor, unlike ListTournamentRecordsExtAsync; the limit is
  // always sent.
  virtual engine::Task<QzrQzrTournamentRecordList> ListTournamentRecordsGroupExtAsync(SessionHandle session,
                                                                                      std::string tournamentId,
                                                                                      std::string groupId,
                                                                                      OptionalText owner, int limit,
                                                                                      std::optional<int> state) = 0;
};

}  // namespace services
