#pragma once

#include "game/inventory/preview/projected_player_visual.h"

namespace torvane {

class LightPresetsConfig;
class ScreenManager;
class SerializableItem;

/// The hero of the inventory tab. He changes as items and skins are put on, and shows each new piece off.
class VisualInventory : public ProjectedPlayerVisual<MenuInventoryWearItemBuilder> {
 public:
  static constexpr char NewItemAnimType[] = "NewItemType";
  static constexpr char NewItemAnimTrigger[] = "OnEquipItem";

  void OnInjected() override;
  std::string_view SceneName() const override { return "InventoryProjectedScene"; }

  void UnloadPlayer() override;
  Task<> RebuildPlayerAsync();
  void RebuildPlayer() { RebuildPlayerAsync().Forget(); }
  void ActivateRenderTextureAndCharactersAnimations(bool isRealtime) override;
  void ActivateCharactersAnimators(bool isRealtime) override;
  /// Gives the active scene the default ambient light.
  void ApplyInventoryLightning() const;

  Event<> OnAfterLoadNewCloths;

 protected:
  Shared<MenuInventoryWearItemBuilder> GetPlayerBuilder() override;
  void UpdateProjectedShadows() override;

 private:
  Task<> OnWearPickedItemWore(Shared<SerializableItem> item);
  void OnScreenClosed(const std::string& closedScreen);
  /// The hero shows off the gear that he has just put on, or his new pet, once the item screen has closed. The type is
  /// taken by value, since it is the member that this clears.
  void PlayAnimationOnNewItem(std::string itemType);
  Task<> ApplyNewEquipAnimationTrigger(int type);
  Task<> ApplyNewSelectPetAnimation();

  InjectLazy<LightPresetsConfig> _lightPresetsConfig;
  Inject<ScreenManager> _screenManager;
  /// Of the item that he is to show off when the item screen closes.
  std::string _lastEquipItemType;
  bool _loadingAnyPlayerItem = false;
};

}  // namespace torvane
