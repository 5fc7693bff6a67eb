#include "game/core/ecs/entity.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// The item's id, and its rarity: from 1 up it fires its custom attack.
class WeaponsTest : public RoomTest, public testing::WithParamInterface<std::tuple<const char*, int>> {};

TEST_P(WeaponsTest, HurtsAnEnemyInReachAtEveryUse) {
  const auto [id, rarity] = GetParam();
  BootToRootScene();
  const auto inventory = Get<InventoryManager>();
  const Shared<SerializableItem> item = inventory->GetItemConfigByKey(id)->ToSerializable(false);
  item->Rarity = rarity;
  item->Count = 1;
  inventory->PickItem(item);
  inventory->PutOnItem(item);
  const bool isSpellGun = InventoryManager::IsSpellGun(item->ItemType);
  PlayRoom("....s....\n.........\n....@....\n");
  WaitForStage(GameStage::Battle);
  ASSERT_TRUE(StepUntil([] { return !Enemies().empty(); }, 5));
  const Ref<Entity> enemy = Enemies().at(0);
  Toughen(enemy);
  Toughen(Hero());
  if (isSpellGun) {
    // The first shot takes aim; then the main weapon cools down for good.
    ASSERT_TRUE(StepUntil([] { return Params(Hero()).FloatOr("timeAfterAttack") > 0; }, 5));
    Params(Hero()).SetFloat("timeAfterAttack", 1000);
    StepSeconds(0.5f);
  }

  // The second use runs the pooled copies.
  for (int use = 0; use < 2; ++use) {
    const float health = Health(enemy);
    if (isSpellGun) {
      for (const auto& slot : Hero()->GetComponent<SpellGunComponent>()->SpellGunUsings) slot->NeedToReset = true;
    }
    for (int i = 0; i < 30; ++i) {
      Place(Hero(), CellCenter(4, 1));
      Place(enemy, CellCenter(4, 1) + Vector3::Forward * 3.8f);
      Step(5);
    }
    EXPECT_LT(Health(enemy), health) << "use " << use;
  }
}

INSTANTIATE_TEST_SUITE_P(
    All, WeaponsTest,
    testing::Combine(testing::Values("flint_pistol", "heron_crossbow", "thorn_scattergun", "wasp_repeater",
                                     "longwatch_rifle", "cinder_musket", "iron_cleaver", "gale_sabre", "night_katana",
                                     "quake_maul", "briar_whip", "rime_halberd", "duelist_lance", "throwing_axe",
                                     "powder_keg", "moon_boomerang", "star_fan", "splinter_bomb", "bog_flask",
                                     "ember_staff", "storm_rod", "glacier_orb", "comet_scroll", "serpent_wand",
                                     "wisp_lantern"),
                     testing::Values(0, 1)),
    [](const auto& info) { return fmt::format("{}_{}", std::get<0>(info.param), std::get<1>(info.param)); });

}  // namespace
}  // namespace torvane
