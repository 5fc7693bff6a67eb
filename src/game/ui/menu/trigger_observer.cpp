/*
 * Keeps a control's locked look in step with one level trigger. On injection it looks up the
 * trigger's item type, subscribes to the events that may unlock it, and draws the present state.
 * Both a hit of the trigger and the putting on of a matching item lead to RefreshView, which
 * subclasses extend. A tap on the lock builds the messages and opens the tooltip screen.
 */
#include "game/ui/menu/trigger_observer.h"

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/loot/meta/level_trigger_manager.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/tooltips/tooltip_screen_data.h"
#include "game/ui/widgets/better_button.h"
#include "game/ui/widgets/visuals/visual_widgets.h"

namespace torvane {

TORVANE_TYPE(TriggerObserver);
TORVANE_TYPE(TriggerObserverExt);

void TriggerObserver::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _triggerName, _lockedTextTerm, _lockedTextHeaderTerm, _lockedTextGroupTerm);
  TORVANE_OPTIONAL_FIELDS(archive, _icon, _lockIcon, _button, _lockButton);
}

void TriggerObserver::OnInjected() {
  if (const std::optional<LevelTrigger> trigger = _levelTriggerManager->GetTrigger(_triggerName))
    _itemType = trigger->ItemType;
  _levelTriggerManager->OnLevelTriggerHit.Subscribe(this, &TriggerObserver::OnLevelTriggerHit);
  // An unknown trigger, or one without an item type, leaves `_itemType` empty; then only the
  // trigger's own hit is listened for.
  if (!_itemType.empty()) _inventoryManager->OnPutOnItem.Subscribe(this, &TriggerObserver::RefreshViewOnItemPick);
  RefreshView(_levelTriggerManager->IsAlreadyTriggered(_triggerName));
  if (!_lockButton) return;
  // Clearing first drops the handlers the button already had, so the tooltip does not open on top
  // of another action.
  _lockButton->OnClick.Clear();
  _lockButton->OnClick.Subscribe(this, &TriggerObserver::ShowTooltip);
}

void TriggerObserver::OnLevelTriggerHit(const std::string& triggerName) {
  if (triggerName == _triggerName) RefreshView(_levelTriggerManager->IsAlreadyTriggered(_triggerName));
}

void TriggerObserver::RefreshViewOnItemPick(Shared<SerializableItem> item) {
  if (!_inventoryManager->IsTypeOfItemEquals(_itemType, item)) return;
  // A matching item unlocks the control without asking the trigger manager. One is enough, so the
  // subscription ends here.
  RefreshView(true);
  _inventoryManager->OnPutOnItem.Unsubscribe(this, &TriggerObserver::RefreshViewOnItemPick);
}

void TriggerObserver::RefreshView(bool isTriggered) {
  if (_icon) _icon->SetEnabled(isTriggered);
  if (_lockIcon) _lockIcon->SetActive(!isTriggered);
  if (_button) _button->SetInteractable(isTriggered);
}

std::pair<std::string, std::string> TriggerObserver::GenerateMessages() const {
  const auto translate = [this](const std::string& term) {
    return _lockedTextGroupTerm.empty() ? Helpers::TryGetTranslation(term)
                                        : Helpers::TryGetTranslation(term, _lockedTextGroupTerm);
  };
  if (_lockedTextHeaderTerm.empty()) return {translate(_lockedTextTerm), ""};
  return {translate(_lockedTextHeaderTerm), translate(_lockedTextTerm)};
}

void TriggerObserver::ShowTooltip() {
  const auto [header, description] = GenerateMessages();
  // The tooltip gets the rect of `_button`, not of the lock that was tapped, or null when there is
  // no such button.
  const auto tooltip = New<TooltipScreenData>(header, _button ? _button->GetComponent<RectTransform>() : nullptr);
  tooltip->TranslatedDescription = description;
  _screenManager->ShowScreen(ScreensNames::Tooltip, tooltip);
}

void TriggerObserverExt::Describe(Archive& archive) {
  TriggerObserver::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _mainButtonImage, _miscButtonImage);
}

void TriggerObserverExt::RefreshView(bool isTriggered) {
  // The base part and the images are updated before the event, so listeners find the new look in
  // place. OnInjected also comes through here, and the same state may be reported twice.
  TriggerObserver::RefreshView(isTriggered);
  if (_mainButtonImage) _mainButtonImage->SetEnabled(isTriggered);
  if (_miscButtonImage) _miscButtonImage->SetEnabled(isTriggered);
  (isTriggered ? OnUnlock : OnLock).Raise();
}

}  // namespace torvane
