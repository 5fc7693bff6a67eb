#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/scene/layers.h"
#include "game/effects/base_effect.h"
#include "game/effects/shells/shell_container_effect.h"
#include "game/effects/shells/shell_view.h"
#include "game/effects/shells/volley_caster.h"

namespace torvane {

class ShootingSpawn;

/// The projectile engine. One copy owns one volley: it fires the shells, flies them, deals their damage, and ends
/// itself when the last has gone. As it stands it flies them straight; every other kind of shell overrides some of its
/// hooks.
class ShellEffect : public TickableEffect, public IShellContainerEffect {
 public:
  using BulletData = torvane::BulletData;
  using ShellElement = torvane::ShellElement;
  using ShellConfigParams = torvane::ShellConfigParams;

  /// The height at which shells fly, and their rays are cast.
  static constexpr float GetDefaultVerticalSpawnOffset() { return 3; }

  void Describe(Archive& archive) override;
  using TickableEffect::DestroySelf;
  using TickableEffect::InitEffect;
  void InitEffect(const Ref<Entity>& characterEntity, const Ref<EntityManager>& entityManager) override;
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override;
  void DestroySelf() override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;
  /// The layout that it held before goes back to its cache.
  void SetSpecialShootingParam(Shared<torvane::SpecialShootingParams> shootingParams) override;

  /// These two give the volley numbers other than those of its damage operations.
  void SetParametersCollection(Shared<ParametersDataCollection> parameters) {
    _parametersDataCollection = std::move(parameters);
  }
  void SetCustomDataParams(bool useCustomDataParams) { _useCustomDataParams = useCustomDataParams; }

  /// The hero's shells carry their damage with them; all others work it out as they hit.
  bool IsPlayerBullet() const;
  /// After its caster has changed sides: the shells in flight take the group of their new side.
  void FollowCastersSide();

  /// Before a shell of the hero deals damage. What a handler changes stays with the shell.
  ActionBulletData& OnDealDamageByBulletData() { return _onDealDamageByBulletData; }
  const ShootingOffsets& GetShootingOffsets() const override { return _shootingOffsets; }
  void SetShootingOffsets(const ShootingOffsets& offsets) override { _shootingOffsets = offsets; }

 protected:
  // Firing.

  /// These make the records of a kind of shell that has its own.
  virtual Shared<ShellElement> NewShellElement() const { return New<ShellElement>(); }
  virtual Shared<ShellConfigParams> NewShellConfigParams() const { return New<ShellConfigParams>(); }
  /// Runs in every step in which the caster has a view.
  virtual void RootCreateShellsTypes(const Ref<Entity>& characterEntity, const Ref<EntityManager>& entityManager) {
    CreateShells(characterEntity, entityManager);
  }
  /// Reads the configuration the first time, and fires the next group if it is due.
  virtual void CreateShells(const Ref<Entity>& characterEntity, const Ref<EntityManager>& entityManager);
  virtual Shared<ShellConfigParams> ReadShellsQuantity(const Ref<Entity>& characterEntity, Vector3 position,
                                                       Vector3 direction);
  virtual float TryToReadShellDegreesFromHaoticAttDegrees(int shellQuantity) const;
  virtual std::string GetShellName() const;
  /// The configuration of a volley's first shell.
  virtual Shared<ShellConfigParams> GetConfigForFirstShell(const Shared<ShellConfigParams>& configParams) {
    return configParams;
  }
  /// What the hero's first shell of a volley carries in place of his bullet's numbers, if it differs.
  virtual std::optional<BulletData> ModifyFirstBulletData(const Ref<Entity>& character) { return std::nullopt; }
  /// Builds one shell's element. It flies once it has a view.
  virtual Shared<ShellElement> AddShell(const Ref<Entity>& characterEntity, Vector3 position, Vector3 direction,
                                        ShellConfigParams& config, std::optional<BulletData> bulletData);
  /// Finishes the element that `AddShell` has built.
  virtual void PrepareShell(ShellElement& shellElement) {}
  virtual void AcceptBulletData(ShellElement& shellElement, BulletData bulletData) {
    shellElement.BulletData = bulletData;
  }
  /// Empty when the pool has none left.
  virtual Ref<ShellView> TryCreateShellView(const Shared<ShellElement>& shellElement);
  virtual float GetVerticalSpawnOffset() const { return GetDefaultVerticalSpawnOffset(); }
  virtual float GetExtraSpawnVfxTime() const;

  // Flight.

  virtual void MoveShellStandard(const Ref<ShellView>& shellView, ShellElement& shellElement);
  /// For a shell that has bounces left. It ends with the standard move.
  virtual void MoveShellBouncing(const Ref<ShellView>& shellView, ShellElement& shellElement);
  virtual void RangeOut(const Ref<ShellView>& shellView, ShellElement& shellElement);
  virtual LayerMask GetObstacleLayerMask() const;
  /// `rayDirection` reaches from the caster to where the shell starts.
  virtual void CheckNewShellForWallCollision(const Ref<ShellView>& shellView, const Ray& ray, Vector3 rayDirection,
                                             ShellElement& shellElement);

  // Contacts. Each `Process` hook answers whether the shell flies on.

  virtual void HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& shellView);
  /// Whether a shell's touch of anyone but an enemy does nothing, so that its shells may keep out of touch with the
  /// side that they spare.
  virtual bool HeedsOnlyEnemies() const { return true; }
  /// Whether the shell flies over the one whom it touches now, as a monster's lob does out of its circle.
  virtual bool PassesOver(const Ref<Collider>& other, const Ref<ShellView>& shellView) const { return false; }
  virtual void AfterHitSomeOne(const Ref<Entity>& enemy, const Ref<ShellView>& shellView) {}
  virtual void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& shellView);
  /// One in each frame, all with the same damage.
  virtual void DamageEnemies(const std::vector<Ref<Entity>>& enemies, const Ref<ShellView>& shellView);
  virtual bool ProcessRicochet(const Ref<Entity>& enemyEntity, Vector3 checkPosition, const Ref<ShellView>& shellView);
  virtual void ModificationsViaProcessRicochet(const Ref<ShellView>& shellView, const Ref<Entity>& closest,
                                               ShellElement& shellElement);
  virtual bool ProcessPiercing(const Ref<ShellView>& shellView);
  /// Spends one of the shell's bounces off a wall, and fades its damage; whether it had one left.
  virtual bool ProcessBouncing(const Ref<ShellView>& shellView);
  virtual void DestroyShellByWall(const Ref<Collider>& other, const Ref<ShellView>& shellView) {
    DestroyByStatic(shellView);
  }
  virtual void DestroyShellByObstacle(const Ref<Collider>& other, const Ref<ShellView>& shellView) {
    DestroyByStatic(shellView);
  }
  /// Spares a shell that can still bounce.
  virtual void DestroyByStatic(const Ref<ShellView>& shellView);
  virtual void OnShieldCollisionEnter(const Ref<Collider>& other, const Ref<ShellView>& shellView);
  virtual void HitFx(const Ref<ShellView>& shellView, Vector3 position, Quaternion rotation);
  /// Takes a queued shell away, at the start of the next step.
  virtual void RemoveShell(const Ref<ShellView>& shellView);

  // For the hooks to use.

  /// The element of a shell that has not been removed; throws for any other, or one that is no `T`.
  template <class T = ShellElement>
  T& ElementOf(const Ref<ShellView>& shellView) const {
    return dynamic_cast<T&>(*Shells().at(shellView));
  }
  float Parameter(std::string_view key) const;
  bool IsShellExist(const Ref<ShellView>& shellView) const { return Storage.IsShellExist(shellView); }
  bool IsShellCheckedOnCreate(const Ref<ShellView>& shellView) const {
    return Storage.IsShellCheckedOnCreate(shellView);
  }
  bool IsHaveBouncing(const Ref<ShellView>& shellView) const;
  void AddToRemoveShell(const Ref<ShellView>& shellView) { Storage.AddToRemoveShell(shellView); }
  /// Removes the shell now, with no effect or sound.
  void AnnihilationRemoveShell(const Ref<ShellView>& shellView);
  /// The character of a collider, if the caster may hurt him.
  Ref<Entity> CheckEnemy(const Ref<Collider>& other) const;
  static LayerMask GetCharacterLayerMask();
  /// Sends the shell off in a direction, and turns it to face that way.
  static void Steer(const Ref<ShellView>& shellView, ShellElement& shellElement, Vector3 direction);
  /// `HitFx` where the shell is.
  void ShowHitFx(const Ref<ShellView>& shellView) { HitFx(shellView, shellView->Position(), shellView->Rotation()); }
  /// The enemy that a flying shell has touched, if that is one.
  Ref<Entity> TouchedEnemy(const Ref<Collider>& other, const Ref<ShellView>& shellView) const {
    return other && _entityManager && IsShellExist(shellView) ? CheckEnemy(other) : nullptr;
  }
  /// Hurts the enemy that it has touched, and lets the shell fly on.
  void HitAndPass(const Ref<Collider>& other, const Ref<ShellView>& shellView);
  /// Deals a multiple of the caster's spell damage, whatever the shell carries.
  void DealSpellDamage(const Ref<Entity>& enemy, const Ref<ShellView>& shellView, float factor);
  /// Those within the radius of the ground under the shell.
  std::vector<Ref<Entity>> EnemiesAround(const Ref<ShellView>& shellView, float radius) const;
  /// A copy whose shells look like the weapon's special ones.
  Shared<ShellConfigParams> SecondShellConfig(const ShellConfigParams& config) const;
  /// Whom the caster aims at now.
  Ref<Entity> AimedEnemy() const;
  /// Where a volley that bursts from this shell starts.
  static SpecialShootPosition ShootPositionOf(const Ref<ShellView>& shellView) {
    return {shellView->Position(), shellView->GetTransform()->Forward()};
  }
  void ShowShotFx(const Ref<ShellView>& shellView, Vector3 position, Quaternion rotation, bool playSound);
  void ShowAdditiveVFX(const Ref<ShellView>& shellView, std::string_view key);
  void OnShellEnterAction(const Ref<Collider>& other, const Ref<ShellView>& shellView,
                          ShellView::EnterCollisionType enterType);
  void OnShellHitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& shellView);
  void HitSomeOneAfterBattle(const Ref<Collider>& other, const Ref<ShellView>& shellView);
  void CheckNewShellForEnemyCollision(const Ref<ShellView>& shellView, const Ray& ray, Vector3 rayDirection);
  void DespawnShellView(const Ref<ShellView>& shellView);

  std::vector<Ref<Object>> AllBehaviours() override { return {this}; }

  // What every step reads first, just after the volley's own (`IShellContainerEffect`).
  Ref<Entity> _casterEntity;
  VolleyCaster _casterAtStart;
  Shared<ParametersDataCollection> _parametersDataCollection;
  bool _useCustomDataParams = false;
  bool _isAllShellsSpawned = false;
  int _shellSpawnIndex = 0;
  /// Seconds since the last group was fired.
  float _shellSpawnDelay = 0;
  /// The index at which the layout below had no group left, as of `SpecialShootingParams::SpentEdits` below.
  int _spentAtIndex = 0;
  /// The operations whose collection the volley took last, and that collection, as of
  /// `DamageInRangeOperations::WatchedEdits` below.
  Ref<DamageInRangeOperations> _damageSeen;
  Ref<ParametersDataCollection> _damageParametersSeen;
  uint64_t _damageEditsSeen = 0;
  /// The layout that the volley has fired to the end, while it holds it: a step then reads neither its handle's control
  /// nor its groups. Cleared as the volley takes another layout.
  Ref<torvane::SpecialShootingParams> _spentLayout;
  uint64_t _spentLayoutEdits = 0;
  /// The element of the shell that the step is moving, while it moves it; null at any other time. The last of what a
  /// step reads. Only the flight sets it.
  const ShellElement* _shellInFlight = nullptr;

  Ref<EntityManager> _entityManager;
  /// Shown once at the caster.
  std::string _extraSpawnVfx;

 private:
  struct Blow;

  void ExtraSpawnVfx();
  /// The group of colliders of its shells: their side's, while they heed only enemies.
  int ShellsGroup() const;
  bool CasterStillFires() const { return _casterAtStart.StillFires(_casterEntity); }
  void AsyncSpawnAdditionalShells(const Ref<Entity>& caster);
  void FireGroup(const Ref<Entity>& caster, const ShootingSpawn& group, bool isFirstGroup);
  /// The caster's parameter that names the additive effect of a shell of that name.
  const std::string& AdditiveVfxKey(const std::string& shellName);
  void CheckPostponedHit();
  /// Takes the collection of the damage operations again only once they or it have changed.
  void FollowDamageParameters();
  /// Reads the volley's configuration on its first step.
  void ReadVolleyOnce(const Ref<Entity>& characterEntity);
  void UpdateShells();
  /// Checks the shells fired since the last step, and removes those that have ended.
  void SettleNewAndSpentShells();
  /// Moves each shell a step, and ends those that have flown their range.
  void MoveShells();
  /// A monster's, once the room's last monster has fallen or while the hero lies fallen: what it touches, it no longer
  /// strikes.
  bool IsSpentMonsterVolley() const;
  /// Once the room is won, or the hero has fallen, a monster's shells burst where they fly: they can hurt nobody any
  /// more, and must not look as if they might, nor fly on over his body. Whether this volley's did.
  bool BurstOnceTheFightStops();
  void CheckNewShells(const Ref<ShellView>& shellView);
  Blow PrepareBlow(const Ref<ShellView>& shellView);
  void Strike(const Blow& blow, const Ref<Entity>& enemy);
  Task<> StrikeInTurn(Blow blow, std::vector<Ref<Entity>> enemies);

  // What no step reads, after the fields that every step reads (the event too, hence its accessor).
  ActionBulletData _onDealDamageByBulletData;
  /// What a shell's contact calls: made at the copy's first shell and shared by the events of all its shells, which
  /// would otherwise each make a closure of their own as they are fired.
  Action<Ref<Collider>, Ref<ShellView>, ShellView::EnterCollisionType> _onShellContact;
  /// The caster's parameter that names a shell's additive effect ("AdditiveShellVFX" and the shell's name), and the
  /// name it was made for: the shells of a volley mostly share one.
  std::string _additiveVfxKey;
  std::string _additiveVfxKeyShell;
  ShootingOffsets _shootingOffsets;
};

}  // namespace torvane
