#pragma once

#include "engine/base/object.h"
#include "engine/net/web_request.h"

namespace services {

/// The transport of the game-server client.
class IHttpAdapter {
 public:
  virtual ~IHttpAdapter() = default;

  /// The reply's text. Fails with `RequestTimedOut`, with `ApiResponseException`, or with `JsonError` for an error
  /// reply that is a JSON object lacking an "error" or a whole "code". Nothing is retried.
  virtual engine::Task<std::string> SendAsync(std::string method, std::string uri, engine::HttpHeaders headers,
                                              std::optional<std::string> body, int timeoutSec) = 0;
};

/// Sends through the engine's web requests. It logs nothing: addresses and bodies hold keys and tokens.
class EngineWebRequestHttpAdapter : public engine::Object, public IHttpAdapter {
 public:
  EngineWebRequestHttpAdapter(bool sendGzip, bool acceptGzip) : _sendGzip(sendGzip), _acceptGzip(acceptGzip) {}

  engine::Task<std::string> SendAsync(std::string method, std::string uri, engine::HttpHeaders headers,
                                      std::optional<std::string> body, int timeoutSec) override;

 private:
  bool _sendGzip;
  bool _acceptGzip;
};

}  // namespace services
