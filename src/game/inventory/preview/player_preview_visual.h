#pragma once

#include "game/inventory/preview/projected_player_visual.h"

namespace torvane {

class PlayerPreviewSceneReferences;

/// The hero of offers and rewards: in what he wears, but for the items that a preview puts over those.
class PlayerPreviewVisual : public ProjectedPlayerVisual<PlayerPreviewWearItemBuilder> {
 public:
  PlayerPreviewVisual();

  std::string_view SceneName() const override { return "PlayerPreviewScene"; }

  /// He never has a pet.
  Shared<IItem> GetWornItemByType(const std::string& type) const;
  void ClearOverrideItems() { _overrideItems.clear(); }
  /// Of two with one type, the first is worn.
  void AddOverrideItems(const std::vector<Shared<IItem>>& items);

  bool EquipPlayerWeapon() const { return _playerBuilder->EquipPlayerWeapon; }
  void SetEquipPlayerWeapon(bool value) { _playerBuilder->EquipPlayerWeapon = value; }
  Ref<AllyView> GetAllyView() const { return _playerBuilder->AllyView; }
  Ref<PlayerPreviewSceneReferences> GetPlayerPreviewSceneReferences() const { return _playerPreviewSceneReferences; }
  /// The models that show an item by itself.
  AssetReferences GetItemAssetReferences(const IItem& item) const { return _playerBuilder->GetAssetReferences(item); }

  void ResetCameraToDefaultPosition() const;
  void UnloadPlayer() override;

 protected:
  Shared<PlayerPreviewWearItemBuilder> GetPlayerBuilder() override;
  void UpdateProjectedShadows() override {}

 private:
  void OnSceneLoaded();
  Ref<Transform> CameraTransform() const;

  std::vector<Shared<IItem>> _overrideItems;
  Vector3 _defaultCameraPosition;
  Quaternion _defaultCameraRotation;
  Ref<PlayerPreviewSceneReferences> _playerPreviewSceneReferences;
};

}  // namespace torvane
