/*
 * Queues the screens that give abilities during a run and passes the player's choice on. The
 * delayed offers note the run's id, wait, and go on only if that run is still being played.
 * Choices from the ability, devil's and card game screens come back through wrappers that call the
 * asker first and then OnNewEffectSelect, which raises the event; the booster notice has no asker,
 * so its effect is announced here when the wait for its screen ends. The card games differ only in
 * the arguments they hand to CallSharper.
 */
#include "game/ui/run/abilities/abilities_view_manager.h"

#include "engine/async/waits.h"
#include "game/data/local_data_base.h"
#include "game/data/run_enums.h"
#include "game/effects/base_effect.h"
#include "game/run/player_progress.h"
#include "game/ui/run/abilities/choose_ability_data.h"
#include "game/ui/run/offers/ability_notice_screens.h"
#include "game/ui/run/offers/encounter_screen_data.h"
#include "game/ui/run/pause/pause_screen.h"
#include "game/ui/run/sharper/sharper_config.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

namespace {

// Compared with the effect's type name. A heal still reaches the asker's callback, but raises no
// event.
constexpr char kHeal[] = "ActiveEffectHeal";

}  // namespace

Task<> AbilitiesViewManager::ChooseAbilityAsync(Action<Ref<BaseEffect>> onEffectChosen, int abilitiesCount,
                                                std::vector<std::string> abilities, float delay,
                                                std::string chestName) {
  // Read before the delay, because afterwards CurrentRun may already belong to the next run. A
  // request made in run 7 that wakes in run 8 compares 8 with 7 and ends without a screen.
  const int64_t run = CurrentRun();
  co_await Delay(delay);
  if (!IsStillOn(run)) co_return;
  const Ref<ScreenBase> screen = co_await _screenManager->LoadScreen(ScreensNames::AbilityChoose);
  // Kept here as well as handed to the screen, because the loop below reads its Outcome once a
  // frame. The wait ends when the outcome is no longer Pending, or when the screen reference is
  // empty, so a screen that is gone cannot hold the caller forever.
  const auto data = New<ChooseAbilityData>(ThenAnnounce(std::move(onEffectChosen)), abilitiesCount,
                                           std::move(abilities), std::move(chestName));
  _screenManager->ShowQueuedScreen(ScreensNames::AbilityChoose, data);
  while (screen && data->Outcome == ChoiceOutcome::Pending) co_await NextFrame();
}

Task<> AbilitiesViewManager::AddBoosterAbilityAsync(std::string effectName, std::string activeBooster, float delay) {
  const int64_t run = CurrentRun();
  co_await Delay(delay);
  if (!IsStillOn(run)) co_return;
  const Ref<ScreenBase> loaded = co_await _screenManager->LoadScreen(ScreensNames::BoosterAbilityScreen);
  // If this gives nothing, the wait below ends at once and the effect is still announced.
  const Ref<BoosterAbilityScreen> screen = loaded.As<BoosterAbilityScreen>();
  // The effect's name is passed without a move, since it is needed again after the wait.
  _screenManager->ShowQueuedScreen(ScreensNames::BoosterAbilityScreen,
                                   New<BoosterAbilityScreenData>(effectName, std::move(activeBooster)));
  while (screen && screen->IsActive() && !screen->IsError()) co_await NextFrame();
  // Also reached when the screen reports an error, so a notice that fails does not keep the
  // ability from being announced.
  OnNewEffectSelect(effectName);
}

void AbilitiesViewManager::OnNewEffectSelect(const std::string& effect) {
  if (effect != kHeal) OnNewEffectAdd.Raise(effect);
}

Action<Ref<BaseEffect>> AbilitiesViewManager::ThenAnnounce(Action<Ref<BaseEffect>> onEffectChosen) {
  // The asker's callback is captured by value, as the choice is made after this function has
  // returned. It runs before the announcement, so listeners of the event hear of the effect once
  // the asker has dealt with it. The effect must not be null, because its name is read here.
  return {this, [this, onEffectChosen](Ref<BaseEffect> effect) {
            onEffectChosen(effect);
            OnNewEffectSelect(effect->EffectTypeName());
          }};
}

Ref<PauseScreen> AbilitiesViewManager::LoadedPauseScreen() const {
  return _screenManager->GetLoadedScreen<PauseScreen>(ScreensNames::Pause);
}

void AbilitiesViewManager::OnAbilityAdded(const std::vector<std::string>& abilities) {
  // Looked up afresh on each call instead of being stored, so no reference to an unloaded screen
  // is kept between calls.
  const Ref<PauseScreen> pause = LoadedPauseScreen();
  if (!pause) return;
  for (const std::string& name : abilities) pause->AddAbility(name);
}

void AbilitiesViewManager::OnAbilityRemoved(const std::string& name) {
  if (const Ref<PauseScreen> pause = LoadedPauseScreen()) pause->RemoveAbility(name);
}

void AbilitiesViewManager::ClearAllAbilities() {
  if (const Ref<PauseScreen> pause = LoadedPauseScreen()) pause->ClearAbilities();
}

void AbilitiesViewManager::GetDevilsOffer(Action<Ref<BaseEffect>> onEffectChosen, float delta, Action<> onCancelAction,
                                          Ref<BaseEffect> effect, Action<> onScreenOpened) {
  // Only the acceptance is wrapped. The cancel action goes through as it is, so a refusal
  // announces nothing from here.
  _screenManager->ShowQueuedScreen(ScreensNames::Devil, New<DevilsOfferData>(ThenAnnounce(onEffectChosen), delta,
                                                                             onCancelAction, effect, onScreenOpened));
}

bool AbilitiesViewManager::InDungeon() const { return _localDataBase->PlayerProgress->InDungeon(); }

int64_t AbilitiesViewManager::CurrentRun() const { return _localDataBase->PlayerProgress->RunId; }

// Both tests are needed: InGame covers the time when no run is being played, and the id tells the
// old run from a new one that has already begun.
bool AbilitiesViewManager::IsStillOn(int64_t run) const { return _localDataBase->InGame && CurrentRun() == run; }

void AbilitiesViewManager::CallSharper(SharperCallback onCallFinished, Action<> onScreenOpen, Ref<SharperConfig> config,
                                       PanelType panelType, bool isBadSharper, NeutralNpcEnum npc) {
  // The selected card is a variant, and a string in it is the name of an ability. Any other kind
  // of card goes to the asker alone and raises no event.
  const SharperCallback finish(this, [this, onCallFinished](const SharperCardsData& result) {
    onCallFinished(result);
    if (const auto* ability = std::get_if<std::string>(&result.SelectedCard)) OnNewEffectSelect(*ability);
  });
  // The flag made from !config is true exactly when no configuration is given, so the two
  // arguments cannot disagree.
  _screenManager->ShowQueuedScreen(
      ScreensNames::GamblerAbilityChooseScreen,
      New<GamblerScreenData>(finish, config, panelType, onScreenOpen, isBadSharper, !config, npc));
}

void AbilitiesViewManager::CallUsualGambler(SharperCallback onCallFinished, Action<> onScreenOpen) {
  // The place is checked at the time of the call, so the same method serves both the dungeon and
  // the ordinary run.
  CallSharper(onCallFinished, onScreenOpen, InDungeon() ? _dungeonUsualSharperConfig : _usualSharperConfig,
              PanelType::JustPlay, /*isBadSharper=*/false, NeutralNpcEnum::AdsCardSharper);
}

void AbilitiesViewManager::CallDarkGambler(SharperCallback onCallFinished, Action<> onScreenOpen) {
  // Marked as a bad sharper just like CallBadDarkGambler; the two differ only in their
  // configurations.
  CallSharper(onCallFinished, onScreenOpen, InDungeon() ? _dungeonDarkSharperConfig : _darkSharperConfig,
              PanelType::AcceptDecline, /*isBadSharper=*/true, NeutralNpcEnum::AdsCardSharper);
}

void AbilitiesViewManager::CallBadDarkGambler(SharperCallback onCallFinished, Action<> onScreenOpen) {
  CallSharper(onCallFinished, onScreenOpen, InDungeon() ? _dungeonDarkBadSharperConfig : _darkBadSharperConfig,
              PanelType::AcceptDecline, /*isBadSharper=*/true, NeutralNpcEnum::AdsCardSharper);
}

void AbilitiesViewManager::CallBossSharper(SharperCallback onCallFinished, Action<> onScreenOpen) {
  // Uses one configuration both in and out of the dungeon.
  CallSharper(onCallFinished, onScreenOpen, _bossSharperConfig, PanelType::JustPlay, /*isBadSharper=*/false,
              NeutralNpcEnum::AdsCardSharper);
}

void AbilitiesViewManager::CallAdsSharper(SharperCallback onCallFinished, Action<> onScreenOpen) {
  // Does not check for the dungeon. The caller has to choose between this and
  // CallDungeonAdsSharper, which also reports a different NPC.
  CallSharper(onCallFinished, onScreenOpen, _adsSharperConfig, PanelType::OnlyForAds, /*isBadSharper=*/false,
              NeutralNpcEnum::AdsCardSharper);
}

void AbilitiesViewManager::CallStartSharper(SharperCallback onCallFinished, Action<> onScreenOpen) {
  CallSharper(onCallFinished, onScreenOpen, _startSharperConfig, PanelType::JustPlay, /*isBadSharper=*/false,
              NeutralNpcEnum::StartSharper);
}

void AbilitiesViewManager::CallDungeonAdsSharper(SharperCallback onCallFinished, Action<> onScreenOpen) {
  CallSharper(onCallFinished, onScreenOpen, _dungeonAdsSharperConfig, PanelType::OnlyForAds, /*isBadSharper=*/false,
              NeutralNpcEnum::DungeonAdsCardSharper);
}

void AbilitiesViewManager::CallBadSharperAgain(SharperCallback onCallFinished, Action<> onScreenOpen,
                                               PanelType panelType) {
  // The null configuration asks for the last game's cards, so a game must have been dealt before
  // this call.
  CallSharper(onCallFinished, onScreenOpen, nullptr, panelType, /*isBadSharper=*/true, NeutralNpcEnum::AdsCardSharper);
}

}  // namespace torvane
