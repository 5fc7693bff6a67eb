#include "game/tutorial/tutorial_service.h"

#include "engine/assets/assets.h"
#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/input/input.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/guild/network/social_network.h"
#include "game/inventory/upgrade/upgrade_item_manager.h"
#include "game/quests/quest_strings.h"
#include "game/quests/triggers/quest_triggers_handler.h"
#include "game/run/session_manager.h"
#include "game/save/save_game.h"
#include "game/tutorial/menu_tutorial_conditions.h"
#include "game/tutorial/overlay/tutorial_dark_screen.h"
#include "game/tutorial/tutorial_keys.h"
#include "game/ui/menu/menu_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/settings/settings_config.h"

namespace torvane {
namespace {

constexpr char kOverlayPrefab[] = "ui/tutorial/dark_screen";
/// The order of the overlay's queue, and the lowest of a popup that a tutorial must wait for.
constexpr int kOverlayOrder = 50;
constexpr int kPopupOrder = 2;
/// Suggestions are for the first two chapters.
constexpr int kLastContextChapter = 1;
constexpr int kMaxPutOnOffers = 2;
constexpr int kMaxUpgradeOffers = 1;

/// Whether a tutorial has set its flag. Empty for one that has none, and ends with its overlay.
std::optional<bool> IsFinished(std::string_view key, const TutorialStates& states) {
  const std::pair<std::string_view, bool> flags[] = {
      {TutorialKeys::InstantLoot, states.InstantLootTutorialFinished},
      {TutorialKeys::RotationalMode, states.RotationalModeTutorialFinished},
      {TutorialKeys::Guild, states.GuildTutorialShowed},
      {TutorialKeys::RotationalGoldRush, states.RotationalModeGoldRushTutorialFinished()},
      {TutorialKeys::GuildJoined, states.GuildJoinedTutorialFinished},
      {TutorialKeys::UpgradeItemWarning, states.UpgradeItemWarningTutorialFinished},
      {TutorialKeys::Collection, states.CollectionTutorialFinished},
      {TutorialKeys::RotationalDungeon, states.RotationalModeDungeonTutorialFinished()},
      {TutorialKeys::NewBlueprint, states.NewBlueprintTutorialFinished},
      {TutorialKeys::Booster, states.BoosterTutorialFinished},
      {TutorialKeys::UpgradeLevelItem, states.UpgradeLevelItemTutorialFinished()},
      {TutorialKeys::UpgradeItemWarningOtherSlot, states.UpgradeItemWarningOtherSlotTutorialFinished},
      {TutorialKeys::PickItem, states.PickItemTutorialFinished},
      {TutorialKeys::DonateItemWarning, states.UpgradeItemWarningTutorialFinished},
      {TutorialKeys::RotationalPortals, states.RotationalModePortalTutorialFinished()},
      {TutorialKeys::Talents, states.TalentsTutorialShowed},
      {TutorialKeys::UpgradeRarityItem, states.UpgradeRarityItemTutorialFinished()},
      {TutorialKeys::PutOnStrongestItem, states.PutOnStrongestItemTutorialFinished},
      {TutorialKeys::HardMode, states.HardMode},
      {TutorialKeys::OpenChest, states.OpenChestTutorialFinished},
      {TutorialKeys::UpgradeStrongestItem, states.UpgradeStrongestItemTutorialFinished},
  };
  for (const auto& [name, isSet] : flags) {
    if (name == key) return isSet;
  }
  return std::nullopt;
}

}  // namespace

void TutorialService::OnInjected() {
  _abilitiesActivationConfig->SetSettings(_settingsConfig);
  _sessionManager->OnMenuToGame.Subscribe(this, &TutorialService::OnStartGameFromMenu);
  _sessionManager->OnBackToMenu.Subscribe(this, &TutorialService::OnBackToMenu);
  _upgradeItemManager->ItemLevelUpgraded.Subscribe(this, &TutorialService::OnItemLevelUpgraded);
  _upgradeItemManager->ItemRarityUpgraded.Subscribe(this, &TutorialService::OnItemRarityUpgraded);
  _socialNetwork->GroupInfoUpdated().Subscribe(this, &TutorialService::GroupInfoUpdated);
}

// Only a hero lost in the tutorial's rooms comes back to the menu before their end. The menu's tutorials and the rest
// of its start wait for those rooms to be over, and so does its play button, which would start nothing: he goes
// through them again, as the next launch would take him. A run given up because its room had no hero is not begun
// again: it would be given up again, round and round.
void TutorialService::OnBackToMenu() {
  if (!TutorialIsCompleted() && _localDataBase->PlayerLastExitGameState == ExitGameState::PlayerDead)
    _tutorialAgain = LoadTutorialAgain();
}

Task<> TutorialService::LoadTutorialAgain() {
  // The menu's other listeners first: one of them forgets the run that has just ended.
  co_await NextFrame();
  LoadTutorial(Action<>(this, [] {}));
}

void TutorialService::OnItemLevelUpgraded() { _shownTutorialsInMeta.UpgradeStrongestItem = true; }

void TutorialService::OnItemRarityUpgraded() {
  if (!GetTutorialStates().UpgradeRarityItemTutorialFinished())
    GetTutorialStates().SetUpgradeRarityItemTutorialFinished(true);
}

void TutorialService::GroupInfoUpdated(const std::optional<GroupInfo>& group) {
  _conditions->justJoinedToClan = group && !group->Id.empty();
  if (_conditions->justJoinedToClan) _questTriggersHandler->CheckTrigger(QuestStrings::JoinGuild, "");
}

void TutorialService::SetScreenManager(Ref<ScreenManager> screenManager) {
  _screenManager = screenManager;
  _conditions->screenManager = screenManager;
}

TutorialStates& TutorialService::GetTutorialStates() const { return _saveGame->TutorialStates; }

void TutorialService::LoadTutorial(Action<> onTutorialLoaded) {
  _localDataBase->GameModeStates = GameModeState::Tutorial;
  _localDataBase->LevelModel()->LevelsSequence = _tutorialLevelsConfig->StageLevels;
  _localDataBase->InGame = true;
  _sessionManager->LoadGame(std::move(onTutorialLoaded)).Forget();
}

void TutorialService::TutorialCompleted() { GetTutorialStates().TutorialLevelsWereFinished = true; }

bool TutorialService::TutorialIsCompleted() const { return GetTutorialStates().TutorialLevelsWereFinished; }

void TutorialService::LoadProloguePreset() {
  _localDataBase->GameModeStates = GameModeState::Prologue;
  _sessionManager
      ->LoadCustomPreset(_prologueLevelsConfig, /*showCutscene=*/false, /*stageIndex=*/0, /*levelIndex=*/1,
                         /*startFromMenu=*/false)
      .Forget();
}

void TutorialService::StartTimer(Action<> action) {
  StopTimer();
  _timer = WaitForIdlePlayer(std::move(action));
}

Task<> TutorialService::WaitForIdlePlayer(Action<> action) {
  for (float idle = 0; idle < kIntervalInSeconds; idle += Time::UnscaledDeltaTime()) {
    co_await NextFrame();
    if (Input::AnyKeyDown()) co_return;
    // A hero who walks on with the key or finger that went down in the room before is not idle either: his idle time
    // counts from when he lets go, lest the hint come up over the angel's offer that he walked into and take its tap.
    if (Input::TouchCount() > 0 || Input::Axes() != Vector2::Zero) idle = 0;
    // Nor is one who reads an offer or the pause screen, which stop the game: the hint would darken it and take the
    // tap meant for it. His idle time counts from when the game goes on.
    if (Time::TimeScale() == 0) idle = 0;
  }
  if (action) action();
}

void TutorialService::RunTutorialChecking() {
  TutorialRunning = true;
  SetTransparentBlock(true);
  _rootScheduler->AddUpdatable(Ref<IUpdate>(this));
  SetState(STATE_WAITING);
  _conditions->isTalentsTutorialShown = false;
  Wait();
}

void TutorialService::OnUpdate(float /*dt*/, float /*timeScale*/) {
  if (VantoricCheat::Get()->DisableTutorial() && _state != STATE_WAITING) SetState(STATE_WAITING);

  if (_state == STATE_WAITING) {
    Wait();
  } else if (TutorialIsRunning() && HasEnded()) {
    if (_state == TutorialKeys::GuildJoined) _socialNetwork->GroupInfoUpdated().UnsubscribeAll(this);
    SetState(STATE_WAITING);
  }
}

bool TutorialService::CheckStartGameTutorials() {
  if (_state == TutorialKeys::InstantLoot || _state == TutorialKeys::HardMode) return false;
  return _state != STATE_WAITING || CheckPutOnStrongestItemTutorial() || CheckUpgradeStrongestItemTutorial() ||
         (_conditions->IsBoosterDue() && TryStart(TutorialKeys::Booster));
}

bool TutorialService::IsAnyTutorialReady() const {
  return _conditions->IsAnyReady({this, &TutorialService::IsOffered});
}

void TutorialService::RunTutorialNotEnoughResourcesToShop(Shared<ConsumablesInfo> missingConsumables) {
  TryStart(TutorialKeys::NotEnoughResourcesToShop,
           New<NotEnoughResourcesTutorialData>(std::move(missingConsumables), TutorialKeys::NotEnoughResourcesToShop));
}

void TutorialService::RunTutorialNotEnoughResourcesToFight(Shared<ConsumablesInfo> missingConsumables) {
  TryStart(TutorialKeys::NotEnoughResourcesToFight,
           New<NotEnoughResourcesTutorialData>(std::move(missingConsumables), TutorialKeys::NotEnoughResourcesToFight));
}

void TutorialService::RunUpgradeItemWarningTutorial() { TryStart(TutorialKeys::UpgradeItemWarning); }
void TutorialService::RunDonateItemWarningTutorial() { TryStart(TutorialKeys::DonateItemWarning); }
void TutorialService::RunUpgradeItemWarningOtherSlotTutorial() { TryStart(TutorialKeys::UpgradeItemWarningOtherSlot); }

void TutorialService::SetState(std::string state) {
  _state = std::move(state);
  StateChanged.Raise();
}

void TutorialService::OnStartGameFromMenu() {
  _shownTutorialsInMeta = {};
  _rootScheduler->RemoveUpdatable(Ref<IUpdate>(this));
  SetState(STATE_NONE);
}

void TutorialService::Wait() {
  if (IsBlocked || _screenManager->IsAnyScreenLoading() || !_screenManager->IsScreenOpen(ScreensNames::Menu) ||
      !_screenManager->IsQueueEmpty(kOverlayOrder))
    return;

  if (!VantoricCheat::Get()->DisableTutorial()) {
    if (_conditions->IsBoosterDue() && TryStart(TutorialKeys::Booster)) return;
    if (_screenManager->GetOpenScreenCountWithOrder(kPopupOrder, true) > 0 ||
        _screenManager->GetScreenCountInQueue(kPopupOrder, true) > 0)
      return;
    if (const auto key = _conditions->FirstDue({this, &TutorialService::IsOffered})) {
      _conditions->isTalentsTutorialShown |= *key == TutorialKeys::Talents;
      TryStart(*key);
      return;
    }
  }
  if (_transparentBlockActive) SetTransparentBlock(false);
  TutorialRunning = false;
}

bool TutorialService::HasEnded() const {
  if (_state == TutorialKeys::ForceToPlay) return true;
  const Ref<ScreenBase> overlay = _screenManager->GetLoadedScreen(ScreensNames::TutorialDarkScreen);
  return overlay && !overlay->IsActive() && IsFinished(_state, GetTutorialStates()).value_or(true);
}

// A key that the overlay has no tutorial for would never end, and so lock the menu.
bool TutorialService::IsOffered(const std::string& key) const {
  return Assets::Load<TutorialScreenController>(kOverlayPrefab)->HasTutorial(key);
}

bool TutorialService::TryStart(const std::string& key, Shared<IScreenData> data) {
  if (!IsOffered(key)) return false;
  if (!data) data = New<TutorialDarkScreenInMetaData>(key);
  SetState(key);
  _screenManager->ShowScreen(ScreensNames::TutorialDarkScreen, data);
  return true;
}

bool TutorialService::CheckPutOnStrongestItemTutorial() {
  TutorialStates& states = GetTutorialStates();
  if (!IsOffered(TutorialKeys::PutOnStrongestItem) ||
      !MayOfferContextTutorial(_settingsConfig->TutorContextChangeCount, states.TutorContextChangeCount))
    return false;
  if (states.PutOnStrongestItemShowTutorialCount > kMaxPutOnOffers || _shownTutorialsInMeta.PutOnStrongestItem ||
      !_conditions->HasStrongerItemInBag())
    return false;

  states.PutOnStrongestItemTutorialFinished = false;
  ++states.PutOnStrongestItemShowTutorialCount;
  _shownTutorialsInMeta.PutOnStrongestItem = true;
  return TryStart(TutorialKeys::PutOnStrongestItem);
}

bool TutorialService::CheckUpgradeStrongestItemTutorial() {
  TutorialStates& states = GetTutorialStates();
  if (!IsOffered(TutorialKeys::UpgradeStrongestItem) || !states.UpgradeLevelItemTutorialFinished() ||
      !MayOfferContextTutorial(_settingsConfig->TutorContextUpgradeCount, states.TutorContextUpgradeCount))
    return false;
  if (states.UpgradeStrongestItemShowTutorialCount > kMaxUpgradeOffers || _shownTutorialsInMeta.UpgradeStrongestItem ||
      !_conditions->CanUpgradeWornItem())
    return false;

  states.UpgradeStrongestItemTutorialFinished = false;
  ++states.UpgradeStrongestItemShowTutorialCount;
  _shownTutorialsInMeta.UpgradeStrongestItem = true;
  return TryStart(TutorialKeys::UpgradeStrongestItem);
}

bool TutorialService::MayOfferContextTutorial(int limit, int timesFinished) const {
  return (limit < 0 || timesFinished < limit) && GetTutorialStates().EnableContextTutorials &&
         _localDataBase->GameModeStates == GameModeState::Normal &&
         _saveGame->LastUnlockedChapterIndex() <= kLastContextChapter;
}

void TutorialService::SetTransparentBlock(bool isActive) {
  const auto menu = _screenManager->GetLoadedScreen<MenuScreen>(ScreensNames::Menu);
  if (!menu) return;
  menu->SetActiveTransparentBlock(isActive);
  _transparentBlockActive = isActive;
}

}  // namespace torvane
