/*
 * Presents one chest from the stage in a modal screen and lets the player leave it. SetData wires
 * the buttons, asks the stage to show the named model and lays the screen out for online or
 * offline. Opening the screen then sets the stage's camera filming into the texture shown here,
 * and the open button is held back while the chest opens. Both ways out pass through
 * CloseChestScreen, which puts the stage away, closes the screen and then runs the follow-up
 * action.
 */
#include "game/ui/rewards/chest_screen.h"

#include "engine/async/waits.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/scope_guard.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/core/text/localization_aliases.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/ui/rewards/chest_stage.h"
#include "game/ui/rewards/reward_screen_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/widgets/better_button.h"
#include "game/ui/widgets/visuals/swap_render_texture_camera.h"

namespace torvane {
namespace {

/// Seconds, longer than any chest's opening.
constexpr float kLongestOpening = 3;

}  // namespace

TORVANE_TYPE(ChestScreen);

void ChestScreen::Describe(Archive& archive) {
  ModalScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _chestsScreenRender, _mainTitle, _imageErrorBg, _warningImage, _notConnectedImage,
                 _noKeysImage, _keysPanel, _infoTitle, _shineImage, _buttonShowVideo, _openButton, _openByKeysButton,
                 _skipButton, _buttonShowVideoText, _noAdsDisabledButtonSprite);
}

void ChestScreen::Awake() {
  ModalScreenBase::Awake();
  _imageErrorBg->SetActive(false);
  _infoTitle->GetSceneObject()->SetActive(false);
  HideNotices();
}

void ChestScreen::HideNotices() {
  _warningImage->SetActive(false);
  _notConnectedImage->SetActive(false);
  _noKeysImage->SetActive(false);
}

void ChestScreen::SetupButtons(bool open, bool skip, bool byKeys, bool byAds) {
  _buttonShowVideo->GetSceneObject()->SetActive(byAds);
  _openButton->GetSceneObject()->SetActive(open);
  _skipButton->GetSceneObject()->SetActive(skip);
  _openByKeysButton->GetSceneObject()->SetActive(byKeys);
}

void ChestScreen::SetActivation(bool flag) {
  ModalScreenBase::SetActivation(flag);
  // Only an activation touches the joystick: it is put away if active, and comes back when the
  // queue of screens has closed, not when this one chest does.
  const Ref<ScreenBase> joystick =
      flag && _screenManager ? _screenManager->GetLoadedScreen(ScreensNames::Joystick) : nullptr;
  if (!joystick) return;
  if (joystick->IsActive()) joystick->SetActivation(false);
  _screenManager->OnQueueScreensClosed.Subscribe(joystick, [joystick] { joystick->SetActivation(true); });
}

void ChestScreen::SetData(Shared<IScreenData> screenData) {
  // A record of the wrong type gives null here. The open button is wired before that is checked,
  // and then closes the screen with an empty action in place of ActionTap.
  const auto data = screenData.As<ChestScreenData>();
  // Whatever the record, the player can leave.
  _openButton->RemoveAllAndAddListener({this, [this, data] { CloseChestScreen(data ? data->ActionTap : Action<>()); }});
  if (!data) {
    FirebaseAnalyticsWrapper::LogError(
        Format("Wrong data type {0} in ChestScreen!", screenData ? std::string(screenData->TypeName()) : ""));
    return;
  }
  if (data->ChestName.empty()) return LogWarning("[ChestScreen] Try open empty chest");

  _fromGambler = data->FromGambler;
  _chestSceneReferences->ChestsViewController->ShowChest(data->ChestName, !data->IsOffline);
  if (!data->IsOffline) HoldOpeningUntilTheChestHasOpened().Forget();
  _soundManager->PlayOneShotWithFallback(SoundsVariables::GetLootBox + data->SoundKey,
                                         SoundsVariables::GetDefaultLootBox);
  // Skipping answers the ads callback with false while the screen is still up, then closes with an
  // empty action, so ActionTap runs only from the open button.
  _skipButton->RemoveAllAndAddListener({this, [this, data] {
                                          if (data->ActionCallbackAds) data->ActionCallbackAds(false);
                                          CloseChestScreen({});
                                        }});
  _keysPanel->SetActive(false);
  _mainTitle->GetSceneObject()->SetActive(!data->MainTitle.empty());
  if (!data->MainTitle.empty()) _mainTitle->SetText(data->MainTitle);
  // The notices go first: ShowConnection then shows the offline one, which HideNotices would take
  // away again if it ran last.
  HideNotices();
  ShowConnection(data->IsOffline);
}

Task<> ChestScreen::HoldOpeningUntilTheChestHasOpened() {
  _openButton->SetEnabled(false);
  // Gives the button back however the wait ends. A chest that opens in 1.5 seconds frees it then;
  // a name that the stage does not know starts no opening, so the limit frees it after 3.
  const ScopeGuard pressable([this] { _openButton->SetEnabled(true); });
  // A chest that the stage does not know never opens, and the player must still be able to leave.
  const Ref<ChestsViewController> stage = _chestSceneReferences->ChestsViewController;
  co_await WhenAny(
      WaitUntil([stage] { return !stage || stage->CurrentChestState() == ChestsViewController::ChestState::Opened; }),
      DelayRealtime(kLongestOpening));
}

void ChestScreen::ShowConnection(bool offline) {
  SetupButtons(/*open=*/!offline, /*skip=*/offline, /*byKeys=*/false, /*byAds=*/false);
  _notConnectedImage->SetActive(offline);
  if (offline)
    _infoTitle->SetText(Helpers::TryGetTranslation("lootbox_in_ofline", LocalizationAliases::LootboxesGroup));
  _shineImage->SetActive(!offline);
  // A chest out of reach stands in grey, as a locked button does.
  _chestsScreenRender->greyscale = offline;
  _imageErrorBg->SetActive(offline);
  _infoTitle->GetSceneObject()->SetActive(offline);
}

void ChestScreen::ScreenOpened() {
  ModalScreenBase::ScreenOpened();
  // ShowChest does not touch the camera's mode, and the stage leaves it at NoRealtime, so the
  // filming has to be turned on here.
  SetRtActive(true);
}

void ChestScreen::ScreenClosed() {
  // Before the base, whose report may open this screen again for the next chest.
  SetRtActive(false);
  ModalScreenBase::ScreenClosed();
}

void ChestScreen::SetRtActive(bool flag) {
  const Ref<SwapRenderTextureCamera> camera = _chestSceneReferences->ChestsViewController->ChestRT();
  camera->SetRealtimeRender(flag ? RealtimeRenderType::Realtime : RealtimeRenderType::NoRealtime);
  _chestsScreenRender->texture = camera->GetRenderTexture();
}

// The action comes last, so that a screen it shows is not caught by the closing before it. The
// joystick is closed too, but only for a chest from the gambler while the gambler's choice screen
// is loaded.
void ChestScreen::CloseChestScreen(const Action<>& action) {
  _chestSceneReferences->ChestsViewController->CloseActiveChest();
  _screenManager->CloseScreen(ScreensNames::ChestScreen);
  if (_fromGambler && _screenManager->IsScreenLoaded(ScreensNames::GamblerAbilityChooseScreen)) {
    _screenManager->CloseScreen(ScreensNames::Joystick);
  }
  if (action) action();
}

}  // namespace torvane
