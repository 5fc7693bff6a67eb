#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace torvane {

class IItem;
class InventoryItemConfig;
class ItemElementView;
class StringSpriteRefPairContainer;

/// A caption that can be hidden.
class TextPanel : public Component {
 public:
  void Describe(Archive& archive) override;
  void Set(const std::string& value);
  void ShowPanel(bool value);
  const Ref<Text>& GetText() const { return _text; }

 private:
  Ref<Text> _text;
};

/// The badge that tells an item's type.
class ItemTypePanel : public Component {
 public:
  void Describe(Archive& archive) override;
  void Init(const Shared<Sprite>& icon, std::optional<Color> color = {});
  /// Shows what another badge shows; without a background, only its icon.
  void CopyView(const ItemTypePanel& reference);

 private:
  Ref<Image> _icon;
  Ref<Image> _background;
};

/// Takes over where a cell's icon comes from.
class ItemElementIconHandlerBase : public Component {
 public:
  virtual void Set(Ref<ItemElementView> itemElementView) = 0;
  virtual Task<> LoadItemIconAddressableAsync(Action<Shared<Sprite>> callback) = 0;
};

/// The square cell that shows an item or an amount of a consumable. Only the icon is required of its prefab.
class ItemElementView : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Without an item, the cell keeps what it shows.
  virtual Task<> SetAsync(Shared<IItem> item, bool setBottomText);
  virtual void ShowHighlight(bool value);
  void ShowLockPanel(bool value);
  void SetItemTypeIconVisibility(bool value);
  void SetBottomText(bool isEnable, const std::string& text);
  void SetTopText(bool isEnable, const std::string& text);
  void SetItemLevelOrCount();
  /// Makes this the only thing that a tap does.
  void AddListenerButton(const Action<>& action);
  void RemoveListenerButton();
  void SetActiveButton(bool value);
  /// Hides everything but the icon and the background.
  void Reset();
  void Hide();

  const Shared<IItem>& Item() const { return _item; }
  const Ref<Image>& Icon() const { return _icon; }
  /// Where a grid puts a badge about the item; a cell may have none.
  const Ref<SceneObject>& IndicatorObject() const { return _indicatorObject; }

  Event<Ref<IItem>> RefreshItemElement;

 protected:
  void Awake() override;
  virtual Task<> LoadItemIconAddressableAsync(Action<Shared<Sprite>> callback);
  virtual void SetIcon(Shared<Sprite> sprite);
  virtual void SetBackground();

  Ref<Image> _backGroundImage;
  Ref<ItemTypePanel> _itemTypePanel;
  Inject<InventoryItemConfig> _inventoryItemConfig;
  Shared<IItem> _item;

 private:
  void SetTypeBadge();
  void OnItemUpgraded();

  Ref<Image> _icon;
  Ref<TextPanel> _bottomText;
  Ref<TextPanel> _topText;
  Ref<ItemElementIconHandlerBase> _iconHandler;
  Ref<SceneObject> _highlight;
  Ref<SceneObject> _lockPanel;
  Ref<SceneObject> _indicatorObject;
  bool _useConsumableBackground = true;
  Ref<Button> _button;
  Inject<StringSpriteRefPairContainer> _icons{"ItemIcons"};
};

}  // namespace torvane
