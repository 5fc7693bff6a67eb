#include "game/ui/inventory/item_element_view.h"

#include "engine/base/format.h"
#include "engine/locale/localization.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/inventory/items/inventory_item_config.h"
#include "game/inventory/items/serializable_item.h"
#include "game/save/consumables/consumable_names.h"
#include "game/ui/widgets/sprite_tables.h"

namespace torvane {

TORVANE_TYPE(TextPanel);
TORVANE_TYPE(ItemTypePanel);
TORVANE_TYPE(ItemElementView);

namespace {

void SetCaption(const Ref<TextPanel>& panel, bool shown, const std::string& text) {
  if (!panel) return;
  panel->ShowPanel(shown);
  if (shown) panel->Set(text);
}

}  // namespace

void TextPanel::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _text);
}

void TextPanel::Set(const std::string& value) { _text->SetText(value); }

void TextPanel::ShowPanel(bool value) { GetSceneObject()->SetActive(value); }

void ItemTypePanel::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _icon);
  TORVANE_OPTIONAL_FIELDS(archive, _background);
}

void ItemTypePanel::Init(const Shared<Sprite>& icon, std::optional<Color> color) {
  _icon->SetSprite(icon);
  if (_background && color) _background->color = *color;
}

void ItemTypePanel::CopyView(const ItemTypePanel& reference) {
  _icon->SetSprite(reference._icon->GetSprite());
  // A reference without a background has no colour to give.
  if (_background && reference._background) _background->color = reference._background->color;
}

void ItemElementView::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _icon, _useConsumableBackground);
  TORVANE_OPTIONAL_FIELDS(archive, _backGroundImage, _itemTypePanel, _bottomText, _topText, _iconHandler, _highlight,
                          _lockPanel, _button, _indicatorObject);
}

void ItemElementView::Awake() {
  Localization::LanguageChanged().Subscribe(this, &ItemElementView::SetItemLevelOrCount);
}

Task<> ItemElementView::SetAsync(Shared<IItem> item, bool setBottomText) {
  if (!item) co_return;
  Reset();
  if (_item) _item->OnItemUpgraded.Unsubscribe(this, &ItemElementView::OnItemUpgraded);
  _item = item;
  if (_iconHandler) _iconHandler->Set(this);
  _item->OnItemUpgraded.Subscribe(this, &ItemElementView::OnItemUpgraded);
  RefreshItemElement.Raise(item);

  _icon->SetEnabled(false);
  const Task<> icon = LoadItemIconAddressableAsync(Action<Shared<Sprite>>(this, &ItemElementView::SetIcon));
  SetTypeBadge();
  SetBackground();
  co_await icon;
  if (setBottomText) SetItemLevelOrCount();
}

Task<> ItemElementView::LoadItemIconAddressableAsync(Action<Shared<Sprite>> callback) {
  if (_iconHandler) {
    co_await _iconHandler->LoadItemIconAddressableAsync(callback);
  } else {
    callback(_icons->GetSprite(_item->Key));
  }
}

void ItemElementView::SetIcon(Shared<Sprite> sprite) {
  if (!sprite || _item->Key.empty()) return;
  _icon->SetSprite(sprite);
  _icon->SetEnabled(true);
}

void ItemElementView::SetBackground() {
  if (!_backGroundImage) return;
  const bool plain =
      _item->IsConsumable() && _useConsumableBackground && !ConsumableNames::IsRarityConsumableType(_item->Key);
  auto background =
      plain ? _inventoryItemConfig->ConsumableBackgroundRef : _inventoryItemConfig->GetItemIconBackgroundRef(_item);
  if (_item->Key.empty()) background = _inventoryItemConfig->ItemEmptyBackgroundRef;
  _backGroundImage->SetSprite(background.Load());
  _backGroundImage->SetEnabled(true);
}

void ItemElementView::SetTypeBadge() {
  SetItemTypeIconVisibility(!_item->ItemType.empty());
  if (!_itemTypePanel || _item->ItemType.empty()) return;
  _itemTypePanel->Init(_inventoryItemConfig->GetInventoryItemIconRefByType(_item->ItemType).Load(),
                       _inventoryItemConfig->GetInventoryItemRarityColor(_item->Rarity));
}

void ItemElementView::OnItemUpgraded() {
  SetTypeBadge();
  SetBackground();
  SetItemLevelOrCount();
}

void ItemElementView::SetItemLevelOrCount() {
  if (!_item) return;
  SetBottomText(true, _item->IsConsumable()
                          ? Format("x{0}", _item->Count)
                          : Helpers::TryGetTranslation("item_level_short", LocalizationAliases::EquipmentGroup,
                                                       {{"level", std::to_string(_item->Level)}}));
}

void ItemElementView::ShowHighlight(bool value) {
  if (_highlight) _highlight->SetActive(value);
}

void ItemElementView::ShowLockPanel(bool value) {
  if (_lockPanel) _lockPanel->SetActive(value);
}

void ItemElementView::SetItemTypeIconVisibility(bool value) {
  if (_itemTypePanel) _itemTypePanel->GetSceneObject()->SetActive(value);
}

void ItemElementView::SetBottomText(bool isEnable, const std::string& text) { SetCaption(_bottomText, isEnable, text); }

void ItemElementView::SetTopText(bool isEnable, const std::string& text) { SetCaption(_topText, isEnable, text); }

void ItemElementView::AddListenerButton(const Action<>& action) {
  if (!_button) _button = GetComponent<Button>();
  if (!_button) _button = GetSceneObject()->AddComponent<Button>();
  _button->OnClick.Clear();
  if (action) _button->OnClick.Subscribe(action);
  SetActiveButton(true);
}

void ItemElementView::RemoveListenerButton() {
  if (_button) _button->OnClick.Clear();
  SetActiveButton(false);
}

void ItemElementView::SetActiveButton(bool value) {
  if (_button) _button->SetEnabled(value);
}

void ItemElementView::Reset() {
  ShowLockPanel(false);
  ShowHighlight(false);
  SetBottomText(false, "");
  SetTopText(false, "");
  SetItemTypeIconVisibility(false);
  // A grid shows the badge again for the items that want one; a pooled cell must not keep its last item's.
  if (_indicatorObject) _indicatorObject->SetActive(false);
}

void ItemElementView::Hide() {
  Reset();
  _icon->SetEnabled(false);
  if (_backGroundImage) _backGroundImage->SetEnabled(false);
}

}  // namespace torvane
