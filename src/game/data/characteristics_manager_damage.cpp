/*
 * Carries a hit from its cause to all of its effects. DealDamage and DealDamageByShell refuse
 * targets that cannot be hurt, then pack the rest into a Hit that passes through the equipment
 * handlers, the formulas for each pair of sides, the loss of health, the number on screen and the
 * reports to quests, journal and analytics. Handlers run before the formulas, and a lethal hit
 * asks them once more before the character is removed. InstaKillByPlayer and KillByPlayer skip the
 * formulas and set health to 0 themselves. The immortality timer links one hit to the next, since
 * a hit on the hero starts it and later ones are refused while it runs.
 */
#include "engine/base/format.h"
#include "engine/base/maths.h"
#include "game/analytics/analytics.h"
#include "game/analytics/watchers/watchers_collection.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/characters/factories/show_damage_factory.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/state_components.h"
#include "game/battle/components/tag_component.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/game_constants.h"
#include "game/core/game_events.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/helpers/random_helpers.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/core/text/localization_aliases.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/characteristics_manager.h"
#include "game/data/formulas/damage_formulas.h"
#include "game/data/formulas/force_formulas.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/effects/damage/repulsion_manager.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/bullet_data.h"
#include "game/effects/statuses/charm_tickable.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/presentation/camera/camera_shake_manager.h"
#include "game/presentation/characters/damage/visual_damage.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/quests/journal/game_event_records.h"
#include "game/quests/journal/i_event_manager.h"
#include "game/quests/quest_strings.h"
#include "game/quests/triggers/quest_triggers_handler.h"
#include "game/run/death/death_factory.h"

namespace torvane {

namespace {

namespace Names = CharacteristicsNames;

bool IsImmortal(const Ref<Entity>& character) {
  // The component may stay on a character after its time is up, so only a timer above zero
  // protects.
  const Ref<ImmortalityComponent> immortality = character->GetComponent<ImmortalityComponent>();
  return immortality && immortality->Timer > 0;
}

// Starts the timer that IsImmortal reads, so that several hits in quick succession do not all
// count. The time is set, not added, so respites do not pile up; a hero without the component gets
// none.
void GiveRespite(const Ref<Entity>& player) {
  if (const auto immortality = player->GetComponent<ImmortalityComponent>())
    immortality->Timer = GameConstants::PlayerAfterHitIgnoreDamageTime;
}

/// A character that has died has left the room's entities, but shells and effects already on their way may still reach
/// it: it must not take another hit, die again and count as a second kill.
bool HasDied(const Ref<Entity>& character, const Ref<EntityManager>& entities) {
  // Compares the entity itself and not just whether the id is known, so a newcomer under the same
  // id does not make the dead one pass for living.
  return entities->GetEntityById(character->Id) != character;
}

/// A charmed enemy fights for the hero, but can still be hit by his side.
bool IsFairGame(const Ref<Entity>& target, const Ref<EntityManager>& entities) {
  const Tag side = TagComponent::Of(target);
  // An ally without the charm effect, such as a pet, is not fair game, and CalculateDamage then
  // takes nothing from it.
  return side == Tag::Enemy ||
         (side == Tag::Ally && EffectsHelper::TryGetTickable(CharmTickable::EffectName, target->Id, entities));
}

void ApplyVisualDamage(const Ref<Entity>& target, std::string_view label, DamageType type, bool useScaleDamage) {
  const Ref<EnemyView> view = target->GameObjectController.As<EnemyView>();
  const Ref<VisualDamage> visuals = view ? view->GetVisualDamage() : nullptr;
  // Characters without an enemy view, the hero among them, and hits labelled as ignored show
  // neither flash nor swelling.
  if (!visuals || label == DamageLabels::IgnoredDamage) return;
  visuals->GetVisualDamageColor()->ApplyNormalDamage();
  // The colour changes for every damage type, the size only for normal damage that asks for it. An
  // elemental hit therefore flashes without growing, unless the global setting allows growth for
  // any damage.
  if ((useScaleDamage && type == DamageType::normalDamage) || VisualDamageScale::Global->EnabledOnAnyDamage)
    visuals->GetVisualDamageScale()->StartTween();
}

}  // namespace

void CharacteristicsManager::DealDamage(float value, Ref<Entity> target, int attackerId, Ref<EntityManager> entities,
                                        Tag damageDealerTag, DamageType damageType, std::string_view damageTypeLabel,
                                        std::string_view weaponTypeName, bool useScaleDamage) {
  const Ref<Entity> player = _localDataBase->PlayerEntity;
  // Comes before any parameter is read, as CanBeHit also makes sure that the target has
  // characteristics.
  if (!player || !CanBeHit(target, entities)) return;
  // The dodge is tried last because it rolls the dice, shows a miss and may start the hero's
  // respite; an invulnerable target must cause none of that.
  if (MainParamsOf(target).IntOr(Names::Invulnerability) >= 1 || TryDodge(target)) return;

  // The hero's id outweighs the tag passed in, so his hits use the player's formulas whatever the
  // caller named as dealer.
  const bool isByPlayer = attackerId == player->Id;
  // The Hit holds the target as a Shared, which keeps the entity alive while handlers run and
  // after its death is carried out. The names are copied into strings because a string_view would
  // dangle if a handler freed the text behind it.
  Hit hit{target,
          entities,
          attackerId,
          isByPlayer ? Tag::Player : damageDealerTag,
          damageType,
          std::string(weaponTypeName),
          std::string(damageTypeLabel),
          value};
  OnCharacterHit(hit);
  // A hit with this label ends here: this method takes no health, shows no number and reports
  // nothing for it.
  if (hit.label == DamageLabels::InstaKill) return;

  TakeHealth(hit);
  _showDamageFactory->CreateIntDamage(PositionOf(target), -hit.shown, hit.label);
  if (target->GameObjectController.As<PlayerView>()) {
    NotifyPlayerWasHurt(hit);
    _cameraShakeManager->ShakeAfterDamage();
  }
  Publish(hit);

  if (hit.isLethal && isByPlayer) {
    _battleEvents->OnPlayerKillEnemyBeforeDeath(target, entities, hit.weapon);
    RegisterQuestEvents(target, hit.weapon);
    // A handler called before the death may have given health back, so the death is decided by the
    // health there is now: 0 dies, 20 lives on.
    hit.isLethal = MainParamsOf(target).FloatOr(Names::Health) <= 0;
  }
  if (hit.isLethal) {
    CharacterDeath(target);
    // The attacker may have left the room before its damage lands. The character dies all the
    // same, but the kill events are skipped because there is nobody to name.
    if (const Ref<Entity> killer = entities->GetEntityById(attackerId))
      OnCharacterDeath(target, killer, hit.weapon, entities, false);
  }
  FinishHit(hit, useScaleDamage);
}

void CharacteristicsManager::DealDamageByShell(const BulletData& bulletData, Ref<Entity> target,
                                               Ref<EntityManager> entities, std::string_view weaponTypeName,
                                               std::string_view damageTypeLabel) {
  if (!CanBeHit(target, entities)) return;
  const BulletData bullet = bulletData;  // a handler may free the shell that holds it
  // The push comes before the dodge roll, so a dodged shell still shoves an enemy; only the stun
  // and the damage are spared.
  const float stunTime = PushBack(bullet, target);
  if (TryDodge(target)) return;
  // The AI is told how long the push lasts, 0 when nothing was pushed.
  if (const Ref<MonsterAI> ai = AIComponent::Of(target)) ai->TakeDamage(stunTime);

  // Only the hero is looked up as the shooter. Any other shell goes on with id -1, so
  // OnCharacterHit raises none of the hero's attack events for it and the published record carries
  // no hero as sender.
  const Ref<Entity> shooter = bullet.ShooterTag == Tag::Player ? _localDataBase->PlayerEntity : nullptr;
  Hit hit{target,
          entities,
          shooter ? shooter->Id : -1,
          bullet.ShooterTag,
          DamageType::normalDamage,
          std::string(weaponTypeName),
          std::string(damageTypeLabel),
          bullet.Damage};
  // Replaces the label that the caller gave, and does so before the handlers run, so they see the
  // hit as a critical one.
  if (bullet.Crit) {
    hit.label = DamageLabels::CritDamage;
    _battleEvents->OnPlayerCrit(target, entities);
  }
  OnCharacterHit(hit);
  // As in DealDamage, a hit with this label goes no further here. The push and the AI's reaction
  // have already happened.
  if (hit.label == DamageLabels::InstaKill) return;

  TakeHealth(hit);
  // A critical hit that armour or a shield took whole reads as the plain hit of nothing that it was, not "-0!".
  if (bullet.Crit && hit.shown > 0) {
    _showDamageFactory->CreateMessageDamage(PositionOf(target), Format("-{0}!", hit.shown), hit.label);
  } else {
    _showDamageFactory->CreateIntDamage(PositionOf(target), -hit.shown, hit.label);
  }
  // The shell that hit the hero has shaken the camera itself.
  if (target->GameObjectController.As<PlayerView>()) NotifyPlayerWasHurt(hit);
  Publish(hit);

  if (hit.isLethal) _battleEvents->OnPlayerKillEnemyBeforeDeath(target, entities, hit.weapon);
  // Health is read again because the handlers of the line above may have restored some; without
  // this a rescued character would still be removed.
  if (hit.isLethal && MainParamsOf(target).FloatOr(Names::Health) <= 0) {
    CharacterDeath(target);
    OnCharacterDeath(target, shooter, hit.weapon, entities, bullet.Crit);
    // Reads the dead character's tag and AI after its removal from the room, which works because
    // the Hit still holds the entity.
    RegisterQuestEvents(target, hit.weapon);
  }
  FinishHit(hit, true);
}

bool CharacteristicsManager::CanBeHit(const Ref<Entity>& target, const Ref<EntityManager>& entities) const {
  return CharacteristicsComponent::Of(target) && !IsImmortal(target) && !HasDied(target, entities) &&
         !_localDataBase->IsFallenHero(target);
}

bool CharacteristicsManager::TryDodge(const Ref<Entity>& target) {
  const Ref<ParameterFloat> chance = MainParamsOf(target).GetFloat(Names::DodgeChance);
  // The roll lies between 0 and 1 and must be below the chance: with 0.25 a roll of 0.2 dodges and
  // one of 0.25 does not. A chance of 0, or no such parameter, means no dodge.
  if (!chance || Helpers::RandomRangeBetweenFloat(0, 1) >= chance->Value) return false;
  _showDamageFactory->CreateMessageDamage(PositionOf(target), Helpers::TryGetTranslation(LocalizationAliases::Miss),
                                          DamageLabels::DodgeDamage);
  // A dodge protects the hero for as long as a hit does, so a burst of shells is settled by one
  // roll instead of one for each.
  if (TagComponent::Of(target) == Tag::Player) GiveRespite(target);
  return true;
}

// Answers how long the push lasts, which the caller passes on as the stun. It is 0 for a target
// without an enemy view, for a shell without repulsion and for a character that may not be pushed.
float CharacteristicsManager::PushBack(const BulletData& bullet, const Ref<Entity>& target) {
  const Ref<EnemyView> view = target->GameObjectController.As<EnemyView>();
  if (!view || bullet.Repulsion <= 0 || !RepulsionManager::IsPushable(CharacteristicsComponent::Of(target))) return 0;
  // The direction is brought to length 1, so the strength of the push depends on Repulsion alone
  // and not on how the shell's direction was stored.
  _repulsionManager->PushNavMeshAgent(view->GetNavMeshAgent(), bullet.Direction.Normalized(), bullet.Repulsion);
  return RepulsionManager::GetRepulsionTime(bullet.Repulsion);
}

// Tells the equipment about the hit before any health is taken. The cases do not exclude each
// other: one hit by the hero raises the general event, then the one for its weapon, then the
// damage event.
void CharacteristicsManager::OnCharacterHit(Hit& hit) {
  const Ref<Entity> player = _localDataBase->PlayerEntity;
  if (!player) return;
  EquipSetManagerGame& events = *_battleEvents;
  if (hit.attackerId == player->Id) {
    events.OnPlayerHit(hit.target, hit.entities, hit.type, hit.weapon, hit.label, hit.damage);
    if (hit.weapon == Names::WeaponHeavy) events.OnPlayerHitByHeavyWeapon(hit.target, hit.entities);
    if (hit.weapon == Names::WeaponFast) events.OnPlayerHitByFastWeapon(hit.target, hit.entities);
    if (hit.weapon == Names::WeaponMagic) events.OnPlayerHitByMagicWeapon(hit.target, hit.entities);
    // An ignored hit still counts as a hit for the events above, but not as damage to an enemy.
    if (hit.label != DamageLabels::IgnoredDamage)
      events.OnPlayerDamageEnemy(hit.target, hit.entities, hit.type, hit.weapon, hit.label, hit.damage);
  }
  if (hit.target == player) events.OnPlayerWasHit(hit.target, hit.entities, hit.type, hit.attackerId, hit.damage);
  // A pet's hit is known by its weapon name alone, not by the attacker's id or the dealer's tag.
  if (hit.weapon == Names::Pet)
    events.OnAllyDamageEnemy(hit.target, hit.entities, hit.type, hit.weapon, hit.label, hit.damage);
}

// Turns the hit into lost health and fills in the fields that the later steps read, so Publish,
// NotifyPlayerWasHurt and FinishHit must come after it. With 30 health and 45.2 for both figures,
// the number shown is 46, the hit is lethal, 30 is dealt and health ends at exactly 0.
void CharacteristicsManager::TakeHealth(Hit& hit) {
  const HitDamage calculated = CalculateDamage(hit.damage, hit.dealer, hit.type, hit.target, hit.entities, hit.label);
  // A formula that ends below zero counts as no damage, so a hit cannot heal its target.
  const float damage = std::max(calculated.taken, 0.f);
  ParametersDataCollection& parameters = MainParamsOf(hit.target);
  const float health = parameters.FloatOr(Names::Health);
  hit.shown = CeilToInt(std::max(calculated.shown, 0.f));
  // Compared with the full damage before it is cut to the health left; damage equal to the health
  // is lethal too.
  hit.isLethal = health <= damage;
  hit.dealt = std::min(damage, health);
  parameters.SetFloat(Names::Health, health - hit.dealt);
  if (TagComponent::Of(hit.target) != Tag::Player) return;

  LevelModelDB& room = *_localDataBase->LevelModel();
  room.PlayerTakeDamageInThisRoom = true;
  // Adds up the shares of maximum health lost in this room: 25 of 200 adds 0.125. As healing does
  // not lower it, the sum can pass 1. The fallback of 1 keeps the division sound when the maximum
  // is missing.
  room.PlayerDamagePercentage += hit.dealt / parameters.FloatOr(Names::HealthMax, 1);
  // Given after the loss, so it guards against the hits that follow this one.
  GiveRespite(hit.target);
}

void CharacteristicsManager::NotifyPlayerWasHurt(const Hit& hit) {
  // These listeners get the health really lost, not the number shown, which can be larger on the
  // last hit.
  _localDataBase->GameEvents->InvokePlayerReceivedDamage(hit.dealt);
  WatchersCollection& watchers = _analytics->GetWatchersCollection();
  watchers.PlayerReceivedDamageWatcher->OnPlayerReceivedDamage(hit.dealt);
  // Rounded up, so a hero left with 0.4 health is recorded with 1 and not as dead.
  watchers.BattleLevelEndData.SetEndHealth(CeilToInt(MainParamsOf(hit.target).FloatOr(Names::Health)));
}

void CharacteristicsManager::Publish(const Hit& hit) {
  // The attacker is looked up by id at this moment, so the record has no sender when the attacker
  // is gone or unknown.
  DealDamageInternal({hit.dealer, hit.entities->GetEntityById(hit.attackerId), hit.target, hit.dealt, hit.type},
                     hit.entities, hit.weapon);
  _battleEvents->OnHPChange(-hit.dealt);
}

// Runs for survivors and for the dead alike, as the last step of both damage paths.
void CharacteristicsManager::FinishHit(const Hit& hit, bool useScaleDamage) {
  ApplyVisualDamage(hit.target, hit.label, hit.type, useScaleDamage);
  // A charmed enemy carries the ally's tag, so its damage is not announced here.
  if (TagComponent::Of(hit.target) == Tag::Enemy)
    _localDataBase->GameEvents->InvokeEnemyReceivedDamage(hit.target, hit.dealt, hit.type, false);
}

// Picks the formula by who strikes whom; the first matching case decides. A hit without a dealer,
// or on a target without a tag, keeps its raw damage. A pair that matches no case, such as an
// enemy hitting an enemy or the hero hitting an uncharmed ally, falls through to the empty result
// at the end.
HitDamage CharacteristicsManager::CalculateDamage(float damage, Tag dealer, DamageType type, const Ref<Entity>& target,
                                                  const Ref<EntityManager>& entities, std::string_view label) {
  const HitDamage unchanged{damage, damage};
  // For the formulas that give a single figure: what is shown equals what is taken.
  const auto shownAsTaken = [](float taken) { return HitDamage{taken, taken}; };
  if (dealer == Tag::None) return unchanged;
  if (!target->HasComponent<TagComponent>()) {
    FirebaseAnalyticsWrapper::LogError("character haven't TagComponent");
    return unchanged;
  }
  const Tag side = TagComponent::Of(target);
  if (dealer == Tag::Player && IsFairGame(target, entities)) return GetPlayerDamageToEnemy(damage, type, target, label);
  if (dealer == Tag::Ally && IsFairGame(target, entities))
    return shownAsTaken(GetAllyDamageToEnemy(damage, type, target));
  if (dealer == Tag::Enemy && side == Tag::Ally) return shownAsTaken(GetEnemyDamageToAlly(damage, type));
  if (dealer == Tag::Enemy && side == Tag::Player) return shownAsTaken(GetEnemyDamageToPlayer(damage, type));
  // Damage from a neutral source, tied to neither side, hurts the hero, allies and enemies at its
  // raw value, without armour or force.
  if (dealer == Tag::Neutral && side != Tag::Neutral && side != Tag::None) return unchanged;
  return {};
}

HitDamage CharacteristicsManager::GetPlayerDamageToEnemy(float damage, DamageType type, const Ref<Entity>& enemy,
                                                         std::string_view label) {
  const float coefficient = _localDataBase->CachedValues.DefaultForceCoefficient;
  if (GameConstants::IsDamageHaveElementalType(type)) {
    const float shown = DamageFormulas::GetPlayerElementalDamageToEnemy(damage, _localDataBase->PlayerCharacteristics(),
                                                                        type, _localDataBase->PlayerEntity);
    // The force coefficient changes only what is taken; the number shown is the elemental damage
    // before it. The two can therefore differ, and the number on screen need not match the loss of
    // health.
    return {ForceFormulas::ApplyToPlayerElementalDamageForceCoefficient(shown, coefficient), shown};
  }
  // Neither elemental nor normal, for instance touch damage, is not expected from the hero. It is
  // logged and lands at its raw value, so the hit is not lost.
  if (type != DamageType::normalDamage) {
    FirebaseAnalyticsWrapper::LogError("Wrong damage type");
    return {damage, damage};
  }
  const float armor = ArmorFormulas::EArmor(enemy);
  // Only an enemy with armour left gets the mark on its health bar, and the label decides between
  // the broken and the whole one.
  if (armor > 0) ShowArmor(enemy->Id, label == DamageLabels::BrokenArmor);
  return ForceFormulas::ApplyToPlayerDamageForceCoefficient(damage, armor, coefficient);
}

float CharacteristicsManager::GetAllyDamageToEnemy(float damage, DamageType type, const Ref<Entity>& enemy) const {
  // Asked before the type is looked at, so the switch silences elemental hits as well.
  if (VantoricCheat::Get()->Pet0Damage()) return 0;
  const float coefficient = _localDataBase->CachedValues.DefaultForceCoefficient;
  if (!GameConstants::IsDamageHaveElementalType(type))
    return ForceFormulas::ApplyToAllyDamageForceCoefficient(damage, coefficient, enemy);
  // Elemental damage takes two steps: the hero's characteristics shape it first, then the force
  // coefficient is applied to the result.
  const float elemental = DamageFormulas::GetPetElementalDamageToEnemy(damage, _localDataBase->PlayerCharacteristics());
  return ForceFormulas::ApplyToAllyElementalDamageForceCoefficient(elemental, coefficient);
}

// Touch and normal damage have formulas of their own, and every other type is treated as
// elemental. Enemies use their own force coefficient here, not the default one that the hero's and
// the allies' hits use.
float CharacteristicsManager::GetEnemyDamageToPlayer(float damage, DamageType type) const {
  const Ref<UnitCharacteristics> hero = _localDataBase->PlayerCharacteristics();
  const float coefficient = _localDataBase->CachedValues.EnemyForceCoefficient;
  if (type == DamageType::touchDamage) return DamageFormulas::GetTouchDamageToPlayer(damage, hero, coefficient);
  if (type == DamageType::normalDamage) return DamageFormulas::GetNormalDamageToPlayer(damage, hero, coefficient);
  return DamageFormulas::GetElementalDamageToPlayer(damage, hero, type, coefficient);
}

float CharacteristicsManager::GetEnemyDamageToAlly(float damage, DamageType type) const {
  // An ally defends itself with the hero's characteristics, so what protects him also bears on the
  // damage that his allies take.
  const Ref<UnitCharacteristics> hero = _localDataBase->PlayerCharacteristics();
  const float coefficient = _localDataBase->CachedValues.EnemyForceCoefficient;
  if (type == DamageType::touchDamage) return DamageFormulas::GetTouchDamageToAlly(damage, hero, coefficient);
  if (type == DamageType::normalDamage) return DamageFormulas::GetNormalDamageToAlly(damage, hero, coefficient);
  return DamageFormulas::GetElementalDamageToAlly(damage, hero, type, coefficient);
}

void CharacteristicsManager::DealDamageInternal(const DamageSendData& record, const Ref<EntityManager>& entities,
                                                const std::string& weapon) {
  const std::string room = _localDataBase->LevelModel()->GetCurrentLevelName();
  // Quests and the journal count in whole numbers, while the event, the equipment and the
  // analytics get the exact value.
  const int amount = ToInt(record.DamageValue);
  // Raised for every receiver. The reports below are only for the hero and for characters tagged
  // as enemies, so a hurt ally is known through this event alone.
  _onDealDamage.Raise(record);
  if (record.Receiver == _localDataBase->PlayerEntity) {
    // Damage without a known sender skips the equipment but still counts for the quests and the
    // journal.
    if (record.Sender) _battleEvents->OnPlayerTakeDamage(record.DamageValue, record.Receiver, record.Sender, entities);
    _questTriggers->CheckTrigger(QuestStrings::TakeDamage, std::to_string(amount));
    _eventManager->AddStackableEvent(journal::DamageTake(amount, room));
  } else if (TagComponent::Of(record.Receiver) == Tag::Enemy) {
    const Ref<MonsterAI> ai = AIComponent::Of(record.Receiver);
    // An enemy without an AI is reported with an empty type, so the damage still reaches the quest
    // triggers.
    _questTriggers->CheckTriggerWith(
        {{QuestStrings::EnemyType, ai ? ai->MonsterType : ""}, {QuestStrings::WeaponType, weapon}},
        QuestStrings::DealDamage, std::to_string(amount));
    _eventManager->AddStackableEvent(journal::DealDamage(amount, room));
    // Damage without a weapon name is gathered under one common key, so that the sum over all
    // weapons stays whole.
    _analytics->GetWatchersCollection().BattleLevelEndData.AddDamageByWeapon(record.DamageValue,
                                                                             weapon.empty() ? "OTHER_DAMAGE" : weapon);
  }
}

void CharacteristicsManager::CharacterDeath(const Ref<Entity>& dead) { _deathFactory->KillEntity(dead->Id); }

void CharacteristicsManager::OnCharacterDeath(const Ref<Entity>& dead, const Ref<Entity>& killer,
                                              std::string_view weapon, const Ref<EntityManager>& entities,
                                              bool isCriticalDamage) {
  // The first event carries whether the blow was critical, the second the weapon. The killer may
  // be empty, as DealDamageByShell names none for a shell that was not the hero's.
  _battleEvents->OnKillBy(dead, killer, entities, isCriticalDamage);
  _battleEvents->OnEnemyKillByWeaponType(dead, killer, entities, weapon);
}

void CharacteristicsManager::RegisterQuestEvents(const Ref<Entity>& dead, const std::string& weapon) {
  const Ref<MonsterAI> ai = AIComponent::Of(dead);
  // Only enemies with a known type count here. Bosses are left out, as are characters without an
  // AI.
  if (TagComponent::Of(dead) != Tag::Enemy || !ai || ai->MonsterType.empty() ||
      ai->MonsterType == Helpers::EnemyBossType)
    return;
  if (!ai->MonsterTypeName.empty())
    _questTriggers->CheckTriggerWith({{QuestStrings::EnemyType, ai->MonsterType}, {QuestStrings::WeaponType, weapon}},
                                     QuestStrings::Kill, ai->MonsterTypeName);
  // The stage index counts from 0 and the journal from 1, so index 0 is entered as stage 1. A
  // negative index stands for no stage and makes no entry.
  if (const int stage = _localDataBase->LevelModel()->GetCurrentStageIndex(); stage >= 0) {
    _eventManager->AddGameEvent(journal::OneEnemyKill{ai->MonsterTypeName, ai->MonsterType, weapon, stage + 1});
  }
}

bool CharacteristicsManager::InstaKillByPlayer(Ref<Entity> dead, Ref<EntityManager> entities,
                                               std::string_view weaponTypeName, std::string_view damageStingValue,
                                               std::string_view label) {
  // Answers false and changes nothing for a boss, an immortal character or one that has died. The
  // dodge chance and the Invulnerability parameter are not asked, so neither can stop this kill.
  if (!CharacteristicsComponent::Of(dead) || IsImmortal(dead) || Helpers::IsBossEntity(dead) || HasDied(dead, entities))
    return false;
  const std::string weapon(weaponTypeName);
  const Ref<Entity> player = _localDataBase->PlayerEntity;
  ApplyVisualDamage(dead, label, DamageType::normalDamage, true);
  const std::string message =
      damageStingValue.empty() ? Helpers::TryGetTranslation("headshot") : std::string(damageStingValue);
  _showDamageFactory->CreateMessageDamage(PositionOf(dead), message, label);
  // Must come before health is set to 0, since the damage reported is the health that is left: an
  // enemy with 80 health is reported with 80.
  DealDamageInternal({Tag::Player, player, dead, MainParamsOf(dead).FloatOr(Names::Health), DamageType::normalDamage},
                     entities, weapon);
  MainParamsOf(dead).SetFloat(Names::Health, 0);

  CharacterDeath(dead);
  OnCharacterDeath(dead, player, weapon, entities, false);
  RegisterQuestEvents(dead, weapon);
  _soundManager->OneShotSound(SoundsVariables::HeadshotAbility);
  // Passes 0 as the damage and true as the last argument, where FinishHit passes the damage dealt
  // and false; a listener can tell the two kinds of hit apart by it.
  _localDataBase->GameEvents->InvokeEnemyReceivedDamage(dead, 0, DamageType::normalDamage, true);
  return true;
}

// The shortest way to a kill: no number, no damage report and no quest events, only the removal
// and the kill events. Immortality and boss rank are not asked; the check for an earlier death
// keeps one character from being killed twice.
void CharacteristicsManager::KillByPlayer(Ref<Entity> character, Ref<EntityManager> entities) {
  if (HasDied(character, entities)) return;
  MainParamsOf(character).SetFloat(Names::Health, 0);
  CharacterDeath(character);
  OnCharacterDeath(character, _localDataBase->PlayerEntity, {}, entities, false);
}

bool CharacteristicsManager::IsHeadshot(Ref<EntityManager>) {
  const Ref<ParameterFloat> chance =
      _localDataBase->PlayerCharacteristics()->MainParams->GetFloat(Names::HeadshotChance);
  // Rolls against the hero's own chance: 0.1 succeeds for rolls below 0.1. Without the parameter,
  // or with a chance of 0, there is no headshot.
  return chance && Helpers::RandomRangeBetweenFloat(0, 1) < chance->Value;
}

}  // namespace torvane
