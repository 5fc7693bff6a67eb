#include "engine/inject/container.h"
#include "game/inventory/inventory_manager.h"
#include "game/loot/meta/level_trigger_manager.h"
#include "game/save/save_game.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

using LevelTriggersTest = GameTest;

TEST_F(LevelTriggersTest, EachTriggerIsHitOnceByAnyOfItsConditions) {
  BootToRootScene();
  const Ref<SaveGame> save = Get<SaveGame>();
  const Ref<InventoryManager> items = Get<InventoryManager>();
  save->Inventory->WornItems.push_back(items->CreateSerializableItem("ember_staff"));
  const int chapter = save->LastUnlockedNormalChapterIndex();

  // Names of their own: the game's triggers are hit into the same save.
  const auto config = New<LevelTriggersConfig>();
  config->LevelTriggers = {
      {.TriggerName = "ByLevel", .Level = save->PlayerLevel() + 2},
      {.TriggerName = "Never", .Level = -1},
      {.TriggerName = "Staff", .Level = -1, .ItemType = "WeaponMagic"},
      {.TriggerName = "OnePet", .Level = -1, .ItemType = "Pet"},
      {.TriggerName = "AlsoPet", .Level = -1, .ItemType = "Pet"},
      {.TriggerName = "Chapter", .Level = -1, .GameMode = GameModeState::Normal, .LastChapterIndex = chapter + 1},
  };
  const auto container = New<Container>(Get<Container>());
  container->BindInstance(config);
  container->Bind<LevelTriggerManager>();
  const Ref<LevelTriggerManager> triggers = container->Resolve<LevelTriggerManager>();
  std::vector<std::string> hits;
  triggers->OnLevelTriggerHit.Subscribe(triggers, [&](const std::string& name) { hits.push_back(name); });

  // What the save holds already counts, as after a load.
  triggers->Initialize();
  save->SetPlayerLevel(save->PlayerLevel() + 3);
  items->CreateAndPickItem("pocket_owl");
  items->CreateAndPickItem("ash_whelp");
  // Until the tutorial's rooms are played, a new chapter counts as the tutorial's, and until the prologue is, as the
  // prologue's, whatever its number.
  save->TutorialStates.TutorialLevelsWereFinished = false;
  save->TutorialStates.PrologueChaptersFinished = true;
  save->SetLastUnlockedNormalChapterIndex(chapter + 1);
  EXPECT_FALSE(triggers->IsAlreadyTriggered("Chapter")) << "in the tutorial";
  save->TutorialStates.TutorialLevelsWereFinished = true;
  save->TutorialStates.PrologueChaptersFinished = false;
  save->SetLastUnlockedNormalChapterIndex(chapter + 2);
  EXPECT_FALSE(triggers->IsAlreadyTriggered("Chapter")) << "in the prologue";
  save->TutorialStates.PrologueChaptersFinished = true;
  save->SetLastUnlockedNormalChapterIndex(chapter + 3);
  triggers->HitLevelTrigger("ByLevel");

  EXPECT_EQ(hits, (std::vector<std::string>{"Staff", "ByLevel", "OnePet", "AlsoPet", "Chapter"}));
  EXPECT_TRUE(triggers->IsAlreadyTriggered("Chapter"));
  EXPECT_FALSE(triggers->IsAlreadyTriggered("Never"));
}

}  // namespace
}  // namespace torvane
