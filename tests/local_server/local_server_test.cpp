/*
 * Runs a local server inside the test process, on a loopback port and with its database in a
 * temporary folder, and calls it through the game's client, through single web requests, and
 * through bare sockets where the bytes themselves matter. Calls that must fail go through one
 * helper that turns the thrown error into its HTTP status, so that a case reads as a call and a
 * number. Some tests open the server's database file beside it to change rows or hold it busy,
 * others put something in the file's place before a server starts. The log is checked along with
 * the replies. The last test runs the server as a program of its own, so that it can be killed.
 */
#include "local_server/local_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/assets/content.h"
#include "engine/base/codecs.h"
#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "local_server/database.h"
#include "local_server/http_listener.h"
#include "support/engine_test.h"
#include "support/full_disk.h"
#include "support/services/loopback_client.h"

namespace local_server {
namespace {

using namespace engine;
using namespace services;
using testing::HasSubstr;
using testing::Not;

constexpr char kServerKey[] = "test-server-key";
// The hostile requests carry this key in their query, and their test then checks that the log does
// not hold it.
constexpr char kHttpKey[] = "test-http-key";

// One server, its folder and a client, made anew for each test. Members are built in the order of
// their declaration and destroyed in reverse: the folder must be there before the server that
// keeps its file in it, and the server before the client that asks for its port.
class LocalServerTest : public EngineTest {
 protected:
  // The first call for an id creates its account, as the first true allows, and later calls sign
  // in to the same one.
  Shared<ISession> SignIn(const std::string& id) { return Await(client->AuthenticateCustomAsync(id, {}, true, {})); }

  /// The HTTP status of a call that must fail.
  int64_t Refusal(const Task<>& call) {
    try {
      // Only an ApiResponseException becomes a status. Another exception, such as that of a
      // cancelled call, leaves the helper and fails the test.
      Await(call);
    } catch (const ApiResponseException& error) {
      // Checked here for each refusal, whatever its status, so that no test has to look for this
      // text itself.
      EXPECT_THAT(error.Message, Not(HasSubstr("Error finding or creating user account"))) << "That is a ban";
      return error.StatusCode;
    }
    // Nothing was thrown, so the call went through. A test that expected 401 then fails with 200
    // beside it, and the full disk's test expects 200 outright once there is room again.
    return 200;
  }

  // The version is the write's condition: an asterisk asks that the object be new, a version that
  // the stored object still have that very one, and an empty string asks for neither. With readers
  // at 1 the object is its owner's alone, with 2 other players can read it too.
  Task<ApiStorageObjectAcks> Write(const Shared<ISession>& session, const std::string& key, const std::string& value,
                                   const std::string& version, int readers = 1) {
    return client->WriteStorageObjectsAsync(session, {{"c", key, value, version, readers}});
  }

  // An object that does not exist, or that the session may not read, is left out of the result, so
  // a denied read shows as an empty vector and not as an error.
  std::vector<ApiStorageObject> Read(const Shared<ISession>& session, const std::string& key,
                                     const std::string& owner) {
    return Await(client->ReadStorageObjectsAsync(session, {{"c", key, owner}})).Objects;
  }

  // Goes past the client, so that a test chooses headers and body freely, even ones the client
  // would not send. A refusal comes back as a reply with its status and is not thrown.
  WebResponse Send(const std::string& method, const std::string& path, HttpHeaders headers,
                   std::optional<std::string> body = {}) {
    return Await(SendWebRequest({method, fmt::format("http://127.0.0.1:{}{}", server.Port(), path), headers, body}));
  }

  // The caller owns the socket and must close it, either itself or by passing it to Exchange.
  int Connect() const {
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(server.Port()), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return connection;
  }

  /// What the server answers to these bytes on this connection, which it then closes. Empty if the server closed it
  /// first.
  static std::string Exchange(int connection, std::string_view request) {
    // Without MSG_NOSIGNAL, sending to a connection that the server has already closed could end
    // the whole test process with SIGPIPE. With it the send merely fails, and the reply stays
    // empty.
    send(connection, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    char chunk[4096];
    // Reads until the stream ends (0) or fails (-1), not until one reply is whole. A request that
    // leaves the connection open would keep this waiting, so the well-formed ones ask for
    // Connection: close.
    for (ssize_t size; (size = read(connection, chunk, sizeof chunk)) > 0;) reply.append(chunk, size);
    close(connection);
    return reply;
  }

  /// What the server answers to these bytes, sent on a connection of their own.
  std::string SendRaw(std::string_view request) const { return Exchange(Connect(), request); }

  TemporaryFolder folder;
  LocalServer server{{.dataFolder = folder.Path(), .serverKey = kServerKey, .httpKey = kHttpKey}};
  // Not const, because the test of the separate program points it at that process, and SignIn,
  // Write and Read then follow.
  Shared<IClient> client = LoopbackClient(server.Port(), kServerKey);
};

TEST_F(LocalServerTest, AnIdAlwaysOpensTheSameAccountWhichStartsWithAName) {
  const auto first = Await(client->AuthenticateCustomAsync("player-one", {}, true, {{"version_code", "7"}}));
  EXPECT_TRUE(first->Created());
  // The settings show it as the player's id, to be read out: no 0, 1, I or O, and no lower case to tell from upper.
  EXPECT_THAT(first->Username(), testing::MatchesRegex("[2-9A-HJ-NP-Z]{10}"));
  EXPECT_EQ(first->Vars().at("version_code"), "7");
  EXPECT_GE(first->ExpireTime() - first->CreateTime(), 7200);
  EXPECT_FALSE(SignIn("player-one")->Created());
  EXPECT_EQ(SignIn("player-one")->UserId(), first->UserId());
  // Custom ids and device ids are kept apart: the same text as a device id opens another account.
  EXPECT_NE(Await(client->AuthenticateDeviceAsync("player-one", {}, true, {}))->UserId(), first->UserId());
  // Without leave to create an account, an unknown id is refused and none is made for it.
  EXPECT_EQ(Refusal(client->AuthenticateCustomAsync("stranger", {}, false, {})), 404);

  const ApiAccount account = Await(client->GetAccountAsync(first));
  EXPECT_EQ(account.CustomId, "player-one");
  EXPECT_EQ(account.User.Username, first->Username());
  EXPECT_FALSE(account.User.DisplayName.empty());
}

TEST_F(LocalServerTest, KeepsTheProfileExactlyAsItWasSent) {
  const auto session = SignIn("player-one");
  // Holds letters outside ASCII, a quote that would end an SQL string, and a comment mark. It
  // comes back whole only if it reaches the database as a value and not as part of the statement's
  // text.
  const std::string name = "Ёж'); DROP TABLE users; --";
  // Compared as text below, so the server may not reorder, respace or escape the JSON anew.
  const std::string metadata = R"({"Level":3,"Skin":"a \"b\" & c"})";
  Await(client->UpdateAccountAsync(session, {.DisplayName = name}));
  Await(client->RpcAsync(session, "update_user_metadata", metadata));

  const ApiUser user = Await(client->GetAccountAsync(session)).User;
  EXPECT_EQ(user.DisplayName, name);
  EXPECT_EQ(user.Metadata, metadata);
  EXPECT_EQ(Await(client->RpcAsync(session, "get_update_local_save")).Payload, "false");
  // The plus, space, ampersand, equals and percent signs all have a meaning in a query or a form,
  // so the payload comes back the same only if it is not decoded as one.
  EXPECT_EQ(Await(client->RpcAsync(kHttpKey, "check_connection", "a+b &=%c")).Payload, "a+b &=%c");
}

TEST_F(LocalServerTest, AnIdentityBelongsToOneAccountAndTheLastOneStays) {
  const auto one = SignIn("player-one");
  Await(client->LinkGoogleAsync(one, "secret-token"));
  // The account shows an id for the linked identity, but the token itself must not be readable in
  // it.
  EXPECT_THAT(Await(client->GetAccountAsync(one)).User.GoogleId,
              testing::AllOf(Not(testing::IsEmpty()), Not(HasSubstr("secret"))));
  EXPECT_EQ(Await(client->AuthenticateGoogleAsync("secret-token", {}, true, {}))->UserId(), one->UserId());
  // The identity is already linked to player-one, so another account can neither take it (409) nor
  // remove it (403).
  EXPECT_EQ(Refusal(client->LinkGoogleAsync(SignIn("player-two"), "secret-token")), 409);
  EXPECT_EQ(Refusal(client->UnlinkGoogleAsync(SignIn("player-two"), "secret-token")), 403);

  // This account still has its custom id, so it can do without the Google one. The token is then
  // free and opens a new account, whose only identity it is: unlinking it there would leave no way
  // in, hence the 403 below.
  Await(client->UnlinkGoogleAsync(one, "secret-token"));
  const auto other = Await(client->AuthenticateGoogleAsync("secret-token", {}, true, {}));
  EXPECT_TRUE(other->Created());
  EXPECT_EQ(Refusal(client->UnlinkGoogleAsync(other, "secret-token")), 403);
}

TEST_F(LocalServerTest, RefusesWrongKeysAndForgedOrExpiredTokens) {
  EXPECT_EQ(Refusal(LoopbackClient(server.Port(), "wrong")->AuthenticateCustomAsync("player-one", {}, true, {})), 401);
  EXPECT_EQ(Refusal(client->RpcAsync("wrong", "generate_uuid", std::nullopt)), 401);
  // The key is the right one here, but it names no player whose metadata could be changed.
  EXPECT_EQ(Refusal(client->RpcAsync(kHttpKey, "update_user_metadata", "{}")), 401);
  EXPECT_EQ(Refusal(client->GetAccountAsync(nullptr)), 401);

  const auto session = SignIn("player-one");
  // A token is three parts joined by dots: header, claims and signature. Taken apart, the parts of
  // two players' tokens can be put together wrongly below.
  const auto mine = Split(session->AuthToken(), '.');
  const auto victim = Split(SignIn("player-two")->AuthToken(), '.');
  const TemporaryFolder otherFolder;
  // Has the same two keys and differs in its folder, so its token must be refused although both
  // keys match.
  const LocalServer otherServer({.dataFolder = otherFolder.Path(), .serverKey = kServerKey, .httpKey = kHttpKey});
  const auto foreign =
      Await(LoopbackClient(otherServer.Port(), kServerKey)->AuthenticateCustomAsync("player-one", {}, true, {}));
  // In turn: player-two's claims under player-one's signature, the same claims with no signature
  // and a header that says so, a refresh token where an access token is due, another server's
  // token, and no token at all in form.
  for (const std::string& token :
       {mine[0] + '.' + victim[1] + '.' + mine[2], ToBase64Url(R"({"alg":"none"})") + '.' + victim[1] + '.',
        session->RefreshToken(), foreign->AuthToken(), std::string("nonsense")}) {
    EXPECT_EQ(Send("GET", "/v2/account", {{"Authorization", "Bearer " + token}}).status, 401) << token;
  }

  // Four hours take the session past its expiry but leave its refresh token good: the refreshed
  // session serves the next call.
  App().SkipWallClock(TimeSpan::FromHours(4));
  EXPECT_EQ(Refusal(client->GetAccountAsync(session)), 401);
  const auto refreshed = Await(client->SessionRefreshAsync(session));
  EXPECT_EQ(Await(client->GetServerTimeAsync(refreshed)).DayStartUtc, DateTime::UtcNow().Date());
}

TEST_F(LocalServerTest, ASessionEndsWithABanOrWithItsAccount) {
  const auto banned = SignIn("player-one");
  const auto gone = SignIn("player-two");
  // Opened beside the running server on the same file. The changes reach the server through the
  // file alone, and the very next call must already heed them.
  Database database(folder.Path() / LocalServer::kDatabaseFileName);
  database.Execute("UPDATE users SET banned = 1 WHERE id = ?", {banned->UserId()});
  database.Execute("DELETE FROM users WHERE id = ?", {gone->UserId()});

  for (const auto& session : {banned, gone}) {
    // Both tokens are still properly signed and have not expired. Only the state of the account
    // refuses them, so the server has to look at it in each of these calls.
    EXPECT_EQ(Refusal(Write(session, "save", R"({"gold":5})", "")), 401);
    EXPECT_EQ(Refusal(client->RpcAsync(session, "update_user_metadata", "{}")), 401);
  }
  // Neither of the refused writes left a row behind.
  EXPECT_FALSE(database.QueryOne("SELECT 1 FROM storage"));

  // The deleted account's ids are free again: one opens a new account, and another account may link one.
  EXPECT_EQ(Refusal(client->AuthenticateCustomAsync("player-two", {}, false, {})), 404);
  const auto again = SignIn("player-two");
  EXPECT_TRUE(again->Created());
  EXPECT_NE(again->UserId(), gone->UserId());
  EXPECT_EQ(SignIn("player-two")->UserId(), again->UserId());
  Await(client->LinkGoogleAsync(again, "secret-token"));
  // Deleting the account must free the Google identity linked to it as well. Otherwise the link
  // below would be refused with 409, as for an identity that is taken.
  database.Execute("DELETE FROM users WHERE id = ?", {again->UserId()});
  const auto linking = SignIn("player-three");
  Await(client->LinkGoogleAsync(linking, "secret-token"));
  EXPECT_EQ(Await(client->AuthenticateGoogleAsync("secret-token", {}, false, {}))->UserId(), linking->UserId());
}

TEST_F(LocalServerTest, StorageHonoursVersionsOwnersAndPermissions) {
  const auto owner = SignIn("player-one");
  const auto other = SignIn("player-two");
  // The asterisk lets this write through because the object is new. The same write a line later
  // finds the object there and is refused.
  const std::string first = Await(Write(owner, "private", R"({"n":1})", "*")).Acks.at(0).Version;
  EXPECT_EQ(Refusal(Write(owner, "private", R"({"n":9})", "*")), 400);
  // This write gives the object a new version, so the one in first is out of date from here on,
  // and the next write that names it is refused.
  Await(Write(owner, "private", R"({"n":2})", first));
  EXPECT_EQ(Refusal(Write(owner, "private", R"({"n":9})", first)), 400);
  // Naming a version also claims that the object exists, so a key that holds nothing refuses it.
  EXPECT_EQ(Refusal(Write(owner, "missing", R"({"n":9})", first)), 400);

  // The same collection and key under another owner is another object: the owner's value below is
  // still 2 and not 9.
  Await(Write(other, "private", R"({"n":9})", ""));
  Await(Write(owner, "public", "{}", "", 2));
  EXPECT_EQ(Read(owner, "private", owner->UserId()).at(0).Value, R"({"n":2})");
  EXPECT_TRUE(Read(other, "private", owner->UserId()).empty());
  EXPECT_EQ(Read(other, "public", owner->UserId()).size(), 1);

  // A batch is written whole or not at all.
  EXPECT_EQ(Refusal(client->WriteStorageObjectsAsync(owner, {{"c", "new", "{}", "*"}, {"c", "private", "{}", first}})),
            400);
  // This object was new and stood first in the batch, so it would have been written by itself. The
  // outdated version behind it undid it too.
  EXPECT_TRUE(Read(owner, "new", owner->UserId()).empty());
}

TEST_F(LocalServerTest, RefusesHostileRequestsWithALineInTheLogAndGoesOn) {
  const std::string victim = SignIn("player-two")->UserId();
  const std::string token = SignIn("player-one")->AuthToken();
  const std::string authorization = "Bearer " + token;
  // The gzip bomb is small as it is sent and eight times the limit once unpacked, so the limit has
  // to hold for the unpacked size as well. The body that is too large exceeds it by a single byte.
  const struct {
    const char* what;
    std::string body;
    // What the Content-Encoding header claims, not what the body is: one case claims gzip over
    // plain text.
    bool isGzipped;
    int status;
  } cases[] = {
      {"another's object", R"({"objects":[{"collection":"c","key":"k","value":"{}","user_id":")" + victim + "\"}]}",
       false, 403},
      {"malformed JSON", R"({"objects":[)", false, 400},
      {"wrong types", R"({"objects":[{"collection":1,"key":[],"value":{}}]})", false, 400},
      {"not an object", R"({"objects":[7]})", false, 400},
      {"deep nesting", R"({"objects":)" + std::string(200'000, '[') + std::string(200'000, ']') + "}", false, 400},
      {"not gzip", "{}", true, 400},
      {"gzip bomb", Gzip(std::string(LocalServer::kMaxBodySize * 8, ' ')), true, 413},
      {"too large", std::string(LocalServer::kMaxBodySize + 1, ' '), false, 413},
  };
  // Invalid argument, permission denied and too large, whether the listener or the API refuses.
  const std::map<int, int64_t> codeOf{{400, 3}, {403, 7}, {413, 8}};
  for (const auto& [what, body, isGzipped, status] : cases) {
    // Counted before and after the request, so that each case must add exactly one line, whatever
    // the cases before it have logged.
    const int refusals = CountLogged(" was refused with ");
    const auto reply =
        Send("PUT", "/v2/storage?http_key=" + std::string(kHttpKey),
             {{"Authorization", authorization}, {"Content-Encoding", isGzipped ? "gzip" : "identity"}}, body);
    EXPECT_EQ(reply.status, status) << what << ": " << reply.error;
    const std::string message = Json::Parse(reply.body)["message"].AsString();
    EXPECT_EQ(Json::Parse(reply.body)["code"].AsInt64(), codeOf.at(status)) << what;
    EXPECT_EQ(CountLogged(" was refused with "), refusals + 1) << what;
    // The logged path comes without its query, which holds the key. The count is at least one and
    // not exactly one, as two cases with the same status and message would match the same text.
    EXPECT_GE(CountLogged(fmt::format("PUT /v2/storage was refused with {}: {}", status, message), LogLevel::Warning),
              1)
        << what;
    EXPECT_EQ(Send("GET", "/healthcheck", {}).status, 200) << what;
  }
  EXPECT_EQ(Send("GET", "/v2/nothing", {}).status, 404);
  EXPECT_EQ(CountLogged("GET /v2/nothing was refused with 404"), 1);
  // These bytes name no method or path, so the line in the log speaks of a request only.
  EXPECT_THAT(SendRaw("\x01\x02 garbage\r\n\r\n"), HasSubstr("400 Bad Request"));
  EXPECT_EQ(CountLogged("A request was refused with 400: Malformed HTTP request.", LogLevel::Warning), 1);
  EXPECT_THAT(SendRaw("GET /healthcheck HTTP/1.1\r\nX-Padding: " + std::string(20'000, 'a') + "\r\n\r\n"),
              HasSubstr("431 Request Header Fields Too Large"));
  EXPECT_EQ(CountLogged("refused with 431: Request header too large."), 1);
  // A game killed in the middle of an upload sent nothing malformed.
  const int cut = Connect();
  // The header promises 99 bytes, but only the 11 of the unfinished JSON follow it.
  const std::string_view upload =
      "PUT /v2/storage HTTP/1.1\r\nHost: localhost\r\nContent-Length: 99\r\n\r\n{\"objects\":";
  send(cut, upload.data(), upload.size(), MSG_NOSIGNAL);
  // Closes the sending half alone: the server sees the request end early, and the test can still
  // read what it answers.
  shutdown(cut, SHUT_WR);
  // The request has gone out already, so Exchange adds nothing to it and only reads the reply to
  // its end.
  EXPECT_THAT(Exchange(cut, ""), HasSubstr("400 Bad Request"));
  EXPECT_EQ(CountLogged("PUT /v2/storage was refused with 400: The connection closed before the request was whole.",
                        LogLevel::Debug),
            1);
  // Still the one line from the garbage above: the cut upload has added none.
  EXPECT_EQ(CountLogged("Malformed HTTP request."), 1);
  EXPECT_EQ(Send("GET", "/healthcheck", {}).status, 200);
  // Each refused upload carried both the token and the key, so a log line that quoted a header or
  // the whole target would be found here.
  EXPECT_EQ(CountLogged(token) + CountLogged(kHttpKey), 0);
}

// A busy server refuses many calls that a sound client makes and answers as it should: they would hide the faults.
TEST_F(LocalServerTest, RefusalsInTheProtocolsCourseAreLoggedOnlyForDebugging) {
  const auto owner = SignIn("player-one");
  const std::string version = Await(Write(owner, "save", "{}", "*")).Acks.at(0).Version;
  Await(client->LinkGoogleAsync(owner, "secret-token"));
  const auto other = SignIn("player-two");
  EXPECT_EQ(Refusal(client->AuthenticateCustomAsync("stranger", {}, false, {})), 404);
  // With a character added, the version is no longer that of the stored object, as when another
  // device has written meanwhile.
  EXPECT_EQ(Refusal(Write(owner, "save", "{}", version + "0")), 400);
  EXPECT_EQ(Refusal(client->LinkGoogleAsync(other, "secret-token")), 409);
  App().SkipWallClock(TimeSpan::FromHours(4));
  EXPECT_EQ(Refusal(client->GetAccountAsync(owner)), 401);

  EXPECT_EQ(CountLogged(" was refused with ", LogLevel::Debug), 4);
  // Names no level, so a refusal logged more loudly than for debugging would raise this count
  // above the 4 just found.
  EXPECT_EQ(CountLogged(" was refused with "), 4);
}

// A monitor may ask with HEAD whether the server is up. The reply tells what a GET would, without a body, which the
// client would otherwise take for the start of the next reply on the connection.
TEST_F(LocalServerTest, AHeadIsAnsweredAsAGetIsWithoutTheBody) {
  // All three requests go out at once on one connection, so the replies stand one behind the
  // other. Only the last asks to close, which is what ends the reading.
  const std::string replies = SendRaw(
      "HEAD /healthcheck HTTP/1.1\r\nHost: localhost\r\n\r\n"
      "HEAD /v2/nothing HTTP/1.1\r\nHost: localhost\r\n\r\n"
      "GET /healthcheck HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
  // Each reply's header ends in an empty line. Three headers and the one body after the last make
  // 4 parts. A body sent after the 404 would stand in front of the next status line, and the check
  // of parts[2] would fail.
  const std::vector<std::string> parts = Split(replies, "\r\n\r\n");
  ASSERT_EQ(parts.size(), 4) << replies;
  EXPECT_THAT(parts[0], testing::StartsWith("HTTP/1.1 200 OK"));
  // The length of the two braces that a GET receives, as parts[3] shows, although none are sent
  // here.
  EXPECT_THAT(parts[0], HasSubstr("Content-Length: 2"));
  EXPECT_THAT(parts[1], testing::StartsWith("HTTP/1.1 404 Not Found"));
  EXPECT_THAT(parts[2], testing::StartsWith("HTTP/1.1 200 OK"));
  EXPECT_EQ(parts[3], "{}");
}

// A full disk refuses every write alike, whichever the route: the server tells it once, and again only once a write has
// gone through meanwhile, which it tells as well.
TEST_F(LocalServerTest, AFullDiskIsToldOnceUntilAWriteGoesThroughAgain) {
  const auto session = SignIn("player-one");
  // The doubled braces are fmt's way to write single ones: 5 gives {"n":5}. The empty version sets
  // no condition, so only the disk can refuse the write.
  const auto upload = [&](int n) { return Refusal(Write(session, "save", fmt::format(R"({{"n":{}}})", n), "")); };
  {
    const FullDisk disk(0);
    ExpectError("PUT /v2/storage failed");
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(upload(n), 500) << n;
    EXPECT_EQ(Refusal(client->UpdateAccountAsync(session, {.DisplayName = "Someone"})), 500);
    // A read needs no room, and tells nothing of the disk.
    EXPECT_TRUE(Read(session, "save", session->UserId()).empty());
    // Comes after a read that succeeded. Had the server taken that for a sign of room, this
    // failure would be told anew.
    EXPECT_EQ(upload(4), 500);
    // Five writes have failed over two routes, and together they made one line.
    EXPECT_EQ(CountLogged("failed: "), 1);
  }
  // The first write that goes through tells so, and from then on a failure is news again: the next
  // one raises the count to 2.
  EXPECT_EQ(upload(5), 200);
  EXPECT_EQ(CountLogged("is written again"), 1);
  {
    const FullDisk disk(0);
    EXPECT_EQ(upload(6), 500);
    EXPECT_EQ(CountLogged("failed: "), 2);
  }
  // Of the six uploads only the fifth was written, and the failed sixth has not harmed it.
  EXPECT_EQ(Read(session, "save", session->UserId()).at(0).Value, R"({"n":5})");
}

TEST_F(LocalServerTest, ClosesAConnectionPastTheLimitAndTakesNewOnesOnceOneEnds) {
  constexpr std::string_view kHealthCheck = "GET /healthcheck HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n";
  std::vector<int> held;
  // These connections send nothing, yet each takes up one of the places.
  for (size_t i = 0; i < HttpListener::kMaxConnections; ++i) held.push_back(Connect());
  // The server accepts connections in the order they came, so this one comes after all that are held.
  EXPECT_EQ(SendRaw(kHealthCheck), "");
  // This one is within the limit, so it is still served after another was turned away. Its end
  // frees one place.
  EXPECT_THAT(Exchange(held.back(), kHealthCheck), HasSubstr("200 OK"));
  // Exchange has closed this socket. Closing its number again at the end could hit a connection
  // opened since.
  held.pop_back();

  // The server counts the ended connection off on its own thread, a moment after the client has seen it close.
  std::string reply;
  // Tries up to 500 times, 10 ms apart, so for about five seconds. An empty reply means that the
  // server still turned the connection away.
  for (int attempt = 0; attempt < 500 && reply.empty(); ++attempt) {
    if (attempt > 0) usleep(10'000);
    reply = SendRaw(kHealthCheck);
  }
  EXPECT_THAT(reply, HasSubstr("200 OK"));
  for (const int connection : held) close(connection);
}

/// The server's database file, in a folder of its own.
class LocalServerFileTest : public EngineTest {
 protected:
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / LocalServer::kDatabaseFileName;
  // No server starts with the fixture: each test makes its own from these options, once the file
  // is as the test needs it.
  const ServerOptions options{.dataFolder = folder.Path(), .serverKey = kServerKey, .httpKey = kHttpKey};
};

TEST_F(LocalServerFileTest, AFileThatIsNoDatabaseIsKeptAsideAndABusyOneIsLeftAlone) {
  const std::string garbage(5000, '\x9c');
  WriteFileAtomically(file, garbage);
  {
    const LocalServer server(options);
    EXPECT_TRUE(Await(LoopbackClient(server.Port(), kServerKey)->AuthenticateCustomAsync("player-one", {}, true, {})));
  }
  EXPECT_EQ(ReadFile(file.string() + ".unreadable"), garbage);

  // Another copy writing there is no reason to drop what the file holds.
  Database other(file);
  // Keeps the database locked until the test ends, so the server below finds it busy and not
  // damaged. It must fail to start, since moving the file would take it from the one writing.
  const Transaction writing(other);
  EXPECT_THROW(LocalServer{options}, DatabaseError);
  // The plain name is taken by the garbage from before, so a second file put aside would show
  // under this one.
  EXPECT_FALSE(FileExists(file.string() + ".unreadable-2"));
}

TEST_F(LocalServerFileTest, AFolderInTheFilesPlaceIsMovedAside) {
  // The folder has something in it, so that the last check shows it was moved with its contents
  // and not replaced.
  CreateFolder(file / "inside");
  const LocalServer server(options);
  EXPECT_TRUE(Await(LoopbackClient(server.Port(), kServerKey)->AuthenticateCustomAsync("player-one", {}, true, {})));
  EXPECT_TRUE(std::filesystem::is_directory(file.string() + ".unreadable/inside"));
}

TEST_F(LocalServerFileTest, AFileDamagedPastItsFirstPageIsKeptAsideBeforeACallMeetsTheDamage) {
  {
    // The scope ends this server before the file is read and altered below.
    const LocalServer server(options);
    const Shared<IClient> client = LoopbackClient(server.Port(), kServerKey);
    const auto session = Await(client->AuthenticateCustomAsync("player-one", {}, true, {}));
    Await(client->WriteStorageObjectsAsync(session, {{"c", "save", R"({"level":3})", "", 1}}));
  }
  // The stored objects' page alone goes bad: opening the file, signing in and taking the keys read none of it.
  std::string bytes = ReadFile(file);
  {
    Database database(file);
    const auto page = [&](Sql sql) { return static_cast<size_t>(database.QueryOne(sql)->Int(0)); };
    const size_t size = page("PRAGMA page_size");
    const size_t storage = page("SELECT rootpage FROM sqlite_master WHERE name = 'storage'");
    // SQLite counts pages from 1, so page n begins at (n - 1) * size: with pages of 4096 bytes,
    // page 5 begins at 16384. Only the root page of the table is overwritten.
    std::fill_n(bytes.begin() + (storage - 1) * size, size, '\x9c');
  }
  WriteFileAtomically(file, bytes);

  const LocalServer server(options);
  const Shared<IClient> client = LoopbackClient(server.Port(), kServerKey);
  const auto session = Await(client->AuthenticateCustomAsync("player-one", {}, true, {}));
  // The old account went aside with the damaged file, so the same id opens a new one in a fresh
  // database.
  EXPECT_TRUE(session->Created());
  Await(client->WriteStorageObjectsAsync(session, {{"c", "save", R"({"level":4})", "", 1}}));
  EXPECT_EQ(ReadFile(file.string() + ".unreadable"), bytes);
}

/// `torvane-server`, running until it is killed without warning.
class ServerProcess {
 public:
  // Starts the program that lies beside the test's own and returns once it has logged a first
  // whole line, which tells its port. Port 0 lets the system choose a free one, so tests running
  // at once do not collide.
  ServerProcess(const std::filesystem::path& folder, const std::filesystem::path& log) {
    const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("torvane-server");
    const char* arguments[] = {program.c_str(), "--data-dir", folder.c_str(), "--port", "0", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The log is emptied before the program runs, so the line awaited below cannot be one that an
    // earlier process left there.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int error = posix_spawn(&_pid, program.c_str(), &actions, nullptr, const_cast<char**>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A constructor that throws gets no destructor call. That matters here, as kill with a process
    // id of 0 would signal the test's own process group.
    if (error) throw std::system_error(error, std::generic_category(), program.string());

    // waitpid gives 0 as long as the program runs, so one that dies before it has logged a line
    // ends the wait too.
    std::string line;
    while (!(line = ReadFile(log)).ends_with('\n') && waitpid(_pid, nullptr, WNOHANG) == 0) usleep(10'000);
    port = ParseInt(line.substr(line.rfind(':') + 1));
  }

  ~ServerProcess() {
    // SIGKILL cannot be caught, so the program has no chance to finish its writes or close its
    // database.
    kill(_pid, SIGKILL);
    // Waits until the process is gone, so that the next one finds the same folder free.
    waitpid(_pid, nullptr, 0);
  }

  int port = 0;

 private:
  pid_t _pid = 0;
};

TEST_F(LocalServerTest, WhatTheProgramAcknowledgedSurvivesAKillAndItLogsNoSecret) {
  // The program is started without a key among its arguments, so the test takes the one in the
  // content.
  const std::string key = Content::Definition("config/server/connection").At("_serverKey").Text();
  const auto data = folder.Path() / "alone";
  const auto log = folder.Path() / "log";
  Shared<ISession> session;
  {
    const ServerProcess process(data, log);
    client = LoopbackClient(process.port, key);
    session = SignIn("player-one");
    // The key that clients sign in with does not serve for calls made by key alone.
    EXPECT_EQ(Refusal(client->RpcAsync(key, "generate_uuid", std::nullopt)), 401);
    Await(Write(session, "save", R"({"gold":5})", "*"));
  }
  EXPECT_THAT(ReadFile(log), Not(testing::AnyOf(HasSubstr(key), HasSubstr(session->AuthToken()))));
  // Nothing listens there any more, so the failure carries no HTTP status, which the client
  // reports as -1.
  EXPECT_EQ(Refusal(client->GetAccountAsync(session)), -1);

  const ServerProcess process(data, log);
  client = LoopbackClient(process.port, key);
  // The session dates from before the kill, so not only the object but also what the server checks
  // tokens with has outlived the process.
  EXPECT_EQ(Read(session, "save", session->UserId()).at(0).Value, R"({"gold":5})");
}

}  // namespace
}  // namespace local_server
