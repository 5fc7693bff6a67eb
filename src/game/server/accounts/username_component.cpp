#include "game/server/accounts/username_component.h"

#include "engine/input/device.h"
#include "engine/serial/archive.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/ui/screens/screen_base.h"
#include "game/ui/tooltips/tooltip_helper.h"

namespace torvane {

TORVANE_TYPE(UsernameComponent);

namespace {
constexpr char kCopiedTerm[] = "client_server/player_id_copied";
}  // namespace

void UsernameComponent::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _initOnStart, _usernameText, _usernameButton, _copyIcon);
}

void UsernameComponent::Start() {
  if (!_initOnStart) return;
  Init();
  // The screen that holds it is kept between its showings, and a sign-in between two of them can change the account.
  if (const Ref<ScreenBase> screen = GetComponentInParent<ScreenBase>())
    screen->OnOpen.Subscribe(this, [this](const std::string&) { ShowUsername(); });
}

void UsernameComponent::Init() {
  ShowUsername();
  // The dialogs that hold it call this at each showing, and are kept between them: bound again, each tap would copy
  // and say so once for every time the dialog had been shown.
  if (!std::exchange(_isBound, true)) _usernameButton->OnClick.Subscribe(this, &UsernameComponent::CopyToClipboard);
}

void UsernameComponent::ShowUsername() { ShowUsername(_userProfileInfo->Username()); }

void UsernameComponent::ShowUsername(const std::string& username) {
  // The server gives the name: its tags, if it has any, are shown as they stand.
  _usernameText->SetRichText(false);
  if (username.empty()) return;
  _usernameText->SetText(username);
  _isShowingName = true;
}

// A copy leaves no mark of its own, and a player who saw nothing happen would tap again, or copy it by hand.
void UsernameComponent::CopyToClipboard() {
  // Before the server has given an id, the row holds only a dash, and a note that it was copied would tell a lie.
  if (!_isShowingName) return;
  Device::SetClipboard(_usernameText->GetText());
  _tooltipHelper->ShowToolTip(_copyIcon, kCopiedTerm);
}

}  // namespace torvane
