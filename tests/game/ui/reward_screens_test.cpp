#include "support/game/reward_screens_test.h"

#include "content/gallery/screen_samples.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/particles/particle_system.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/data/local_data_base.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/loot/chests/loot_box_service.h"
#include "game/loot/chests/lootbox_helper.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/run/player_progress.h"
#include "game/save/consumables/consumable_names.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/save_game.h"
#include "game/ui/rewards/chest_stage.h"
#include "game/ui/rewards/chest_view_manager.h"
#include "game/ui/rewards/loot_screens.h"
#include "game/ui/rewards/reward_screen_data.h"
#include "game/ui/run/result/level_up_screen.h"
#include "game/ui/run/result/reward_data.h"
#include "game/ui/run/result/reward_screen_helper.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/double_tap.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "support/game/room_test.h"
#include "support/window_shapes.h"

namespace torvane {
namespace {

namespace names = ScreensNames;

TEST_F(RewardScreensTest, AChestShowsEachThingThenASummaryAndGivesTheJoystickBack) {
  EXPECT_TRUE(ShowAWoodenChest().empty());

  player.WaitScreen(names::ChestScreen);
  player.Wait(1.5f);
  EXPECT_EQ(Get<ChestSceneReferences>()->ChestsViewController->CurrentChestState(),
            ChestsViewController::ChestState::Opened);
  EXPECT_FALSE(player.IsScreenOpen(names::Joystick));
  Dismiss(names::ChestScreen, "openButton");
  Dismiss(names::PresentationLootScreen, "button");
  Dismiss(names::PresentationLootScreen, "button");
  Dismiss(names::RewardsSmallScreen, "continueButton");
  EXPECT_TRUE(Get<ScreenManager>()->IsQueueEmpty(names::ChestScreen));
  EXPECT_TRUE(player.IsScreenOpen(names::Joystick));
}

// A stroke on the stick as the boss falls, or a tap meant for the screen before, lands on the chest's open button or
// on a thing's card as they come up: the chest opens and each thing stands a moment in sight before a tap takes it
// away.
TEST_F(RewardScreensTest, ATapAsTheChestComesUpLeavesItToOpenAndEachThingToBeSeen) {
  ShowAWoodenChest();
  const auto chestState = [] { return Get<ChestSceneReferences>()->ChestsViewController->CurrentChestState(); };
  player.WaitScreen(names::ChestScreen);
  player.Wait(0.2f);
  player.Tap("openButton");
  player.Wait(0.2f);
  EXPECT_TRUE(player.IsScreenOpen(names::ChestScreen)) << "it closed before the chest had opened";
  ASSERT_TRUE(player.WaitUntil([&] { return chestState() == ChestsViewController::ChestState::Opened; }, 3));
  player.Tap("openButton");

  player.WaitScreen(names::PresentationLootScreen);
  // In its first moment the card takes no touches at all, as any dialog that pops in; then for a while it takes them
  // and does nothing.
  player.Wait(kDoubleTapSeconds + 0.05f);
  player.Tap("button");
  player.Wait(0.2f);
  EXPECT_TRUE(player.IsScreenOpen(names::PresentationLootScreen)) << "the thing went before it was seen";
  player.Wait(0.5f);
  player.Tap("button");
  Dismiss(names::PresentationLootScreen, "button");
  Dismiss(names::RewardsSmallScreen, "continueButton");
  EXPECT_TRUE(Get<ScreenManager>()->IsQueueEmpty(names::ChestScreen));
}

// A chest's gold is the run's as it drops, but the HUD counts it only once the chest and all it held have been shown,
// so that the counter does not tell what lies in the chest while it is still shut.
TEST_F(RewardScreensTest, TheHudCountsAChestsGoldOnlyOnceTheChestHasBeenOpened) {
  const Ref<Text> gold = Get<ScreenManager>()
                             ->GetLoadedScreen(names::GameHud())
                             ->GetTransform()
                             ->FindDescendant("gold")
                             ->GetComponentInChildren<Text>();
  const std::string before = gold->GetText();
  LootboxHelper::OpenedChests chests{Get<LootBoxService>()->OpenLootbox("WoodenChest", true, LootBoxSource::Boss)};
  const int run = Get<LocalDataBase>()->PlayerProgress->Consumables->Gold();
  ASSERT_GT(run, std::stoi(before));
  Get<ChestViewManager>()->ShowListLootboxes(chests, Get<ScreenManager>(), false, true);

  player.WaitScreen(names::ChestScreen);
  player.Wait(1);
  EXPECT_EQ(gold->GetText(), before);
  for (int shown = 0; !Get<ScreenManager>()->IsQueueEmpty(names::ChestScreen); ++shown) {
    ASSERT_LT(shown, 10) << "the chest's screens never closed";
    EXPECT_EQ(gold->GetText(), before);
    player.Key("escape");
    player.Wait(1);
  }
  EXPECT_EQ(gold->GetText(), std::to_string(run));
}

// Escape goes on as the buttons of what a chest and a run give do: the chest, each thing shown, the summary, each level
// reached and the result.
TEST_F(RewardScreensTest, EscapeGoesOnThroughAChestsLootAndARunsResult) {
  ShowAWoodenChest();
  DismissByEscape(names::ChestScreen);
  EXPECT_FALSE(player.IsScreenOpen(names::ChestScreen));
  DismissByEscape(names::PresentationLootScreen);
  DismissByEscape(names::PresentationLootScreen);
  DismissByEscape(names::RewardsSmallScreen);
  EXPECT_FALSE(player.IsScreenOpen(names::RewardsSmallScreen));
  EXPECT_TRUE(player.IsScreenOpen(names::Joystick));

  const Ref<RewardScreenHelper> helper = Get<RewardScreenHelper>();
  EarnLevelsInTheRun(1);
  int continued = 0;
  Get<ScreenManager>()->ShowScreen(names::RewardDialogScreen, helper->CreateRewardData(ExitGameState::PlayerQuitSession,
                                                                                       {helper, [&] { ++continued; }}));
  DismissByEscape(names::LevelUpScreen);
  EXPECT_FALSE(player.IsScreenOpen(names::LevelUpScreen));
  EXPECT_EQ(continued, 0) << "one press went on twice";
  player.Wait(1);
  player.Key("escape");
  EXPECT_EQ(continued, 1);
}

// The room must not flash up between each of a chest's things, nor between the last of them and their summary, as the
// dim of one fades out before the next takes it on.
TEST_F(RewardScreensTest, TheRoomStaysDimmedFromAChestThroughItsThingsToTheirSummary) {
  ShowAWoodenChest();

  const Ref<ScreenManager> screens = Get<ScreenManager>();
  const auto dimOf = [&](const std::string& screen) {
    return screens->IsScreenOpen(screen) ? screens->GetLoadedScreen(screen)->GetDim()->color.a : 0.0f;
  };
  // What dims the room, whichever of them is open; and how dim the open one is once it has settled.
  const auto roomDim = [&] {
    return std::max(
        {dimOf(names::ChestScreen), dimOf(names::PresentationLootScreen), dimOf(names::RewardsSmallScreen)});
  };
  const auto lightestAfterTap = [&](const std::string& screen, const char* button) {
    player.WaitScreen(screen);
    player.Wait(1);
    const float before = roomDim();
    player.Tap(button);
    float lightest = before;
    for (int frame = 0; frame < 30; ++frame) {
      player.Wait(0.02f);
      lightest = std::min(lightest, roomDim());
    }
    return std::tuple(lightest, before, roomDim());
  };
  const std::pair<std::string, const char*> handOvers[] = {{names::ChestScreen, "openButton"},
                                                           {names::PresentationLootScreen, "button"},
                                                           {names::PresentationLootScreen, "button"}};
  for (const auto& [screen, button] : handOvers) {
    const auto [lightest, before, after] = lightestAfterTap(screen, button);
    EXPECT_GT(before, 0.5f) << screen;
    EXPECT_GT(after, 0.5f) << "after " << screen;
    EXPECT_GE(lightest, std::min(before, after)) << "the room flashed up as " << screen << " closed";
  }
  EXPECT_TRUE(player.IsScreenOpen(names::RewardsSmallScreen));
  EXPECT_FLOAT_EQ(PartOf<Image>(names::PresentationLootScreen, "background")->color.a, 0)
      << "the last thing left its dim behind, and will not fade in the next time";
  EXPECT_FLOAT_EQ(std::get<0>(lightestAfterTap(names::RewardsSmallScreen, "continueButton")), 0)
      << "the room stayed dimmed with nothing left to show";
}

// A thing to show without its item is passed over, rather than open the screen with no item under the last one's title.
TEST_F(RewardScreensTest, AThingToShowWithoutItsItemIsPassedOver) {
  ExpectError("Wrong data type");
  ExpectError("Failed show screen");
  const Ref<ScreenManager> screens = Get<ScreenManager>();
  screens->ShowQueuedScreen(names::PresentationLootScreen, New<PresentationLootScreenData>(nullptr));
  screens->ShowQueuedScreen(names::PresentationLootScreen,
                            New<PresentationLootScreenData>(New<SerializableItem>(ConsumableNames::Gold, 100)));
  player.WaitScreen(names::PresentationLootScreen);
  player.Wait(1);
  const Ref<Text> title = PartOf<Text>(names::PresentationLootScreen, "mainTitle");
  EXPECT_EQ(title->GetText(),
            Helpers::TryGetTranslation(ConsumableNames::Gold, LocalizationAliases::InteractiveObjectGroup));
  Dismiss(names::PresentationLootScreen, "button");
  EXPECT_FALSE(player.IsScreenOpen(names::PresentationLootScreen));
  EXPECT_TRUE(screens->IsQueueEmpty(names::PresentationLootScreen));
}

// The light behind a thing shown shines in the colour of its line: an uncommon item's green, and a resource's own,
// though a resource borrows the light of the uncommon rarity.
TEST_F(RewardScreensTest, TheLightBehindAThingShinesInTheColourOfItsLine) {
  const auto lightAndLine = [&](Shared<SerializableItem> thing) {
    Get<ScreenManager>()->ShowQueuedScreen(names::PresentationLootScreen, New<PresentationLootScreenData>(thing));
    player.WaitScreen(names::PresentationLootScreen);
    player.Wait(1);
    const Color line = PartOf<Text>(names::PresentationLootScreen, "rarityTitle")->color;
    const Ref<Image> light =
        PartOf<Transform>(names::PresentationLootScreen, "vfxBackground")->GetComponentInChildren<Image>();
    EXPECT_TRUE(light) << thing->Key << " shows no light";
    const Color shone = light ? light->color : Color::Clear;
    Dismiss(names::PresentationLootScreen, "button");
    return std::pair{std::tuple{shone.r, shone.g, shone.b}, std::tuple{line.r, line.g, line.b}};
  };
  const Shared<SerializableItem> uncommon = Get<InventoryManager>()->CreateSerializableItem("flint_pistol");
  uncommon->Rarity = 1;
  for (const Shared<SerializableItem>& thing : {uncommon, New<SerializableItem>(ConsumableNames::Gold, 100),
                                                New<SerializableItem>(ConsumableNames::OreCommon, 8)}) {
    const auto [light, line] = lightAndLine(thing);
    EXPECT_EQ(light, line) << thing->Key;
  }
}

// The glints that drift off a thing as it is shown leave the count on its cell in sight: born over the cell, they would
// hide how many there are, for a moment at a time. Those that drift up pass behind its name and its line, which they
// would otherwise cross.
TEST_F(RewardScreensTest, TheGlintsRoundAThingShownLeaveItsCountInSight) {
  Get<ScreenManager>()->ShowQueuedScreen(
      names::PresentationLootScreen,
      New<PresentationLootScreenData>(New<SerializableItem>(ConsumableNames::OreCommon, 5)));
  player.WaitScreen(names::PresentationLootScreen);
  const Ref<ParticleSystem> glints =
      PartOf<Transform>(names::PresentationLootScreen, "vfxForeground")->GetComponentInChildren<ParticleSystem>();
  ASSERT_TRUE(glints);
  EXPECT_GT(ExpectGlintsClearOf(glints, names::PresentationLootScreen, "text"), 0) << "No glint drifted off the thing";
  const int glintsAt = PartOf<Transform>(names::PresentationLootScreen, "vfxForeground")->SiblingIndex();
  for (const char* words : {"mainTitle", "rarityTitle"}) {
    EXPECT_GT(PartOf<Transform>(names::PresentationLootScreen, words)->SiblingIndex(), glintsAt)
        << words << " is drawn under the glints";
  }
}

// The glints of a new level drift off the rim of its star, and leave the level in its middle to be read.
TEST_F(RewardScreensTest, TheGlintsOfANewLevelLeaveItsNumberInSight) {
  Get<ScreenManager>()->ShowScreen(names::LevelUpScreen,
                                   New<LevelUpScreenData>(2, LevelUpScreenData::ChangedValues{"100", "0"},
                                                          LevelUpScreenData::ChangedValues{"0", "3"}, Action<>()));
  player.WaitScreen(names::LevelUpScreen);
  const Ref<ParticleSystem> glints =
      Get<ScreenManager>()->GetLoadedScreen(names::LevelUpScreen)->GetComponentInChildren<ParticleSystem>();
  ASSERT_TRUE(glints);
  EXPECT_GT(ExpectGlintsClearOf(glints, names::LevelUpScreen, "levelText"), 0) << "No glint came off the star";
}

// A coin fills its cell to the corner where its count sits: shown with a count, it keeps clear of it.
TEST_F(RewardScreensTest, AConsumablesIconLeavesItsCountClear) {
  Get<ScreenManager>()->ShowQueuedScreen(
      names::PresentationLootScreen,
      New<PresentationLootScreenData>(New<SerializableItem>(ConsumableNames::Gold, 435)));
  player.WaitScreen(names::PresentationLootScreen);
  player.Wait(2);
  const Rect icon = PartOf<RectTransform>(names::PresentationLootScreen, "icon")->ScreenRect();
  const Rect count = PartOf<RectTransform>(names::PresentationLootScreen, "text")->ScreenRect();
  // The coin is round, as wide as the smaller side of the icon's box, in its middle.
  const float radius = std::min(icon.width, icon.height) / 2;
  const Vector2 centre = icon.Center();
  const Vector2 nearest(std::clamp(centre.x, count.x, count.XMax()), std::clamp(centre.y, count.y, count.YMax()));
  EXPECT_GE((nearest - centre).Magnitude(), radius * 0.95f)
      << "The coin in " << icon.x << ", " << icon.y << ", " << icon.width << ", " << icon.height
      << " reaches its count in " << count.x << ", " << count.y << ", " << count.width << ", " << count.height;
}

// What a feature grants outside a chest is shown thing by thing, its consumables one by one after its items, and
// summed up after them only where there were several.
TEST_F(RewardScreensTest, ThingsShownOneByOneAreSummedUpOnlyWhereThereWereSeveral) {
  const Ref<LootboxHelper> helper = Get<LootboxHelper>();
  const LootItems pistol{Get<InventoryManager>()->CreateSerializableItem("flint_pistol")};

  helper->ShowPresentationLootAndRewardsSmallScreens(pistol, New<ConsumablesInfo>());
  Dismiss(names::PresentationLootScreen, "button");
  player.Wait(1);
  EXPECT_FALSE(player.IsScreenOpen(names::RewardsSmallScreen));
  EXPECT_TRUE(Get<ScreenManager>()->IsQueueEmpty(names::RewardsSmallScreen));

  helper->ShowPresentationLootAndRewardsSmallScreens(
      pistol, New<ConsumablesInfo>(ConsumablesInfo{{Consumable::Gold, 50}, {Consumable::Gems, 3}}));
  for (int thing = 0; thing < 3; ++thing) Dismiss(names::PresentationLootScreen, "button");
  Dismiss(names::RewardsSmallScreen, "continueButton");
  EXPECT_FALSE(player.IsScreenOpen(names::PresentationLootScreen));
  EXPECT_FALSE(player.IsScreenOpen(names::RewardsSmallScreen));
}

// The last thing's card covers the screen, and its summary comes up at once with a cell at the middle: the second tap
// of a double tap through the card lands on that cell, and must open no tooltip over the way on. A tap after the
// summary has come up tells what the cell holds.
TEST_F(RewardScreensTest, TheSecondTapOfADoubleTapThroughTheLastThingOpensNoTooltipOnItsSummary) {
  Get<LootboxHelper>()->ShowPresentationLootAndRewardsSmallScreens(
      {Get<InventoryManager>()->CreateSerializableItem("flint_pistol")},
      New<ConsumablesInfo>(ConsumablesInfo{{Consumable::Gold, 50}, {Consumable::Gems, 3}}));
  for (int thing = 0; thing < 2; ++thing) Dismiss(names::PresentationLootScreen, "button");
  player.WaitScreen(names::PresentationLootScreen);
  player.Wait(1);
  const Vector2 middle{540, 960};
  player.TapAt(middle);
  player.Wait(0.12f);
  player.TapAt(middle);
  player.Wait(0.5f);
  ASSERT_TRUE(player.IsScreenOpen(names::RewardsSmallScreen));
  EXPECT_FALSE(player.IsScreenOpen(names::Tooltip));
  player.TapAt(middle);
  player.Wait(0.5f);
  EXPECT_TRUE(player.IsScreenOpen(names::Tooltip)) << "no cell stands at the middle of the summary";
}

// A cell of a summary stands over its Continue: the bubble that tells what the cell holds opens above it, so that the
// next tap goes on, where under it the bubble would cover Continue and that tap would only close the bubble. So in
// every shape of window.
TEST_F(RewardScreensTest, ALootsTooltipOnASummaryLeavesItsContinueToTap) {
  const WindowSizeScope windowSize;
  for (const Vector2Int size : {Vector2Int{360, 780}, {540, 960}, {1000, 1000}, {1920, 1080}}) {
    const std::string shape = ShapeName(size);
    Screen::SetSize(size);
    player.Wait(0.5f);
    ShowAWoodenChest();
    Dismiss(names::ChestScreen, "openButton");
    for (int thing = 0; thing < 2; ++thing) Dismiss(names::PresentationLootScreen, "button");
    player.WaitScreen(names::RewardsSmallScreen);
    player.Wait(1);
    player.Tap("x100");
    player.WaitScreen(names::Tooltip, 1);
    player.Wait(0.5f);
    ASSERT_TRUE(player.CanTap("continueButton")) << "the gold's tooltip covers Continue at " << shape;
    player.Tap("continueButton");
    player.Wait(0.5f);
    EXPECT_FALSE(player.IsScreenOpen(names::RewardsSmallScreen)) << shape;
    EXPECT_FALSE(player.IsScreenOpen(names::Tooltip)) << shape;
  }
}

// A summary sounds as the rewards of a chapter do, unless its feature gives it a sound of its own.
TEST_F(RewardScreensTest, ASummarySoundsAsAChaptersRewardsUnlessItIsGivenItsOwnSound) {
  const auto heard = std::make_shared<std::vector<std::string>>();
  Audio::Started().Subscribe(kNoOwner, [heard](const std::string& path) { heard->push_back(path); });
  const auto times = [heard](std::string_view sound) { return std::ranges::count(*heard, sound); };
  const Ref<LootboxHelper> helper = Get<LootboxHelper>();

  helper->ShowSmallRewardsScreen(New<ConsumablesInfo>(ConsumablesInfo{{Consumable::Gold, 50}}));
  EXPECT_EQ(times(SoundsVariables::ChapterRewards), 1);
  Dismiss(names::RewardsSmallScreen, "continueButton");

  heard->clear();
  helper->ShowSmallRewardsScreen(New<ConsumablesInfo>(ConsumablesInfo{{Consumable::Gold, 50}}),
                                 SoundsVariables::EnemyCoinDrop);
  EXPECT_EQ(times(SoundsVariables::EnemyCoinDrop), 1);
  EXPECT_EQ(times(SoundsVariables::ChapterRewards), 0);
  Dismiss(names::RewardsSmallScreen, "continueButton");
}

// The chest takes its opening time from its "Open" clip while it plays it, and shakes that long after it is shown.
TEST_F(RewardScreensTest, AChestOpensForAsLongAsItsOpeningClip) {
  const Ref<ChestsViewController> stage = Get<ChestSceneReferences>()->ChestsViewController;
  stage->ShowChest("WoodenChest", true);
  const Ref<ChestController> chest = stage->GetComponentInChildren<ChestController>();
  ASSERT_TRUE(chest);
  const float clip = chest->GetComponent<Animator>()->GetClip("Open")->length;
  EXPECT_FLOAT_EQ(clip, 0.9f);
  EXPECT_FLOAT_EQ(chest->OpeningDuration(), clip);
  EXPECT_EQ(chest->GetDurationAnimation("Hide"), 0);

  player.Wait(clip - 0.2f);
  EXPECT_EQ(stage->CurrentChestState(), ChestsViewController::ChestState::Closed) << "shook before it opened";
  player.Wait(0.4f);
  EXPECT_EQ(stage->CurrentChestState(), ChestsViewController::ChestState::Opened);
  EXPECT_EQ(chest->OpeningDuration(), 0) << "it is open, no longer opening";
  stage->CloseActiveChest();
}

// A chest shown while the last one still goes is not closed by that going's end.
TEST_F(RewardScreensTest, AChestShownWhileTheLastOneHidesStaysOnTheStage) {
  const Ref<ChestsViewController> stage = Get<ChestSceneReferences>()->ChestsViewController;
  stage->ShowChest("WoodenChest", true);
  const Ref<ChestController> chest = stage->GetComponentInChildren<ChestController>();
  ASSERT_TRUE(chest);
  player.Wait(1.5f);
  const Task<> hiding = stage->HideChest();
  player.Wait(ChestController::HidingDuration + 0.1f);
  EXPECT_TRUE(hiding.IsSucceeded());
  EXPECT_EQ(stage->CurrentChestState(), ChestsViewController::ChestState::Closed);

  stage->ShowChest("WoodenChest", true);
  player.Wait(1.5f);
  const Task<> stopped = stage->HideChest();
  stage->ShowChest("WoodenChest", true);
  player.Wait(1.5f);
  EXPECT_TRUE(stopped.IsCancelled());
  EXPECT_TRUE(chest->GetSceneObject()->ActiveSelf()) << "the earlier going hid the chest shown after it";
  EXPECT_EQ(stage->CurrentChestState(), ChestsViewController::ChestState::Opened);
  stage->CloseActiveChest();
}

// The gallery shows a chest under the title that the game would give it.
TEST_F(RewardScreensTest, TheGallerysChestBearsItsTitleFromTheLootboxTexts) {
  ShowScreenSample("RewardChest", *Get<ScreenManager>(), *Container::Root());
  player.WaitScreen(names::ChestScreen);
  player.Wait(1);
  EXPECT_EQ(PartOf<Text>(names::ChestScreen, "mainTitle")->GetText(),
            Helpers::TryGetTranslation("epic_chest", LocalizationAliases::LootboxesGroup));
  Dismiss(names::ChestScreen, "openButton");
}

TEST_F(RewardScreensTest, AnOfflineChestStaysShutAndCanOnlyBeSkipped) {
  const auto screen = [] { return Get<ScreenManager>()->GetLoadedScreen(names::ChestScreen); };
  const auto shown = [&](const char* name) {
    return screen()->GetTransform()->FindDescendant(name)->GetSceneObject()->ActiveInHierarchy();
  };
  struct Case {
    bool offline;
    std::vector<const char*> visible, hidden;
  };
  const std::vector<Case> cases = {
      {false,
       {"openButton", "shineImage"},
       {"skipButton", "openByKeysButton", "buttonShowVideo", "keysPanel", "notConnectedImage", "imageErrorBg",
        "infoTitle", "mainTitle", "warningImage", "noKeysImage"}},
      {true,
       {"skipButton", "notConnectedImage", "imageErrorBg", "infoTitle"},
       {"openButton", "openByKeysButton", "buttonShowVideo", "keysPanel", "shineImage", "mainTitle"}},
      {false, {"openButton", "shineImage"}, {"skipButton", "notConnectedImage", "imageErrorBg", "infoTitle"}},
  };
  for (const Case& test : cases) {
    std::vector<bool> skipped;
    const auto data = New<ChestScreenData>("WoodenChest", "GetWoodenLootBox", "", test.offline, true);
    data->ActionCallbackAds = {Get<ScreenManager>(), [&skipped](bool watched) { skipped.push_back(watched); }};
    Get<ScreenManager>()->ShowScreen(names::ChestScreen, data);
    player.WaitScreen(names::ChestScreen);
    player.Wait(1.5f);
    for (const char* name : test.visible) EXPECT_TRUE(shown(name)) << name << (test.offline ? " offline" : "");
    for (const char* name : test.hidden) EXPECT_FALSE(shown(name)) << name << (test.offline ? " offline" : "");
    const auto state = Get<ChestSceneReferences>()->ChestsViewController->CurrentChestState();
    EXPECT_EQ(state == ChestsViewController::ChestState::Opened, !test.offline);
    EXPECT_EQ(PartOf<RawImage>(names::ChestScreen, "chestsScreenRender")->greyscale, test.offline)
        << "a chest that cannot be opened stands in grey";

    player.Tap(test.offline ? "skipButton" : "openButton");
    player.Wait(0.5f);
    EXPECT_FALSE(player.IsScreenOpen(names::ChestScreen));
    EXPECT_EQ(skipped, test.offline ? std::vector<bool>{false} : std::vector<bool>{});
    Get<ScreenManager>()->ForceClearQueue();
  }
}

TEST_F(RewardScreensTest, ABossChestIsAddedToTheRunsLootAndNotYetToTheSave) {
  PlayerProgress& run = *Get<LocalDataBase>()->PlayerProgress;
  const int runGold = run.Consumables->Gold();
  const size_t runItems = run.LootedInventoryItems.size();
  const int savedGold = Get<SaveGame>()->Consumables->Gold();
  std::vector chests{Get<LootBoxService>()->OpenLootbox("BossChest", true, LootBoxSource::Boss)};
  const Shared<LootFromLootbox> chest = chests.front();
  ASSERT_GT(chest->DroppedConsumablesInfo->Gold(), 0);
  Get<ChestViewManager>()->ShowListLootboxes(chests, Get<ScreenManager>(), false, true);

  player.WaitScreen(names::ChestScreen);
  for (int taps = 0; taps < 20 && !player.IsScreenOpen(names::Joystick); ++taps) {
    player.Wait(1.5f);
    for (const char* button : {"openButton", "button", "continueButton"})
      if (player.CanTap(button)) player.Tap(button);
  }
  EXPECT_TRUE(player.IsScreenOpen(names::Joystick));
  EXPECT_EQ(run.Consumables->Gold(), runGold + chest->DroppedConsumablesInfo->Gold());
  EXPECT_EQ(run.LootedInventoryItems.size(), runItems + chest->DroppedLoot.size());
  EXPECT_EQ(Get<SaveGame>()->Consumables->Gold(), savedGold);
}

// A chest's gear comes at the least level that players reach in the furthest chapter open to them, so that a silver
// chest late in the campaign holds something worth wearing.
TEST_F(RewardScreensTest, ChestGearComesAtTheLevelOfTheFurthestChapter) {
  SaveGame& save = *Get<SaveGame>();
  struct Case {
    bool throughTheTutorial;
    int unlockedChapter, level;
  };
  for (const Case& test : {Case{false, 0, 1}, Case{true, 0, 2}, Case{true, 7, 23}, Case{true, 11, 35}}) {
    save.TutorialStates.TutorialLevelsWereFinished = test.throughTheTutorial;
    save.TutorialStates.PrologueChaptersFinished = test.throughTheTutorial;
    save.NormalGameProgress.LastUnlockedChapterIndex = test.unlockedChapter;
    for (int opening = 0; opening < 5; ++opening) {
      const Shared<LootFromLootbox> chest =
          Get<LootBoxService>()->OpenLootbox("LegendChest", true, LootBoxSource::Boss);
      ASSERT_FALSE(chest->DroppedLoot.empty());
      for (const Shared<IItem>& item : chest->DroppedLoot) {
        if (!item->IsConsumable())
          EXPECT_EQ(item->Level, test.level) << item->Key << " after chapter " << test.unlockedChapter;
      }
    }
  }
}

TEST_F(RewardScreensTest, AStrongerPieceCanBeWornAtOnceAndAWeakerOneIsOnlyShown) {
  const Ref<InventoryManager> inventory = Get<InventoryManager>();
  const auto present = [&](float force) {
    const Shared<SerializableItem> item = inventory->CreateAndPickItem("heron_crossbow", 4);
    item->EquipForce = force;
    Get<ScreenManager>()->ShowScreen(names::PresentationLootScreenWithWearBtn, New<PresentationLootScreenData>(item));
    player.WaitScreen(names::PresentationLootScreenWithWearBtn);
    player.Wait(1);
    return item;
  };
  const Shared<SerializableItem> strong = present(100000);
  EXPECT_FALSE(player.CanTap("btnClose"));
  player.Tap("btnWear");
  player.Wait(1);
  EXPECT_EQ(inventory->GetWornItemByType(strong->ItemType), strong);
  EXPECT_FALSE(player.IsScreenOpen(names::PresentationLootScreenWithWearBtn));

  present(1);
  EXPECT_FALSE(player.CanTap("btnWear"));
  Dismiss(names::PresentationLootScreenWithWearBtn, "btnClose");
  EXPECT_EQ(inventory->GetWornItemByType(strong->ItemType), strong);
  EXPECT_FALSE(player.IsScreenOpen(names::PresentationLootScreenWithWearBtn));
}

// As a thing's card takes no tap in its first moment, nor do its buttons: a stroke begun for the stick would put on
// what the player had not yet seen.
TEST_F(RewardScreensTest, AStrongerPieceIsNotWornByATapInItsFirstMoment) {
  const Ref<InventoryManager> inventory = Get<InventoryManager>();
  const Shared<SerializableItem> strong = inventory->CreateAndPickItem("heron_crossbow", 4);
  strong->EquipForce = 100000;
  Get<ScreenManager>()->ShowScreen(names::PresentationLootScreenWithWearBtn, New<PresentationLootScreenData>(strong));
  player.WaitScreen(names::PresentationLootScreenWithWearBtn);
  player.Wait(0.2f);
  player.Tap("btnWear");
  player.Wait(0.2f);
  EXPECT_TRUE(player.IsScreenOpen(names::PresentationLootScreenWithWearBtn));
  EXPECT_NE(inventory->GetWornItemByType(strong->ItemType), strong);

  player.Wait(0.5f);
  player.Tap("btnWear");
  player.Wait(1);
  EXPECT_EQ(inventory->GetWornItemByType(strong->ItemType), strong);
}

TEST_F(RewardScreensTest, AnAmuletSaysHowLongTheGameIsFreeOfAds) {
  Get<LootboxHelper>()->ShowNoAdsScreen(TimeSpan::FromDays(3));
  player.WaitScreen(names::PresentationLootScreenNoAdsAmulet);
  player.Wait(1);
  const Json ui = player.Ui();
  EXPECT_TRUE(
      std::ranges::any_of(ui.Items(), [](const Json& element) { return element["text"].AsString() == "3 days"; }));
  Dismiss(names::PresentationLootScreenNoAdsAmulet, "okButton");
  EXPECT_FALSE(player.IsScreenOpen(names::PresentationLootScreenNoAdsAmulet));
}

TEST_F(RewardScreensTest, EachBlueprintAndOreRingsAsItIsShown) {
  for (const std::string_view material : ConsumableNames::RarityConsumableTypes)
    EXPECT_TRUE(Audio::HasEvent(PresentationLootScreen::GetConsumableSoundName(material))) << material;
}

}  // namespace
}  // namespace torvane
