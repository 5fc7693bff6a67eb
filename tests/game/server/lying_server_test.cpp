#include <map>
#include <mutex>

#include "engine/base/codecs.h"
#include "game/server/nakama_session_manager.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "local_server/http_listener.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

/// A server of the game's protocol that gives a set reply to each call, whatever it is asked, as a broken proxy or a
/// hostile server may: it signs anyone in, and answers any other call that it has no reply for as unknown.
class LyingServerTest : public GameTest {
 protected:
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_listener.Port()); }

  /// The reply to a call, named by its method and path, as "GET /v2/account".
  void Answer(const std::string& call, std::string body) {
    const std::lock_guard lock(_gate);
    _replies[call] = std::move(body);
  }

 private:
  local_server::HttpReply Reply(const local_server::HttpRequest& request) {
    const std::lock_guard lock(_gate);
    const std::string path = request.target.substr(0, request.target.find('?'));
    const auto reply = _replies.find(request.method + ' ' + path);
    if (reply == _replies.end()) return {404, R"({"error":"Not found.","code":5,"message":"Not found."})"};
    return {200, reply->second};
  }

  static std::string Token() { return "h." + ToBase64Url(R"({"uid":"u","usn":"lying","exp":4102444800})") + ".s"; }

  std::mutex _gate;
  std::map<std::string, std::string> _replies{
      {"GET /v2/rpc/generate_uuid", R"({"payload":"lying-unique-id"})"},
      {"POST /v2/account/authenticate/custom", R"({"token":")" + Token() + R"(","refresh_token":")" + Token() + "\"}"},
      {"PUT /v2/storage", R"({"acks":[{"collection":"PlayerProgress","key":"SavedProgress","version":"1"}]})"},
      {"GET /v2/account",
       R"({"user":{"id":"u","username":"lying","display_name":"Quill","create_time":"2030-01-01T00:00:00Z",)"
       R"("update_time":"2030-01-01T00:00:00Z"},"custom_id":"lying-unique-id"})"},
  };
  local_server::HttpListener _listener{0, 1024 * 1024, [this](const auto& request) { return Reply(request); }};
};

// What the server says goes into the log on one line, or a reply could write lines of its own there.
TEST_F(LyingServerTest, WhatTheServerSaysIsLoggedOnOneLine) {
  Answer("GET /v2/rpc/get_update_local_save", R"({"payload":"maybe\n[error] forged"})");
  Answer(
      "GET /v2/account",
      R"({"user":{"id":"u","username":"lying\n[error] forged","display_name":"Quill",)"
      R"("create_time":"2030-01-01T00:00:00Z","update_time":"2030-01-01T00:00:00Z"},"custom_id":"lying-unique-id"})");
  ExpectError("Invalid payload value: maybe\\n[error] forged");
  BootToRootScene(Url());
  player.Wait(5);
  EXPECT_GE(CountLogged("Profile username: lying\\n[error] forged"), 1);
  EXPECT_EQ(CountLogged("\n[error] forged"), 0);
}

// A server that answers the connection check without echoing the number it was sent is not the game's server: a proxy's
// page, or a server that gives one set reply to everything.
TEST_F(LyingServerTest, OnlyAnEchoOfTheNumberSentPassesTheConnectionCheck) {
  BootToRootScene(Url());
  const Ref<INakamaSessionManager> sessions = Get<INakamaSessionManager>();
  for (const char* payload : {"", "-1", "12 "}) {
    Answer("GET /v2/rpc/check_connection", fmt::format(R"({{"payload":"{}"}})", payload));
    EXPECT_FALSE(Await(sessions->HasConnectionToServerAsync())) << '"' << payload << '"';
  }
}

}  // namespace
}  // namespace torvane
