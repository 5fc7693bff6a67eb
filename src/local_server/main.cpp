#include <CLI/CLI.hpp>
#include <csignal>

#include "engine/app/command_line.h"
#include "engine/assets/content.h"
#include "engine/base/log.h"
#include "local_server/local_server.h"

namespace {

constexpr char kProgram[] = "torvane-server";

/// The server takes its keys from the settings that the game is shipped with.
void ReadKeys(local_server::ServerOptions& options) {
  const engine::YamlNode settings = engine::Content::Definition("config/server/connection");
  options.serverKey = settings.At("_serverKey").Text();
  options.httpKey = settings.At("_httpKey").Text();
}

void ServeUntilSignalled(const local_server::ServerOptions& options) {
  // Blocked before the server's thread starts, so that this thread is the one to take them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  const local_server::LocalServer server(options);
  engine::LogInfo("Listening on http://127.0.0.1:{}", server.Port());
  int received = 0;
  sigwait(&signals, &received);
}

}  // namespace

int main(int argc, char** argv) {
  local_server::ServerOptions options;
  CLI::App app("Torvane's game server for one machine. Point the game at it with --server http://127.0.0.1:PORT.",
               kProgram);
  app.add_option("--data-dir", options.dataFolder, "Folder of the database")->type_name("DIR")->required();
  app.add_option("--port", options.port, "Loopback port; 0 picks a free one")
      ->type_name("N")
      ->required()
      ->check(CLI::Range(0, 65535));

  try {
    app.parse(argc, argv);
    ReadKeys(options);
    ServeUntilSignalled(options);
    return EXIT_SUCCESS;
  } catch (const CLI::Success& help) {
    return app.exit(help);
  } catch (const CLI::ExtrasError&) {
    return engine::Refuse(kProgram, engine::UnexpectedArguments(app.remaining(true)), engine::kExitBadUsage);
  } catch (const CLI::RequiredError& error) {
    // A mistyped option leaves the one that it meant unset: the option is the mistake to name, not the one it
    // displaced.
    const std::vector<std::string> unexpected = app.remaining(true);
    return engine::Refuse(kProgram,
                          unexpected.empty() ? std::string(error.what()) : engine::UnexpectedArguments(unexpected),
                          engine::kExitBadUsage);
  } catch (const std::exception& error) {
    const bool badUsage = dynamic_cast<const CLI::ParseError*>(&error) != nullptr;
    return engine::Refuse(kProgram, error.what(), badUsage ? engine::kExitBadUsage : engine::kExitFailure);
  }
}
