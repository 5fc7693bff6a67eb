#include "game/ui/rewards/reward_element.h"

#include "engine/assets/prefabs.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/inventory/items/serializable_item.h"
#include "game/save/consumables/consumables_info.h"
#include "game/ui/widgets/sprite_tables.h"

namespace torvane {

TORVANE_TYPE(RewardElement);

void RewardElement::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _rewardsContainer);
}

Task<> RewardElement::SetRewardsAsync(std::vector<Shared<IItem>> loot, bool viewTooltip,
                                      ItemElementViewType itemElementViewType) {
  for (const Ref<Transform>& cell : _rewardsContainer->Children()) Destroy(cell->GetSceneObject());
  for (const Shared<IItem>& item : loot) {
    const Ref<Transform> cell = Instantiate(Prefabs::Get("ui/kit/tile"), _rewardsContainer)->GetTransform();
    cell->Find("iconImage")->GetComponent<Image>()->SetSprite(_itemIcons->GetSprite(item->Key));
    if (item->IsConsumable()) cell->Find("amount")->GetComponent<Text>()->SetText(std::to_string(item->Count));
  }
  co_return;
}

}  // namespace torvane
