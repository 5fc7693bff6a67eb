/*
 * Boots the game with its menu hero and checks what stands in the scenes after the inventory, the
 * skin or the backdrop changes. The fixture loads the hero's scene before the character, and its
 * hero reference serves the helpers and the tests. Changes go in through the managers, some game
 * time passes, and the tests then look for the resulting objects.
 */
#include "game/inventory/preview/visual_inventory.h"

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/inject/container.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/battle/characters/hero/menu_player_view.h"
#include "game/battle/characters/views/ally_view.h"
#include "game/battle/characters/wear/wear_item.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/inventory/preview/projected_scene_references.h"
#include "game/inventory/preview/visual_inventory_background.h"
#include "game/inventory/skins/character_skin_manager.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

class VisualInventoryTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BootToRootScene();
    SceneManager::LoadScene(DiResolve::kUiScene, LoadSceneMode::Additive);
    hero = Get<VisualInventory>();
    Await(hero->LoadSceneAsync(true));
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a hero
    // that did not load.
    ASSERT_TRUE(Await(hero->TryLoadPersAsync()));
  }

  void PutOn(std::string_view key) {
    Get<InventoryManager>()->PutOnItem(Get<InventoryManager>()->CreateAndPickItem(key));
    StepSeconds(0.2f);
  }

  // Compares only the start of the name, so an object whose name goes on after the model's key
  // still counts.
  bool Wears(std::string_view model) const {
    return std::ranges::any_of(hero->View->GetComponentsInChildren<WearItem>(),
                               [&](const Ref<WearItem>& item) { return item->Name().starts_with(model); });
  }

  Ref<VisualInventory> hero;
};

TEST_F(VisualInventoryTest, PuttingOnReplacesOnlyThatSlot) {
  EXPECT_TRUE(Wears("DefaultEquipHead"));
  PutOn("warden_helm");
  PutOn("heron_crossbow");
  for (const char* worn : {"warden_helm", "heron_crossbow", "DefaultEquipTorso"}) EXPECT_TRUE(Wears(worn)) << worn;
  // The crossbow displaces the pistol worn from the start, as the helm does the default head.
  for (const char* gone : {"DefaultEquipHead", "flint_pistol"}) EXPECT_FALSE(Wears(gone)) << gone;
}

TEST_F(VisualInventoryTest, ANewPetTakesThePlaceOfTheOld) {
  PutOn("snow_fox");
  PutOn("pocket_owl");
  EXPECT_EQ(SceneManager::FindObjectsOfType<AllyView>().size(), 1u);
}

TEST_F(VisualInventoryTest, ABackgroundThatFailsToLoadLeavesTheOldOne) {
  Content::AddFile("prefabs/test_stage.yaml",
                   "VisualInventoryBackground: {_inventoryBGs: [models/backdrops/pedestal, models/backdrops/nowhere]}");
  const auto stage = DiResolve::GetUiSceneContext()->GetContainer()->Instantiate(
      Assets::Load<VisualInventoryBackground>("prefabs/test_stage"));
  stage->SetSceneForSpawn(hero->ProjectedScene);
  // Both chapters lie outside the list of two: -5 lands on the pedestal, which loads, and 9 on the
  // path that leads nowhere.
  Await(stage->ActivateBackgroundForChapter(-5));
  // Counted once the first backdrop stands; removing it before the new one had loaded would lower
  // the number.
  const size_t shown = hero->ProjectedScene->RootObjects().size();

  ExpectError("nowhere");
  EXPECT_THROW(Await(stage->ActivateBackgroundForChapter(9)), NullError);
  EXPECT_EQ(hero->ProjectedScene->RootObjects().size(), shown);
}

// The menu's scenes go with the menu. What one was still loading for itself goes with it, rather than stand for good in
// the scene that is active once the copy is made.
TEST_F(VisualInventoryTest, WhatAGoneSceneWasStillLoadingGoesWithIt) {
  const auto backdrops = [] {
    size_t count = 0;
    // Looks through all the loaded scenes, since a late copy could land in one other than the
    // hero's.
    for (const Ref<Scene>& scene : SceneManager::Scenes()) {
      for (const auto& root : scene->RootObjects()) count += root && root->name.ends_with("_backdrop");
    }
    return count;
  };
  ASSERT_EQ(backdrops(), 1);
  // Neither load is awaited before the unload, so both are cut off midway.
  hero->ProjectedScenesReferences()->VisualInventoryBackground->ActivateBackgroundForChapter(3).Forget();
  const Task<bool> reloaded = hero->TryLoadPersAsync();
  hero->UnloadScene();
  // Gives a leftover load time to finish, so that a stray copy would be there to count.
  StepSeconds(0.5f);

  EXPECT_FALSE(Await(reloaded));
  EXPECT_TRUE(SceneManager::FindObjectsOfType<MenuPlayerView>().empty());
  EXPECT_EQ(backdrops(), 0);
}

TEST_F(VisualInventoryTest, ACostumeHidesAllArmour) {
  Get<CharacterSkinManager>()->AddCharacterSkin("ranger");
  Get<CharacterSkinManager>()->ChangeSkin("ranger");
  StepSeconds(0.3f);
  // Put on after the costume, so armour that arrives later has to stay hidden too.
  PutOn("warden_helm");
  EXPECT_TRUE(Wears("ranger_costume"));
  EXPECT_TRUE(Wears("flint_pistol"));
  EXPECT_FALSE(Wears("warden_helm"));
  EXPECT_FALSE(Wears("DefaultEquipTorso"));
}

}  // namespace
}  // namespace torvane
