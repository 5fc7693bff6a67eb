#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace local_server {

class Dispatcher;
class HttpListener;

struct ServerOptions {
  /// Where the database file is kept.
  std::filesystem::path dataFolder;
  /// 0 picks a free port.
  int port = 0;
  /// What a client must show to sign in.
  std::string serverKey;
  /// What a client must show to call an RPC without a session.
  std::string httpKey;
};

/// The game server for one machine. It serves on a loopback port, on its own thread, for as long as it exists. Its
/// time is `DateTime::UtcNow`, so inside the game it follows a virtual clock too.
class LocalServer {
 public:
  static constexpr char kDatabaseFileName[] = "server.sqlite";
  /// The largest request body, both as sent and once unzipped.
  static constexpr size_t kMaxBodySize = 4 * 1024 * 1024;

  /// Throws if the database cannot be opened or the port is taken.
  explicit LocalServer(ServerOptions options);
  ~LocalServer();

  int Port() const;

 private:
  std::unique_ptr<Dispatcher> _dispatcher;
  std::unique_ptr<HttpListener> _listener;
};

}  // namespace local_server
