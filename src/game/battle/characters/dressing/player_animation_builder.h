#pragma once

#include "game/battle/characters/dressing/player_wear_items_builder_base.h"

namespace torvane {

class PlayerView;

/// Gives a model of the hero the animations of the weapons that he carries.
class PlayerAnimationBuilder : public Object {
 public:
  static constexpr char DefaultAnimationKey[] = "anim_default";

  /// The name of the parameter that holds an item's kind of animation.
  static std::string_view GetSpellGunAnimationTypeFromItem(const IItem& item);

  /// Chooses the animator by the main weapon: the lookup's, or else the worn one.
  Task<> SetAnimatorAndAnimations(Ref<IPlayerView> playerView, std::string characterType,
                                  WornItemLookup getBasicWeapon = {});
  /// Empty without a main weapon.
  std::string GetBasicWeaponAnimType(const WornItemLookup& getBasicWeapon = {}) const;
  /// Puts in the clips of the worn spell guns, at speeds that make them last as long as the casts.
  void SetSpellAnimations(const Ref<PlayerView>& playerView) const;
  void SetPlayerAttackBoneRotations(const Ref<PlayerView>& playerView) const;
  void ApplyPayerAttackBoneRotations(const Ref<PlayerView>& playerView, std::string_view attackAnimationType) const;

 private:
  /// `clipName` begins the names of the slot's clips and speed parameters.
  void SetSpellGunAnimations(const Ref<PlayerView>& playerView, const IItem& item, const std::string& clipName) const;
  std::string AnimationTypeOf(const IItem& item) const;

  Inject<InventoryManager> _inventoryManager;
};

}  // namespace torvane
