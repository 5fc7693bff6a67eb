#pragma once

#include "engine/inject/container.h"
#include "engine/serial/json.h"
#include "game/prelude.h"
#include "support/engine_test.h"

namespace torvane {

class ConsumablesInfo;

/// The game's services and its local server without any scene, so that no start-up chain runs behind a test's back.
/// Each service is made when it is first asked for.
class ServicesTest : public EngineTest {
 public:
  /// The lines of a local backend's file in `analytics/`.
  static std::vector<Json> Journal(const std::string& name);

 protected:
  ServicesTest() { Install(); }

  /// Starts over on the same data folder, with the server that `--server` would name.
  void Relaunch(const std::string& server = "local");

  /// Swaps in the root scene and all that it binds, with its splash chain held back. For tests that need the run's
  /// data. The sign-in is initialised as the chain's first step would, unless asked not to.
  void UseRootScene(bool initializeSignIn = true);

  template <class T>
  Ref<T> Get(std::string_view id = {}) {
    return container->Resolve<T>(id);
  }

  /// The save's currencies and consumables.
  ConsumablesInfo& Wallet();

  Shared<Container> container;

 private:
  void Install();
};

}  // namespace torvane
