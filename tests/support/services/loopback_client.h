#pragma once

#include <string>

#include "services/game_server/http_adapter.h"
#include "services/game_server/http_client.h"

namespace services {

/// The game's own client of the game server, to a port of this machine, sending and taking gzip as the game does.
inline engine::Shared<IClient> LoopbackClient(int port, const std::string& serverKey) {
  constexpr int kTimeoutSeconds = 15;
  return engine::New<HttpClient>("http", "127.0.0.1", port, serverKey,
                                 engine::New<EngineWebRequestHttpAdapter>(/*sendGzip=*/true, /*acceptGzip=*/true),
                                 kTimeoutSeconds);
}

}  // namespace services
