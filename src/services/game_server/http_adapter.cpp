/*
 * Sends one request through the engine and sorts its result into a reply text or an exception.
 * SendAsync adds the content headers, compresses the body if asked to, and hands the response to
 * GetData, which lets only a 2xx status through and leaves the rest to ThrowRefusal.
 */
#include "services/game_server/http_adapter.h"

#include "engine/base/codecs.h"
#include "engine/serial/json.h"
#include "services/game_server/api_response_exception.h"

namespace services {

using namespace engine;

namespace {

// Ignores case, so "put" gives "PUT". Any other verb falls back to GET: a new one must be added
// here before it can be sent.
std::string KnownMethod(const std::string& method) {
  const std::string upper = ToUpper(method);
  return upper == "POST" || upper == "PUT" || upper == "DELETE" ? upper : "GET";
}

// A reply that is not a JSON object, such as a proxy's HTML page, is reported with its text alone,
// and both codes stay -1. An "error" that is not a string is quoted as JSON.
[[noreturn]] void ThrowRefusal(const WebResponse& response) {
  const std::optional<Json> reply = Json::TryParse(response.body);
  if (!reply || !reply->IsObject()) throw ApiResponseException(response.body);
  const Json* error = reply->Find("error");
  const Json* code = reply->Find("code");
  if (!error || !code || !code->IsInteger()) {
    throw JsonError(fmt::format("Unreadable error reply with status {}", response.status));
  }
  throw ApiResponseException(error->IsString() ? error->AsString() : error->Dump(), response.status, code->AsInt());
}

// The outcome comes first, as the status counts only once a reply has arrived. The division keeps
// the hundreds: 204 gives 2 and passes, 304 gives 3 and is refused.
std::string GetData(const WebResponse& response) {
  if (response.outcome == WebResponse::Outcome::TimedOut) throw RequestTimedOut(response.error);
  if (response.outcome == WebResponse::Outcome::Failed) throw ApiResponseException(response.error);
  const bool isSuccess = response.status / 100 == 2;
  if (!isSuccess) ThrowRefusal(response);
  return response.body;
}

}  // namespace

Task<std::string> EngineWebRequestHttpAdapter::SendAsync(std::string method, std::string uri, HttpHeaders headers,
                                                         std::optional<std::string> body, int timeoutSec) {
  headers.emplace(headers.begin(), "Content-Type", "application/json;charset=UTF-8");
  if (body && _sendGzip) {
    // The header goes with the compressed body; without it the server would take the gzip bytes
    // for JSON.
    headers.emplace_back("Content-Encoding", "gzip");
    body = Gzip(*body);
  }
  co_return GetData(co_await SendWebRequest({.method = KnownMethod(method),
                                             .url = std::move(uri),
                                             .headers = std::move(headers),
                                             .body = std::move(body),
                                             .acceptGzip = _acceptGzip,
                                             .timeoutSeconds = timeoutSec}));
}

}  // namespace services
