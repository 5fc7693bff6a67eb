/*
 * Drives a dissolve through two channels: materials hold the colours, noise, edge and keyword,
 * while property blocks on the renderers carry the moving level. A death waits, freezes the
 * animator and tweens the level from 0 to 1; appearing runs it down from 1. Awake collects the
 * materials that OnEnable then resets for each new life, and OnDisable ends the tween and clears
 * the blocks.
 */
#include "game/presentation/characters/damage/death_dissolver.h"

#include "engine/animation/animator.h"
#include "engine/animation/signals.h"
#include "engine/async/waits.h"
#include "engine/render/texture.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "game/battle/characters/views/character_view.h"
#include "game/core/vantoric_cheat.h"
#include "game/presentation/characters/rendering/renderer_materials.h"

namespace torvane {

namespace {

// Real seconds for which the pool's warm-up lets the dissolve run.
constexpr float kWarmUpTime = 0.05f;

}  // namespace

TORVANE_SIGNAL(DeathDissolver, DisableAnimatorAndStartDissolve);
TORVANE_TYPE(DeathDissolver);

void DeathDissolver::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, RenderersToDissolve, _timeToDisableAnimator, _dissolveTime, _color1, _color2,
                 _dissolveEdgeLength, _defaultMinimum, _noiseTexture, _startWithDissolve);
}

void DeathDissolver::Awake() {
  const auto character = GetComponent<CharacterView>();
  // A character's animator comes from its view; other objects must carry one themselves.
  _animator = character ? character->GetAnimator() : GetComponent<Animator>();
  ApplyDissolveParams();
}

void DeathDissolver::OnEnable() {
  _isDead = false;
  // Undoes a dissolve's freeze when the body is reused. An animator turned off elsewhere, with no
  // dissolve, stays off.
  if (std::exchange(_frozeAnimator, false) && _animator) _animator->SetEnabled(true);
  if (_startWithDissolve) return FadeInDissolve();
  ApplyClearPropertyBlock();
  for (const Shared<Material>& material : _materials) {
    material->SetFloat(DissolveKey, _dissolveEdgeLength);
    material->SetFloat(DissolveEdgeKey, 0);
    material->DisableKeyword(DissolveKeyWord);
  }
}

void DeathDissolver::OnDisable() {
  // The member is emptied before the kill, so whatever the kill sets off finds no current tween.
  // The blocks are cleared last, so no level written meanwhile stays on the renderers.
  std::exchange(_dissolveTween, {}).Kill(true);
  ApplyClearPropertyBlock();
}

// Call ApplyDissolveParams afterwards, as new materials don't yet have the colours and noise.
void DeathDissolver::SetRenderers(std::vector<Ref<Renderer>> renderers) {
  RenderersToDissolve = std::move(renderers);
  _materials = MaterialsOf(RenderersToDissolve);
}

void DeathDissolver::ApplyDissolveParams() {
  // Materials are collected only while there are none, so a direct change to RenderersToDissolve
  // isn't picked up later.
  if (_materials.empty()) _materials = MaterialsOf(RenderersToDissolve);
  for (const Shared<Material>& material : _materials) {
    material->SetColor(DissolveColorKey, _color1);
    material->SetColor(DissolveColor2Key, _color2);
    material->SetTexture(DissolveTextureKey, _noiseTexture);
    material->SetFloat(DissolveEdgeKey, 0);
  }
}

void DeathDissolver::SetRenderKeyValue(float value, std::string_view key) {
  MaterialPropertyBlock block;
  block.SetFloat(key, value);
  for (const Ref<Renderer>& renderer : RenderersToDissolve) {
    if (renderer) renderer->SetPropertyBlock(block);
  }
}

void DeathDissolver::ApplyClearPropertyBlock() {
  for (const Ref<Renderer>& renderer : RenderersToDissolve) {
    if (renderer) renderer->SetPropertyBlock({});
  }
}

void DeathDissolver::AsyncDissolveActivation(Action<> onStartDissolve, Action<> onEndDissolve) {
  // The life is used up even if the component is disabled. Repeated calls return here and drop
  // their callbacks, until OnEnable starts a new life.
  if (std::exchange(_isDead, true)) return;
  if (VantoricCheat::Get()->SkipDissolve()) {
    // The end is reported at once, without the start callback or any wait.
    if (onEndDissolve) onEndDissolve();
  } else if (IsActiveAndEnabled()) {
    StartCoroutine(WaitAndActivateDissolve(std::move(onStartDissolve), std::move(onEndDissolve)));
  }
}

Task<> DeathDissolver::WaitAndActivateDissolve(Action<> onStartDissolve, Action<> onEndDissolve) {
  co_await DelayRealtime(_timeToDisableAnimator);
  if (onStartDissolve) onStartDissolve();
  SetRenderKeyValue(0, DamageKey);
  ActivateDissolve(std::move(onEndDissolve));
}

void DeathDissolver::ActivateDissolve(Action<> onDissolveComplete) {
  // With nothing to burn away the dissolve is over as it starts: whoever despawns the body on its end must hear of it.
  if (_materials.empty()) {
    if (onDissolveComplete) onDissolveComplete();
    return;
  }
  if (_animator) _animator->SetEnabled(false);
  // Tells the next OnEnable to turn the animator back on.
  _frozeAnimator = true;
  OnDissolveStart.Raise();
  for (const Shared<Material>& material : _materials) material->EnableKeyword(DissolveKeyWord);
  TweenLevel(0, 1);
  // TweenLevel replaces the tween, so the callback can only be attached after it.
  _dissolveTween.OnComplete(std::move(onDissolveComplete));
}

void DeathDissolver::FadeInDissolve() {
  if (!_materials.empty()) TweenLevel(1, _defaultMinimum);
}

void DeathDissolver::TweenLevel(float from, float to) {
  // Two live tweens would both write the level.
  _dissolveTween.Kill();
  // The edge is 0 at rest and gets its width only for a tween.
  for (const Shared<Material>& material : _materials) material->SetFloat(DissolveEdgeKey, _dissolveEdgeLength);
  _dissolveTween = Tweens::Value(this, from, to, _dissolveTime, [this](float level) {
                     SetRenderKeyValue(level, DissolveKey);
                   }).SetUnscaled();
}

Task<> DeathDissolver::PrepareFirstLoadingInstanceAssetForGamePool() {
  // Takes the real path, so the animator freezes and OnDissolveStart is raised. The tween may
  // still run when this task ends; disabling the component kills it.
  ActivateDissolve({});
  // In real time: a room may load while the game is paused.
  co_await DelayRealtime(kWarmUpTime);
}

/// Fades one renderer away, when its animation says so.
class DeathFader : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _deathDuration, _renderer);
  }

  void StartDeathAnimation() {
    // Leaves the material at 1 when it ends; SetDamage(0) brings it back.
    Tweens::Value(this, 0.0f, 1.0f, _deathDuration, [this](float damage) { SetDamage(damage); }).SetUnscaled();
  }

  void SetDamage(float damage) { _renderer->GetMaterial()->SetFloat("_Damage", damage); }

 private:
  float _deathDuration = 1;
  Ref<Renderer> _renderer;
};
TORVANE_TYPE(DeathFader);
TORVANE_SIGNAL(DeathFader, StartDeathAnimation);

}  // namespace torvane
