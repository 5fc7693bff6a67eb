/*
 * Shows the quests screen and runs the end callback once that screen closes.
 */
#include "game/loot/meta/post_session_actions.h"

#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"

namespace torvane {

Task<> PostSessionGetBossRewardAction::StartActionAsync() {
  _screenManager->ShowScreen(ScreensNames::QuestsAchievements,
                             Action<Ref<ScreenBase>>(this, [](Ref<ScreenBase> screen) { screen->SetData(nullptr); }));
  _screenManager->OnScreenClose.Subscribe(this, &PostSessionGetBossRewardAction::EndAction);
  // The task completes without waiting for the screen to close; the end is told through
  // _onEndAction alone.
  co_return;
}

void PostSessionGetBossRewardAction::EndAction(const std::string& screenName) {
  // The event also names other screens, whose closing must not end the action.
  if (screenName != ScreensNames::QuestsAchievements) return;
  if (_onEndAction) _onEndAction();
  _screenManager->OnScreenClose.Unsubscribe(this, &PostSessionGetBossRewardAction::EndAction);
}

}  // namespace torvane
