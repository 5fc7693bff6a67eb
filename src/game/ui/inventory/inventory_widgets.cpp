/*
 * Fills small inventory widgets from sprites and objects that are set up beforehand. The star
 * panel rebuilds its icons on each change and keeps a list of what it made, since that list is how
 * the next change finds the old stars to destroy. The type button looks up its icon and name by
 * its own type, then hands that type to the action on a click.
 */
#include "game/ui/inventory/inventory_widgets.h"

#include "engine/base/checked.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/inventory/items/inventory_item_config.h"

namespace torvane {
namespace {

/// Above this many, the stars are one icon and a number.
constexpr int kMostStarIcons = 5;

}  // namespace

TORVANE_TYPE(SpriteSwapper);
TORVANE_TYPE(StarsPanel);
TORVANE_TYPE(ItemTypeButton);

void SpriteSwapper::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _sprites, _img);
}

void SpriteSwapper::SetSprite(int id) { _img->SetSprite(At(_sprites, id)); }

void StarsPanel::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _starsCountText, _starIcon, _starUpgradedVFX);
}

// A count of 3 with an upgrade makes two plain stars, then the upgraded one. A count of 6 shows
// the text "6" and a single star, and a count of 0 still makes one.
void StarsPanel::SetStarsCount(int count, bool upgraded) {
  for (const Ref<SceneObject>& star : _starsObjects) Destroy(star);
  _starsObjects.clear();

  const bool counted = count > kMostStarIcons;
  _starsCountText->GetSceneObject()->SetActive(counted);
  if (counted) {
    _starsCountText->SetText(std::to_string(count));
  } else {
    // Starts at 1 because the last star is made after the branch, where it may be the upgraded
    // kind.
    for (int star = 1; star < count; ++star) CreateStar(false);
  }
  CreateStar(upgraded);
}

void StarsPanel::CreateStar(bool upgraded) {
  if (upgraded) {
    const Ref<SceneObject> copy = Instantiate(_starUpgradedVFX, GetTransform());
    // Switched on by hand, so the template itself may be kept inactive.
    copy->SetActive(true);
    _starsObjects.push_back(copy);
    return;
  }
  const Ref<SceneObject> star = SceneObject::Create(std::string(StarIconText), GetTransform());
  _starsObjects.push_back(star);
  star->GetTransform()->SetLocalScale(Vector3::One);
  const Ref<Image> image = star->AddComponent<Image>();
  image->SetSprite(_starIcon);
  image->preserveAspect = true;
  // As tall as the row that holds it, and square.
  const float side = RectTransform::Of(*this)->Size().y;
  image->GetRectTransform()->SetSizeDelta({side, side});
}

void ItemTypeButton::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _itemTypeIcon, _itemNameText);
  archive.Field("itemType", _itemType);
}

void ItemTypeButton::Init(const Ref<InventoryItemConfig>& inventoryItemConfig, Action<std::string> buttonAction) {
  // Hidden first, so a type whose icon doesn't load shows no picture rather than an old one.
  _itemTypeIcon->SetEnabled(false);
  if (const Shared<Sprite> icon = inventoryItemConfig->GetInventoryItemIconRefByType(_itemType).Load()) {
    _itemTypeIcon->SetSprite(icon);
    _itemTypeIcon->SetEnabled(true);
  }
  _itemNameText->SetTerm("equipment/" + _itemType);
  if (const Ref<Button> button = GetComponent<Button>()) {
    button->OnClick.Subscribe(this, [this, buttonAction] { buttonAction(_itemType); });
  }
}

}  // namespace torvane
