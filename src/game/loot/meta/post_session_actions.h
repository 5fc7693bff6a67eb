#pragma once

#include "game/loot/meta/post_session_action_type.h"
#include "game/prelude.h"

namespace torvane {

class ScreenManager;

/// Leads the player to what a suggestion named, where no class of its own does so yet: none of those pages is open to
/// players.
class PostSessionAction : public Object {
 public:
  /// `onEndAction` runs when the player is back on the menu's home page.
  PostSessionAction(PostSessionActionType type, Action<> onEndAction) : _onEndAction(std::move(onEndAction)) {}

  Task<> StartActionAsync() {
    _onEndAction();
    return {};
  }

 private:
  Action<> _onEndAction;
};

/// Opens the quests and achievements screen, where the chapters' boss rewards are collected, and ends as it closes.
class PostSessionGetBossRewardAction : public Object {
 public:
  PostSessionGetBossRewardAction(Ref<ScreenManager> screenManager, Action<> onEndAction)
      : _screenManager(std::move(screenManager)), _onEndAction(std::move(onEndAction)) {}

  Task<> StartActionAsync();

 private:
  void EndAction(const std::string& screenName);

  Ref<ScreenManager> _screenManager;
  Action<> _onEndAction;
};

}  // namespace torvane
