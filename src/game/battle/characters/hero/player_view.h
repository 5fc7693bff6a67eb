#pragma once

#include "engine/base/ordered_map.h"
#include "game/battle/characters/hero/player_model_view.h"
#include "game/battle/characters/views/character_view.h"

namespace torvane {

class AnimationsList;
class BoneRotator;
class IkSolver;
class PlayerViewSilhouette;
class SpellGunItem;
class TransformNameRotationConfig;
class TweenActivation;

/// The body of the hero in battle. It is built once for a run, and carried from room to room.
class PlayerView : public PlayerModelView<CharacterView>, public virtual IHeightForHPBar {
 public:
  void Describe(Archive& archive) override;

  float GetHeightForHPBar() const override { return _heightForHPBar; }
  Ref<Transform> PlayerViewTransform() const { return GetTransform(); }
  int DefaultAreaMask() const { return _defaultAreaMask; }
  Ref<AnimationsList> AnimationList() const { return _animationList; }

  void SetDefaultLocalScale();
  /// Hides what the last room left over his head.
  void Reset() { HideVFXGrid(); }
  void SetSkinnedMeshRenderer(Ref<SkinnedMeshRenderer> renderer) { _skinnedMeshRenderer = std::move(renderer); }

  void AddSpellGunPair(const Ref<Weapon>& spellGun, const Ref<SpellGunItem>& key);
  /// Both are empty for a gun that he does not carry.
  Ref<Weapon> GetSpellGun(std::string_view spellGun) const;
  Ref<Weapon> GetSpellGun(const Ref<SpellGunItem>& key) const { return _spellGuns.GetOr(key); }
  const OrderedMap<Ref<SpellGunItem>, Ref<Weapon>>& SpellGuns() const { return _spellGuns; }

  /// Each switches on at once, and fades out.
  void SetActiveTopAnimatorLayer(bool active);
  void SetActiveFootLocker(bool active);
  void SetActiveAttackBoneRotator(bool active);

  Ref<PlayerViewSilhouette> Silhouette;
  std::vector<Ref<SkinnedMeshRenderer>> MeshRenderersToCombine;
  /// The renderer into which his meshes were merged, if they were.
  Ref<SkinnedMeshRenderer> PlayerCombinedData;
  Shared<TransformNameRotationConfig> PlayerAttackBoneRotations;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Switch(Shared<TweenActivation>& activation, bool active, void (PlayerView::*applyWeight)(float));
  void SetTopLayerWeight(float weight);
  void SetFootLockerWeight(float weight);
  void SetAttackBoneRotatorWeight(float weight);

  float _heightForHPBar = 0;
  Ref<IkSolver> _footIkLocker;
  Ref<BoneRotator> _attackBoneRotator;
  Shared<AnimationsList> _animationList;

  int _defaultAreaMask = 0;
  Vector3 _defaultScale = Vector3::One;
  Shared<TweenActivation> _topLayerSwitch;
  Shared<TweenActivation> _footLockerSwitch;
  Shared<TweenActivation> _boneRotatorSwitch;
  OrderedMap<Ref<SpellGunItem>, Ref<Weapon>> _spellGuns;
};

}  // namespace torvane
