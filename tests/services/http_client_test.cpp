/*
 * Checks what the game's HTTP client puts on the wire and what it makes of the replies. A listener
 * in the same process stands for the server: it keeps the last request in a field and answers with
 * the reply that the test has set. A test thus sets the reply, awaits a call, and then looks at
 * the request, the result or the exception. Errors are also checked for the length and form of
 * their text, since a server may send anything.
 */
#include "services/game_server/http_client.h"

#include "engine/base/codecs.h"
#include "local_server/http_listener.h"
#include "services/game_server/http_adapter.h"
#include "support/engine_test.h"
#include "support/services/loopback_client.h"

namespace services {
namespace {

using namespace engine;
using local_server::HttpReply;
using local_server::HttpRequest;

/// The client against a listener that notes each request and gives a set reply: what a production server would see.
class HttpClientTest : public EngineTest {
 protected:
  // Held by the listener's handler while it notes a request and copies the reply. A test that
  // takes it keeps the server silent.
  std::mutex gate;
  HttpRequest received;
  HttpReply reply{.body = "{}"};
  // Declared after the fields that its handler uses, so that it is destroyed before them.
  local_server::HttpListener listener{0, 1024, [this](const HttpRequest& request) {
                                        const std::lock_guard lock(gate);
                                        received = request;
                                        return reply;
                                      }};
  Shared<IClient> client = LoopbackClient(listener.Port(), "key");
  // A token made up by hand: only its middle part holds anything, the claims with the user's id.
  // The listener checks no signature.
  Shared<ISession> session = New<Session>("h." + ToBase64Url(R"({"uid":"u"})") + ".s", "", false);
};

TEST_F(HttpClientTest, WritesQueriesInOrderAndLeavesOutWhatIsAbsent) {
  Await(client->GetNewsAsync(session, {}, {}));
  EXPECT_EQ(received.target, "/v3/news");
  EXPECT_EQ(received.authorization, "Bearer " + session->AuthToken());
  // 0 is a value and not an absent one, so it is sent. Each parameter brings its own closing
  // ampersand, the last one too.
  Await(client->GetNewsAsync(session, 0, 10));
  EXPECT_EQ(received.target, "/v3/news?offset=0&limit=10&");
  Await(client->GetGameConfigurationAsync(session, "a&b", 3, {}, "1 2"));
  EXPECT_EQ(received.target, "/v2/configuration?key=a%26b&version=3&update_time=1%202&");
  // The slash in the id must be escaped, or the path would lead elsewhere. A list repeats its name
  // for each item, and the expiry is too large for 32 bits, so it must not be cut on the way.
  Await(client->ListTournamentRecordsExtAsync(session, "../x", {"a", "b"}, 5'000'000'000, 20, {}));
  EXPECT_EQ(received.target, "/v2/tournament/..%2Fx/ext?owner_ids=a&owner_ids=b&limit=20&expiry=5000000000&");
  EXPECT_ANY_THROW(Await(client->AuthenticateFacebookAsync("t", "a b", false, true, {})));  // {} is no session
  EXPECT_EQ(received.target, "/v2/account/authenticate/facebook?create=false&username=a%20b&sync=true&");
  // Basic authorization with the server key as the user name and an empty password, hence the
  // colon at the end.
  EXPECT_EQ(received.authorization, "Basic " + ToBase64("key:"));
}

TEST_F(HttpClientTest, ExchangesGzippedRecordsInSnakeCase) {
  // The field named unknown has no place in the result and must be passed over without an error.
  reply = {.body = Gzip(R"({"rank":4,"score":"12","unknown":1})"), .isGzipped = true};
  const auto rank = Await(client->WriteEventTournamentRecordAsync(session, "12", 3));
  EXPECT_EQ(Gunzip(received.body), R"({"max_stage":3,"score":"12"})");
  EXPECT_TRUE(received.isGzipped && received.acceptsGzip);
  EXPECT_EQ(rank.Rank, 4);
  EXPECT_EQ(rank.Score, "12");
}

TEST_F(HttpClientTest, AServerTimeWithoutAZoneIsUtcAndAnUnreadableOneFails) {
  // The first time has no zone and is taken as UTC. The second is 03:00 at three hours ahead,
  // which is midnight UTC.
  reply.body = R"({"current_time_utc":"2030-01-02 10:00:00","day_start_utc":"2030-01-02T03:00:00+03:00"})";
  const ServerTime time = Await(client->GetServerTimeAsync(session));
  EXPECT_EQ(time.CurrentTimeUtc, DateTime(2030, 1, 2, 10));
  EXPECT_EQ(time.DayStartUtc, DateTime(2030, 1, 2));

  reply.body = R"({"current_time_utc":"2030-01-02 10:00:00","day_start_utc":"soon"})";
  EXPECT_THROW(Await(client->GetServerTimeAsync(session)), FormatError);
  // A million characters, then a line break, written as JSON's escape, and text that looks like a
  // line of the log. The error may quote only a short piece of it, all on one line.
  reply.body = R"({"current_time_utc":")" + std::string(1'000'000, '9') + R"(\n[error] A line of the server's"})";
  try {
    Await(client->GetServerTimeAsync(session));
    ADD_FAILURE() << "The call succeeded";
  } catch (const FormatError& error) {
    EXPECT_LT(std::string_view(error.what()).size(), 400);
    EXPECT_THAT(error.what(), testing::Not(testing::HasSubstr("\n")));
  }
}

TEST_F(HttpClientTest, AnAccountThatNamesNoUserIsAnUnreadableReply) {
  // No user, a null one, and one without an id: each must fail here, before a caller works with an
  // empty id.
  for (const char* body : {"{}", R"({"user":null})", R"({"user":{"display_name":""}})"}) {
    reply.body = body;
    EXPECT_THROW(Await(client->GetAccountAsync(session)), JsonError) << body;
  }
  reply.body = R"({"user":{"id":"u","display_name":""}})";
  EXPECT_EQ(Await(client->GetAccountAsync(session)).User.Id, "u");
}

TEST_F(HttpClientTest, OnlyAWellFormedErrorReplyCarriesItsStatus) {
  // Gives the text of an API error, "other" for any other standard exception, and "none" if the
  // call succeeded.
  const auto refusal = [&](int status, const char* body) -> std::string {
    reply = {status, body};
    try {
      Await(client->GetAccountAsync(session));
    } catch (const ApiResponseException& error) {
      return error.what();
    } catch (const std::exception&) {
      return "other";
    }
    return "none";
  };
  EXPECT_EQ(refusal(401, R"({"error":"No.","code":16})"),
            "ApiResponseException(StatusCode=401, Message='No.', GrpcStatusCode=16)");
  EXPECT_EQ(refusal(500, "Update game version"),
            "ApiResponseException(StatusCode=-1, Message='Update game version', GrpcStatusCode=-1)");
  // Valid JSON without a code is neither a whole error reply nor plain text, so it fails as
  // another kind of exception.
  EXPECT_EQ(refusal(500, R"({"error":"No code"})"), "other");

  // Whatever the server sends is kept whole for the callers, but the text that gets logged stays one short line.
  const std::string flood = std::string(1'000'000, 'E') + "\n[error] A line of the server's";
  reply = {500, flood};
  try {
    Await(client->GetAccountAsync(session));
    ADD_FAILURE() << "The call succeeded";
  } catch (const ApiResponseException& error) {
    // The message keeps all of the million characters, while what() is cut to fewer than 400.
    EXPECT_EQ(error.Message, flood);
    EXPECT_LT(std::string_view(error.what()).size(), 400);
  }
}

TEST_F(HttpClientTest, ASilentServerCancelsTheCall) {
  // The handler needs this lock before it can answer, so the request arrives but no reply comes
  // while the call waits. The lock goes at the end of the test, before the fixture stops the
  // listener.
  const std::lock_guard silence(gate);
  const auto adapter = New<EngineWebRequestHttpAdapter>(/*sendGzip=*/true, /*acceptGzip=*/true);
  EXPECT_THROW(Await(adapter->SendAsync("get", fmt::format("http://127.0.0.1:{}/", listener.Port()), {}, {}, 1)),
               Cancelled);
}

}  // namespace
}  // namespace services
