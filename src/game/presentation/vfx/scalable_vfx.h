#pragma once

#include "engine/particles/particle_settings.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class ParticleSystem;
class SkinnedMeshRenderer;
}  // namespace engine

namespace torvane {

class EnemyView;

/// Particles that take the size of the monster that they are on, until they are disabled.
class ScalableVFX : public Component {
 public:
  static constexpr float GlobalScale = 1;

  void Describe(Archive& archive) override;

  /// Empty where the object has none, and the effect then keeps its own size.
  static Ref<ScalableVFX> TryGetFromCache(const Ref<SceneObject>& object);
  void ApplyToCharacter(const Ref<EnemyView>& enemyView);
  void ApplyToCharacter(const Ref<SkinnedMeshRenderer>& body, std::optional<float> enemyScale,
                        std::optional<float> psSize);
  /// Always from the template's values, so that nothing adds up.
  void SetScaleBBOX(Vector3 bboxScale, float psStartSize);
  void RestoreParticleRate();

 private:
  struct ParticleSystemSettings {
    Ref<ParticleSystem> system;
    float defaultRate = 0;
    Vector3 defaultShapeScale;
    MinMax defaultStartSize;
  };

  void Awake() override;
  void OnDisable() override { RestoreParticleRate(); }

  float _scale = 1;
  float _emissionMul = 1;
  Vector2 _emissionRateOverTimeClampRange{0.1f, 2};
  std::vector<Ref<ParticleSystem>> _particleSystems;
  /// Those of them whose particles keep their own size on any body: a fume that veils a body would grow into blots
  /// that bury a boss's face, where flames and bubbles must grow with him.
  std::vector<Ref<ParticleSystem>> _fixedSizeSystems;
  std::vector<ParticleSystemSettings> _defaultSettings;
};

}  // namespace torvane
