#include <cstdint>

#include "engine/app/application.h"
#include "engine/base/codecs.h"
#include "engine/base/log.h"
#include "services/game_server/http_adapter.h"
#include "services/game_server/http_client.h"

// `--server` may name any address, so every call that the game makes must read any reply as a result or an error.
namespace {

using namespace engine;
using namespace services;

/// A server that answers every request with the same text.
class Replay : public Object, public IHttpAdapter {
 public:
  // The arguments are ignored, and the reply is copied out without waiting for anything.
  Task<std::string> SendAsync(std::string, std::string, HttpHeaders, std::optional<std::string>, int) override {
    co_return reply;
  }

  std::string reply;
};

// Result() throws what the call failed with. Anything derived from std::exception counts as a
// proper refusal; any other throw escapes and stops the fuzzer. A call that has not completed is
// passed over, not waited for.
template <class T>
void Read(Task<T> call) {
  try {
    if (call.IsCompleted()) call.Result();
  } catch (const std::exception&) {
  }
}

// The token has three parts split by dots, with the claims in the middle one. Its exp lies far
// ahead, so the session does not count as expired.
Shared<ISession> SignedIn() {
  const std::string claims = R"({"exp":4102444800,"uid":"user","usn":"name","vrs":{}})";
  return New<Session>("e30." + ToBase64Url(claims) + ".signature", "refresh", false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Never destroyed: the engine's own statics may go first at exit.
  static Application& app = *new Application(ApplicationOptions{.virtualClock = true});
  static const Shared<Replay> server = New<Replay>();
  static const Shared<HttpClient> client = New<HttpClient>("http", "127.0.0.1", 7350, "key", server, 10);
  static const Shared<ISession> session = SignedIn();
  SetConsoleLogLevel(LogLevel::Exception);
  // The client holds this same adapter, so the text must be set before the calls below.
  server->reply.assign(reinterpret_cast<const char*>(data), size);

  Read(client->AuthenticateCustomAsync("device-id", std::nullopt, true, {}));
  Read(client->SessionRefreshAsync(session));
  Read(client->GetAccountAsync(session));
  Read(client->ReadStorageObjectsAsync(session, {{"c", "k", "user"}}));
  Read(client->WriteStorageObjectsAsync(session, {{"c", "k", "{}", "", 1, 1}}));
  Read(client->RpcAsync(session, "generate_uuid"));
  Read(client->RpcAsync("http-key", "check_connection", "1"));
  Read(client->GetServerTimeAsync(session));
  Read(client->GetNewsAsync(session, 0, 10));
  Read(client->GetLastImportantNewsItemAsync(session));
  Read(client->ListGameConfigurationsAsync(session, 1, std::nullopt));
  Read(client->GetEventTournamentAsync(session));
  Read(client->ListEventTournamentRecordsAsync(session, 3));
  Read(client->GetGroupTournamentAsync(session, "t", "g"));
  Read(client->ListTournamentRecordsExtAsync(session, "t", {"user"}, std::nullopt, 10, std::nullopt));
  // One frame runs whatever the calls left queued, before unowned objects are freed, so that
  // little carries over to the next input.
  app.RunFrame();
  Object::FreeUnowned();
  return 0;
}
