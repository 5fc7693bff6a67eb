#include "game/battle/systems/melee_attack_system.h"

#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/scene/scene_object.h"
#include "game/battle/characters/factories/show_damage_factory.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/melee_attack_component.h"
#include "game/battle/components/state_components.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/effects/helpers/effects_helper.h"

namespace torvane {

namespace {

/// A monster that can't be aimed at is in mid-leap, gone in a teleport or dying: its body is out of reach as well, and
/// its touch waits, still open, for it to come back down.
bool OutOfReach(const Ref<Entity>& attacker) {
  const Ref<EnemyView> view = attacker->GameObjectController ? attacker->GameObjectController.As<EnemyView>() : nullptr;
  return view && !view->CanBeTarget;
}

}  // namespace

void MeleeAttackSystem::OnInjected() { _missTranslation = Helpers::TryGetTranslation(LocalizationAliases::Miss); }

void MeleeAttackSystem::Start() {
  _attackers->Follow(EntityManager->QueryEntities<MeleeAttackComponent>(EntityGroupNames::charactersEntityGroup));
  _loop = Scheduler->StartCoroutine(Run());
}

void MeleeAttackSystem::Stop() {
  _loop.Cancel();
  _attackers->Unfollow();
}

Task<> MeleeAttackSystem::Run() {
  for (;; co_await NextFrame()) {
    // While the hero lies fallen the fight stands still: no touch hurts him, a summon or a charmed monster, nor the
    // monsters they stand against, and no touch's cooldown runs on.
    if (_localDataBase->IsHeroFallen()) continue;
    try {
      _attackers->ForEach([this](const LiveEntityList<MeleeAttackComponent>::Entry& attacker) {
        UpdateAttacker(attacker.entity, *attacker.held);
      });
    } catch (const std::exception& error) {
      FirebaseAnalyticsWrapper::LogException(error);
    }
  }
}

void MeleeAttackSystem::UpdateAttacker(const Ref<Entity>& attacker, MeleeAttackComponent& melee) {
  // Most of a crowd has touched nobody yet: for them there is nothing to count down, and their views are left unread.
  auto& contacts = melee.Data.AttackData;
  if (contacts.empty()) return;
  const Ref<NonAttackingComponent> truce = attacker->GetComponent<NonAttackingComponent>();
  if ((truce && truce->Timer > 0) || OutOfReach(attacker)) return;

  for (auto& [targetId, attack] : contacts) {
    if (!attack.IsUsed && attack.CollisionIsActive) {
      attack.IsUsed = true;
      Hit(attacker->Id, attack);
    }
    attack.RestCooldownTime -= Time::DeltaTime() * Time::TimeScale();
    if (attack.RestCooldownTime > 0) continue;
    attack.IsUsed = false;
    if (attack.CollisionIsActive) attack.RestCooldownTime = attack.CooldownTime;
  }
}

void MeleeAttackSystem::Hit(int attackerId, const MeleeAttackData& attack) {
  const Ref<Entity> target = EntityManager->GetEntityById(attack.TargetId);
  const Ref<UnitCharacteristics> characteristics = CharacteristicsComponent::Of(target);
  if (!characteristics) return;
  if (DexFormulas::Dodges(characteristics)) {
    _showDamageFactory->CreateMessageDamage(PositionOf(target), _missTranslation, DamageLabels::Default);
    return;
  }
  _characteristicsManager->DealDamage(attack.Damage, target, attackerId, EntityManager, attack.DamageTag,
                                      DamageType::touchDamage, DamageLabels::Default);
}

}  // namespace torvane
