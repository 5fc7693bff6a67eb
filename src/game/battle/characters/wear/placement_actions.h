#pragma once

#include "engine/base/ordered_map.h"
#include "game/battle/characters/hero/i_player_view.h"
#include "game/battle/characters/wear/wear_item.h"
#include "game/core/ecs/updatable.h"

// The actions that put a worn item on the hero in some other way than plain skinning.

namespace torvane {

class BaseScheduler;
class MenuPlayerView;

/// Holds an effect on a weapon, which an ability switches.
class AbilityVFXWearItemAction : public WearItemAction, public virtual IPlayerWearItemAction {
 public:
  void Describe(Archive& archive) override;
  void OnPlayerEquipWearItem(const Ref<WearCloth>&, const Ref<IPlayerView>&) override {}
  void SetActiveVfx(bool isActive);

 private:
  Ref<SceneObject> _vfxGo;
};

/// Hangs one part of the item on a bone.
class AttachObjectToPlayerBone : public WearItemAction,
                                 public virtual IPlayerWearItemAction,
                                 public virtual IPlayerWearItemDestroyActions {
 public:
  void Describe(Archive& archive) override;
  void OnPlayerEquipWearItem(const Ref<WearCloth>& cloth, const Ref<IPlayerView>& playerView) override;
  void OnItemDestroyed() override;

 private:
  Ref<Transform> _attachObject;
  std::string _playerBone;
};

/// Hangs several parts of the item on bones, where they keep their size.
class AttachToBonesClothAction : public WearItemAction,
                                 public virtual IPlayerWearItemAction,
                                 public virtual IPlayerPreviewSelectedItemWear,
                                 public virtual IPlayerWearItemDestroyActions {
 public:
  void Describe(Archive& archive) override;
  void OnPlayerEquipWearItem(const Ref<WearCloth>& cloth, const Ref<IPlayerView>& playerView) override;
  void UpdatedSelectedItemPreview(bool isSelected) override { SetActiveGOs(isSelected); }
  void OnItemDestroyed() override;
  void SetActiveGOs(bool isActive);

 private:
  std::vector<BoneNamePair> _targetBones;
};

/// Lets parts of the item trail behind bones. It does nothing outside the battle.
class FollowPlayerBonesAction : public WearItemAction,
                                public virtual IPlayerWearItemAction,
                                public virtual IPlayerWearItemEnableActions,
                                public virtual ILateUpdate {
 public:
  /// A part of the item that follows a bone of the hero's.
  struct FollowPlayerBone {
    void Describe(Archive& archive);

    Ref<engine::Transform> Transform;
    /// The share of the remaining distance that it closes in a frame.
    float Weight = 0;
    std::string PlayerBoneName;
  };

  void Describe(Archive& archive) override;
  void OnPlayerEquipWearItem(const Ref<WearCloth>& cloth, const Ref<IPlayerView>& playerView) override;
  void OnItemEnabled() override;
  void OnItemDisabled() override;
  void OnLateUpdate(float dt, float timeScale) override;

 private:
  Ref<BaseScheduler> _itemUpdateScheduler;
  std::string _playerRootParentBone;
  std::vector<FollowPlayerBone> _followPlayerBones;
  OrderedMap<std::string, Ref<Transform>> _playerBones;
};

/// For a closed helmet or a costume with a head of its own.
class HidePlayerHeadAction : public WearItemAction,
                             public virtual IPlayerWearItemAction,
                             public virtual IPlayerWearItemEnableActions {
 public:
  void OnPlayerEquipWearItem(const Ref<WearCloth>& cloth, const Ref<IPlayerView>& playerView) override;
  /// In the menu, the head shows again.
  void OnItemDisabled() override;

 private:
  Ref<MenuPlayerView> _menuPlayer;
};

/// Carries the item along beside the hero's mesh, without skinning it.
class SetPlayerAsParentAction : public WearItemAction, public virtual IPlayerWearItemAction {
 public:
  void OnPlayerEquipWearItem(const Ref<WearCloth>& cloth, const Ref<IPlayerView>& playerView) override;
};

}  // namespace torvane
