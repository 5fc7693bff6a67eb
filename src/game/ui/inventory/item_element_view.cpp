/*
 * Fills an inventory cell from an item and keeps it up to date. Filling hides the optional parts,
 * moves the upgrade subscription from the old item to the new one, then sets the badge,
 * background, icon and texts; an upgrade, a change of language or the cheat's switch runs the
 * matching setters again. The setters read the stored item, so it has to be in place first. The
 * remove button turns a long press into repeated events, which the cell passes on with itself as
 * argument. The upgrade effect copies a cell's look, plays a timeline, and rewrites that cell's
 * caption when the timeline signals.
 */
#include "game/ui/inventory/item_element_view.h"

#include "engine/animation/playable_director.h"
#include "engine/animation/signals.h"
#include "engine/async/waits.h"
#include "engine/base/format.h"
#include "engine/locale/localization.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/core/vantoric_cheat.h"
#include "game/inventory/items/inventory_item_config.h"
#include "game/inventory/items/serializable_item.h"
#include "game/save/consumables/consumable_names.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/save_game.h"
#include "game/ui/widgets/sprite_tables.h"

namespace torvane {

TORVANE_TYPE(TextPanel);
TORVANE_TYPE(ItemTypePanel);
TORVANE_TYPE(ItemElementView);
TORVANE_TYPE(ItemElementRemoveButton);
TORVANE_TYPE(ItemElementUpgradeEffect);
TORVANE_SIGNAL(ItemElementUpgradeEffect, OnHide);

namespace {

// A hidden caption keeps its old text, so the empty strings that Reset passes are never written.
void SetCaption(const Ref<TextPanel>& panel, bool shown, const std::string& text) {
  if (!panel) return;
  panel->ShowPanel(shown);
  if (shown) panel->Set(text);
}

/// Shows or hides the part as the reference's is, where both views have it.
void CopyShown(const Ref<SceneObject>& part, const Ref<SceneObject>& reference) {
  if (part && reference) part->SetActive(reference->ActiveSelf());
}

void CopyCaption(const Ref<TextPanel>& panel, const Ref<TextPanel>& reference) {
  if (!panel || !reference) return;
  const bool shown = reference->GetSceneObject()->ActiveSelf();
  panel->ShowPanel(shown);
  panel->Set(reference->GetText()->GetText());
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
  // Without a colour the background keeps the one it had.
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
  // A part listed as optional may be absent from a prefab, so new code that uses one needs a null
  // check.
  TORVANE_OPTIONAL_FIELDS(archive, _backGroundImage, _itemTypePanel, _bottomText, _topText, _iconHandler, _highlight,
                          _lockPanel, _button, _indicatorObject, _leftBottomIndicator, _equipForceText, _removeButton);
}

// One field holds both the wait and the repeats, so a single Kill stops whichever is running. Held
// for 0.75 s, the button raises OnSelected at about 0.5, 0.6 and 0.7 s, then OnUnselect on
// release. Released before 0.5 s, it raises OnUnselect alone.
void ItemElementRemoveButton::OnPointerDown(const PointerEventData& /*event*/) {
  _sequence.Kill();
  _sequence = Tweens::Sequence(this)
                  .AppendInterval(kHoldSeconds)
                  .AppendCallback({this, &ItemElementRemoveButton::StartRepeating});
}

void ItemElementRemoveButton::StartRepeating() {
  _sequence.Kill();
  // The event comes before the interval, so the first one follows the hold at once and not 0.1 s
  // later.
  _sequence = Tweens::Sequence(this)
                  .AppendCallback({this, [this] { OnSelected.Raise(); }})
                  .AppendInterval(kRepeatSeconds)
                  .SetLoops(Tween::kForever);
}

void ItemElementRemoveButton::OnPointerUp(const PointerEventData& /*event*/) {
  OnUnselect.Raise();
  _sequence.Kill();
}

// Both handlers cope with a cell that has no item yet: the first returns, the second hides its
// text.
void ItemElementView::Awake() {
  Localization::LanguageChanged().Subscribe(this, &ItemElementView::SetItemLevelOrCount);
  VantoricCheat::Get()->ShowEquipForceChanged().Subscribe(this, &ItemElementView::SetEquipForce);
}

Task<> ItemElementView::SetAsync(Shared<IItem> item, bool setBottomText) {
  if (!item) co_return;
  Reset();
  // Must run while _item is still the old one, since that is the item to unsubscribe from. It also
  // keeps a refill with the same item from subscribing twice.
  StopFollowingItem();
  _item = item;
  // Comes after _item is set, so the handler can already read the item from the view.
  if (_iconHandler) _iconHandler->Set(this);
  _item->OnItemUpgraded.Subscribe(this, &ItemElementView::OnItemUpgraded);
  RefreshItemElement.Raise(item);

  // Keeps the previous item's picture from showing during the load. Only SetIcon switches it on
  // again, so an item without a sprite leaves it hidden.
  _icon->SetEnabled(false);
  // Awaited only after the badge and background are set, so neither has to wait for the icon.
  const Task<> icon = LoadItemIconAddressableAsync(Action<Shared<Sprite>>(this, &ItemElementView::SetIcon));
  SetTypeBadge();
  SetBackground();
  co_await icon;
  SetEquipForce();
  if (setBottomText) SetItemLevelOrCount();
}

// The item may last much longer than this view, as a bag's item outlasts a reward screen's, and would keep its call
// in the list of its upgrades until that next grows.
void ItemElementView::OnDestroy() { StopFollowingItem(); }

// Can run twice for one item, when a pooled cell is given back and again when it is refilled or
// destroyed, so it must do no harm where nothing is subscribed.
void ItemElementView::StopFollowingItem() {
  if (_item) _item->OnItemUpgraded.Unsubscribe(this, &ItemElementView::OnItemUpgraded);
}

Task<> ItemElementView::LoadItemIconAddressableAsync(Action<Shared<Sprite>> callback) {
  if (_iconHandler) {
    co_await _iconHandler->LoadItemIconAddressableAsync(callback);
  } else {
    // With no handler nothing is awaited: the callback runs within this call, with the sprite
    // listed under the item's key.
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
  // All three conditions must hold for the plain background. A consumable of a rarity type gets
  // the item background even with the flag on.
  const bool plain =
      _item->IsConsumable() && _useConsumableBackground && !ConsumableNames::IsRarityConsumableType(_item->Key);
  auto background =
      plain ? _inventoryItemConfig->ConsumableBackgroundRef : _inventoryItemConfig->GetItemIconBackgroundRef(_item);
  // Checked last, so an empty key wins over either choice above.
  if (_item->Key.empty()) background = _inventoryItemConfig->ItemEmptyBackgroundRef;
  _backGroundImage->SetSprite(background.Load());
  _backGroundImage->SetEnabled(true);
}

void ItemElementView::SetTypeBadge() {
  // An item without a type only has its badge hidden; the icon and colour in it are left as they
  // were.
  SetItemTypeIconVisibility(!_item->ItemType.empty());
  if (!_itemTypePanel || _item->ItemType.empty()) return;
  _itemTypePanel->Init(_inventoryItemConfig->GetInventoryItemIconRefByType(_item->ItemType).Load(),
                       _inventoryItemConfig->GetInventoryItemRarityColor(_item->Rarity));
}

// The icon is not loaded again; only what may depend on rarity, force or level is refreshed.
void ItemElementView::OnItemUpgraded() {
  SetTypeBadge();
  SetBackground();
  SetEquipForce();
  SetItemLevelOrCount();
}

// A consumable with a count of 25 reads "x25", while other items pass their level to the
// translated short form.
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

void ItemElementView::SetBottomText(bool isEnable, const std::string& text) {
  SetCaption(_bottomText, isEnable, text);
  // Every caption set through here also sizes the icon, so hiding the caption gives the icon its
  // full area back. The item is tested because a caption may be set on a cell that was never
  // filled.
  KeepIconClearOfCount(isEnable && _item && _item->IsConsumable());
}

// A consumable's icon, a coin or a gem, fills its cell to the corners, where the count sits: while the count shows,
// the icon draws smaller, up and to the left of it, rather than under it. Its margins stay as its prefab set them.
void ItemElementView::KeepIconClearOfCount(bool counted) {
  if (!_icon) return;
  constexpr float kCountShare = 0.15f;
  const Ref<RectTransform> rect = _icon->GetRectTransform();
  // Saved once and used for each later calculation, so repeated calls don't add up. Starting from
  // the current anchors, a second call would shrink a width of 0.85 to 0.7225.
  if (!_iconAnchors) _iconAnchors = {rect->AnchorMin(), rect->AnchorMax()};
  const auto [low, high] = *_iconAnchors;
  const Vector2 freed = (high - low) * (counted ? kCountShare : 0);
  // Anchors from (0, 0) to (1, 1) become (0, 0.15) to (0.85, 1) with a count: the bottom edge
  // rises and the right edge moves left. Without a count nothing is freed, and the saved anchors
  // return.
  rect->SetAnchors({low.x, low.y + freed.y}, {high.x - freed.x, high.y});
}

void ItemElementView::SetTopText(bool isEnable, const std::string& text) { SetCaption(_topText, isEnable, text); }

void ItemElementView::AddListenerButton(const Action<>& action) {
  if (!_button) _button = GetComponent<Button>();
  // A prefab without a button gets one on first use, and later calls find it in the field.
  if (!_button) _button = GetSceneObject()->AddComponent<Button>();
  _button->OnClick.Clear();
  // With an empty action the button is still enabled, but a tap does nothing.
  if (action) _button->OnClick.Subscribe(action);
  SetActiveButton(true);
}

void ItemElementView::RemoveListenerButton() {
  if (_button) _button->OnClick.Clear();
  SetActiveButton(false);
}

void ItemElementView::SetActiveButton(bool value) {
  // Switches the button component and not its object, so the cell stays visible.
  if (_button) _button->SetEnabled(value);
}

// Leaves _item and its subscription alone; SetAsync replaces those itself right after.
void ItemElementView::Reset() {
  ShowLockPanel(false);
  ShowHighlight(false);
  SetBottomText(false, "");
  SetTopText(false, "");
  SetItemTypeIconVisibility(false);
  SetViewRemoveButton(false);
  // A grid shows the badge again for the items that want one; a pooled cell must not keep its last item's.
  Helpers::SetActive(_indicatorObject, false);
  Helpers::SetActive(_leftBottomIndicator, false);
}

void ItemElementView::SetEquipForce() {
  if (!_equipForceText) return;
  const bool shown = _item && VantoricCheat::Get()->ShowEquipForce();
  _equipForceText->GetSceneObject()->SetActive(shown);
  if (shown) _equipForceText->SetText(FormatNumber(_item->EquipForce));
}

void ItemElementView::SetActionRemoveButton(const Action<Ref<ItemElementView>>& actionSelected,
                                            const Action<Ref<ItemElementView>>& actionUnselect) {
  if (!_removeButton) return;
  // Cleared even when both actions are empty, so a reused cell stops telling its former listeners,
  // and passing two empty actions removes them.
  _removeButton->OnSelected.Clear();
  _removeButton->OnUnselect.Clear();
  if (actionSelected) _removeButton->OnSelected.Subscribe(this, [this, actionSelected] { actionSelected(this); });
  if (actionUnselect) _removeButton->OnUnselect.Subscribe(this, [this, actionUnselect] { actionUnselect(this); });
}

void ItemElementView::SetViewRemoveButton(bool value) {
  if (_removeButton) _removeButton->GetSceneObject()->SetActive(value);
}

// Copies looks only. The item, its subscription and the button actions stay behind, so the copy
// does not follow later upgrades. A part that either cell lacks is skipped.
void ItemElementView::CopyView(const ItemElementView& reference) {
  if (_backGroundImage && reference._backGroundImage)
    _backGroundImage->SetSprite(reference._backGroundImage->GetSprite());
  _icon->SetSprite(reference._icon->GetSprite());
  CopyShown(_lockPanel, reference._lockPanel);
  CopyShown(_highlight, reference._highlight);
  if (_removeButton && reference._removeButton) {
    SetViewRemoveButton(reference._removeButton->GetSceneObject()->ActiveSelf());
  }
  CopyCaption(_bottomText, reference._bottomText);
  CopyCaption(_topText, reference._topText);
  if (_itemTypePanel && reference._itemTypePanel) {
    _itemTypePanel->CopyView(*reference._itemTypePanel);
    SetItemTypeIconVisibility(reference._itemTypePanel->GetSceneObject()->ActiveSelf());
  }
  CopyShown(_indicatorObject, reference._indicatorObject);
  CopyShown(_leftBottomIndicator, reference._leftBottomIndicator);
}

// The next fill undoes this: SetBackground enables the background and SetIcon the icon. The item
// is still followed, so a caller who gives the cell away needs StopFollowingItem as well.
void ItemElementView::Hide() {
  Reset();
  _icon->SetEnabled(false);
  if (_backGroundImage) _backGroundImage->SetEnabled(false);
}

void ItemElementUpgradeEffect::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _timeLine, _itemElementView);
}

Task<> ItemElementUpgradeEffect::Play(Ref<ItemElementView> elementView) {
  // Kept for OnHide, which the timeline calls without arguments while this method is still
  // waiting.
  _target = elementView;
  GetSceneObject()->SetActive(true);
  _itemElementView->CopyView(*elementView);
  GetTransform()->SetPosition(elementView->GetTransform()->Position());
  // Effects are reused, so the timeline is wound back before each run.
  _timeLine->SetTime(0);
  _timeLine->Play();
  // The effect may be destroyed during the wait. The timeline is therefore tested each time, and
  // the scene object again before it is hidden.
  co_await WaitWhile([this] { return _timeLine && _timeLine->IsPlaying(); });
  if (GetSceneObject()) GetSceneObject()->SetActive(false);
}

void ItemElementUpgradeEffect::OnHide() {
  if (_target && _target->Item() && _target->Item()->IsConsumable()) {
    const int left = _saveGame->Consumables->GetConsumable(_target->Item()->Key);
    // The zero is what remains on the cell and the second number what the save still holds: with
    // 12 left it reads "0/12".
    _target->SetBottomText(true, Format("{0}/{1}", 0, left));
  }
  // Dropped for every kind of item, so another signal before the next Play changes no cell.
  _target = {};
}

}  // namespace torvane
