#pragma once

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace torvane {

class IUserProfileInfoStorage;
class TooltipHelper;

/// Shows the account's user name, which support asks for, and copies it to the clipboard on a tap, saying so.
class UsernameComponent : public Component {
 public:
  void Describe(Archive& archive) override;
  /// For an owner that has switched `_initOnStart` off.
  void Init();
  /// Shows another account's user name, before the profile stores it.
  void ShowUsername(const std::string& username);

 private:
  void Start() override;
  void ShowUsername();
  void CopyToClipboard();

  bool _initOnStart = true;
  bool _isBound = false;
  /// False while the label holds its placeholder.
  bool _isShowingName = false;
  Ref<Text> _usernameText;
  Ref<Button> _usernameButton;
  /// What the note of a copy points at: the row's middle is an empty gap between its caption and the id.
  Ref<SceneObject> _copyIcon;
  Inject<IUserProfileInfoStorage> _userProfileInfo;
  Inject<TooltipHelper> _tooltipHelper;
};

}  // namespace torvane
