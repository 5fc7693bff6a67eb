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
  _usernameButton->OnClick.Subscribe(this, &UsernameComponent::CopyToClipboard);
}

void UsernameComponent::ShowUsername() { ShowUsername(_userProfileInfo->Username()); }

void UsernameComponent::ShowUsername(const std::string& username) {
  // The server gives the name: its tags, if it has any, are shown as they stand.
  _usernameText->SetRichText(false);
  if (!username.empty()) _usernameText->SetText(username);
}

// A copy leaves no mark of its own, and a player who saw nothing happen would tap again, or copy it by hand.
void UsernameComponent::CopyToClipboard() {
  Device::SetClipboard(_usernameText->GetText());
  _tooltipHelper->ShowToolTip(_copyIcon, kCopiedTerm);
}

}  // namespace torvane
