#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace local_server {

/// What the API needs to know of a request.
struct HttpRequest {
  std::string method;
  std::string target;
  std::string authorization;
  std::string body;
  bool isGzipped = false;
  bool acceptsGzip = false;
};

/// A reply, whose body is always JSON.
struct HttpReply {
  int status = 200;
  std::string body;
  bool isGzipped = false;
};

/// Serves HTTP/1.1 on the loopback interface, on one thread of its own, from construction to destruction.
class HttpListener {
 public:
  using Handler = std::function<HttpReply(const HttpRequest&)>;
  /// Hears of each request that is refused before it reaches the handler: too large, not HTTP, or still incomplete
  /// when its connection closed or its time ran out. The method and the path (never the query) are empty where the
  /// request was not read that far. A routine refusal is of a sound client cut off (a game killed, a network that
  /// stalled); the others, of one that sends what it should not.
  using RefusalHandler = std::function<void(const std::string& method, const std::string& path, int status,
                                            const std::string& reason, bool isRoutine)>;

  /// Connections open at once; one more is closed as soon as it is accepted.
  static constexpr size_t kMaxConnections = 64;

  /// Port 0 picks a free one. Throws if the port is taken.
  HttpListener(int port, size_t maxBodySize, Handler handler, RefusalHandler onRefused = {});
  ~HttpListener();

  int Port() const;

 private:
  class Acceptor;
  std::unique_ptr<Acceptor> _acceptor;
};

}  // namespace local_server
