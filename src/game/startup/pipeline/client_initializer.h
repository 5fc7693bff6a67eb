#pragma once

#include "engine/base/ordered_map.h"
#include "engine/inject/inject.h"
#include "game/core/logging/time_logger.h"
#include "game/startup/pipeline/initialization_request.h"

namespace torvane {

/// Runs a chain of start-up requests, one at a time.
class IClientInitializer {
 public:
  virtual ~IClientInitializer() = default;

  /// A second handler of the same class takes the first one's place.
  virtual void RegisterInitializationRequestHandler(Ref<IInitializationRequestHandler> handler) = 0;
  virtual void StartInitialization() = 0;
  /// Hands out the first request that is not fulfilled. Each handler calls this once, when it is done.
  virtual void ContinueInitialization() = 0;
  virtual void StopInitialization() = 0;

  /// The chain's first request of that class; empty if it has none.
  template <class T>
  Ref<T> TryGetRequest() const {
    for (const Shared<IInitializationRequest>& request : Requests()) {
      if (Ref<T> match = request.template As<T>()) return match;
    }
    return nullptr;
  }

 protected:
  virtual const std::vector<Shared<IInitializationRequest>>& Requests() const = 0;
};

/// The chain of all requests bound under one id, in binding order.
class ClientInitializerBase : public Object, public virtual IClientInitializer {
 public:
  void RegisterInitializationRequestHandler(Ref<IInitializationRequestHandler> handler) override;
  void StartInitialization() override;
  void ContinueInitialization() override;
  void StopInitialization() override;

 protected:
  explicit ClientInitializerBase(const char* chainId) : _initializationRequests(chainId) {}

  const std::vector<Shared<IInitializationRequest>>& Requests() const override { return _initializationRequests; }

 private:
  void HandOut(const Ref<IInitializationRequest>& request);
  void ResetRequests();

  static constexpr char kLogPrefix[] = "[ROOT INIT]";

  InjectAll<IInitializationRequest> _initializationRequests;
  OrderedMap<std::string, Ref<IInitializationRequestHandler>> _requestHandlers;
  /// Made again each time the chain starts, so that each run of it logs its own steps and time.
  TimeLogger _loadingLogger{kLogPrefix};
  bool _canProceedWithInitialization = false;
};

/// Runs once, from the launch to the UI scene.
class SplashScreenClientInitializer final : public ClientInitializerBase {
 public:
  SplashScreenClientInitializer() : ClientInitializerBase(InitializationConstants::SplashScreenId) {}
};

/// Runs on every entry to the menu, once the tutorial is over.
class MainMenuClientInitializer final : public ClientInitializerBase {
 public:
  MainMenuClientInitializer() : ClientInitializerBase(InitializationConstants::MainMenuId) {}
};

}  // namespace torvane
