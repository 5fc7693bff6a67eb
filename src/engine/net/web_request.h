#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/task.h"

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// One HTTP or HTTPS request. Certificates are always checked, and redirects are never followed.
struct WebRequest {
  std::string method = "GET";
  std::string url;
  HttpHeaders headers;
  std::optional<std::string> body;
  /// Asks for a compressed reply, which arrives decoded.
  bool acceptGzip = false;
  /// Real seconds for the whole exchange.
  int timeoutSeconds = 30;
};

struct WebResponse {
  enum class Outcome { Answered, TimedOut, Failed };

  Outcome outcome = Outcome::Failed;
  /// The HTTP status and the reply, once answered.
  int status = 0;
  std::string body;
  /// Why there is no answer. It never quotes the query or a header, so it is safe to log.
  std::string error;
};

/// Sends on a worker and completes on the main thread. A virtual clock stands still meanwhile.
Task<WebResponse> SendWebRequest(WebRequest request);

}  // namespace engine
