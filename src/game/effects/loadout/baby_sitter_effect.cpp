/*
 * Raises the hero's armour and dexterity while his health is low, as long as the current stage is
 * below a set limit. BabySitterEffect checks the stage once and hands its settings to a
 * BabySitterBuff. The buff then compares health with its limit at each room start and health
 * change, and switches on or off when the answer changes.
 */
#include "game/effects/loadout/baby_sitter_effect.h"

#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/components/characteristics_component.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/equip_set_manager_game.h"

namespace torvane {

namespace {

namespace Names = CharacteristicsNames;

/// Answers how much it added.
float RaiseTo(ParametersDataCollection& parameters, std::string_view key, float least) {
  // Raises to a floor and never lowers. With a floor of 10, a value of 4 gains 6, while 12 gains
  // 0, so turning off later takes nothing away.
  const float missing = std::max(least - parameters.FloatOr(key), 0.f);
  parameters.AddToFloat(key, missing);
  return missing;
}

}  // namespace

TORVANE_TYPE(BabySitterBuff);
TORVANE_TYPE(BabySitterEffect);

void BabySitterBuff::InitEffect(const Ref<Entity>& entity) {
  _characterEntity = entity;
  _links->EquipSetManagerGame->ActionRoomStart.Subscribe(this, &BabySitterBuff::Refresh);
  _links->EquipSetManagerGame->ActionHPChange.Subscribe(this, &BabySitterBuff::Refresh);
}

bool BabySitterBuff::NeedByHp() const {
  const ParametersDataCollection& hero = *CharacteristicsComponent::Of(_characterEntity)->MainParams;
  const float health = hero.FloatOr(Names::Health);
  // A fixed limit above 0 takes the place of the share, and MinHpCoef is then ignored.
  if (MinHpValue > 0) return health <= MinHpValue;
  const float healthMax = hero.FloatOr(Names::HealthMax);
  // A maximum of 0 counts as a share of 0 rather than dividing by zero. The limit itself is
  // included: 25 of 100 is still low at 0.25.
  return (healthMax == 0 ? 0 : health / healthMax) <= MinHpCoef;
}

void BabySitterBuff::Refresh() {
  // Acts only when need and state differ, so repeated events neither add the boost twice nor
  // measure it again.
  if (!_characterEntity || NeedByHp() == _active) return;
  _active ? TurnOff() : TurnOn();
}

void BabySitterBuff::TurnOn() {
  if (!_characterEntity || std::exchange(_active, true)) return;
  LogInfo("TurnOn BabySitterBuff");
  ParametersDataCollection& hero = *CharacteristicsComponent::Of(_characterEntity)->MainParams;
  _addedPArmor = RaiseTo(hero, Names::PArmor, PArmorBoost);
  _addedDexterity = RaiseTo(hero, Names::PlayerDex, DexterityBoost);
}

void BabySitterBuff::TurnOff() {
  if (!_characterEntity || !std::exchange(_active, false)) return;
  LogInfo("TurnOff BabySitterBuff");
  // Only its own share: other bonuses may have come and gone meanwhile.
  ParametersDataCollection& hero = *CharacteristicsComponent::Of(_characterEntity)->MainParams;
  hero.AddToFloat(Names::PArmor, -_addedPArmor);
  hero.AddToFloat(Names::PlayerDex, -_addedDexterity);
}

void BabySitterEffect::Data::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, MinHpValue, MaxChapter, MinHpCoef, PArmorBoost, DexterityBoost);
}

void BabySitterEffect::Describe(Archive& archive) {
  BaseEffect::Describe(archive);
  TORVANE_FIELDS(archive, _babySitterBuff, _data);
}

void BabySitterEffect::InitEffect(const Ref<Entity>& player) {
  if (!_babySitterBuff || _links->LocalDataBase->LevelModel()->GetCurrentStageIndex() >= _data.MaxChapter) return;
  const auto buff = _links->BaseEffectFactory->Create<BabySitterBuff>(_babySitterBuff);
  // The settings go in before InitEffect, which subscribes the buff to the events that use them.
  buff->PArmorBoost = _data.PArmorBoost;
  buff->DexterityBoost = _data.DexterityBoost;
  buff->MinHpCoef = _data.MinHpCoef;
  buff->MinHpValue = _data.MinHpValue;
  buff->InitEffect(player);
  _links->EffectFactory->CreateTickableEntity(buff, player->Id);
}

}  // namespace torvane
