#include "drive/game_access.h"
#include "drive/visible_ui.h"
#include "engine/assets/content.h"
#include "engine/base/files.h"
#include "engine/base/scope_guard.h"
#include "engine/base/strings.h"
#include "engine/render/light.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/serial/json.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_constants.h"
#include "game/data/local_data_base.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/loot/meta/energy_config.h"
#include "game/run/modifiers/hard_mode_manager.h"
#include "game/run/player_progress_manager.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/save/serializable_save_game.h"
#include "game/save/storage/storage_file.h"
#include "game/ui/map/hard_mode/hard_mode_light_switcher.h"
#include "game/ui/map/map_in_menu_sub_screen.h"
#include "game/ui/map/scene/map_materials.h"
#include "game/ui/map/scene/map_scene_references.h"
#include "game/ui/menu/menu_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

/// The suns of the map's two presets, in config/map_days.
const Color kNormalSun = Color::Hex(0xffffff);
const Color kHardSun = Color::Hex(0xffab94);

class HardModeTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BootToMenu();
  }

  static Color Sun() {
    return Get<MapInMenuSubScreen>()
        ->SceneReferences()
        ->GetTransform()
        ->FindDescendant("sun")
        ->GetComponent<Light>()
        ->color;
  }

  static void ExpectSun(Color expected) {
    const Color sun = Sun();
    EXPECT_NEAR(sun.r, expected.r, 0.01f);
    EXPECT_NEAR(sun.g, expected.g, 0.01f);
    EXPECT_NEAR(sun.b, expected.b, 0.01f);
  }

  static Ref<Toggle> Switch() {
    return Get<MapInMenuSubScreen>()->GetTransform()->FindDescendant("activateHardModeToggle")->GetComponent<Toggle>();
  }
  static bool IsToggleInteractable() { return Switch()->Interactable(); }

  static long HardModeCards(const std::vector<PickedAbilityInfo>& picked) {
    return std::ranges::count(picked, AbilitySource::HardMode, &PickedAbilityInfo::AbilitySource);
  }

  /// Opens the menu again on the save at that content key.
  void BootOnSave(const std::string& key) {
    ASSERT_TRUE(drive::LoadSave(key));
    RelaunchToMenu();
  }

  /// Opens the menu again on the save as it stands.
  void BootOnSaveAsItIs() {
    Get<ISaveGameManager>()->Save();
    RelaunchToMenu();
    player.Wait(1.5f);
  }

  /// Past the fourth chapter, which unlocks hard mode.
  static void Unlock() {
    Get<SaveGame>()->SetLastUnlockedNormalChapterIndex(HardModeManager::HardModeUnlockChapter + 1);
  }
};

TEST_F(HardModeTest, TheSwitchAppearsOnceUnlockedAndDarkensTheMapUntilSwitchedBack) {
  EXPECT_FALSE(player.CanTap("activateHardModeToggle"));
  Unlock();
  player.Wait(0.5f);
  ASSERT_TRUE(player.CanTap("activateHardModeToggle"));

  player.Tap("activateHardModeToggle");
  player.Wait(0.3f);
  EXPECT_TRUE(Get<HardModeManager>()->IsActiveMode());
  EXPECT_FALSE(IsToggleInteractable());
  player.Tap("activateHardModeToggle");
  EXPECT_TRUE(Get<HardModeManager>()->IsActiveMode()) << "locked while the map moves";

  player.Wait(1.5f);
  ExpectSun(kHardSun);
  EXPECT_TRUE(IsToggleInteractable());
  // Hard mode is the save's switch, not a game mode of its own: the driver tells it beside the mode.
  const Json state = drive::GameState();
  EXPECT_EQ(state["mode"].AsString(), "Normal");
  EXPECT_TRUE(state["hardMode"].AsBool());
  player.Tap("activateHardModeToggle");
  player.Wait(1.5f);
  EXPECT_FALSE(Get<HardModeManager>()->IsActiveMode());
  ExpectSun(kNormalSun);
}

// The menu's start button waits for the map's glide to the other line before it flies to the chapter. A second press
// meanwhile would start a second flight, whose camera would fight the first's way into the chapter.
TEST_F(HardModeTest, TheStartButtonPressedAgainWhileTheMapGlidesStartsNoSecondFlight) {
  Unlock();
  player.Wait(0.5f);
  player.Tap("activateHardModeToggle");
  player.Wait(0.1f);
  ASSERT_TRUE(Get<MapInMenuSubScreen>()->HardModeMoved());
  const Ref<MenuScreen> menu = Get<ScreenManager>()->GetLoadedScreen<MenuScreen>(ScreensNames::Menu);
  const Rect start = RectTransform::Of(*menu->GetTransform()->FindDescendant("startButton"))->ScreenRect();
  int flights = 0;
  menu->OnSelectNewChapter.Subscribe(kNoOwner, [&](int) { ++flights; });
  for (int press = 0; press < 2; ++press) {
    player.TapAt(drive::ScreenToCanvas(start).Center());
    player.Wait(0.1f);
  }
  player.WaitScreen(ScreensNames::MapSelectChapterScreen);
  player.Wait(3);
  menu->OnSelectNewChapter.UnsubscribeAll(kNoOwner);
  EXPECT_EQ(flights, 1);
}

// The road is barred before the chapters that the line being shown has not opened: at once on a switch, as after a
// relaunch.
TEST_F(HardModeTest, TheRoadIsBarredByTheProgressOfTheLineShown) {
  const auto isBarred = [](int chapter) {
    return Get<MapInMenuSubScreen>()
        ->SceneReferences()
        ->GetTransform()
        ->FindDescendant("roadblock" + std::to_string(chapter))
        ->GetSceneObject()
        ->ActiveInHierarchy();
  };
  Unlock();
  BootOnSaveAsItIs();
  ASSERT_FALSE(isBarred(HardModeManager::HardModeUnlockChapter));

  player.Tap("activateHardModeToggle");
  player.Wait(1.5f);
  EXPECT_FALSE(isBarred(0));
  EXPECT_TRUE(isBarred(1));
  BootOnSaveAsItIs();
  EXPECT_TRUE(isBarred(1));

  player.Tap("activateHardModeToggle");
  player.Wait(1.5f);
  EXPECT_FALSE(isBarred(HardModeManager::HardModeUnlockChapter));
}

// In hard mode, the marker of a chapter past the hard ones says that it has none, and flies nowhere; the last hard one
// opens as any other.
TEST_F(HardModeTest, AMarkerPastTheHardChaptersSaysThatItHasNoHardMode) {
  Get<SaveGame>()->SetLastUnlockedNormalChapterIndex(GameConstants::MaxChapterIndex);
  Get<SaveGame>()->SetLastUnlockedHardModeChapterIndex(HardModeManager::MaxHardModeChapter);
  Get<SaveGame>()->HardModeSaveData.IsEnabledMode = true;
  BootOnSaveAsItIs();
  const Ref<MapInMenuSubScreen> map = Get<MapInMenuSubScreen>();
  const auto press = [&](int chapter) {
    map->GetTransform()
        ->FindDescendant("markers")
        ->GetChild(chapter)
        ->GetComponentInChildren<Button>()
        ->OnClick.Raise();
  };
  std::optional<int> chosen;
  map->OnSelectNewChapter.Subscribe(kNoOwner, [&](int chapter) { chosen = chapter; });
  const ScopeGuard unsubscribe([&] { map->OnSelectNewChapter.UnsubscribeAll(kNoOwner); });

  press(HardModeManager::MaxHardModeChapter);
  player.Wait(0.5f);
  EXPECT_FALSE(chosen);
  EXPECT_TRUE(player.Ui().Dump().find("This chapter has no hard mode") != std::string::npos);

  press(HardModeManager::MaxHardModeChapter - 1);
  EXPECT_EQ(chosen, HardModeManager::MaxHardModeChapter - 1);
  player.WaitScreen(ScreensNames::MapSelectChapterScreen);
}

// Once every hard chapter is won, the menu's chapter in hard mode is one past them, whose START is locked: the menu's
// start button looks locked too, without its price, and golden again as soon as hard mode is switched off. It still
// flies to the chapter, where START says why.
TEST_F(HardModeTest, TheStartButtonLooksLockedWhileItLeadsPastTheHardChapters) {
  const auto shown = [](const char* name) {
    return Get<ScreenManager>()
        ->GetLoadedScreen<MenuScreen>(ScreensNames::Menu)
        ->GetTransform()
        ->FindDescendant("startButton")
        ->FindDescendant(name)
        ->GetSceneObject()
        ->ActiveInHierarchy();
  };
  Get<SaveGame>()->SetLastUnlockedNormalChapterIndex(GameConstants::MaxChapterIndex);
  Get<SaveGame>()->SetLastUnlockedHardModeChapterIndex(HardModeManager::MaxHardModeChapter - 1);
  Get<SaveGame>()->HardModeSaveData.IsEnabledMode = true;
  BootOnSaveAsItIs();
  EXPECT_FALSE(shown("startLock")) << "the last hard chapter is open";
  EXPECT_TRUE(shown("price"));

  // The sixth one won while the menu is up.
  Get<SaveGame>()->SetLastUnlockedHardModeChapterIndex(HardModeManager::MaxHardModeChapter);
  player.Wait(0.2f);
  EXPECT_TRUE(shown("startLock"));
  EXPECT_FALSE(shown("price"));
  BootOnSaveAsItIs();
  EXPECT_TRUE(shown("startLock")) << "after a relaunch";

  player.Tap("activateHardModeToggle");
  player.Wait(1.5f);
  EXPECT_FALSE(shown("startLock"));
  EXPECT_TRUE(shown("price"));
  player.Tap("activateHardModeToggle");
  player.Wait(1.5f);
  ASSERT_TRUE(shown("startLock"));

  player.Tap("startButton");
  player.WaitScreen(ScreensNames::MapSelectChapterScreen);
  player.Wait(2);
  player.Tap("playNormalGame");
  player.Wait(0.3f);
  EXPECT_TRUE(player.Ui().Dump().find("This chapter has no hard mode") != std::string::npos);
}

// The map shows what START plays: past the hard chapters, where START has no hard mode and the title no "(Hard)", the
// chapter's monsters wear no hard flames; on the last hard one, they do.
TEST_F(HardModeTest, TheMonstersOfAChapterPastTheHardOnesWearNoHardFlames) {
  const auto flaming = [] {
    int count = 0;
    for (const Ref<MapSceneEliteBoss>& monster :
         Get<MapInMenuSubScreen>()->SceneReferences()->PlayModeParent->GetComponentsInChildren<MapSceneEliteBoss>())
      count += monster->GetTransform()->FindDescendant("aura")->GetSceneObject()->ActiveSelf() ? 1 : 0;
    return count;
  };
  Get<SaveGame>()->SetLastUnlockedNormalChapterIndex(GameConstants::MaxChapterIndex);
  Get<SaveGame>()->HardModeSaveData.IsEnabledMode = true;
  for (const int chapter : {HardModeManager::MaxHardModeChapter - 1, HardModeManager::MaxHardModeChapter}) {
    Get<SaveGame>()->SetLastUnlockedHardModeChapterIndex(chapter);
    BootOnSaveAsItIs();
    player.Wait(1);
    if (chapter < HardModeManager::MaxHardModeChapter) {
      EXPECT_GT(flaming(), 0) << chapter;
    } else {
      EXPECT_EQ(flaming(), 0) << chapter;
    }
  }
}

TEST_F(HardModeTest, ATapOnTheWordBesideTheSwitchFlipsItToo) {
  Unlock();
  player.Wait(0.5f);
  player.Tap("Hard");
  player.Wait(1.5f);
  EXPECT_TRUE(Get<HardModeManager>()->IsActiveMode());
  EXPECT_TRUE(Switch()->IsOn());
  EXPECT_TRUE(StoredSave()->HardModeSaveData.IsEnabledMode) << "the switch is written at once, for a kill at the menu";
}

// A boss's chest queues its screens, and the hard-mode cards that follow the boss stand beneath them. They are the
// run's all the same, and in its file, as the room is cleared: a game killed under the chest resumes the room cleared,
// where no boss brings them again.
TEST_F(HardModeTest, TheCardsAfterABossWaitUntilItsChestHasBeenShown) {
  BootOnSave("config/save/chapter_16");
  ASSERT_TRUE(player.Autoplay(60, ScreensNames::Menu));
  ASSERT_EQ(Get<SaveGame>()->PlayerLevel(), 47);
  ASSERT_TRUE(player.WaitUntil([this] { return player.CanTap("activateHardModeToggle"); }));
  player.Tap("activateHardModeToggle");
  player.Wait(1.5f);
  ASSERT_TRUE(Get<HardModeManager>()->IsActiveMode());
  player.Tap("startButton");
  player.WaitScreen(ScreensNames::MapSelectChapterScreen);
  player.Wait(1);
  player.Tap("playNormalGame");

  ASSERT_TRUE(player.Autoplay(1800, ScreensNames::ChestScreen));
  const long live = HardModeCards(Get<AbilitiesPoolManager>()->PoolData->PickedAbilities);
  const Json stored = Json::Parse(DecryptStorageText(ReadFile(PlayerProgressManager::FilePath())));
  long inTheFile = 0;
  for (const Json& pick : stored["_abilitiesPoolData"]["_pickedAbilities"].Items())
    inTheFile += pick["AbilitySource"].AsInt() == static_cast<int>(AbilitySource::HardMode);

  ASSERT_TRUE(player.Autoplay(300, ScreensNames::AddedAbilitiesScreen));
  for (const char* chest :
       {ScreensNames::ChestScreen, ScreensNames::PresentationLootScreen, ScreensNames::RewardsSmallScreen}) {
    EXPECT_FALSE(player.IsScreenOpen(chest)) << chest;
  }
  player.Wait(2);
  const long shown = HardModeCards(Get<AbilitiesPoolManager>()->PoolData->PickedAbilities);
  EXPECT_EQ(inTheFile, shown) << "the file under the chest lacks the boss's cards";
  EXPECT_EQ(live, shown) << "the cards were given as they showed";
}

// The cards that a hard run begins with are only to be read: Escape goes on past them, as a phone's back does, once
// they have come in.
TEST_F(HardModeTest, EscapeGoesOnPastTheCardsThatAHardRunBeginsWith) {
  BootOnSave("config/save/hard_01");
  ASSERT_TRUE(player.Autoplay(300, ScreensNames::AddedAbilitiesScreen));
  player.Wait(2);
  player.Key("escape");
  EXPECT_TRUE(player.WaitUntil([this] { return !player.IsScreenOpen(ScreensNames::AddedAbilitiesScreen); }, 3));
}

// Out of energy, the bot closes the notice and waits on the map for a point to come back, as a player would, rather
// than start the run again every second and be told each time.
TEST_F(HardModeTest, TheBotOutOfEnergyWaitsForItAndThenStartsTheHardRun) {
  BootOnSave("config/save/hard_01");
  ASSERT_TRUE(Get<HardModeManager>()->IsActiveMode());
  Get<SaveGame>()->Consumables->SetEnergy(0);
  int notices = 0;
  Get<ScreenManager>()->OnScreenOpen.Subscribe(
      kNoOwner, [&](const std::string& screen) { notices += screen == ScreensNames::DailyOffersScreen; });

  ASSERT_TRUE(player.Autoplay(Get<EnergyConfig>()->SynthesisSeconds + 60, ScreensNames::AbilityChoose));
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(Get<HardModeManager>()->IsActiveMode());
}

// A hard run begins with its start cards, then a pair of hard-mode cards. A game killed while the start cards wait on
// the player resumes the run in its first room, where no run begins again: it must have the pair all the same.
TEST_F(HardModeTest, AGameKilledOverTheStartCardsOfAHardRunResumesWithItsHardModeCards) {
  BootOnSave("config/save/hard_01");
  ASSERT_TRUE(player.Autoplay(300, ScreensNames::AbilityChoose));
  player.Wait(2);
  RestartAsKilled(FilesOnDisk());
  BootToUiScene();
  player.WaitScreen(ScreensNames::AdvancedAgreementDialogScreen);
  player.Wait(1);
  player.Tap("Yes");
  ASSERT_TRUE(player.WaitUntil([] { return bool(Get<LocalDataBase>()->PlayerEntity); }));
  player.Wait(2);
  EXPECT_EQ(HardModeCards(Get<AbilitiesPoolManager>()->PoolData->PickedAbilities), 2);
}

TEST_F(HardModeTest, AStageScreenHasTheNormalLightOnlyWhileHardModeIsOn) {
  const Ref<HardModeLightSwitcher> switcher = Get<HardModeLightSwitcher>();
  Unlock();
  player.Wait(0.5f);
  switcher->OnScreenOpen(ScreensNames::ChestScreen);
  ExpectSun(kNormalSun);

  player.Tap("activateHardModeToggle");
  player.Wait(1.5f);
  switcher->OnScreenOpen("TavernScreen");
  switcher->OnScreenOpen(ScreensNames::ChestScreen);
  ExpectSun(kNormalSun);
  switcher->OnScreenClose(ScreensNames::ChestScreen);
  ExpectSun(kHardSun);
  switcher->OnScreenOpen(ScreensNames::Menu);
  ExpectSun(kHardSun);
}

// Past hard mode's last chapter the hard line has none of its own: the chapter is named without "(Hard)", counts no
// rooms, and its start says so.
TEST_F(HardModeTest, AChapterPastTheHardOnesIsNotCalledHard) {
  Get<SaveGame>()->SetLastUnlockedNormalChapterIndex(HardModeManager::MaxHardModeChapter + 1);
  Get<SaveGame>()->SetLastUnlockedHardModeChapterIndex(HardModeManager::MaxHardModeChapter - 1);
  player.Wait(0.5f);
  player.Tap("activateHardModeToggle");
  player.Wait(1.5f);
  player.Tap("startButton");
  player.WaitScreen(ScreensNames::MapSelectChapterScreen);
  player.Wait(1.5f);
  EXPECT_TRUE(player.CanTap("6. Mirage Wastes (Hard)"));
  EXPECT_TRUE(player.CanTap("Rooms 0/29"));

  player.Tap("nextChapterButton");
  player.Wait(1.5f);
  EXPECT_TRUE(player.CanTap("7. Tomb of Kings"));
  EXPECT_FALSE(player.CanTap("Rooms 0/29"));
  player.Tap("playNormalGame");
  player.Wait(0.5f);
  EXPECT_TRUE(player.CanTap("This chapter has no hard mode"));
}

TEST_F(HardModeTest, ARelaunchInHardModeOpensOnTheDarkMapWithTheSwitchOn) {
  Unlock();
  player.Wait(0.5f);
  player.Tap("activateHardModeToggle");
  player.Wait(1.5f);

  // Whatever the length of the blend between the two lights, the map opens at its end.
  for (const char* switchTime : {"1", "3"}) {
    Restart();
    Content::AddFile("scenes/MapScene.yaml", Replace(Content::ReadText("scenes/MapScene.yaml"), "_switchTime: 1}",
                                                     fmt::format("_switchTime: {}}}", switchTime)));
    BootToMenu();
    ExpectSun(kHardSun);
    EXPECT_TRUE(Get<HardModeManager>()->IsActiveMode());
    EXPECT_TRUE(Switch()->IsOn());
  }
}

}  // namespace
}  // namespace torvane
