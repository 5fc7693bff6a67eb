#pragma once

#include "engine/render/shader.h"
#include "game/battle/characters/views/character_view.h"

namespace engine {
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace torvane {

class DeathDissolver;
class MoveOnDeath;
class VisualDamage;

/// The body of a monster.
class EnemyView : public AiCharacterView {
 public:
  /// The visual effect that marks an elite.
  static constexpr char kEliteAura[] = "P_VFX_DarkAura";

  void Describe(Archive& archive) override;

  Ref<DeathDissolver> GetDeathDissolver() const { return _deathDissolver; }
  Ref<VisualDamage> GetVisualDamage() const { return _visualDamage; }
  const std::vector<Ref<Renderer>>& AdditionalRenderers() const { return _additionalRenderers; }
  /// The skinned mesh, then the additional renderers.
  std::vector<Ref<Renderer>> AllRenderers() const;

  void SetElite(bool value);
  /// Without an agent, nothing changes.
  void EnableNavMeshAndSetActiveTarget(bool value);
  /// Lets a flyer sink to the ground.
  void MoveDown();
  /// The whole show of a death: the clip, the dissolve and the fall.
  void ActivateDeath();
  void Freeze() { ShowFrozen(true); }
  void UnFreeze() { ShowFrozen(false); }
  /// Takes every mesh below the view as an additional renderer.
  void PushAllRenderers();

  Ref<Transform> HitScanPoint;
  /// Where effects attach; it may be empty.
  Ref<Transform> vfxTransformRoot;
  MaterialPropertyBlock PropertyBlock;
  bool CanBeTarget = true;
  Event<> OnDeath;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnDissolveStart();
  void ShowFrozen(bool frozen);
  Task<> MoveDownAfterDelay();

  std::vector<Ref<Renderer>> _additionalRenderers;
  Ref<DeathDissolver> _deathDissolver;
  Ref<ParticleSystem> _stopOnStartDissolve;
  Ref<VisualDamage> _visualDamage;
  Ref<MoveOnDeath> _moveOnDeath;
  float _eliteBlend = 0.4f;
};

/// Remembers on a monster's view the full key that it was last spawned as.
class EnemyTypeComponent : public Component {
 public:
  std::string EnemyTypeName;
};

}  // namespace torvane
