#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace torvane {

class InventoryItemConfig;

/// Shows one of its sprites, chosen by number.
class SpriteSwapper : public Component {
 public:
  void Describe(Archive& archive) override;
  /// A number outside the list is an error.
  void SetSprite(int id);

 private:
  std::vector<Shared<Sprite>> _sprites;
  Ref<Image> _img;
};

/// An item's stars: one icon for each up to five, else a single star with the number beside it.
class StarsPanel : public Component {
 public:
  static constexpr std::string_view StarIconText = "StarIcon";

  void Describe(Archive& archive) override;
  /// The last star is the upgraded kind when asked. There is always at least one star.
  void SetStarsCount(int count, bool upgraded);
  void CreateStar(bool upgraded);
  const std::vector<Ref<SceneObject>>& Stars() const { return _starsObjects; }

 private:
  Ref<Text> _starsCountText;
  Shared<Sprite> _starIcon;
  Ref<SceneObject> _starUpgradedVFX;
  std::vector<Ref<SceneObject>> _starsObjects;
};

/// A button for one type of item, with its icon and name.
class ItemTypeButton : public Component {
 public:
  void Describe(Archive& archive) override;
  void Init(const Ref<InventoryItemConfig>& inventoryItemConfig, Action<std::string> buttonAction);
  const std::string& ItemType() const { return _itemType; }

 private:
  std::string _itemType;
  Ref<Image> _itemTypeIcon;
  Ref<Text> _itemNameText;
};

}  // namespace torvane
