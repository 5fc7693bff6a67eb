#pragma once

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "game/battle/characters/hero/player_model_view.h"

namespace engine {
class Cloth;
}

namespace torvane {

class WearItem;

/// The hero outside the battle: in the previews of the menu, and on the map.
class MenuPlayerView : public PlayerModelView<Component> {
 public:
  using Cloths = std::vector<Ref<WearItem>>;

  void Describe(Archive& archive) override;

  Ref<Animator> GetAnimator() const override { return _animator; }
  const Ref<SkinnedMeshRenderer>& GetSkinnedMeshRenderer() const override { return _skinnedMeshRenderer; }
  /// Records what is worn for an item type, and destroys what was worn for it before.
  void AddNewClothWithReplaceOld(std::string_view itemType, Cloths cloths);
  void ExecuteActionOnAllCloths(const Action<std::string, Cloths>& action) const;
  /// Brings the cloaks to rest.
  void ResetCloths();

  std::vector<Ref<Cloth>> PlayerCloaks;
  Ref<Transform> LeftLegTransformForBlobShadow;
  Ref<Transform> RightLegTransformForBlobShadow;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Ref<Animator> _animator;
  Ref<SkinnedMeshRenderer> _skinnedMeshRenderer;
  Ref<BlobShadowInfo> _blobShadowInfo;
  OrderedMap<std::string, Cloths> _playerCloths;
};

}  // namespace torvane
