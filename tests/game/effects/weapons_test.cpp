#include "?InventoryManager SerializableItem SpellGunComponent LocalDataBase Entity ParametersDataCollection"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// The item's id, and its rarity: from 1 up it fires its custom attack.
class WeaponsTest : public RoomTest, public testing::WithParamInterface<std::tuple<const char*, int>> {};

TEST_P(WeaponsTest, HurtsAnEnemyInReachAtEveryUse) {
  const auto [id, rarity] = GetParam();
  BootToMenu();
  const auto inventory = Resolve<InventoryManager>();
  const Shared<SerializableItem> item = inventory->GetItemConfigByKey(id)->ToSerializable(false);
  item->Rarity = rarity;
  item->Count = 1;
  inventory->AddItem(item);
  inventory->WearItem(item);
  const bool isSpellGun = InventoryManager::IsSpellGun(item->ItemType);
  PlayRoom("....s....\n.........\n....P....\n");
  WaitForStage(GameStage::Battle);
  Wait(1.5f);
  const Ref<Entity> enemy = Enemies().at(0);
  Toughen(enemy);
  Toughen(Hero());
  HoldFire(isSpellGun);

  // The second use runs the pooled copies.
  for (int use = 0; use < 2; ++use) {
    const float health = Health(enemy);
    if (isSpellGun) {
      for (const auto& slot : Hero()->GetComponent<SpellGunComponent>()->SpellGunUsings) slot->NeedToReset = true;
    }
    for (int i = 0; i < 30; ++i) {
      Place(Hero(), CellCenter(4, 1));
      Place(enemy, CellCenter(4, 1) + Vector3::Forward * 3.8f);
      Wait(0.1f);
    }
    EXPECT_LT(Health(enemy), health) << "use " << use;
  }
}

INSTANTIATE_TEST_SUITE_P(All, WeaponsTest, testing::Combine(testing::Values("flint_pistol", "heron_crossbow", "thorn_scattergun", "wasp_repeater", "longwatch_rifle", "cinder_musket", "iron_cleaver", "gale_sabre", "quake_maul", "briar_whip", "rime_halberd", "duelist_lance", "throwing_axe", "powder_keg", "moon_boomerang", "star_fan", "splinter_bomb", "bog_flask", "ember_staff", "storm_rod", "glacier_orb", "comet_scroll", "serpent_wand", "wisp_lantern"), testing::Values(0, 1)),
  [](const auto& info) { return fmt::format("{}_{}", std::get<0>(info.param), std::get<1>(info.param)); });

}  // namespace
}  // namespace torvane
