#pragma once

#include "engine/base/ordered_map.h"
#include "game/battle/characters/wear/wear_item.h"

// The actions of worn items that have an animator of their own.

namespace engine {
class Animator;
}

namespace torvane {

/// One step of setting up an animator.
class IApplyAnimatorParam : public Object {
 public:
  virtual void Apply(Animator& animator) const = 0;
};

/// Gives one layer of the animator, by its name, a weight.
class SetLayerWeightApplyAnimatorParam : public IApplyAnimatorParam {
 public:
  void Describe(Archive& archive) override;
  void Apply(Animator& animator) const override;

 private:
  std::string _layerName;
  float _layerWeight = 0;
};

/// Sets the animator's parameters, by their names: the whole numbers first, then the fractions, then the flags.
class SetParamValueApplyAnimatorParam : public IApplyAnimatorParam {
 public:
  void Describe(Archive& archive) override;
  void Apply(Animator& animator) const override;

 private:
  OrderedMap<std::string, float> _floats;
  OrderedMap<std::string, int> _ints;
  OrderedMap<std::string, bool> _bools;
};

/// Sets the item's animator up in one way for the battle, and in another for the menu.
class ApplyAnimatorParamsFromPlayerTypeAction : public WearItemAction, public virtual IPlayerWearItemAction {
 public:
  void Describe(Archive& archive) override;
  void OnPlayerEquipWearItem(const Ref<WearCloth>& cloth, const Ref<IPlayerView>& playerView) override;

 private:
  Ref<Animator> _animator;
  std::vector<Shared<IApplyAnimatorParam>> _gamePlayerParams;
  std::vector<Shared<IApplyAnimatorParam>> _menuPlayerParams;
};

/// Mirrors parameters of the wearer's animator onto the item's, every frame. Triggers are not mirrored.
class AnimatorCopyParamsOnUpdate : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Binds as soon as that animator has a controller.
  void SetAnimatorFrom(const Ref<Animator>& from) { WaitSetRuntimeAnimatorController(from).Forget(); }
  Task<> WaitSetRuntimeAnimatorController(Ref<Animator> targetAnimator);
  void ApplyAnimatorParams(const Ref<Animator>& from);

 private:
  void Update() override;

  Ref<Animator> _animatorTo;
  std::vector<std::string> _paramNames;
  Ref<Animator> _animatorFrom;
  /// The hashes of the listed parameters that both animators have, with the same type.
  std::vector<int> _parameters;
};

/// Has a worn cloth's animator copy the hero's animator's parameters, so that it moves with him.
class ApplyPlayerAnimatorParamsToClothAnimator : public WearItemAction, public virtual IPlayerWearItemAction {
 public:
  void Describe(Archive& archive) override;
  void OnPlayerEquipWearItem(const Ref<WearCloth>& cloth, const Ref<IPlayerView>& playerView) override;

 private:
  Ref<AnimatorCopyParamsOnUpdate> _animatorCopyParams;
};

}  // namespace torvane
