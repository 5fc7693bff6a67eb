#pragma once

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/startup/pipeline/client_initializer.h"

namespace torvane {

class IAnalytics;
class InitializationProgress;
class LogsCollectionService;
class SimpleSceneScreenManager;

/// A handler on a scene object. It joins its chain when it is injected.
class InitializationRequestHandler : public Component, public virtual IInitializationRequestHandler {
 public:
  void OnInjected() override { _clientInitializer->RegisterInitializationRequestHandler(this); }
  void FulfillRequest(Ref<IInitializationRequest> request) final;

 protected:
  explicit InitializationRequestHandler(const char* chainId) : _clientInitializer(chainId) {}

  /// Does the step's work, and continues the chain when that is done. A failure leaves the chain at this step.
  virtual Task<> Fulfill() = 0;
  void ContinueInitialization() { _clientInitializer->ContinueInitialization(); }

  Inject<IClientInitializer> _clientInitializer;
  Ref<IInitializationRequest> _initializationRequest;
};

/// What the steps of the splash chain share: their analytics, the bug-report countdown and the connection-error retry.
class SplashScreenRequestHandler : public InitializationRequestHandler {
 protected:
  SplashScreenRequestHandler() : InitializationRequestHandler(InitializationConstants::SplashScreenId) {}

  void BeginStep();
  /// Also has a bug report sent if the step has not ended within 20 seconds.
  void BeginWatchedStep();
  /// Reports the end, stops the countdown and continues the chain.
  void EndStep();
  /// As `EndStep`, and then moves the loading bar on.
  void EndStepWithProgress();

  /// Shows the connection-error screen, and ends when the player has reconnected from it.
  Task<> WaitForReconnect();
  void ShowConnectionErrorScreen(Action<> onReconnected, Action<> onClosed);
  void CloseConnectionErrorScreen();

  Inject<IAnalytics> _analytics;
  Inject<SimpleSceneScreenManager> _screenManager;

 private:
  Inject<LogsCollectionService> _logsCollectionService;
  InjectLazy<InitializationProgress> _initializationProgress;
  Task<> _countDown;
};

/// A step of the menu chain. Its handler sits on the menu, and so is made anew for each entry.
class MainMenuRequestHandler : public InitializationRequestHandler {
 protected:
  MainMenuRequestHandler() : InitializationRequestHandler(InitializationConstants::MainMenuId) {}
};

/// Ties a handler to its class of request.
template <class TRequest, class Base>
class HandlerOf : public Base {
 public:
  bool CanFulfillRequest(Ref<IInitializationRequest> request) const final { return request.Is<TRequest>(); }

 protected:
  using Base::Base;

  Ref<TRequest> Request() const { return this->_initializationRequest.template As<TRequest>(); }
};

template <class TRequest>
using SplashHandler = HandlerOf<TRequest, SplashScreenRequestHandler>;
template <class TRequest>
using MenuHandler = HandlerOf<TRequest, MainMenuRequestHandler>;

}  // namespace torvane
