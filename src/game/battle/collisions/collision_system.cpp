/*
 * Decides what a contact means for the game and passes it to whatever acts on it. Each contact
 * goes through two checks, one for characters, neutrals and the room gate, the other for traps.
 * Matching puts the two sides in a fixed order, so the handlers need not care who reported. Touch
 * damage is not dealt here: entering adds the target to the attacker's `MeleeAttackComponent` and
 * leaving removes it, so the end of a contact matters as much as its beginning.
 */
#include "game/battle/collisions/collision_system.h"

#include "engine/base/log.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/characters/views/neutral_npc_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/melee_attack_component.h"
#include "game/battle/components/state_components.h"
#include "game/battle/room/room_finisher.h"
#include "game/battle/traps/traps_apply_system.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/effects/hazards/base_trap_effect.h"
#include "game/modes/rotational_mode_service.h"
#include "game/presentation/camera/camera_controller.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/quests/journal/game_event_records.h"
#include "game/quests/journal/i_event_manager.h"
#include "game/run/encounters/neutrals_applier.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {
namespace {

namespace Names = CharacteristicsNames;

using Kind = InteractableObjectEnum;

/// The two sides of a contact, in the order in which they were asked for.
using Sides = std::pair<CollisionDataRawItem, CollisionDataRawItem>;

// Accepts the sides only as reported: asked for Enemy and Ally, it returns nothing for a contact
// that the ally reported.
std::optional<Sides> MatchOwner(const CollisionDataRaw& contact, Kind owner, Kind other) {
  if (contact.Owner.InteractableType != owner || contact.Other.InteractableType != other) return {};
  return Sides{contact.Owner, contact.Other};
}

// Tries the reported order and then the reverse. Asked for Enemy and Player, it gives the enemy
// first even if the player reported. The swapped contact does not carry the enter type over, which
// does no harm as `MatchOwner` does not read it.
std::optional<Sides> Match(const CollisionDataRaw& contact, Kind first, Kind second) {
  const auto sides = MatchOwner(contact, first, second);
  return sides ? sides : MatchOwner({contact.Other, contact.Owner}, first, second);
}

/// Empty for a character that does not hurt by touch.
Ref<MeleeAttackComponent> TryGetCharacterMeleeAttackComponent(const Ref<Entity>& attacker) {
  const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(attacker);
  // Touch damage takes both a damage and a frequency; without either one, the character counts as
  // harmless to touch.
  if (!unit || !unit->MainParams->GetFloat(Names::CollisionDamage) ||
      !unit->MainParams->GetFloat(Names::CollisionFrequency))
    return nullptr;
  return attacker->GetComponent<MeleeAttackComponent>();
}

// Reads the attacker's parameters unchecked, so `TryGetCharacterMeleeAttackComponent` must have
// returned a component for the same attacker first.
void OpenTouch(const Ref<Entity>& attacker, MeleeAttackComponent& melee, int targetId, Tag tag) {
  const ParametersDataCollection& params = *CharacteristicsComponent::Of(attacker)->MainParams;
  melee.Data.Add(targetId, params.FloatOr(Names::CollisionDamage), params.FloatOr(Names::CollisionFrequency), tag);
}

// Covers one direction only, from attacker to target. Leaving removes the target without further
// conditions, while entering adds it only if `AttackIsPossible` agrees. The target must not be
// null.
void SetCreatureTouch(const Ref<Entity>& attacker, const Ref<Entity>& target, Tag tag, bool entered) {
  const Ref<MeleeAttackComponent> melee = TryGetCharacterMeleeAttackComponent(attacker);
  if (!melee) return;
  if (!entered) {
    melee->Data.Remove(target->Id);
  } else if (melee->Data.AttackIsPossible(target->Id)) {
    OpenTouch(attacker, *melee, target->Id, tag);
  }
}

// Tells a charmed enemy from other allies: its kind is Ally, but its view is still that of an
// enemy.
bool HasEnemyView(const Ref<Entity>& entity) { return entity && entity->GameObjectController.Is<EnemyView>(); }

using Gambler = void (NeutralsApplier::*)(Ref<Entity>, Ref<Entity>, Action<>, Ref<EntityManager>);
// Each type stands here once, so a neutral has at most one such meeting. These functions take the
// camera turn as their third argument, before the entity manager; those of the benefactors take it
// last.
constexpr std::pair<NeutralNpcEnum, Gambler> kGamblers[] = {
    {NeutralNpcEnum::Demon, &NeutralsApplier::MeetTheDevil},
    {NeutralNpcEnum::CardSharper, &NeutralsApplier::MeetTheSharper},
    {NeutralNpcEnum::AdsCardSharper, &NeutralsApplier::MeetAdsSharper},
    {NeutralNpcEnum::BossCardSharper, &NeutralsApplier::MeetBossSharper},
    {NeutralNpcEnum::DarkSharper, &NeutralsApplier::MeetDarkSharper},
    {NeutralNpcEnum::BadDarkSharper, &NeutralsApplier::MeetDarkBadSharper},
    {NeutralNpcEnum::StartSharper, &NeutralsApplier::MeetStartSharper},
    {NeutralNpcEnum::DungeonAdsCardSharper, &NeutralsApplier::MeetDungeonAdsSharper},
};

/// Those to whom the camera turns at once.
struct Benefactor {
  NeutralNpcEnum type;
  const char* counter;
  void (NeutralsApplier::*meet)(Ref<Entity>, Ref<Entity>, Ref<EntityManager>, Action<>);
};
constexpr Benefactor kBenefactors[] = {
    {NeutralNpcEnum::Angel, PoolConstants::CountPriest, &NeutralsApplier::MeetShrine},
    {NeutralNpcEnum::TimeAngel, PoolConstants::CountPriest, &NeutralsApplier::MeetTimeShrine},
    {NeutralNpcEnum::Gunsmith, PoolConstants::CountGunsmith, &NeutralsApplier::MeetGunsmith},
};

constexpr int kMeetingsInRotationalMode = 2;

}  // namespace

void CollisionSystem::Start() {
  const std::string& room = _localDataBase->LevelModel()->GetCurrentLevelName();
  _eventManager->AddStackableEvent(journal::DamageTake(0, room));
  _eventManager->AddStackableEvent(journal::DealDamage(0, room));
}

void CollisionSystem::ApplyCollision(const CollisionDataRaw& collisionItem) {
  // Both checks see every contact, but no pair of kinds is handled by both, since only the second
  // one accepts a trap.
  ApplyCharacterContact(collisionItem);
  ApplyTrapContact(collisionItem);
}

// Finishes the room without a contact, and so without a gate to name.
void CollisionSystem::TouchRoomGate() { _roomFinisher->Finish(EntityManager, nullptr); }

void CollisionSystem::ApplyCharacterContact(const CollisionDataRaw& contact) {
  // Neutrals and the gate respond only to entering. Touches between fighters need the leaving as
  // well, to take the target off the list again.
  const bool entered = contact.EnterType == CollisionData::EnterType::Enter;
  std::optional<Sides> sides;
  if ((sides = Match(contact, Kind::Enemy, Kind::Player))) {
    EnemyTouchesPlayer(sides->first.Entity, sides->second.Entity, entered);
  } else if (entered && (sides = Match(contact, Kind::Player, Kind::Neutral))) {
    MeetNeutral(sides->first.Entity, sides->second.Entity);
  } else if (entered && (sides = Match(contact, Kind::Player, Kind::RoomGate))) {
    OnPlayerTouchRoomGate.Raise();
    // The gate's entity is used unchecked. `ColliderTriggerHandler::Report` makes one for a gate
    // on the other side, just for this call. In test mode the event is still raised, but the room
    // goes on.
    if (!TouchRoomGateTestMode) _roomFinisher->Finish(EntityManager, sides->second.Entity->GameObjectController);
  } else if ((sides = MatchOwner(contact, Kind::Enemy, Kind::Ally))) {
    EnemyTouchesAlly(sides->first.Entity, sides->second.Entity, entered);
  } else if ((sides = MatchOwner(contact, Kind::Ally, Kind::Ally))) {
    // Two charmed enemies fight each other.
    if (HasEnemyView(sides->first.Entity) && HasEnemyView(sides->second.Entity))
      EnemyTouchesAlly(sides->first.Entity, sides->second.Entity, entered);
  }
}

void CollisionSystem::ApplyTrapContact(const CollisionDataRaw& contact) {
  for (const Kind kind : {Kind::Player, Kind::Enemy, Kind::Ally}) {
    // The character comes first and the trap second, whichever of them reported. The kind that
    // matched also tells the trap system what sort of character it is, and the search ends there.
    if (const auto sides = Match(contact, kind, Kind::Trap))
      return _trapsApplySystem->Apply(sides->first, sides->second, contact.EnterType,
                                      BaseTrapEffect::ConvertInteractableObjectEnum(kind));
  }
}

void CollisionSystem::EnemyTouchesPlayer(const Ref<Entity>& enemy, const Ref<Entity>& player, bool entered) {
  const Ref<MeleeAttackComponent> melee = TryGetCharacterMeleeAttackComponent(enemy);
  if (!melee || !player) return;
  // This comes before the check for a fallen hero, so he is taken off the list in either state.
  if (!entered) return melee->Data.Remove(player->Id);
  // The touch does nothing to a fallen hero, and so makes no sound of a blow on his body while he lies there until the
  // result.
  if (!_localDataBase->IsFallenHero(player)) _soundManager->OneShotSound(SoundsVariables::PlayerBodyHit);
  OpenTouch(enemy, *melee, player->Id, Tag::Enemy);
}

void CollisionSystem::EnemyTouchesAlly(const Ref<Entity>& enemy, const Ref<Entity>& ally, bool entered) {
  const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(ally);
  if (!enemy || !unit) return;
  // The ally's monster type picks the response: allies, minions and mobs enter into touch damage,
  // a pet only raises an event when the touch begins, and other types are ignored.
  const std::string type = unit->MainParams->StringOr(Names::MonsterType);
  if (type == Helpers::AllyType || type == Helpers::MinionType || type == Helpers::EnemyMobType) {
    SetCreatureTouch(enemy, ally, Tag::Enemy, entered);
    // A charmed enemy also hurts the one that touches it, so the same contact is entered a second
    // time with the roles exchanged and the ally's tag.
    if (HasEnemyView(ally)) SetCreatureTouch(ally, enemy, Tag::Ally, entered);
  } else if (type == Helpers::PetType && entered) {
    OnAllyTouchToEnemy.Raise(ally, enemy);
  }
}

void CollisionSystem::MeetNeutral(const Ref<Entity>& player, const Ref<Entity>& npc) {
  const Ref<NeutralNpcComponent> neutral = npc ? npc->GetComponent<NeutralNpcComponent>() : nullptr;
  if (!neutral) return LogWarning("Player overlapped with non-valid neutral");
  // Done before the check for earlier use, so the mark is switched off on a repeated touch too.
  if (const auto view = npc->GameObjectController.As<NeutralNpcView>()) view->SetActiveQuestionVfx(false);
  // The flag is set and its old value read in one step: the first touch goes on, and a second one
  // ends here, so a neutral is met only once.
  if (std::exchange(neutral->IsUsed, true)) return;

  _rotationalModeService->PauseMode();
  OnNeutralInteractionStarted.Raise();
  // Screens are closed before the meeting starts, so that one which the meeting opens is not
  // closed with them.
  _screenManager->CloseAllWithExcept({ScreensNames::DebugScreen, ScreensNames::PresentationLootScreen});

  const Action<> lookAtNpc{this, [this, npc] { _cameraController->SetNpcMode(true, npc); }};
  NeutralsApplier& encounters = *_neutralsApplier.Value();
  for (const auto& [type, meet] : kGamblers) {
    if (type != neutral->NeutralNpcType) continue;
    // A meeting with any gambler raises both counters, whatever his type.
    CountMeeting(PoolConstants::CountDemon);
    CountMeeting(PoolConstants::CountSharp);
    (encounters.*meet)(player, npc, lookAtNpc, EntityManager);
  }
  for (const auto& [type, counter, meet] : kBenefactors) {
    if (type != neutral->NeutralNpcType) continue;
    CountMeeting(counter);
    (encounters.*meet)(player, npc, EntityManager, lookAtNpc);
    // The camera turns here without waiting for the meeting to run the action that it was given.
    lookAtNpc();
  }
}

void CollisionSystem::CountMeeting(std::string_view counter) {
  // In the rotational mode the counter is set, not raised: after three meetings it is still 2,
  // where another mode would have added 3.
  if (_localDataBase->GameModeStates == GameModeState::Rotational) {
    _abilitiesPoolManager->PoolData->GetIntParam(counter)->Value = kMeetingsInRotationalMode;
  } else {
    _abilitiesPoolManager->IncreaseIntValue(counter, 1);
  }
}

}  // namespace torvane
