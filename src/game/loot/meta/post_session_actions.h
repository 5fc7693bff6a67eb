#pragma once

#include "game/loot/meta/post_session_action_type.h"
#include "game/prelude.h"

namespace torvane {

/// Leads the player to what a suggestion named. None of those screens is open to players yet.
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

}  // namespace torvane
