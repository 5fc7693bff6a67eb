#include "game/run/death/player_death.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/maths/geometry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "game/analytics/analytics.h"
#include "game/analytics/events_helper.h"
#include "game/analytics/watchers/watchers_collection.h"
#include "game/battle/characters/views/character_interfaces.h"
#include "game/battle/components/animation_trigger_names.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/components/state_components.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/battle/systems/spawn_waves_system.h"
#include "game/config/ab/misc_ab_configuration.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/game_constants.h"
#include "game/core/game_events.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/spells/spell_gun_system.h"
#include "game/effects/statuses/chill_effect.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/inventory/skins/character_skin_manager.h"
#include "game/modes/rotational_mode_service.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/quests/journal/game_event_records.h"
#include "game/quests/journal/i_event_manager.h"
#include "game/quests/quest_strings.h"
#include "game/quests/triggers/quest_triggers_handler.h"
#include "game/run/death/death_system.h"
#include "game/run/launch/actions_cost_config.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"
#include "game/run/room_model.h"
#include "game/run/run_analytics.h"
#include "game/run/session_manager.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/shop/ads/ads.h"
#include "game/shop/currency_glyphs.h"
#include "game/shop/shop_service.h"
#include "game/ui/dialogs/agreement_dialog_screen.h"
#include "game/ui/run/abilities/abilities_view_manager.h"
#include "game/ui/run/bars/hp_bars_screen.h"
#include "game/ui/run/hud/hud_screen.h"
#include "game/ui/run/offers/revive_data.h"
#include "game/ui/run/offers/rewarded_offer.h"
#include "game/ui/run/pause/pause_screen.h"
#include "game/ui/run/result/reward_data.h"
#include "game/ui/run/result/reward_screen_helper.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/shop/shop_lot_purchase_screen_data.h"

namespace torvane {

namespace {

/// The real seconds that the hero's fall is given.
constexpr float kFallTime = 2.0f;
/// The floor kept between the top of a fallen hero's head and the wall's stones, as his head is as wide as that.
constexpr float kHeadRoom = 1;
/// The turns that he may take as he falls, each way, nearest his own facing first, up to a half turn.
constexpr float kTurnStep = 10, kFarthestTurn = 180;

constexpr float kOfferTime = 9.0f;
constexpr float kReviveVfxTime = 2.0f;
constexpr int kSpellGunSlots = 4;
constexpr char kExtraLife[] = "ExtraLife";

/// How tall he stands over his feet, by his body's parts as they are drawn upright.
float StandingHeight(const Transform& hero) {
  float top = 0;
  for (const Ref<SkinnedMeshRenderer>& part : hero.GetComponentsInChildren<SkinnedMeshRenderer>())
    top = std::max(top, part->GetBounds().Max().y - hero.Position().y);
  return top;
}

/// He falls on his back, and lies his height behind his feet: by a wall, with his back to it, he would lie over its
/// stones and out of the room. He turns as he goes down, the least that lays him on the floor, the top of his head
/// clear of the wall. The floor is the room's grid, seen from above (x and z).
void TurnToFallOnTheFloor(Transform& hero, Rect floor) {
  const float reach = StandingHeight(hero);
  const Vector3 feet = hero.Position();
  const Rect clear = floor.Grown(-kHeadRoom);
  const auto fits = [&](Vector3 facing) {
    const Vector3 head = feet - facing * reach;
    return clear.Contains({head.x, head.z});
  };
  const Vector3 facing = hero.Forward().WithY(0).Normalized();
  if (reach <= 0 || facing == Vector3::Zero || fits(facing)) return;
  for (float turn = kTurnStep; turn <= kFarthestTurn; turn += kTurnStep) {
    for (const float way : {turn, -turn}) {
      const Vector3 turned = Quaternion::AngleAxis(way, Vector3::Up) * facing;
      if (!fits(turned)) continue;
      hero.SetRotation(Quaternion::LookRotation(turned));
      return;
    }
  }
}

}  // namespace

void PlayerDeath::Process() {
  if (_playerState == PlayerState::Alive) {
    Die();
  } else if (_playerState == PlayerState::Dead) {
    SetToWaitingState(false);
    PlayerDied().Forget();
  }
  if (const auto bars = _screenManager->GetLoadedScreen<HPBarsScreen>(ScreensNames::HPBars))
    bars->ForceSetValueForPlayer(0);
}

void PlayerDeath::Die() {
  _questTriggersHandler->CheckTrigger(QuestStrings::Die, QuestStrings::Count);
  RemovePlayerNegativeEffectsInNextFrame().Forget();
  if (CheckIfSecondChanceAvailable()) return;

  _localDataBase->PlayerProgress->IsPlayerDead = true;
  // The frame in which the pause opened was already under way, and its blow felled him under the pause.
  if (const auto pause = _screenManager->GetLoadedScreen<PauseScreen>(ScreensNames::Pause)) pause->GiveWayToTheFall();
  _playerProgressManager->SaveGameSession();
  SetToWaitingState(true);
  (_localDataBase->PlayerProgress->ReviveCount() > 0 ? TryToRevive() : PlayerDied()).Forget();
}

bool PlayerDeath::CheckIfSecondChanceAvailable() {
  auto& effects = _localDataBase->PlayerEntity->GetComponent<CharacteristicsComponent>()->data.effectsDictionary;
  for (const auto& [key, entry] : effects) {
    const Ref<Entity> effectEntity = entry;
    const auto ability = effectEntity ? effectEntity->GetComponent<PlayerPassiveAbilityComponent>() : nullptr;
    const Shared<BaseEffect> effect = ability ? ability->data.baseEffect : nullptr;
    if (!effect || effect->EffectTypeName() != kExtraLife) continue;

    // It goes before the revive writes the run file, or a resumed run would have it back.
    effects.erase(int{key});
    RevivePlayerInternal(ImmortalityTimeForExtraLife, true);
    _deathSystem->EntityManager->RemoveEntity(effectEntity->Id);
    _abilitiesViewManager->OnAbilityRemoved(kExtraLife);
    effect->Destroy();
    return true;
  }
  return false;
}

Task<> PlayerDeath::RemovePlayerNegativeEffectsInNextFrame() {
  const Ref<EntityManager> entities = _deathSystem->EntityManager;
  const int heroId = _localDataBase->PlayerEntity->Id;
  co_await WaitForEndOfFrame();
  if (!entities) co_return;
  // Every one of them: a second chill left on would slow him on, frosted over, once he is raised.
  while (const auto chill = EffectsHelper::TryGetTickEffect(
             heroId, entities, [](const Ref<BaseEffect>& effect) { return effect.Is<ChillEffect>(); })) {
    chill->effect->DeinitEffect(entities->GetEntityById(chill->tickableEntityId), entities);
    entities->RemoveEntity(chill->tickableEntityId);
  }
}

void PlayerDeath::SetToWaitingState(bool playSound) {
  _playerState = PlayerState::AnimationWait;
  ShowFallen(true);
  if (playSound)
    _soundManager->OneShotSound(
        SoundsVariables::GetPlayerDeathSoundKey(_characterSkinManager->SelectedCharacterSkinKey()));
  if (const Ref<HUDScreen> hud = HUDScreen::FindLoaded(*_screenManager)) hud->DisableButtons();
  _screenManager->CloseScreen(ScreensNames::Joystick);
  if (const auto aim = _localDataBase->PlayerEntity->GetComponent<AimComponent>()) aim->Reset();
  SetBattlePaused(true);
}

void PlayerDeath::SetBattlePaused(bool paused) {
  paused ? _rotationalModeService->PauseMode() : _rotationalModeService->PlayMode();
  _spawnWavesSystem->WaveState = paused ? WaveState::Paused : WaveState::Playing;
  GameStage& stage = _localDataBase->RoomModel->gameStage;
  // A revive gives the fight back as it stood, unless the room has moved on meanwhile: an arena that he had not yet
  // entered, taken up as a battle, would find no monster come and call itself won. An extra life takes the blow before
  // the fight pauses, and leaves it as it is.
  if (paused) {
    if (!_stageBeforeTheFall) _stageBeforeTheFall = stage;
    if (stage != GameStage::AfterBattle) stage = GameStage::BeforeBattle;
  } else if (const std::optional<GameStage> before = std::exchange(_stageBeforeTheFall, std::nullopt)) {
    if (stage == GameStage::BeforeBattle) stage = *before;
  }
}

void PlayerDeath::ShowFallen(bool isFallen) {
  if (isFallen) {
    const Vector3 origin = Helpers::EnvironmentSceneOffset();
    TurnToFallOnTheFloor(*_localDataBase->PlayerEntity->GameObjectController->GetTransform(),
                         Rect({origin.x, origin.z}, _localDataBase->RoomModel->GridSize.ToVector2() * kCellSize));
  }
  const Ref<Animator> animator = _localDataBase->PlayerEntity->GameObjectController.As<IAnimator>()->GetAnimator();
  animator->SetBool(AnimationTriggerNames::IsDeath, isFallen);
  animator->SetLayerWeight(animator->GetLayerIndex(AnimationTriggerNames::TopLayer), isFallen ? 0.0f : 1.0f);
}

Task<> PlayerDeath::TryToRevive() {
  co_await DelayRealtime(kFallTime);
  _playerState = PlayerState::Pending;
  _screenManager->ShowScreen(ScreensNames::ReviveScreen, CreateReviveData());
}

Shared<ReviveData> PlayerDeath::CreateReviveData() {
  const int potions = _saveGame->Consumables->RevivalPotion();
  const bool hasPotion = potions > 0;
  const std::string price =
      hasPotion ? Format("{0}<br><size=80%>1/{1}{2}</size>", Helpers::TryGetTranslation("revive_button"), potions,
                         CurrencyGlyphs::GetByName(CurrencyGlyph::RevivalPotion))
                : Format("{0} {1}", GemsPrice(), CurrencyGlyphs::GetByName(CurrencyGlyph::Gems));
  const bool isVideoDrawn = _abConfiguration->AdsReviveProbability >= CashedRandomGenerator::RangeInt(1, 100);
  const bool canShowVideo = !hasPotion && isVideoDrawn && _ads->RewardedVideoModule()->IsRewardVideoAvailable();

  const Action<> pay(this, [this, hasPotion] { RevivePlayer(hasPotion ? Method::REVIVAL_POTION : Method::GEMS); });
  const Action<> decline(this, [this] {
    _analytics->LogRevivalEvent(_localDataBase, Method::NONE, false);
    SetPlayerStatAsDied();
  });
  const Action<> runOut(this, [this] { SetPlayerStatAsDied(); });
  const Action<> watch(this, [this] { OnRewardedVideoViewedAction(); });
  return New<ReviveData>(Helpers::TryGetTranslation("reborn"), price, "", pay, decline, kOfferTime, runOut, watch,
                         canShowVideo, /*hideGemsPanel=*/hasPotion, /*hideRevivePanel=*/false,
                         /*hideScreenOnFreeSpaceClick=*/false);
}

std::string PlayerDeath::GemsPrice() const {
  const ConsumablesInfo& price = *_reviveCostConfig->HardPrice;
  return Format("{0}{1}</color>", GameConstants::PriceOnButtonColorTag(_saveGame->Consumables->IsEnoughFor(price)),
                price.Gems());
}

void PlayerDeath::SetOfferTimerPaused(bool paused) {
  if (const auto offer = _screenManager->GetLoadedScreen<TimedAgreementDialogScreen>(ScreensNames::ReviveScreen))
    offer->SetTimerPaused(paused);
}

void PlayerDeath::SetPlayerStatAsDied() {
  if (_playerState != PlayerState::Pending) return;
  _playerState = PlayerState::Dead;
  _screenManager->CloseScreen(ScreensNames::ReviveScreen);
  _deathSystem->DestroyEntity(_localDataBase->PlayerEntity);
}

void PlayerDeath::OnRewardedVideoViewedAction() {
  _screenManager->ShowScreen(ScreensNames::AsyncOp);
  ShowRewardedOffer(_ads, _analytics, EventConstants::ADS_SOURCE::REVIVE_SCREEN,
                    {this, [this](bool isRewarded, bool) {
                       _screenManager->CloseScreen(ScreensNames::AsyncOp);
                       if (isRewarded) return RevivePlayer(Method::REWARDED_VIDEO);
                       _screenManager->ShowScreen(ScreensNames::ReviveScreen, CreateReviveData());
                       SetOfferTimerPaused(false);
                     }});
}

void PlayerDeath::RevivePlayer(Method method) {
  // The offer takes taps while it closes.
  if (_playerState != PlayerState::Pending) return;

  Shared<ConsumablesInfo> price;
  if (method == Method::REVIVAL_POTION) {
    if (!_revivePotionPrice) _revivePotionPrice = New<ConsumablesInfo>();
    _revivePotionPrice->SetRevivalPotion(1);
    price = _revivePotionPrice;
  } else if (method == Method::GEMS) {
    price = _reviveCostConfig->HardPrice;
    if (!_saveGame->Consumables->IsEnoughFor(*price)) return OfferGems();
  }

  _analytics->LogRevivalEvent(_localDataBase, method, true);
  if (price) {
    _analytics->LogInAppPurchase("CORE_REVIVE", EventConstants::PURCHASE_TYPE_ID::CORE_REVIVE, 1,
                                 EventsHelper::CreateConsumablesParameters(price));
    _saveGame->Consumables->Remove(*price);
  }
  RevivePlayerInternal(ImmortalityTimeDefault, false);
  // The run's file now holds the revive, and the save must hold its price, or a game killed before the run's end would
  // give the price back and keep the revive. A save that cannot be written must not undo the revive.
  if (price) Guarded([this] { _saveGameManager->Save(); }, "Saving the revive's price");
}

void PlayerDeath::OfferGems() {
  SetOfferTimerPaused(true);
  const std::optional<ShopLotInBlock> pack =
      _shopService->TryGetShopBlockAndLotForNotEnoughGems(CeilToInt(_reviveCostConfig->HardPrice->Gems()));
  if (!pack) return;

  using Outcome = ShopLotPurchaseScreenData::Outcome;
  const Outcome failed(this, [this](const auto&...) { _screenManager->CloseScreen(ScreensNames::FastPurchaseScreen); });
  const Outcome bought(this, [this](const auto&...) {
    _screenManager->CloseScreen(ScreensNames::FastPurchaseScreen);
    RevivePlayer(Method::GEMS);
  });
  _screenManager->ShowScreen(ScreensNames::FastPurchaseScreen,
                             New<ShopLotPurchaseScreenData>(pack->block, pack->lot, bought, failed));
  _screenManager->OnScreenClose.Subscribe(this, &PlayerDeath::OnScreenClosed);
}

void PlayerDeath::OnScreenClosed(const std::string& screenName) {
  if (screenName != ScreensNames::FastPurchaseScreen) return;
  _screenManager->OnScreenClose.Unsubscribe(this, &PlayerDeath::OnScreenClosed);
  SetOfferTimerPaused(false);
}

void PlayerDeath::RevivePlayerInternal(float immortality, bool isExtraLife) {
  const Ref<Entity> hero = _localDataBase->PlayerEntity;
  if (!hero->GameObjectController)
    return FirebaseAnalyticsWrapper::LogError("characterEntity.GameObjectController == null");
  ShowTheFightAgain(hero);
  HealWhole(hero);
  CountTheRevive(isExtraLife);
  hero->GetComponent<ImmortalityComponent>()->Timer = immortality;
  _screenManager->CloseScreen(ScreensNames::ReviveScreen);
  SetBattlePaused(false);
  _localDataBase->GameEvents->InvokeRevivePlayer(isExtraLife);
}

void PlayerDeath::ShowTheFightAgain(Ref<Entity> hero) {
  if (const Ref<HUDScreen> hud = HUDScreen::FindLoaded(*_screenManager)) hud->EnableButtons();
  _screenManager->ShowScreen(ScreensNames::Joystick);
  const Ref<Transform> body = hero->GameObjectController->GetTransform();
  _gamePool->VFXPool->SpawnAndDestroy(ReviveVfx, kReviveVfxTime, body->Position(), Quaternion::Identity, body);
}

void PlayerDeath::HealWhole(Ref<Entity> hero) {
  ParametersDataCollection& parameters = *CharacteristicsComponent::Of(hero)->MainParams;
  const float healthMax = parameters.FloatOr(CharacteristicsNames::HealthMax);
  const float healthBefore = parameters.FloatOr(CharacteristicsNames::Health);
  parameters.SetFloat(CharacteristicsNames::Health, healthMax);
  // What answers his health, such as the armour of a hero close to death, must see him whole again, not at the next
  // blow or heal.
  _equipSetManagerGame->OnHPChange(healthMax - healthBefore);
  _analytics->GetWatchersCollection().BattleLevelEndData.SetEndHealth(CeilToInt(healthMax));
}

void PlayerDeath::CountTheRevive(bool isExtraLife) {
  PlayerProgress& run = *_localDataBase->PlayerProgress;
  // An extra life takes the blow before the hero falls: it spends none of the run's revives, and the spell guns keep
  // what they have.
  if (!isExtraLife) {
    run.SetReviveCount(run.ReviveCount() - 1);
    ShowFallen(false);
    for (int slot = 0; slot < kSpellGunSlots; ++slot) _spellGunSystem->CallResetSpellGunUsing(slot);
  }
  _questTriggersHandler->CheckTrigger(QuestStrings::PlayerRevive, QuestStrings::Any);
  _eventManager->AddGameEvent(journal::PlayerRevived{});
  ++run.TimesRevived;
  _playerState = PlayerState::Alive;
  run.IsPlayerDead = false;
  _playerProgressManager->SaveGameSession();
}

Task<> PlayerDeath::PlayerDied() {
  using EventConstants::COMPLETION_STATUS;
  co_await DelayRealtime(kFallTime);
  const Action<> leave(this, [this] { _sessionManager->BackToMenu(ExitGameState::PlayerDead); });
  const Shared<RewardData> rewards =
      _rewardScreenHelper->CreateRewardData(ExitGameState::PlayerDead, leave, std::nullopt);
  LogBattleSessionEnd(_localDataBase, COMPLETION_STATUS::NOT_COMPLETED, rewards);
  _analytics->EndProgressionEvent(COMPLETION_STATUS::NOT_COMPLETED, _localDataBase);
  _analytics->LogBattleLevelEnd(EventConstants::BATTLE_END_STATUS::DEAD, _localDataBase);
  _sessionManager->ShowResult(rewards);
}

}  // namespace torvane
