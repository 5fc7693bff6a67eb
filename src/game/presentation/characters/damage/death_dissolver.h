#pragma once

#include "engine/base/maths.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/config/pools/pool_interfaces.h"
#include "game/prelude.h"

namespace engine {
class Animator;
class Material;
class Renderer;
class Texture;
}  // namespace engine

namespace torvane {

/// Burns a dead character or a spent trap away, in real time. It can also make one appear.
class DeathDissolver : public Component, public IPrepareForGamePool {
 public:
  /// What the dissolving shader reads.
  static constexpr char DissolveKey[] = "_Level";
  static constexpr char DissolveColorKey[] = "_EdgeColour1";
  static constexpr char DissolveColor2Key[] = "_EdgeColour2";
  static constexpr char DissolveEdgeKey[] = "_Edges";
  static constexpr char DissolveTextureKey[] = "_NoiseTex";
  static constexpr char DamageKey[] = "_AdditionImpact";
  static constexpr char DissolveKeyWord[] = "DISSOLVE_ON";

  void Describe(Archive& archive) override;

  /// Lets the death play for a while, and then dissolves: once in a life, and only while enabled.
  void AsyncDissolveActivation(Action<> onStartDissolve = {}, Action<> onEndDissolve = {});
  /// Without renderers nothing shows, and the dissolve is over at once.
  void ActivateDissolve(Action<> onDissolveComplete);
  void DisableAnimatorAndStartDissolve() { ActivateDissolve({}); }
  void FadeInDissolve();
  float GetDelayToDestroy() const { return _timeToDisableAnimator + _dissolveTime; }
  /// What the edge eats the model by: without one the shader makes up its own noise.
  const Shared<Texture>& NoiseTexture() const { return _noiseTexture; }

  void SetRenderers(std::vector<Ref<Renderer>> renderers);
  void ApplyDissolveParams();
  /// The renderers hold one such override at a time.
  void SetRenderKeyValue(float value, std::string_view key);
  void ApplyClearPropertyBlock();
  Task<> PrepareFirstLoadingInstanceAssetForGamePool() override;

  std::vector<Ref<Renderer>> RenderersToDissolve;
  Event<> OnDissolveStart;

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  Task<> WaitAndActivateDissolve(Action<> onStartDissolve, Action<> onEndDissolve);
  void TweenLevel(float from, float to);

  float _timeToDisableAnimator = 1;
  float _dissolveTime = 1;
  Color _color1{1, 0, 0, 1};
  Color _color2{0, 1, 0, 1};
  float _dissolveEdgeLength = 0.1f;
  /// Where the reverse dissolve ends.
  float _defaultMinimum = 0;
  Shared<Texture> _noiseTexture;
  bool _startWithDissolve = false;
  Ref<Animator> _animator;
  bool _frozeAnimator = false;
  bool _isDead = false;
  std::vector<Shared<Material>> _materials;
  Tween _dissolveTween;
};

}  // namespace torvane
