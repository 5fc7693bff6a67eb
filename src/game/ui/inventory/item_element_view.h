#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/events/pointer_events.h"
#include "game/prelude.h"

namespace engine {
class Button;
class Image;
class PlayableDirector;
class Sprite;
class Text;
}  // namespace engine

namespace torvane {

class IItem;
class InventoryItemConfig;
class SaveGame;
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

/// Held down, it says so after a moment and then again and again while it stays down, so that an upgrade screen can
/// take back one donor item after another; letting go says so too, after a tap as well.
class ItemElementRemoveButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  static constexpr float kHoldSeconds = 0.5f;
  static constexpr float kRepeatSeconds = 0.1f;

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

  Event<> OnSelected;
  Event<> OnUnselect;

 protected:
  void OnEnable() override { _sequence.Kill(); }
  void OnDisable() override { _sequence.Kill(); }

 private:
  void StartRepeating();

  Tween _sequence;
};

/// The square cell that shows an item or an amount of a consumable. Only the icon is required of its prefab.
class ItemElementView : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Without an item, the cell keeps what it shows.
  virtual Task<> SetAsync(Shared<IItem> item, bool setBottomText);
  /// Stops answering its item's upgrades, though it keeps the item until it is filled again: a cell given back to its
  /// pool shows nothing, and the next to take it may show something else there.
  void StopFollowingItem();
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
  /// Looks like another cell: its sprites, and which of its parts show, with their texts.
  void CopyView(const ItemElementView& reference);
  /// The hold-to-remove button, on a cell that has one, tells of this cell; an empty action is left out.
  void SetActionRemoveButton(const Action<Ref<ItemElementView>>& actionSelected,
                             const Action<Ref<ItemElementView>>& actionUnselect);
  void SetViewRemoveButton(bool value);
  /// The item's equipment force, on a cell that has room for it, while the cheat asks for it.
  void SetEquipForce();

  const Shared<IItem>& Item() const { return _item; }
  const Ref<Image>& Icon() const { return _icon; }
  /// Where a grid puts a badge about the item; a cell may have none.
  const Ref<SceneObject>& IndicatorObject() const { return _indicatorObject; }
  /// The warning mark that the upgrade screens switch on.
  const Ref<SceneObject>& LeftBottomIndicator() const { return _leftBottomIndicator; }

  Event<Ref<IItem>> RefreshItemElement;

 protected:
  void Awake() override;
  void OnDestroy() override;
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
  void KeepIconClearOfCount(bool counted);

  Ref<Image> _icon;
  /// The icon's anchors as its prefab set them, taken before a count first moves them.
  std::optional<std::pair<Vector2, Vector2>> _iconAnchors;
  Ref<TextPanel> _bottomText;
  Ref<TextPanel> _topText;
  Ref<ItemElementIconHandlerBase> _iconHandler;
  Ref<SceneObject> _highlight;
  Ref<SceneObject> _lockPanel;
  Ref<SceneObject> _indicatorObject;
  Ref<SceneObject> _leftBottomIndicator;
  Ref<Text> _equipForceText;
  Ref<ItemElementRemoveButton> _removeButton;
  bool _useConsumableBackground = true;
  Ref<Button> _button;
  Inject<StringSpriteRefPairContainer> _icons{"ItemIcons"};
};

/// A look-alike of a donor cell that its timeline flies off the cell as an upgrade takes the item in. The upgrade
/// screen keeps a pool of them, one played for each donor.
class ItemElementUpgradeEffect : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Ends when the timeline has played, and the effect is hidden again.
  Task<> Play(Ref<ItemElementView> elementView);
  /// Called by the timeline where the flying copy has left: a consumable's cell then tells what the save has left of
  /// it, none of it being on the cell any longer.
  void OnHide();
  const Ref<PlayableDirector>& Timeline() const { return _timeLine; }

 private:
  Ref<PlayableDirector> _timeLine;
  Ref<ItemElementView> _itemElementView;
  Ref<ItemElementView> _target;
  Inject<SaveGame> _saveGame;
};

}  // namespace torvane
