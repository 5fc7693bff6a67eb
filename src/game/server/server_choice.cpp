#include "game/server/server_choice.h"

#include <regex>

#include "engine/base/data_folder.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "game/server/connection_settings.h"
#include "local_server/local_server.h"

namespace torvane {
namespace {

/// The two choices that name no address: the server inside the game, and none.
constexpr std::string_view kLocal = "local";
constexpr std::string_view kOff = "off";

constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;
constexpr int kMaxPort = 65535;

struct Address {
  std::string scheme;
  std::string host;
  int port = 0;
};

struct Choice {
  bool isOff = false;
  std::optional<Address> remote;
  std::unique_ptr<local_server::LocalServer> local;
};

PerApp<Choice> choice;

Address ParseAddress(const std::string& url) {
  static const std::regex kPattern(R"((https?)://([\w.-]+|\[[\da-fA-F:]+\])(?::(\d{1,5}))?/?)");
  if (std::smatch match; std::regex_match(url, match, kPattern)) {
    const int port = TryParseInt(match.str(3)).value_or(match[1] == "https" ? kHttpsPort : kHttpPort);
    if (port > 0 && port <= kMaxPort) return {match[1], match[2], port};
  }
  throw std::invalid_argument(fmt::format("--server takes local, off or http[s]://host[:port], not \"{}\"", url));
}

Address StartLocalServer(const NakamaConnectionSettings& settings) {
  if (!choice->local) {
    choice->local = std::make_unique<local_server::LocalServer>(local_server::ServerOptions{
        .dataFolder = DataFolder::Current().Root(), .serverKey = settings.ServerKey(), .httpKey = settings.HttpKey()});
  }
  return {"http", NakamaConnectionSettings::LoopbackHost, choice->local->Port()};
}

bool NamesAnAddress(std::string_view server) { return server != kLocal && server != kOff; }

}  // namespace

void ServerChoice::Select(std::string_view server) {
  choice->remote = NamesAnAddress(server) ? std::optional(ParseAddress(std::string(server))) : std::nullopt;
  choice->isOff = server == kOff;
}

void ServerChoice::Check(std::string_view server) {
  if (NamesAnAddress(server)) ParseAddress(std::string(server));
}

void ServerChoice::ApplyTo(NakamaConnectionSettings& settings) {
  if (choice->isOff) settings.SetEnabled(false);
  if (!settings.IsEnabled()) return;
  try {
    const Address address = choice->remote ? *choice->remote : StartLocalServer(settings);
    settings.SetAddress(address.scheme, address.host, address.port);
  } catch (const std::exception& failure) {
    // A database that cannot be opened, on a full disk or a folder that has become read-only, would otherwise stop
    // the game at its splash. It plays as it does with --server off, and the next launch tries again.
    LogError("[Local server] Its own server could not start, so the game plays offline: {}", failure.what());
    settings.SetEnabled(false);
  }
}

}  // namespace torvane
