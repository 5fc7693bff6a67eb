/*
 * Supplies the stock parts of a shell container, one small class for each decision in a shell's
 * life, and UseDefaultBehaviours puts one of each into its slots. A volley's configuration is read
 * first, each shell is built from it and given a pooled view, and the container then moves the
 * shell step by step. Contacts end the shell, turn it or hurt an enemy. The parts that need shared
 * state reach it through `_owner`, so InitOwner must have run before they are used. They call one
 * another through the container and not directly, so that replacing one slot changes the behaviour
 * for all the others.
 */
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/behaviours/shell_behaviour_container.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/hero/effect_manager.h"
#include "game/effects/loadout/shield_controller.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/shells/shooting_params.h"
#include "game/effects/system/effect_system.h"
#include "game/presentation/sound/i_sound_manager.h"

namespace torvane {

namespace {

namespace Names = CharacteristicsNames;

// Rays and start points are all put at this one height, so that flight and checks stay in the same
// level plane.
constexpr float kHeight = ShellEffect::GetDefaultVerticalSpawnOffset();
// Added to the length of each ray, so that a surface just past the end of the step or gap is still
// found.
constexpr float kRayMargin = 0.05f;
constexpr float kPointRadius = 0.01f;
// The size of the fixed hit buffer in the enemy check. Hits beyond it are not looked at.
constexpr int kMaxHits = 20;

Vector3 StepOf(const ShellElement& shell) {
  return shell.MoveDirection * (shell.ShellSpeed * EffectSystem::GetTimeStep());
}

// Changes the flight and the look together. The standard move reads only MoveDirection, so turning
// the view alone would leave the shell on its old course.
void Steer(ShellView& view, ShellElement& shell, Vector3 direction) {
  shell.MoveDirection = direction;
  view.GetTransform()->SetForward(direction);
}

// The normal loses its height and is made a unit vector again before the reflection, so that a
// slanted wall cannot send a level shell up or down. A shell flying along (1, 0, 0) into a normal
// of (-1, 0, 0) leaves along (-1, 0, 0).
void Reflect(ShellView& view, ShellElement& shell, Vector3 normal) {
  Steer(view, shell, Vector3::Reflect(shell.MoveDirection, normal.WithY(0).Normalized()));
}

/// Takes one from a count and from the shared budget, and a share of the damage.
void Spend(BulletData& bullet, int& count, float fading) {
  // The count is passed by reference, so the caller chooses which one pays. Neither count is held
  // at zero, which is why the callers test for less than 1.
  --count;
  --bullet.BouncingAndRicochetCount;
  // The share is taken from what is left and not from the first damage: 100 with a fading of 0.3
  // becomes 70 and then 49. The floor stops a fading above 1 from making the damage negative.
  bullet.Damage = std::max(bullet.Damage - bullet.Damage * fading, 0.f);
}

}  // namespace

/// Reads the volley from its caster's parameters.
class ShellCreateConfigBehaviour : public Object, public virtual IShellCreateConfigBehaviour {
 public:
  // Runs once for a volley, on the first step in which the caster fires. The container's
  // decorators may change the result afterwards, so these are starting values.
  Shared<ShellConfigParams> CreateShellConfig(const ShellBehaviourContainer& owner) override {
    const ParametersDataCollection& parameters = owner.Parameters();
    const auto spawnData = ShellSpawnStandart::ReadShellsSpawnData(owner.DamageInRange->GetParametersDataCollection());
    const auto config = New<ShellConfigParams>();
    config->ShellName = parameters.StringOr(Names::ShellType);
    config->ShellQuantity = spawnData.ShellQuantity;
    config->ShellDegrees = spawnData.ShellDegrees;
    config->ShellSpeed = parameters.FloatOr(Names::ShellSpeed);
    // Both ranges begin equal. CreateShellElement reads MaxShellRange, so a change to ShellRange
    // alone does not alter how far its shells fly.
    config->ShellRange = config->MaxShellRange = parameters.FloatOr(Names::ShellRange);
    // Without this parameter RangeOffset stays unset, and CreateShellElement then adds nothing to
    // the range.
    if (const auto range = parameters.GetString(Names::RangeRandomizer))
      config->RangeOffset = Helpers::StringToMinMaxFloat(range->Value);
    return config;
  }
};

/// The first shell is like the rest.
class ShellCreateConfigForFirstShellBehaviour : public Object, public virtual IShellCreateConfigForFirstShellBehaviour {
 public:
  // Hands back the same object and not a copy, so a change made to the first group's configuration
  // would reach the rest too.
  Shared<ShellConfigParams> ModifyConfigForFirstShell(Shared<ShellConfigParams> config) override { return config; }
};

/// Builds a level shell.
class ShellCreateElementBehaviour : public OwnedShellBehaviour, public virtual IShellCreateElementBehaviour {
 public:
  // Only fills in data. The shell is neither shown nor registered until TryCreateShellView gets
  // it.
  Shared<ShellElement> CreateShellElement(const Ref<Entity>& caster, Vector3 position, Vector3 direction,
                                          const ShellConfigParams& config, const BulletData& bulletData) override {
    const auto shell = New<ShellElement>();
    // Level and of unit length, because StepOf multiplies it by the speed: a longer vector would
    // make the shell faster, and a height would make it climb.
    shell->MoveDirection = direction.WithY(0).Normalized();
    // With a TargetTransform the shell starts from that transform, and the position passed in is
    // ignored.
    shell->StartPosition = _owner->TargetTransform
                               ? ShootingSpawnElement::GetStartShellPosition(
                                     shell->MoveDirection, _owner->TargetTransform->Position().WithY(kHeight))
                               : position;
    shell->Owner = caster->GameObjectController;
    // Where the caster stood when the shell was made. The check of new shells casts its ray from
    // here, and a shell that started behind a wall is put back here.
    shell->ShellOwnerPosition = PositionOf(caster).WithY(kHeight);
    // Each shell draws its own offset, so one volley can have several ranges: 8 with a draw of 1.5
    // gives 9.5. The counter starts full and is run down by UpdateShells.
    shell->ShellRangeCounter = shell->MaxShellRange =
        config.MaxShellRange + (config.RangeOffset ? config.RangeOffset->RandomValue() : 0);
    shell->ShellSpeed = config.ShellSpeed;
    shell->ShellViewName = config.ShellName;
    // Each shell carries its own bullet data, so the bounces and damage that one spends are not
    // lost to the others.
    shell->BulletData = bulletData;
    return shell;
  }
};

/// Takes the shell's view from the pool.
class ShellCreateViewBehaviour : public OwnedShellBehaviour, public virtual IShellCreateViewBehaviour {
 public:
  // The order matters: the view is cleared of old listeners, placed and registered before it is
  // switched on.
  Ref<ShellView> TryCreateShellView(const Shared<ShellElement>& shell) override {
    const Ref<ShellView> view = _owner->Links()->GamePool->ShellViewPool->TrySpawn(shell->ShellViewName);
    // Nothing has been subscribed or stored yet, so a failed spawn leaves nothing to undo.
    if (!view) return nullptr;
    // A pooled view may have served another shell. Without this its contacts could also reach the
    // earlier listener.
    view->ResetEvents();
    view->OnCollision.Subscribe(_owner.Get(), &ShellBehaviourContainer::OnShellEnterAction);
    // Once the fight is over it ends on whomever it touches, its own side too.
    view->SetColliderGroup(Collider::kNoGroup);
    view->GetTransform()->SetPositionAndRotation(shell->StartPosition, Quaternion::LookRotation(shell->MoveDirection));
    // The contact handlers ask the storage whether a shell exists, so it has to be known there
    // before the active view can touch anything.
    _owner->Storage.AddShell(view, shell);
    view->GetSceneObject()->SetActive(true);
    view->EnableAllEmmitersAndTrailRenders();
    return view;
  }
};

/// Flies straight.
class ShellMoveStandardBehaviour : public Object, public virtual IShellMoveBehaviour {
 public:
  // World space, because MoveDirection is a world direction. In the view's own space its rotation
  // would be applied a second time.
  void MoveShell(const Ref<ShellView>& view, ShellElement& shell) override {
    view->GetTransform()->Translate(StepOf(shell), Space::World);
  }
};

/// Turns at a wall ahead, and then makes the standard move.
class ShellMoveBouncingBehaviour : public OwnedShellBehaviour, public virtual IShellMoveBehaviour {
 public:
  // Looks ahead before moving, so that the shell turns in front of the wall and does not first
  // enter it.
  void MoveShell(const Ref<ShellView>& view, ShellElement& shell) override {
    const Vector3 step = StepOf(shell);
    // The ray covers this step and the margin: for a step of 0.2 it reaches 0.25.
    const auto wall = Physics::Raycast(view->Position().WithY(kHeight), step, step.Magnitude() + kRayMargin,
                                       _owner->ObstacleCollisionLayerBehaviour()->GetObstacleLayerMask());
    // ProcessBouncing spends a bounce when it agrees, so it may be asked only once a wall has been
    // found. If it refuses, the shell keeps its course.
    if (wall && _owner->ProcessBouncingBehaviour()->ProcessBouncing(view)) Reflect(*view, shell, wall->normal);
    // Called after the turn and given no step, so that the standard mover works out a new one from
    // the changed direction. With that slot empty the shell turns but stays where it is.
    if (_owner->MoveShellStandardBehaviour()) _owner->MoveShellStandardBehaviour()->MoveShell(view, shell);
  }
};

/// Reports an enemy whom a new shell has skipped.
class ShellEnemyCollisionCheckerBehaviour : public OwnedShellBehaviour, public virtual IShellCollisionCheckerBehaviour {
 public:
  // The ray runs from the caster to the start point, a stretch that the shell itself never flies.
  // At most one enemy is reported, so a new shell does not strike several at once.
  void CheckCollision(const Ref<ShellView>& view, const Ray& ray, Vector3 gap, ShellElement& shell) override {
    // Answers whether the search may stop. The caster and his own side are no enemies, so the
    // search passes over them.
    const auto report = [&](const Ref<Collider>& collider) {
      if (!_owner->GetEnemyFromCollider(collider)) return false;
      // Goes through the container and not straight to the damage, so that the stage of the fight
      // is judged as for a real contact.
      _owner->OnShellEnterAction(collider, view, ShellView::EnterCollisionType::Enemy);
      return true;
    };
    const LayerMask characters = GameConstants::GetCharacterLayerMask();
    std::array<RaycastHit, kMaxHits> hits;
    const int count = Physics::RaycastAll(ray.origin, ray.direction, hits, gap.Magnitude() + kRayMargin, characters);
    // Only the first `count` entries have been filled, so the span keeps stale ones out of the
    // search.
    if (std::ranges::any_of(std::span(hits).first(count), report, &RaycastHit::collider)) return;
    // A ray does not see a collider that it starts in.
    for (const Ref<Collider>& collider : Physics::OverlapSphere(ray.origin, kPointRadius, characters)) {
      if (report(collider)) return;
    }
  }
};

/// Ends or reflects a shell that starts behind a wall.
class ShellObstacleCollisionCheckerBehaviour : public OwnedShellBehaviour,
                                               public virtual IShellCollisionCheckerBehaviour {
 public:
  // Runs after the enemy check, which may already have ended the shell. Both ways out below ask
  // the storage again, so such a shell is neither bounced nor ended twice.
  void CheckCollision(const Ref<ShellView>& view, const Ray& ray, Vector3 gap, ShellElement& shell) override {
    const auto wall = Physics::Raycast(ray, gap.Magnitude() + kRayMargin,
                                       _owner->ObstacleCollisionLayerBehaviour()->GetObstacleLayerMask());
    if (!wall) return;
    // A start behind a wall costs a bounce and its share of the damage, like a bounce in flight.
    if (!_owner->ProcessBouncingBehaviour()->ProcessBouncing(view)) return _owner->DestroyShellView(view);
    // The start point lies beyond the wall, and a shell reflected there would fly on from the
    // wrong side. It therefore leaves from the caster's position, with its range counter
    // unchanged.
    shell.StartPosition = shell.ShellOwnerPosition;
    view->GetTransform()->SetPosition(shell.StartPosition);
    Reflect(*view, shell, wall->normal);
  }
};

/// Walls and obstacles.
class ShellObstacleCollisionLayerBehaviour : public Object, public virtual IShellObstacleCollisionLayerBehaviour {
 public:
  LayerMask GetObstacleLayerMask() const override { return GameConstants::GetObstacleLayerMask(); }
};

/// Hurts an enemy, and then ricochets, pierces or ends.
class ShellHitCharacterBehaviour : public OwnedShellBehaviour, public virtual IShellColliderEnterBehaviour {
 public:
  void OnShellEnterAction(const Ref<Collider>& other, const Ref<ShellView>& view,
                          ShellView::EnterCollisionType type) override {
    // One shell can touch two colliders before its view is gone. The storage test lets no contact
    // through for a shell that has already ended.
    const Ref<Entity> enemy =
        other && _owner->Storage.IsShellExist(view) ? _owner->GetEnemyFromCollider(other) : nullptr;
    if (!enemy) return;
    // Read before the blow, so that the search for the next enemy does not depend on what the
    // damage does to this one.
    const Vector3 position = PositionOf(enemy);
    _owner->DamageEnemies(enemy, view);
    // Piercing is tried only when the ricochet fails, so one hit never pays for both. With no
    // other enemy in range, a shell that has both goes through.
    const bool fliesOn = _owner->ProcessRicochetBehaviour()->ProcessRicochet(enemy, position, view) ||
                         _owner->ProcessPiercingBehaviour()->ProcessPiercing(view);
    // A shell that flies on shows its hit here. One that ends shows it in PutAwayShell, so calling
    // ShellHitFx for both would show it twice.
    fliesOn ? _owner->ShellHitFx(view) : _owner->DestroyShellView(view);
  }
};

/// Ends the shell, whatever it has touched.
class ShellOnHitDestroyBehaviour : public OwnedShellBehaviour, public virtual IShellColliderEnterBehaviour {
 public:
  void OnShellEnterAction(const Ref<Collider>& other, const Ref<ShellView>& view,
                          ShellView::EnterCollisionType type) override {
    // No damage is dealt. The container uses this part for contacts with characters when no fight
    // is on or a monster's volley is spent.
    _owner->DestroyShellView(view);
  }
};

/// Ends a shell that can bounce no more.
class ShellHitObstacleBehaviour : public OwnedShellBehaviour, public virtual IShellColliderEnterBehaviour {
 public:
  void OnShellEnterAction(const Ref<Collider>& other, const Ref<ShellView>& view,
                          ShellView::EnterCollisionType type) override {
    // A shell with bounces left is turned by its mover or by the check of new shells, and the
    // bounce is paid for there. Ending it on contact would take those bounces away.
    if (!_owner->IsHaveBouncingShell(view)) _owner->DestroyShellView(view);
  }
};

/// The other side's shield swallows the shell.
class ShellHitShieldBehaviour : public OwnedShellBehaviour, public virtual IShellColliderEnterBehaviour {
 public:
  // The outcome rests on the two sides. Without a caster, a shield or a bearer to compare, the
  // shell simply ends.
  void OnShellEnterAction(const Ref<Collider>& other, const Ref<ShellView>& view,
                          ShellView::EnterCollisionType type) override {
    const auto shield = other->GetComponent<ShieldController>();
    const Ref<Entity> caster = _owner->Caster();
    if (const Ref<Entity> bearer =
            caster && shield ? _owner->Entities()->GetEntityById(shield->OwnerEntityId()) : nullptr) {
      const Tag side = TagComponent::Of(caster);
      if (TagComponent::Of(bearer) == Tag::Player && side == Tag::Enemy) {
        // A monster's shell uses up the hero's shield, while a monster's own shield below is left
        // standing.
        shield->TryDestroyShield();
      } else if (TagComponent::Of(bearer) == Tag::Enemy && (side == Tag::Player || side == Tag::Ally)) {
        // A blow of 0 under the IgnoredDamage label: the bearer loses nothing, but the hit still
        // goes through the damage system.
        _owner->Links()->CharacteristicsManager->DealDamage(0, bearer, caster->Id, _owner->Entities(), side,
                                                            DamageType::normalDamage, DamageLabels::IgnoredDamage, {},
                                                            false);
      } else {
        // Other pairs let the shell fly on, such as a monster's shell at a monster's shield or an
        // ally's at the hero's.
        return;
      }
    }
    _owner->DestroyShellView(view);
  }
};

/// Shows the shell's own hit effect, with its sound.
class ShellHitFXBehaviour : public OwnedShellBehaviour, public virtual IShellHitFXBehaviour {
 public:
  // The effect depends on the view's settings, but the sound is played either way.
  void HitFx(const Ref<ShellView>& view, Vector3 position, Quaternion rotation) override {
    const ShellViewVfx& look = view->ShellViewVfx;
    if (look.UseHitVfxFromConfig) {
      _owner->Links()->GamePool->VFXPool->SpawnAndDestroy(
          look.HitVfx.VfxName, look.HitVfx.LifeTime, position,
          look.HitVfx.UsePlanarRotation ? Quaternion::Identity : rotation);
    }
    // A sound set on the container takes the place of the view's own.
    _owner->Links()->SoundManager->OneShotSound(_owner->ShellHitSoundName.empty() ? look.BulletDieSound
                                                                                  : _owner->ShellHitSoundName);
  }
};

/// The hero's shells deal what they carry, and all others their caster's damage.
class ShellDamageEnemiesBehaviour : public OwnedShellBehaviour, public virtual IShellDamageEnemiesBehaviour {
 public:
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {
    DamageInRangeOperations& operations = *_owner->DamageInRange;
    const Ref<EntityManager> entities = _owner->Entities();
    // These blows are worked out at the moment of the hit, from the caster and not from the shell,
    // so the fading by bounces, ricochets and piercing does not weaken them.
    if (operations.OwnerTag() != Tag::Player) {
      return operations.SubWeaponSetDamage(operations.SubWeaponCalculatedDamage(entities), enemy,
                                           _owner->WeaponTypeName, entities, view->Position());
    }
    // Taken as a copy, so that the collision effects and the blow both use the damage that the
    // shell had on contact. The view must still be registered, which ShellHitCharacterBehaviour
    // has checked.
    const BulletData bullet = _owner->Shells().at(view)->BulletData;
    _owner->Links()->EffectManager->AcceptPlayerBulletCollisionEffect(enemy, entities, _owner->WeaponTypeName,
                                                                      bullet.Damage);
    operations.MainWeaponSetDamage(bullet, enemy, entities, _owner->WeaponTypeName);
  }
};

/// Sends the shell on to the nearest other enemy.
class ShellProcessRicochetBehaviour : public OwnedShellBehaviour, public virtual IShellProcessRicochetBehaviour {
 public:
  // Answers false without spending anything, so that piercing can still be tried with the full
  // damage.
  bool ProcessRicochet(const Ref<Entity>& enemy, Vector3 position, const Ref<ShellView>& view) override {
    ShellElement* shell = _owner->Storage.FindLive(view);
    // Both counts must allow it: 2 ricochets left with a shared budget of 0 give none.
    if (!shell || shell->BulletData.RicochetCount < 1 || shell->BulletData.BouncingAndRicochetCount < 1) return false;
    BulletData& bullet = shell->BulletData;
    // The range is measured from the enemy that was hit, who is himself left out. Otherwise he
    // would be the closest, and the shell would turn back to him.
    const Ref<Entity> next =
        _owner->DamageInRange->GetEnemiesInRange(position, bullet.RicochetRange, _owner->Entities(), enemy).Closest;
    if (!next) return false;
    // Aimed from the shell and not from the enemy, since the shell flies on from where it is.
    Steer(*view, *shell, FlatDirection(view->Position(), PositionOf(next)));
    Spend(bullet, bullet.RicochetCount, bullet.RicochetDamageFadingCoefficient);
    return true;
  }
};

/// Pierces any number of characters, at the cost of ricochets and bounces.
class ShellProcessPiercingBehaviour : public OwnedShellBehaviour, public virtual IShellProcessPiercingBehaviour {
 public:
  bool ProcessPiercing(const Ref<ShellView>& view) override {
    ShellElement* shell = _owner->Storage.FindLive(view);
    if (!shell || shell->BulletData.PiercingCount < 1) return false;
    // PiercingCount is only a switch and is not lowered. With 2 ricochets, a shared budget of 3, a
    // damage of 100 and a fading of 0.25, one pierce leaves 1, 2 and 75.
    Spend(shell->BulletData, shell->BulletData.RicochetCount, shell->BulletData.PiercingDamageFadingCoefficient);
    return true;
  }
};

/// Counts a bounce.
class ShellProcessBouncingBehaviour : public OwnedShellBehaviour, public virtual IShellProcessBouncingBehaviour {
 public:
  bool ProcessBouncing(const Ref<ShellView>& view) override {
    // False for a shell that has ended too, so the lookup below finds its entry.
    if (!_owner->IsHaveBouncingShell(view)) return false;
    BulletData& bullet = _owner->Shells().at(view)->BulletData;
    Spend(bullet, bullet.BouncingCount, bullet.WallBounceDamageFadingCoefficient);
    return true;
  }
};

/// Ends the shell at the end of its range.
class ShellRangeOutBehaviour : public OwnedShellBehaviour, public virtual IShellRangeOutBehaviour {
 public:
  // Goes through the container, so that whatever stands in the destroy slots also runs for a shell
  // that hit nothing.
  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override { _owner->DestroyShellView(view); }
};

/// Shows the shell's end, and hands its view back.
class ShellDestroyBehaviour : public OwnedShellBehaviour, public virtual IShellDestroyShellViewBehaviour {
 public:
  // Must call PutAwayShell and not the container's DestroyShellView, which would call this method
  // again.
  void DestroyShellView(const Ref<ShellView>& view) override { _owner->PutAwayShell(view); }
};

TORVANE_TYPE(ShellCreateConfigBehaviour);
TORVANE_TYPE(ShellCreateConfigForFirstShellBehaviour);
TORVANE_TYPE(ShellCreateElementBehaviour);
TORVANE_TYPE(ShellCreateViewBehaviour);
TORVANE_TYPE(ShellMoveStandardBehaviour);
TORVANE_TYPE(ShellMoveBouncingBehaviour);
TORVANE_TYPE(ShellEnemyCollisionCheckerBehaviour);
TORVANE_TYPE(ShellObstacleCollisionCheckerBehaviour);
TORVANE_TYPE(ShellObstacleCollisionLayerBehaviour);
TORVANE_TYPE(ShellHitCharacterBehaviour);
TORVANE_TYPE(ShellOnHitDestroyBehaviour);
TORVANE_TYPE(ShellHitObstacleBehaviour);
TORVANE_TYPE(ShellHitShieldBehaviour);
TORVANE_TYPE(ShellHitFXBehaviour);
TORVANE_TYPE(ShellDamageEnemiesBehaviour);
TORVANE_TYPE(ShellProcessRicochetBehaviour);
TORVANE_TYPE(ShellProcessPiercingBehaviour);
TORVANE_TYPE(ShellProcessBouncingBehaviour);
TORVANE_TYPE(ShellRangeOutBehaviour);
TORVANE_TYPE(ShellDestroyBehaviour);

// Called by the constructor, so the slots are filled before Describe hands them to an archive. The
// decorator and tick lists get no default and stay empty.
void ShellBehaviourContainer::UseDefaultBehaviours() {
  _createConfigBehaviour = New<ShellCreateConfigBehaviour>();
  _createConfigFirstShellBehaviour = New<ShellCreateConfigForFirstShellBehaviour>();
  _shellCreateElementBehaviour = New<ShellCreateElementBehaviour>();
  _shellCreateViewBehaviour = New<ShellCreateViewBehaviour>();
  _moveShellStandardBehaviour = New<ShellMoveStandardBehaviour>();
  _moveShellBouncingBehaviour = New<ShellMoveBouncingBehaviour>();
  _enemyCollisionChecker = New<ShellEnemyCollisionCheckerBehaviour>();
  _obstacleCollisionChecker = New<ShellObstacleCollisionCheckerBehaviour>();
  _shellObstacleCollisionLayerBehaviour = New<ShellObstacleCollisionLayerBehaviour>();
  _hitCharacterBehaviours = {New<ShellHitCharacterBehaviour>()};
  // A single slot that may be left empty: the container tests it, and without it late shells pass
  // through characters.
  _hitCharacterAfterBattle = New<ShellOnHitDestroyBehaviour>();
  _hitObstacleBehaviours = {New<ShellHitObstacleBehaviour>()};
  // A separate object of the same class as for obstacles, so walls can be given another answer
  // without changing obstacles.
  _hitWallBehaviours = {New<ShellHitObstacleBehaviour>()};
  _hitShieldBehaviours = {New<ShellHitShieldBehaviour>()};
  _shellHitFXBehaviours = {New<ShellHitFXBehaviour>()};
  _damageEnemiesBehaviours = {New<ShellDamageEnemiesBehaviour>()};
  _processRicochetBehaviour = New<ShellProcessRicochetBehaviour>();
  _processPiercingBehaviour = New<ShellProcessPiercingBehaviour>();
  _processBouncingBehaviour = New<ShellProcessBouncingBehaviour>();
  _rangeOutBehaviour = New<ShellRangeOutBehaviour>();
  _destroyShellBehaviours = {New<ShellDestroyBehaviour>()};
}

}  // namespace torvane
