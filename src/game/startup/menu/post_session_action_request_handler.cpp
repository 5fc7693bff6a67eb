/*
 * Waits for the loading screen to close, then starts the action that the post-session service
 * holds, and keeps it while its end callback is awaited. That callback continues the menu chain;
 * an absent or throwing action continues it as well.
 */
#include "engine/async/waits.h"
#include "engine/inject/container.h"
#include "game/core/logging/log_facade.h"
#include "game/loot/meta/post_session_action_service.h"
#include "game/loot/meta/post_session_actions.h"
#include "game/startup/menu/menu_requests.h"
#include "game/startup/pipeline/request_handler.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"

namespace torvane {

/// Carries out the suggestion that was picked on the result screen. The chain goes on when the player is done with it.
class PostSessionActionRequestHandler final : public MenuHandler<PostSessionActionRequest> {
  Task<> Fulfill() override {
    const PostSessionActionType type = _postSessionActionService->ActiveAction;
    if (type == PostSessionActionType::None) {
      ContinueInitialization();
      co_return;
    }
    co_await WaitWhile([this] { return _screenManager->IsScreenOpen(ScreensNames::LoadingScreen); });
    try {
      const Action<> onEnd(this, [this] { ContinueInitialization(); });
      // The boss reward has an action class of its own, which gets the screen manager; the other
      // types share one class that is told the type.
      if (type == PostSessionActionType::GetBossReward) {
        const auto action = _container->Create<PostSessionGetBossRewardAction>(_screenManager.Value(), onEnd);
        _action = action;
        co_await action->StartActionAsync();
      } else {
        const auto action = _container->Create<PostSessionAction>(type, onEnd);
        _action = action;
        co_await action->StartActionAsync();
      }
    } catch (const std::exception& error) {
      // An action that throws may never reach its end callback, so the chain is continued from
      // here.
      FirebaseAnalyticsWrapper::LogException(error);
      ContinueInitialization();
    }
    // Cleared after success and failure alike, so that the same suggestion is not carried out
    // again on the next menu entry.
    _postSessionActionService->ActiveAction = PostSessionActionType::None;
  }

  Inject<PostSessionActionService> _postSessionActionService;
  InjectLazy<ScreenManager> _screenManager;
  Inject<Container> _container;
  /// The action lives until it has ended.
  Shared<Object> _action;
};
TORVANE_TYPE(PostSessionActionRequestHandler);

}  // namespace torvane
