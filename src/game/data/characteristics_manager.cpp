/*
 * Hands out what the hero gains in a run: experience and levels, health, loot and abilities. The
 * amounts live in the run's PlayerProgress and in the hero's own parameters, and are changed there
 * in place before the HUD is refreshed. Experience goes from AddExperience through ApplyExperience
 * to LevelUp, which adds to a count of ready abilities that ChooseAbilityAsync later draws on.
 * Each ability, chosen, named or from a booster, ends in GiveAbility. The chosen and the booster
 * abilities also save the session, in an order that matters if the game stops while a screen is
 * open.
 */
#include "game/data/characteristics_manager.h"

#include "engine/async/time.h"
#include "engine/base/checked.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/maths.h"
#include "engine/base/strings.h"
#include "engine/scene/transform.h"
#include "game/analytics/analytics.h"
#include "game/analytics/watchers/watchers_collection.h"
#include "game/battle/characters/factories/show_damage_factory.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm/game_pool_prewarm_parser.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/progression/core_progressions_config.h"
#include "game/data/progression/int_array_container.h"
#include "game/data/progression/meta_exp_limits.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/quests/quest_strings.h"
#include "game/quests/triggers/quest_triggers_handler.h"
#include "game/run/boosters_manager.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"
#include "game/run/room_model.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/ui/run/abilities/abilities_view_manager.h"
#include "game/ui/run/bars/hp_bars_manager.h"
#include "game/ui/run/hud/hud_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

namespace {

namespace Names = CharacteristicsNames;

constexpr float kLevelUpVfxSeconds = 5;
constexpr float kSecondsBetweenDropSounds = 3;
constexpr int kCardsInOffer = 3;
constexpr float kArmorMarkSeconds = 0.5f;
/// As long as a room's build waits for its pools.
constexpr float kPoolTopUpTimeOut = 30;

}  // namespace

void CharacteristicsManager::AddExperience(Ref<Entity> player, float experienceValue) {
  if (!player) return;
  PlayerProgress& run = *_localDataBase->PlayerProgress;
  // ExperienceMod is a share on top of the gain: 10 experience with a modifier of 0.2 gives 12.
  // The same 12 goes to the total for the save's level and to the run's level.
  const float gained = (1 + MainParamsOf(player).FloatOr(Names::ExperienceMod)) * experienceValue;
  if (IsCanAddMetaExp()) run.TotalExperience += gained;
  // Runs after the gain, since it cuts the new total back to what the stage still allows.
  ValidateMetaExperience(GetMaxMetaLevel());

  const float filled = ApplyExperience(player, gained);
  // At the top level the share that ApplyExperience answers may be a mere leftover, so the bar is
  // drawn full instead.
  RefreshHudProperties(run.PlayerLevel == _coreProgressions->MaxLevel() ? 1 : Clamp01(filled));
}

float CharacteristicsManager::ApplyExperience(const Ref<Entity>& player, float experience) {
  // LevelUp raises the level in this same object, so the loop below sees the new level through
  // this reference.
  const PlayerProgress& run = *_localDataBase->PlayerProgress;
  // At the top level further experience is dropped and the stored amount is left as it was.
  if (run.PlayerLevel >= _coreProgressions->MaxLevel()) return 1;

  // Seven digits, so that shares which add up to a level are not left a rounding error short of it.
  double total = ParseDouble(FormatNumber(MainParamsOf(player).FloatOr(Names::Experience) + experience));
  int required = ExperienceOfCurrentLevel();
  // One gain may pass several levels. With 80 held, 200 gained and levels that need 100, 150 and
  // 200, the total of 280 falls to 180 and then to 30: two levels up, and the bar stands at 30 /
  // 200 = 0.15.
  while (total >= required) {
    total -= required;
    LevelUp(player);
    // Leaves before the heal and before the next requirement is read, so the step to the top level
    // brings no heal.
    if (run.PlayerLevel >= _coreProgressions->MaxLevel()) break;
    AddHealth(player, HPFormulas::GetHealOnPlayerLevelUp(_localDataBase->PlayerCharacteristics()));
    required = ExperienceOfCurrentLevel();
  }
  // LevelUp has set the stored experience to 0, so the leftover must be written after the loop.
  MainParamsOf(player).SetFloat(Names::Experience, static_cast<float>(total));
  return static_cast<float>(total / required);
}

void CharacteristicsManager::LevelUp(const Ref<Entity>& player) {
  PlayerProgress& run = *_localDataBase->PlayerProgress;
  // One more ability is owed to the player; ChooseAbilityAsync takes it off again.
  ++run.AbilitiesReadyCount;
  _soundManager->OneShotSound(SoundsVariables::LevelUp);
  ShowApplyEffect(player, kLevelUpVfxSeconds, LVLupVFXName);
  MainParamsOf(player).SetFloat(Names::Experience, 0);
  // The level rises inside this call, before the text is made: going from 2 to 3 reports "3".
  // ApplyExperience depends on it to read the next requirement and to end its loop.
  _questTriggers->CheckTrigger(QuestStrings::CoreLevel, std::to_string(++run.PlayerLevel));
}

void CharacteristicsManager::ShowApplyEffect(const Ref<Entity>& entity, float duration, std::string_view vfxName) {
  _gamePool->VFXPool->SpawnOnCharacterAndDestroy(vfxName, duration, entity->GameObjectController);
}

// The run level is the index into the progression, held to its last step: with a top level of 10,
// level 10 still reads entry 9. The bar therefore has a requirement to divide by at the top level
// too.
int CharacteristicsManager::ExperienceOfCurrentLevel() const {
  return At(_coreProgressions->CoreProgression(),
            Clamp(_localDataBase->PlayerProgress->PlayerLevel, 0, _coreProgressions->MaxLevel() - 1));
}

int CharacteristicsManager::GetMaxMetaLevel() const {
  return MetaExpLimitsHelper::GetMaxMetaLevel(_metaExpLimits, Helpers::GetStageIndex(_localDataBase));
}

bool CharacteristicsManager::IsCanAddMetaExp() const {
  return Helpers::GetCanGetExperienceInChapter(_localDataBase, _metaExpLimits, _saveGame);
}

// Does its work only when the saved level is exactly one below the stage's limit and the
// progression has an entry for it. There the saved experience and the run's together may not pass
// that entry: with 1000 needed and 700 saved, 450 earned in the run becomes 300.
void CharacteristicsManager::ValidateMetaExperience(int limitedPlayerLevel) {
  const int level = _saveGame->PlayerLevel();
  if (limitedPlayerLevel != level + 1 || level >= Count(_metaProgression->Values)) return;
  float& earned = _localDataBase->PlayerProgress->TotalExperience;
  earned = Clamp(earned, 0, At(_metaProgression->Values, level) - _saveGame->Exp());
}

void CharacteristicsManager::AddCoreLevel() {
  const Ref<Entity> player = _localDataBase->PlayerEntity;
  // One point more than is missing: with 40 held of 100 it asks for 61, and 1 is left over for the
  // next level. AddExperience still applies ExperienceMod to this amount.
  AddExperience(player, ExperienceOfCurrentLevel() - MainParamsOf(player).FloatOr(Names::Experience) + 1);
}

void CharacteristicsManager::AddHealth(Ref<Entity> player, float healthAmount) {
  // A fallen hero is not healed, so a late heal cannot lift his health from where it stood at his
  // fall.
  if (!player || _localDataBase->IsHeroFallen()) return;
  ParametersDataCollection& parameters = MainParamsOf(player);
  // HealMul is a share on top: 40 with 0.25 heals 50. At 80 health of 100 the hero ends at 100,
  // while the number still reads "+50".
  const float heal = healthAmount + parameters.FloatOr(Names::HealMul) * healthAmount;
  const float health = std::min(parameters.FloatOr(Names::Health) + heal, parameters.FloatOr(Names::HealthMax));
  parameters.SetFloat(Names::Health, health);
  _analytics->GetWatchersCollection().BattleLevelEndData.SetEndHealth(CeilToInt(health));
  // The number is the heal, whatever of it the hero's health had room for.
  if (std::abs(healthAmount) > TOLERANCE) {
    _showDamageFactory->CreateMessageDamage(PositionOf(player), Format("+{0}", CeilToInt(heal)),
                                            DamageLabels::HealDamage);
  }
  // Listeners get the whole heal as a positive change, even the part above the maximum; Publish
  // sends the health lost by a hit as a negative one.
  _battleEvents->OnHPChange(heal);
}

void CharacteristicsManager::AddHealPotion(Ref<Entity> player) {
  if (!player) return;
  AddHealth(player, HPFormulas::GetHealWithHealPotion(CharacteristicsComponent::Of(player),
                                                      _localDataBase->PlayerCharacteristics()));
}

void CharacteristicsManager::AddGold(Ref<Entity> player, int goldValue) {
  // A gain of zero stops here, so it plays no drop sound.
  if (!player || goldValue == 0) return;
  ConsumablesInfo& loot = *_localDataBase->PlayerProgress->Consumables;
  loot.SetGold(loot.Gold() + goldValue);
  TryShotLootDropSound();
}

void CharacteristicsManager::AddGem(Ref<Entity> player, int value) {
  if (!player || value == 0) return;
  ConsumablesInfo& loot = *_localDataBase->PlayerProgress->Consumables;
  loot.SetGems(loot.Gems() + value);
  TryShotLootDropSound();
}

void CharacteristicsManager::AddOre(Ref<Entity> player, int oreType, int value) {
  ConsumablesInfo& loot = *_localDataBase->PlayerProgress->Consumables;
  // The amount held is looked up first because it is both the base of the sum and the test of the
  // type: an ore type with no value adds nothing and makes no sound.
  const std::optional<int> held = loot.GetOreValueByIndexType(oreType);
  if (!player || value == 0 || !held) return;
  loot.TrySetOreValueByIndexType(oreType, *held + value);
  TryShotLootDropSound();
}

void CharacteristicsManager::TryShotLootDropSound() {
  // Gold, gems and ore share this wait. After a sound at second 10, a drop at 12 is silent and one
  // at 13.5 is heard. A silent drop does not start the wait anew, as the time is noted only when a
  // sound plays.
  if (Time::Now() - _lastTimeSoundUsed <= kSecondsBetweenDropSounds) return;
  _soundManager->OneShotSound(SoundsVariables::LootDrop);
  _lastTimeSoundUsed = Time::Now();
}

bool CharacteristicsManager::CannotGiveOutAbility() const {
  const LevelModelDB& model = *_localDataBase->LevelModel();
  // The level index counts from 0, so index 19 of 20 levels is the last one of the stage. There no
  // ability is offered, but a dungeon has no such limit.
  return !_localDataBase->PlayerProgress->InDungeon() &&
         model.GetCurrentStageLevelsCount() == model.CurrentLevelIndex + 1;
}

void CharacteristicsManager::GiveAbility(const Ref<BaseEffect>& config, const Ref<Entity>& player,
                                         AbilitySource source) {
  const Shared<BaseEffect> effect = _baseEffectFactory->Create(config);
  // Without a player the effect is put on nobody, yet the pick below is still noted in the pool.
  if (player) _effectFactory->CreateEffect(effect, player->Id);
  _abilitiesPool->PickAbility(effect->EffectTypeName(), source);
  // The room's pools were filled for the abilities that the hero had as it began, and one taken in the fight may
  // widen his volleys: without more shells and flashes his next shots would not be fired or not be seen to land.
  // Counting the room again only adds what the pools lack.
  if (_localDataBase->RoomModel->gameStage == GameStage::Battle) {
    // Nobody waits for this work: the ability counts at once while the pools fill up.
    _gamePoolPrewarmParser
        ->PrewarmToGamePoolFromLevelData(_localDataBase->LevelModel()->CurrentLevelData, kPoolTopUpTimeOut, {})
        .Forget();
  }
}

Task<> CharacteristicsManager::ChooseAbilityAsync(std::string chestName) {
  if (!_localDataBase->InGame) co_return;
  // The ready ability is used up even when the stage's last level then offers nothing for it.
  --_localDataBase->PlayerProgress->AbilitiesReadyCount;
  if (CannotGiveOutAbility()) co_return;
  // Counted as owed and saved before the screen opens, so that a session that ends during the
  // choice has it on record. ApplyAbilityToPlayerAfterChooseEffect takes it off.
  ++_localDataBase->PlayerProgress->AbilitiesReadyToReceiveCount;
  _playerProgressManager->SaveGameSession();
  co_await _abilitiesViewManager->ChooseAbilityAsync(
      {this, &CharacteristicsManager::ApplyAbilityToPlayerAfterChooseEffect}, kCardsInOffer, {},
      GameConstants::GetChooseAbilityDelay, chestName);
}

void CharacteristicsManager::ApplyAbilityToPlayerAfterChooseEffect(Ref<BaseEffect> effect) {
  GiveAbility(effect, _localDataBase->PlayerEntity, AbilitySource::LevelUp);
  _abilitiesPool->ClearShownAbilities();
  --_localDataBase->PlayerProgress->AbilitiesReadyToReceiveCount;
  // Saved last, so that the file holds the new ability together with the lowered count; an earlier
  // save would keep the ability and still owe one.
  _playerProgressManager->SaveGameSession();
}

Task<> CharacteristicsManager::AddAbilityAsync(std::string abilityName, Action<> onAbilitySelect) {
  if (!_localDataBase->InGame) co_return;
  // An unknown name ends here, before any screen is opened for it.
  if (!_effectsBook->GetConfigByName(abilityName)) co_return LogInfo("No such an ability");
  // The callback is copied into the handler, which runs only when the player picks a card. This
  // path touches neither of the ability counts and does not save the session.
  const auto take = [this, onAbilitySelect](Ref<BaseEffect> effect) {
    GiveAbility(effect, _localDataBase->PlayerEntity, AbilitySource::Empty);
    onAbilitySelect();
  };
  co_await _abilitiesViewManager->ChooseAbilityAsync({this, take}, kCardsInOffer,
                                                     std::vector(kCardsInOffer, abilityName), 0, {});
}

Task<> CharacteristicsManager::AddBoosterAbilityAsync(Ref<Entity> player) {
  if (!_localDataBase->InGame) co_return;
  // A local list serves both loops, so the screens show exactly the boosters whose effects were
  // given, even if the manager's own list changes during the waits.
  const std::vector<std::pair<std::string, std::string>> boosters = _boostersManager->GetAppliedBoosters();
  if (boosters.empty()) co_return;
  for (const auto& [booster, effectName] : boosters) {
    GiveAbility(_effectsBook->GetConfigByName(effectName), player, AbilitySource::LevelUp);
    _abilitiesPool->ClearShownAbilities();
  }
  // All that the boosters gave is in the run's file, and their spending in the save, before their screens wait on the
  // player: a game killed under one of them would otherwise give the boosters back and keep what they gave, or lose it.
  _playerProgressManager->SaveGameSession();
  Guarded([this] { _saveGameManager->Save(); }, "Saving the boosters' spending");
  for (const auto& [booster, effectName] : boosters) {
    co_await _abilitiesViewManager->AddBoosterAbilityAsync(effectName, booster, GameConstants::GetChooseAbilityDelay);
  }
}

void CharacteristicsManager::RestoreCurrentsOnPlayer(Ref<Entity> entity) {
  ParametersDataCollection& parameters = MainParamsOf(entity);
  // The saved values go in first and ExperienceMax is worked out after them, so that an outdated
  // maximum among them is replaced before the bar divides by it.
  parameters.OverwriteParams(_localDataBase->PlayerProgress->DynamicParameters);
  UpdateMaxExperience(parameters);
  const bool isNewRun = _localDataBase->GameProgressionState == ProgressionState::New;
  RefreshHudProperties(isNewRun ? 0 : parameters.FloatOr(Names::Experience) / parameters.FloatOr(Names::ExperienceMax));
}

void CharacteristicsManager::UpdateMaxExperience(ParametersDataCollection& playerCharacteristics) const {
  playerCharacteristics.SetFloat(Names::ExperienceMax, ExperienceOfCurrentLevel());
}

void CharacteristicsManager::RefreshHudProperties(Ref<Entity> player) {
  RefreshHudProperties(Clamp01(MainParamsOf(player).FloatOr(Names::Experience) / ExperienceOfCurrentLevel()));
}

void CharacteristicsManager::RefreshHudProperties(float experienceCoef) {
  // With no HUD loaded the refresh is dropped and nothing is kept for later; the level and the bar
  // are worked out again at the next call.
  if (const Ref<HUDScreen> hud = HUDScreen::FindLoaded(*_screenManager)) {
    hud->RefreshAll(_localDataBase->PlayerProgress->PlayerLevel, experienceCoef);
  }
}

void CharacteristicsManager::ShowArmor(int enemyId, bool isBroken) {
  const auto bars = _screenManager->GetLoadedScreen(ScreensNames::HPBars);
  if (!bars) return;
  if (!_armorScreenData) {
    _armorScreenData = New<HPBarData>();
    _armorScreenData->Armor = kArmorMarkSeconds;
  }
  // The notice is reused, so both the id and the type must be written each time, or the bars would
  // read those of the previous hit.
  _armorScreenData->Id = enemyId;
  _armorScreenData->Type = isBroken ? HPBarActionType::SetBrokenArmor : HPBarActionType::SetArmor;
  bars->SetData(_armorScreenData);
}

}  // namespace torvane
