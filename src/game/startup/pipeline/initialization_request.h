#pragma once

#include "game/prelude.h"

namespace torvane {

/// The ids under which the two start-up chains and their requests are bound.
namespace InitializationConstants {
inline constexpr char SplashScreenId[] = "SplashScreen";
inline constexpr char MainMenuId[] = "MainMenu";
}  // namespace InitializationConstants

/// One step of a start-up chain.
class IInitializationRequest {
 public:
  virtual ~IInitializationRequest() = default;

  /// Asking may use up the request's one turn, so only the chain should.
  virtual bool IsFulfilled() = 0;
  /// Called when the chain has run through or was stopped.
  virtual void Reset() = 0;
};

/// Carries out one kind of request, and then continues the chain.
class IInitializationRequestHandler {
 public:
  virtual ~IInitializationRequestHandler() = default;

  virtual bool CanFulfillRequest(Ref<IInitializationRequest> request) const = 0;
  virtual void FulfillRequest(Ref<IInitializationRequest> request) = 0;
};

/// A request that runs whenever the game's state calls for it. Its handler must change that state.
class StateRequest : public Object, public virtual IInitializationRequest {
 public:
  void Reset() override {}
};

/// A request that runs once per launch: the first time that the chain reaches it while it is not skipped.
class OneTimeRequest : public Object, public virtual IInitializationRequest {
 public:
  bool IsFulfilled() override { return IsSkipped() || std::exchange(_fulfilledOneTimeFlag, true); }
  void Reset() override {}

  /// Lets a preloader ask ahead of the chain.
  bool CheckFulfilledWithoutSetFlag() {
    const bool flag = _fulfilledOneTimeFlag;
    const bool fulfilled = IsFulfilled();
    _fulfilledOneTimeFlag = flag;
    return fulfilled;
  }

 protected:
  virtual bool IsSkipped() const { return false; }

  bool _fulfilledOneTimeFlag = false;
};

/// A request that runs once on every entry to the menu.
class MenuEntryRequest : public OneTimeRequest {
 public:
  void Reset() override { _fulfilledOneTimeFlag = false; }
};

}  // namespace torvane
