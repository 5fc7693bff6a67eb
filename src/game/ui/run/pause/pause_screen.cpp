#include "game/ui/run/pause/pause_screen.h"

#include "engine/app/application.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/base/scope_guard.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "game/analytics/analytics.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/data/local_data_base.h"
#include "game/inventory/items/inventory_item_config.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"
#include "game/run/room_model.h"
#include "game/run/run_analytics.h"
#include "game/run/session_manager.h"
#include "game/save/save_game.h"
#include "game/ui/dialogs/agreement_dialog_data.h"
#include "game/ui/inventory/looted_items_grid.h"
#include "game/ui/run/abilities/ability_accents.h"
#include "game/ui/run/abilities/ability_texts.h"
#include "game/ui/run/abilities/ability_views.h"
#include "game/ui/run/result/reward_data.h"
#include "game/ui/run/result/reward_screen_helper.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/settings/settings_config.h"
#include "game/ui/settings/settings_controls.h"
#include "game/ui/tooltips/tooltip_helper.h"
#include "game/ui/widgets/better_button.h"
#include "game/ui/widgets/sprite_tables.h"

namespace torvane {

namespace {

namespace names = ScreensNames;

/// While one of these is open, the game is waiting for the player anyway.
constexpr const char* BlockScreensOnUnfocus[] = {names::ReviveScreen,
                                                 names::VideoPlayer,
                                                 names::RewardDialogScreen,
                                                 names::BlessingScreen,
                                                 names::Devil,
                                                 names::ChestScreen,
                                                 names::GunsmithScreen,
                                                 names::RewardsSmallScreen,
                                                 names::PresentationLootScreen,
                                                 names::AbilityChoose,
                                                 names::GamblerAbilityChooseScreen,
                                                 names::LoadingScreen,
                                                 names::SecondLoadingScreen,
                                                 names::FastPurchaseScreen,
                                                 names::BoosterAbilityScreen};
constexpr const char* HideScreensOnUnfocus[] = {names::Joystick};

bool IsAway() { return !Application::Current().IsFocused() || Application::Current().IsPaused(); }

/// Draws a loaded screen or leaves it undrawn, loaded and in place; gives it, or empty when it is not loaded.
Ref<ScreenBase> SetDrawn(const ScreenManager& screens, const char* name, bool drawn) {
  const Ref<ScreenBase> screen = screens.GetLoadedScreen(name);
  if (screen) drawn ? ScreenManager::SetAsVisible(screen) : ScreenManager::SetAsInvisible(screen);
  return screen;
}

}  // namespace

TORVANE_TYPE(PauseScreen);

void PauseScreen::Describe(Archive& archive) {
  ModalScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _spellsGrid, _inventoryItemGrid, _homeButton, _soundMusicButton, _noItemsTextObj,
                 _noSkillsTextObj);
  TORVANE_OPTIONAL_FIELDS(archive, _homeLock);
}

void PauseScreen::Awake() {
  ModalScreenBase::Awake();
  _spellsGrid->RemoveAll();
  _homeButton->OnClick.Subscribe(this, &PauseScreen::TryBackHome);
  if (_homeLock) _homeLock->OnClick.Subscribe(this, &PauseScreen::ShowHomeLocked);
}

void PauseScreen::SetActivation(bool flag) {
  if (!_canvas) return;
  ControlHUDScreens(flag);
  ModalScreenBase::SetActivation(flag);
  if (!flag) return;
  const bool locked = GameInTutorialState();
  _homeButton->SetInteractable(!locked);
  if (_homeLock) _homeLock->GetSceneObject()->SetActive(locked);
}

void PauseScreen::ControlHUDScreens(bool flag) {
  if (!_screenManager || !(flag || IsActive())) return;
  _screenManager->ControlHUDScreens(flag);
  // The world's bars and numbers go with the HUD: left under the dim, sharp and bright, the hero's bar would read
  // through the window all the while that it fades in. They stay loaded and in place, only not drawn.
  for (const char* name : {names::HPBars, names::Damage}) SetDrawn(*_screenManager, name, !flag);
  // A tutorial room's hint stands on a layer above every dialog, and the words that leave the hero the stick stay
  // until his next touch: a window put away while they show pauses the game under them, where they would read bright
  // over the dim and across the pause's panel. The hint waits, unseen and letting touches through, until the game goes
  // on.
  if (const Ref<ScreenBase> hint = SetDrawn(*_screenManager, names::TutorialDarkScreen, !flag))
    hint->GetSceneObject()->GetOrAddComponent<CanvasGroup>()->blocksRaycasts = !flag;
}

bool PauseScreen::GameInTutorialState() const {
  const GameModeState mode = _localDataBase->GameModeStates;
  return mode == GameModeState::Tutorial || mode == GameModeState::Prologue;
}

void PauseScreen::RefreshScreen() {
  for (const std::string& name : std::exchange(_newAbilities, {})) AddIcon(name);
  ShowLoot();
  _soundMusicButton->Init();
  CheckIsEmpty();
}

void PauseScreen::ScreenClosed() {
  ModalScreenBase::ScreenClosed();
  // Else only a pause of the app or its quitting would write the switch, and a crash in the run would take it back.
  Guarded([this] { _settings->Save(); }, "Saving the settings as the pause closes");
}

void PauseScreen::CheckIsEmpty() {
  _noItemsTextObj->SetActive(_inventoryItemGrid->IsEmpty());
  _noSkillsTextObj->SetActive(!_spellsGrid->HasIcons());
}

void PauseScreen::AddIcon(const std::string& abilityName) {
  if (!AbilityTexts::IsShown(abilityName)) return;
  const Shared<Sprite> sprite = _sprites->GetSprite(abilityName);
  if (!sprite) return;
  const Ref<AbilityViewElement> icon = _spellsGrid->Add(abilityName, sprite);
  icon->SetAccent(*_accents, abilityName);
  icon->SetButton({this, [this, icon, abilityName] {
                     AbilityTexts::ShowTooltip(*_tooltipHelper, icon->GetSceneObject(), abilityName);
                   }});
}

void PauseScreen::RemoveAbility(const std::string& abilityName) {
  if (_spellsGrid->Remove(abilityName)) return;
  const auto waiting = std::ranges::find(_newAbilities, abilityName);
  if (waiting != _newAbilities.end()) _newAbilities.erase(waiting);
}

void PauseScreen::ClearAbilities() {
  _spellsGrid->RemoveAll();
  _newAbilities.clear();
}

void PauseScreen::ShowLoot() {
  const PlayerProgress& run = *_localDataBase->PlayerProgress;
  const bool showConsumables = _localDataBase->GameModeStates != GameModeState::Demo;
  _inventoryItemGrid->ShowLootedItemsAsync(run.LootedInventoryItems, run.Consumables, showConsumables).Forget();
}

void PauseScreen::TryBackHome() {
  const Action<> leave(this, [this] {
    LogBattleSessionEnd();
    BackToMainMenu();
  });
  _screenManager->ShowScreen(
      names::AgreementSecondDialog,
      New<AdvancedAgreementDialogData>(Helpers::TryGetTranslation("back_to_menu_mt"),
                                       Helpers::TryGetTranslation("back_to_menu_addt"),
                                       Helpers::TryGetTranslation(LocalizationAliases::Cancel),
                                       Helpers::TryGetTranslation(LocalizationAliases::Ok), leave));
}

void PauseScreen::ShowHomeLocked() {
  // Under the button: above it, the bubble would cover the sound switch's words.
  _tooltipHelper->ShowToolTipUnder(_homeButton->GetSceneObject(), "offers/leave_locked");
}

void PauseScreen::LogBattleSessionEnd() {
  using EventConstants::COMPLETION_STATUS;
  torvane::LogBattleSessionEnd(_localDataBase, COMPLETION_STATUS::EXITED, nullptr);
  _analytics->EndProgressionEvent(COMPLETION_STATUS::EXITED, _localDataBase);
  _analytics->LogBattleLevelEnd(EventConstants::BATTLE_END_STATUS::EXITED, _localDataBase);
}

void PauseScreen::BackToMainMenu() {
  _screenManager->CloseScreen(names::Pause);
  _screenManager->CloseScreen(names::AgreementSecondDialog);
  const Ref<SessionManager> session = _sessionManager;
  const Action<> leave(session, [session] { session->BackToMenu(ExitGameState::PlayerQuitSession); });
  _screenManager->ShowScreen(names::RewardDialogScreen,
                             _rewardScreenHelper->CreateRewardData(ExitGameState::PlayerQuitSession, leave));
}

void PauseScreen::OnApplicationFocus(bool focused) {
  LogInfo("Application Focus:{}", focused ? "True" : "False");
  TryShowScreenOnAppChangeFocus();
}

void PauseScreen::OnApplicationPause(bool paused) {
  LogInfo("Application Pause:{}", paused ? "True" : "False");
  TryShowScreenOnAppChangeFocus();
}

void PauseScreen::TryShowScreenOnAppChangeFocus() {
  if (!_screenManager || IsActive()) return;
  if (PauseWaits()) {
    if (IsAway() && !_isPauseOwed) PauseOnceThePlayGoesOn().Forget();
    return;
  }
  if (_saveGame->LastLevelComplited()) _playerProgressManager->SaveGameSession();
  for (const char* name : HideScreensOnUnfocus) _screenManager->CloseScreen(name);
  _screenManager->ShowScreen(GetScreenInfo().Name);
  RefreshScreen();
}

void PauseScreen::GiveWayToTheFall() {
  if (!IsActive()) return;
  _screenManager->CloseScreen(GetScreenInfo().Name);
  if (IsAway() && !_isPauseOwed) PauseOnceThePlayGoesOn().Forget();
}

Task<> PauseScreen::PauseOnceThePlayGoesOn() {
  // A phone gives the game no frames in the background, where a window put away goes on: the next room would come out
  // from under its cover, or the screen that waited close by itself, and the fight go on with nobody there.
  _isPauseOwed = true;
  const ScopeGuard owed([this] { _isPauseOwed = false; });
  co_await WaitUntil([this] { return !IsAway() || !PauseWaits(); });
  if (IsAway()) TryShowScreenOnAppChangeFocus();
}

// The offer of a last chance comes a moment after the hero falls, and counts down on the real clock: a pause opened
// in that moment would lie over it, and the offer would run out unseen while the player, back, looks at the pause.
bool PauseScreen::WaitsForThePlayer() const { return IsBlockAnyScreen() || _localDataBase->IsHeroFallen(); }

bool PauseScreen::PauseWaits() const {
  return WaitsForThePlayer() || _localDataBase->RoomModel->gameStage == GameStage::Loading;
}

bool PauseScreen::IsBlockAnyScreen() const {
  return std::ranges::any_of(BlockScreensOnUnfocus,
                             [this](const char* name) { return _screenManager->IsScreenOpen(name); });
}

}  // namespace torvane
