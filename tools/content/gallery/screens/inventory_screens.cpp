// The small pieces of the bag that the reward screens already use.

#include "content/gallery/screen_samples.h"
#include "engine/assets/prefabs.h"
#include "engine/inject/container.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/yaml.h"
#include "game/inventory/items/inventory_item_config.h"
#include "game/ui/inventory/inventory_widgets.h"

namespace torvane {
namespace {

// Builds a page from this text, then finds its parts by name and fills them from code, since the
// text only lays them out. The names panel, few, upgraded and many are looked up below and must
// change in both places. The item types are the exception: each button carries its own in the
// text.
constexpr std::string_view kPage = R"(
extends: ui/kit/screen
children:
  - name: panel
    shape: panel
    size: [900, 900]
    gap: 40
    column:
      - {name: few, use: ui/inventory/stars}
      - {name: upgraded, use: ui/inventory/stars}
      - {name: many, use: ui/inventory/stars}
      - name: types
        size: [840, 190]
        gap: 20
        row:
          - {use: ui/inventory/item_type_button, itemType: WeaponBasic}
          - {use: ui/inventory/item_type_button, itemType: EquipHead}
          - {use: ui/inventory/item_type_button, itemType: EquipTorso}
          - {use: ui/inventory/item_type_button, itemType: Pet}
)";

// Three stars, four with the last one upgraded, and eight; then a row of item types.
TORVANE_SCREEN_SAMPLE("InventoryStarsAndTypes", [](ScreenManager&, Container& services) {
  const Ref<SceneObject> page = Instantiate(Prefabs::Build(YamlNode::Parse(kPage)));
  const Ref<Transform> panel = page->GetTransform()->Find("panel");
  // A name missing from the panel would break the chain here, before any stars are set.
  const auto stars = [&](const char* name) { return panel->Find(name)->GetComponent<StarsPanel>(); };
  stars("few")->SetStarsCount(3, false);
  stars("upgraded")->SetStarsCount(4, true);
  stars("many")->SetStarsCount(8, true);
  const Ref<InventoryItemConfig> config = services.Resolve<InventoryItemConfig>();
  // The buttons are found by their component, inside the nested row too, so one more in the text
  // needs no change here. Each gets the shared item config and a callback that ignores its string,
  // as nothing is pressed on this page.
  for (const Ref<ItemTypeButton>& button : panel->GetComponentsInChildren<ItemTypeButton>())
    button->Init(config, {button, [](std::string) {}});
});

}  // namespace
}  // namespace torvane
