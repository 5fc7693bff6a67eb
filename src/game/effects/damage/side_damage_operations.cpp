/*
 * Settles what a blow does to one target according to who struck it: the hero, an ally, a monster
 * or a trap. The strength of an attack is read apart from dealing it, so that one reading can
 * serve many targets. The methods that deal damage ask CanHurt before anything else, then pass the
 * amount to CharacteristicsManager; a push goes to RepulsionManager, and a status is created,
 * initialised and handed to EffectFactory. Blows from monsters and traps may also be dodged, which
 * ends them before any sound or damage.
 */
#include "game/effects/damage/side_damage_operations.h"

#include "game/analytics/analytics.h"
#include "game/analytics/watchers/watchers_collection.h"
#include "game/battle/characters/factories/show_damage_factory.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/views/ally_view.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/tag_component.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/data/formulas/damage_formulas.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/repulsion_manager.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/effects/system/effect_factory.h"
#include "game/presentation/camera/camera_shake_manager.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"

namespace torvane {

namespace {

namespace Names = CharacteristicsNames;

// Both tests are needed: a charmed monster keeps its EnemyView but carries another tag, so the
// hero and his allies leave it alone.
bool IsHostileMonster(const Ref<Entity>& entity) {
  return entity && entity->GameObjectController.Is<EnemyView>() && TagComponent::Of(entity) == Tag::Enemy;
}

// Goes by the view and not by the tag, so a charmed monster is still an Enemy to a trap. The
// result is matched bit by bit against TrapDamageType.
TrapInteractableObjectEnum TrapTargetKind(const Ref<Entity>& entity) {
  const Ref<BaseGameObjectController>& view = entity->GameObjectController;
  if (view.Is<PlayerView>()) return TrapInteractableObjectEnum::Player;
  if (view.Is<EnemyView>()) return TrapInteractableObjectEnum::Enemy;
  return view.Is<AllyView>() ? TrapInteractableObjectEnum::Ally : TrapInteractableObjectEnum::Empty;
}

}  // namespace

bool FriendlyDamageInRangeOperations::IsEnemy(const Ref<Entity>& enemy) const { return IsHostileMonster(enemy); }

void FriendlyDamageInRangeOperations::UseSound(const Ref<Entity>& enemy) {
  _links->ElementalEffectFactory->UseSound(enemy);
}

void PlayerDamageInRangeOperations::MainWeaponSetDamage(const BulletData& data, const Ref<Entity>& enemy,
                                                        const Ref<EntityManager>& entityManager,
                                                        std::string_view weaponTypeName,
                                                        std::string_view damageTypeLabel) {
  if (!CanHurt(enemy, entityManager)) return;
  ICharacteristicsManager& rules = *_links->CharacteristicsManager;
  // InstaKillByPlayer is tried only after a headshot, and it may refuse. The shell's ordinary
  // damage follows unless the kill succeeded, so a target never takes both.
  const bool killed = rules.IsHeadshot(entityManager) &&
                      rules.InstaKillByPlayer(enemy, entityManager, weaponTypeName, {}, DamageLabels::Default);
  if (!killed) rules.DealDamageByShell(data, enemy, entityManager, weaponTypeName, damageTypeLabel);
  UseSound(enemy);
}

// Adds up the fast, heavy and magic shares, each worked out by its own formula from the hero's
// characteristics. Repulsion is passed on as it stands in the parameters.
NormalDamageConfig PlayerDamageInRangeOperations::SubWeaponCalculatedDamage(const Ref<EntityManager>& entityManager) {
  const LocalDataBase& run = *_links->LocalDataBase;
  const auto damageOf = [&](std::string_view key, auto formula) {
    const float base = Parameter(key);
    // A share with no base stays at 0 and its formula is not run. An attack with a base of 10 for
    // fast and none for the others deals just what the fast formula makes of 10.
    return base > 0 ? formula(base, run.PlayerCharacteristics(), run.PlayerEntity) : 0;
  };
  return {damageOf(Names::FastWeaponDMG, DamageFormulas::PlayerFastWeaponDMG) +
              damageOf(Names::HeavyWeaponDMG, DamageFormulas::PlayerHeavyWeaponDMG) +
              damageOf(Names::MagicWeaponDMG, DamageFormulas::PlayerMagicWeaponDMG),
          Parameter(Names::Repulsion)};
}

void PlayerDamageInRangeOperations::SubWeaponSetDamage(const NormalDamageConfig& damageConfig, const Ref<Entity>& enemy,
                                                       std::string_view weaponTypeName,
                                                       const Ref<EntityManager>& entityManager,
                                                       Vector3 epicenterPosition, std::string_view damageTypeLabel,
                                                       DamageType damageType) {
  if (!CanHurt(enemy, entityManager)) return;
  // The push is asked for ahead of the damage, which may be fatal. It does not depend on the
  // damage either: an attack with Damage 0 and some Repulsion still pushes and sounds.
  SetRepulsion(damageConfig, enemy, epicenterPosition);
  if (damageConfig.Damage > 0) {
    _links->CharacteristicsManager->DealDamage(damageConfig.Damage, enemy, _links->LocalDataBase->PlayerEntity->Id,
                                               entityManager, Tag::Player, damageType, damageTypeLabel, weaponTypeName,
                                               _useScaleDamage);
  }
  UseSound(enemy);
}

// Pushes only what has an EnemyView and passes IsPushable, so the view test must come before the
// navigation agent is fetched. The direction runs from the epicentre to the target. The target
// does not move here, as the push waits in the queue of RepulsionManager.
void PlayerDamageInRangeOperations::SetRepulsion(const NormalDamageConfig& damageConfig, const Ref<Entity>& enemy,
                                                 Vector3 epicenterPosition) {
  const auto view = enemy->GameObjectController.As<EnemyView>();
  if (damageConfig.Repulsion <= 0 || !view || !RepulsionManager::IsPushable(CharacteristicsComponent::Of(enemy)))
    return;
  _repulsionManager->PushNavMeshAgent(view->GetNavMeshAgent(), FlatDirection(epicenterPosition, PositionOf(enemy)),
                                      damageConfig.Repulsion);
}

ElementalDamageConfig PlayerDamageInRangeOperations::SubWeaponReadElementalDamage() const {
  return ReadElementalDamage(
      {Names::WeaponFireDMG, Names::WeaponIceDMG, Names::WeaponPoisonDMG, Names::WeaponElectricDMG});
}

// Does not test whether the target still stands; SubWeaponSetElementalDamage has done so before it
// calls this.
void PlayerDamageInRangeOperations::AddElementalEffect(const Ref<Entity>& enemy, const ElementalEffectData& item,
                                                       std::string_view weaponTypeName,
                                                       const Ref<EntityManager>& entityManager) {
  if (!enemy) return;
  const Shared<BaseEffect> status = CreateStatus(item, Tag::Player);
  // The weapon's name is set before InitEffect, so that the status has it from the start. It
  // replaces any name that the status came with, whereas an ally's status keeps its own.
  if (const auto labelled = status.As<IWeaponEffect>()) labelled->WeaponTypeName = weaponTypeName;
  status->InitEffect(enemy);
  _links->EffectFactory->TickOrRun(status, enemy);
}

// Starts from the basic weapon damage cached for the run, not from this attack's parameters. With
// nothing cached the formula gets a base of 0.
float PlayerDamageInRangeOperations::GetMainWeaponDamageWithMods() const {
  const LocalDataBase& run = *_links->LocalDataBase;
  return DamageFormulas::GetPlayerNormalWeaponDMG(run.CachedValues.PlayerBasicWeaponDamage.value_or(0),
                                                  run.PlayerCharacteristics(), run.PlayerEntity);
}

// Differs from the hero's shell in that it tries no instant kill and does not call UseSound. It
// adds nothing to PetHits either.
void AllyDamageInRangeOperations::MainWeaponSetDamage(const BulletData& data, const Ref<Entity>& enemy,
                                                      const Ref<EntityManager>& entityManager,
                                                      std::string_view weaponTypeName,
                                                      std::string_view damageTypeLabel) {
  // While the hero lies fallen the fight stands still: a shell of an ally's still in flight hurts nobody, as his own.
  if (CanHurt(enemy, entityManager))
    _links->CharacteristicsManager->DealDamageByShell(data, enemy, entityManager, weaponTypeName, damageTypeLabel);
}

// PetBaseDMG is preferred, and EnemyDMG stands in for an ally that lacks it. The formula needs the
// hero, so without him the damage is 0, and SubWeaponSetDamage then deals none.
NormalDamageConfig AllyDamageInRangeOperations::SubWeaponCalculatedDamage(const Ref<EntityManager>& entityManager) {
  const Ref<Entity> player = _links->LocalDataBase->PlayerEntity;
  const float base = GetParametersDataCollection()->FloatOr(Names::PetBaseDMG, Parameter(Names::EnemyDMG));
  return {player ? DamageFormulas::GetPetNormalDamageToEnemy(base, player) : 0};
}

void AllyDamageInRangeOperations::SubWeaponSetDamage(const NormalDamageConfig& damageConfig, const Ref<Entity>& enemy,
                                                     std::string_view, const Ref<EntityManager>& entityManager, Vector3,
                                                     std::string_view, DamageType damageType) {
  if (!CanHurt(enemy, entityManager)) return;
  // A blow without damage is not counted as a hit, but it still sounds. The weapon name and label
  // passed in are not used: the damage is booked under Names::Pet with the default label.
  if (damageConfig.Damage > 0) {
    AnalyticsPetHit(false);
    _links->CharacteristicsManager->DealDamage(damageConfig.Damage, enemy, Id, entityManager, Tag::Ally, damageType,
                                               DamageLabels::Default, Names::Pet, false);
  }
  UseSound(enemy);
}

ElementalDamageConfig AllyDamageInRangeOperations::SubWeaponReadElementalDamage() const {
  return ReadElementalDamage(
      {Names::PetBaseFireDMG, Names::PetBaseIceDMG, Names::PetBasePoisonDMG, Names::PetBaseElectricDMG});
}

void AllyDamageInRangeOperations::AddElementalEffect(const Ref<Entity>& enemy, const ElementalEffectData& item,
                                                     std::string_view, const Ref<EntityManager>& entityManager) {
  if (!enemy) return;
  const Shared<BaseEffect> status = CreateStatus(item, Tag::Ally);
  // Names::Pet only fills a gap, so a status that brings its own weapon name keeps it.
  if (const auto labelled = status.As<IWeaponEffect>(); labelled && labelled->WeaponTypeName.empty())
    labelled->WeaponTypeName = Names::Pet;
  status->InitEffect(enemy);
  AnalyticsPetHit(true);
  _links->EffectFactory->TickOrRun(status, enemy);
}

// Keeps an attack that deals both kinds of hit from counting twice. If its first hit is elemental,
// PetHits grows by one, a plain hit after it adds nothing, and a further elemental hit adds one
// again.
void AllyDamageInRangeOperations::AnalyticsPetHit(bool isElemental) {
  if (!_isElemental) _isElemental = isElemental;
  if (_isElemental == isElemental) ++_analytics->GetWatchersCollection().BattleLevelEndData.PetHits;
}

void HostileDamageInRangeOperations::MainWeaponSetDamage(const BulletData& data, const Ref<Entity>& enemy,
                                                         const Ref<EntityManager>& entityManager,
                                                         std::string_view weaponTypeName,
                                                         std::string_view damageTypeLabel) {
  if (!CanHurt(enemy, entityManager)) return;
  // Only the hero gets a chance to dodge a shell, and a dodge ends the hit before the sound, the
  // camera shake and the damage. Any other target goes straight to the damage.
  if (IsPlayer(enemy)) {
    if (Dodges(enemy)) return;
    UseSound(enemy);
    _cameraShakeManager->ShakeAfterDamage();
  }
  _links->CharacteristicsManager->DealDamageByShell(data, enemy, entityManager, weaponTypeName, damageTypeLabel);
}

// Takes the number as it stands, with no formula applied here.
NormalDamageConfig HostileDamageInRangeOperations::SubWeaponCalculatedDamage(const Ref<EntityManager>& entityManager) {
  return {Parameter(Names::EnemyDMG)};
}

void HostileDamageInRangeOperations::UseSound(const Ref<Entity>& enemy) {
  if (IsPlayer(enemy)) _links->SoundManager->OneShotSound(SoundsVariables::PlayerProjectileHit);
}

// Has a visible effect besides its answer: a dodge shows the miss message over the target. It
// should therefore be asked once for each blow, and only after the checks that could rule the blow
// out.
bool HostileDamageInRangeOperations::Dodges(const Ref<Entity>& target) const {
  if (!DexFormulas::Dodges(CharacteristicsComponent::Of(target))) return false;
  _links->ShowDamageFactory->CreateMessageDamage(
      PositionOf(target), Helpers::TryGetTranslation(LocalizationAliases::Miss), DamageLabels::Default);
  return true;
}

void EnemyDamageInRangeOperations::SubWeaponSetDamage(const NormalDamageConfig& damageConfig, const Ref<Entity>& enemy,
                                                      std::string_view weaponTypeName,
                                                      const Ref<EntityManager>& entityManager, Vector3,
                                                      std::string_view damageTypeLabel, DamageType damageType) {
  // CanHurt stands first so that no miss message appears over a target that has already fallen.
  // Here any target may dodge, not just the hero.
  if (!CanHurt(enemy, entityManager) || Dodges(enemy)) return;
  if (damageConfig.Damage > 0) {
    // OwnerTag is read as the blow lands, so damage from a monster charmed in the middle of its
    // attack is dealt in the name of its new side.
    _links->CharacteristicsManager->DealDamage(damageConfig.Damage, enemy, Id, entityManager, OwnerTag(), damageType,
                                               damageTypeLabel, weaponTypeName, false);
  }
  UseSound(enemy);
}

bool EnemyDamageInRangeOperations::IsEnemy(const Ref<Entity>& enemy) const {
  if (!enemy || enemy == Owner || !enemy->GameObjectController) return false;
  const Ref<BaseGameObjectController>& view = enemy->GameObjectController;
  if (view.Is<PlayerView>()) return true;
  // Monsters hurt the allies that fight beside him, and not his pet, whose type is its own.
  if (view.Is<AllyView>())
    return CharacteristicsComponent::Of(enemy)->MainParams->StringOr(Names::MonsterType) == Helpers::AllyType;
  // Between monsters only opposite sides fight. An attack begun as Enemy whose owner is charmed
  // now reads Ally here, so it turns on monsters tagged Enemy and spares those tagged Ally.
  const Tag own = OwnerTag();
  const Tag other = TagComponent::Of(enemy);
  return view.Is<EnemyView>() &&
         ((own == Tag::Enemy && other == Tag::Ally) || (own == Tag::Ally && other == Tag::Enemy));
}

// Ignores the damage worked out beforehand, because a trap's damage is a matter of the target: it
// comes from the target's own MainParams, its kind and TrapDamagePercent.
void NeutralDamageInRangeOperations::SubWeaponSetDamage(const NormalDamageConfig&, const Ref<Entity>& enemy,
                                                        std::string_view weaponTypeName,
                                                        const Ref<EntityManager>& entityManager, Vector3,
                                                        std::string_view damageTypeLabel, DamageType damageType) {
  if (!CanHurt(enemy, entityManager)) return;
  const TrapInteractableObjectEnum kind = TrapTargetKind(enemy);
  // Drops the kinds of character that this trap does not affect. It comes before Dodges, so they
  // get no miss message from a trap that could not hurt them.
  if ((static_cast<int>(kind) & static_cast<int>(TrapDamageType)) == 0) return;
  const std::optional<float> damage =
      DamageFormulas::GetTrapDamage(CharacteristicsComponent::Of(enemy)->MainParams, kind, TrapDamagePercent);
  if (Dodges(enemy)) return;
  // An empty optional compares as less than any number, so this test also covers a target for
  // which the formula gives no damage, and the value is read only when there is one.
  if (damage > 0) {
    _links->CharacteristicsManager->DealDamage(*damage, enemy, Id, entityManager, Tag::Neutral, damageType,
                                               damageTypeLabel, weaponTypeName, false);
  }
  UseSound(enemy);
}

// A search made with these operations finds only the hero. Allies and monsters can still be hurt
// when they are passed to SubWeaponSetDamage directly, where TrapDamageType decides.
bool NeutralDamageInRangeOperations::IsEnemy(const Ref<Entity>& enemy) const {
  return enemy && enemy->GameObjectController.Is<PlayerView>();
}

}  // namespace torvane
