/*
 * Sets up the animators of worn items as the hero equips them, and keeps them in step with his.
 * One action applies a list of steps chosen by the kind of the wearer's view; another hands the
 * wearer's animator to AnimatorCopyParamsOnUpdate. That component waits for the animator's
 * controller, matches the listed parameters of both sides once, and then copies their values in
 * every Update.
 */
#include "game/battle/characters/wear/animator_actions.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/base/find_by.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/hero/player_view.h"

namespace torvane {

TORVANE_TYPE(AnimatorCopyParamsOnUpdate);
TORVANE_TYPE(ApplyAnimatorParamsFromPlayerTypeAction);
TORVANE_TYPE(ApplyPlayerAnimatorParamsToClothAnimator);
TORVANE_TYPE(SetLayerWeightApplyAnimatorParam);
TORVANE_TYPE(SetParamValueApplyAnimatorParam);

void SetLayerWeightApplyAnimatorParam::Describe(Archive& archive) { TORVANE_FIELDS(archive, _layerName, _layerWeight); }

void SetLayerWeightApplyAnimatorParam::Apply(Animator& animator) const {
  animator.SetLayerWeight(animator.GetLayerIndex(_layerName), _layerWeight);
}

void SetParamValueApplyAnimatorParam::Describe(Archive& archive) { TORVANE_FIELDS(archive, _floats, _ints, _bools); }

void SetParamValueApplyAnimatorParam::Apply(Animator& animator) const {
  for (const auto& [name, value] : _ints) animator.SetInteger(name, value);
  for (const auto& [name, value] : _floats) animator.SetFloat(name, value);
  for (const auto& [name, value] : _bools) animator.SetBool(name, value);
}

void ApplyAnimatorParamsFromPlayerTypeAction::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _animator, _gamePlayerParams, _menuPlayerParams);
}

void ApplyAnimatorParamsFromPlayerTypeAction::OnPlayerEquipWearItem(const Ref<WearCloth>&,
                                                                    const Ref<IPlayerView>& playerView) {
  for (const auto& step : playerView.Is<PlayerView>() ? _gamePlayerParams : _menuPlayerParams) {
    // Empty slots are passed over. The steps run in list order, so for the same parameter a later
    // step wins.
    if (step) step->Apply(*_animator);
  }
}

void AnimatorCopyParamsOnUpdate::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _animatorTo, _paramNames);
}

// Takes the reference by value, since the coroutine may outlive the call that started it. The wait
// also ends when the reference is or becomes null, which ApplyAnimatorParams then ignores.
Task<> AnimatorCopyParamsOnUpdate::WaitSetRuntimeAnimatorController(Ref<Animator> targetAnimator) {
  while (targetAnimator && !targetAnimator->Controller()) co_await NextFrame();
  ApplyAnimatorParams(targetAnimator);
}

void AnimatorCopyParamsOnUpdate::ApplyAnimatorParams(const Ref<Animator>& from) {
  if (!from || !_animatorTo) return;
  _animatorFrom = from;
  // Rebuilt from nothing, so that no hash from an earlier wearer's match stays in the list.
  _parameters.clear();
  const std::span<const AnimatorParameter> sources = from->Parameters();
  for (const AnimatorParameter& parameter : _animatorTo->Parameters()) {
    if (parameter.type == AnimatorParameterType::Trigger || !Contains(_paramNames, parameter.name)) continue;
    const AnimatorParameter* source = FindBy(sources, &AnimatorParameter::name, parameter.name);
    // The types must agree because Update copies bare values. If Speed is listed and is a float on
    // both sides, its hash is kept; if it is a float on one and a bool on the other, it is left
    // out.
    if (source && source->type == parameter.type) _parameters.push_back(Animator::StringToHash(parameter.name));
  }
}

void AnimatorCopyParamsOnUpdate::Update() {
  // Frames before the binding find _animatorFrom empty and leave the item's animator as it is.
  if (!_animatorFrom || !_animatorTo) return;
  // An animator keeps numbers and switches alike as floats.
  for (const int hash : _parameters) _animatorTo->SetFloat(hash, _animatorFrom->GetFloat(hash));
}

void ApplyPlayerAnimatorParamsToClothAnimator::Describe(Archive& archive) {
  TORVANE_OPTIONAL_FIELDS(archive, _animatorCopyParams);
}

void ApplyPlayerAnimatorParamsToClothAnimator::OnPlayerEquipWearItem(const Ref<WearCloth>&,
                                                                     const Ref<IPlayerView>& playerView) {
  if (_animatorCopyParams) _animatorCopyParams->SetAnimatorFrom(playerView->GetAnimator());
}

}  // namespace torvane
