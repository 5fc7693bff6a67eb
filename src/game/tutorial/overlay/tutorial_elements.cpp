/*
 * Looks up the scene objects that a screen offers to tutorials, and lays one rect over another. A
 * lookup by key first runs the wrappers that sit beside the registry, which add the grid cells
 * that exist by then, and only then reads the list. Code that reads the map directly gets it
 * without that refresh.
 */
#include "game/tutorial/overlay/tutorial_elements.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"

namespace torvane {

void LayOver(RectTransform& cover, const RectTransform& target) {
  if (cover.Pivot() != target.Pivot()) cover.SetPivot(target.Pivot());
  if (cover.Size() != target.Size()) {
    cover.SetSizeWithCurrentAnchors(kHorizontal, target.Size().x);
    cover.SetSizeWithCurrentAnchors(kVertical, target.Size().y);
  }
  // Written last, so that whatever the new pivot and size do to the cover's place, it ends on the
  // target's. Scale is not matched.
  if (cover.Position() != target.Position()) cover.SetPosition(target.Position());
}

TORVANE_TYPE(TutorialElementsOnScreen);
TORVANE_TYPE(TutorialPickItemElementWrapper);
TORVANE_TYPE(TutorialPickItemButtonsWrapper);
TORVANE_TYPE(TutorialElement);

void TutorialElementsOnScreen::Describe(Archive& archive) {
  Component::Describe(archive);
  archive.Field("_elements", Elements);
}

ElementList TutorialElementsOnScreen::GetObjects(const std::string& key) {
  for (const Ref<ITutorialElementWrapper>& wrapper : GetComponents<ITutorialElementWrapper>()) wrapper->Wrap();
  return Elements.GetOr(key, {});
}

void TutorialPickItemElementWrapper::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _tutorialStepKey, _itemsGrid);
}

void TutorialPickItemElementWrapper::Wrap() {
  ElementList& registered = GetComponent<TutorialElementsOnScreen>()->Elements[_tutorialStepKey];
  // The list outlives a lookup, so cells destroyed since the last one are dropped before new ones
  // join.
  std::erase_if(registered, [](const Ref<SceneObject>& element) { return !element; });
  for (const Ref<SceneObject>& element : GetObjects()) {
    if (std::ranges::count(registered, element) == 0) registered.push_back(element);
  }
}

ElementList TutorialPickItemElementWrapper::GetObjects() const {
  if (_itemsGrid->ChildCount() == 0) return {};
  return {_itemsGrid->GetChild(0)->GetSceneObject()};
}

void TutorialPickItemButtonsWrapper::Describe(Archive& archive) {
  TutorialPickItemElementWrapper::Describe(archive);
  TORVANE_FIELDS(archive, _buttons);
}

ElementList TutorialPickItemButtonsWrapper::GetObjects() const {
  ElementList elements;
  // Cells come in child order, then the extra buttons: of three cells whose second has no button,
  // the first and third are kept.
  for (int i = 0; i < _itemsGrid->ChildCount(); ++i) {
    const Ref<SceneObject> cell = _itemsGrid->GetChild(i)->GetSceneObject();
    if (cell->GetComponentInChildren<Button>()) elements.push_back(cell);
  }
  elements.insert(elements.end(), _buttons.begin(), _buttons.end());
  return elements;
}

}  // namespace torvane
