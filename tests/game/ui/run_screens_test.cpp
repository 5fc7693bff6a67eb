#include "engine/app/application.h"
#include "engine/assets/asset_reference.h"
#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/async/time.h"
#include "engine/audio/audio.h"
#include "engine/base/scope_guard.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/transform.h"
#include "engine/serial/json.h"
#include "engine/text/palette.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_faults.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shown_elements.h"
#include "engine/ui/text.h"
#include "engine/ui/text_particles.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/progression/core_progressions_config.h"
#include "game/effects/abilities/abilities_pool_data.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/inventory/items/serializable_item.h"
#include "game/run/death/death_factory.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/save/serializable_save_game.h"
#include "game/ui/dialogs/agreement_dialog_screen.h"
#include "game/ui/inventory/looted_items_grid.h"
#include "game/ui/run/abilities/abilities_view_manager.h"
#include "game/ui/run/abilities/ability_views.h"
#include "game/ui/run/abilities/choose_ability_data.h"
#include "game/ui/run/bars/health_bar.h"
#include "game/ui/run/bars/hp_bars_manager.h"
#include "game/ui/run/bars/hp_bars_screen.h"
#include "game/ui/run/damage/damage_view_manager.h"
#include "game/ui/run/hud/ability_icons.h"
#include "game/ui/run/hud/hud_screen.h"
#include "game/ui/run/hud/room_level_view.h"
#include "game/ui/run/hud/wave_panel.h"
#include "game/ui/run/offers/encounter_screen_data.h"
#include "game/ui/run/pause/change_control_side_data.h"
#include "game/ui/run/pause/pause_screen.h"
#include "game/ui/run/sharper/sharper_cards_data.h"
#include "game/ui/run/sharper/sharper_config.h"
#include "game/ui/screens/camera_manager.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/settings/settings_config.h"
#include "game/ui/widgets/better_button.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

using Names = std::vector<std::string>;

/// Where a thrown word's letters stand on the screen: they fill about three quarters of its font size, about the middle
/// of its label.
Rect LettersOnScreen(const DamageUIElement& element) {
  const Ref<RectTransform> rect = RectTransform::Of(element);
  const float perUnit = rect->ScreenRect().width / rect->Size().x;
  const Vector2 size = Vector2{element.GetText()->PreferredWidth(), 0.75f * element.GetText()->FontSize()} * perUnit;
  return Rect(rect->ScreenRect().Center() - size / 2, size);
}

/// A room in play, with finders for what its screens show over it.
class RunScreensRoomTest : public RoomTest {
 protected:
  static Ref<HUDScreen> Hud() { return Get<ScreenManager>()->GetLoadedScreen<HUDScreen>(ScreensNames::GameHud()); }
  static Ref<HPBarsScreen> Bars() { return Get<ScreenManager>()->GetLoadedScreen<HPBarsScreen>(ScreensNames::HPBars); }
  /// The screen of the thrown numbers and words.
  static Ref<ScreenBase> Damage() { return Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Damage); }

  /// The bar of that kind ("Default" is the hero's), the last that the bars' screen holds.
  static Ref<HealthBar> BarOf(std::string_view id) {
    Ref<HealthBar> found;
    for (const Ref<HealthBar>& bar : Bars()->GetComponentsInChildren<HealthBar>()) {
      if (bar->BarId() == id) found = bar;
    }
    return found;
  }

  /// How far over what was hit a word starts, in screen pixels: the damage screen's start distance
  /// (`ui/run/bars.set.yaml`), 230 of its canvas's units.
  static float WordStart() {
    const Ref<RectTransform> canvas = RectTransform::Of(*Damage());
    return 230 * canvas->ScreenRect().height / canvas->Size().y;
  }

  /// A point of the floor straight ahead of the hero, so far up the view that a word thrown there starts at that
  /// height of the screen.
  static Vector3 WhereAWordStartsAt(float screenY) {
    const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
    Vector3 point = PositionOf(Hero());
    while (std::abs(camera->WorldToScreenPoint(point).y - screenY) > WordStart()) point.z += 0.05f;
    return point;
  }

  /// A monster that stands, on the screen, just under each of `boxes` takes a plain hit and a critical one: neither
  /// the numbers nor the words that they throw cross any of the boxes in their flight.
  void ExpectHitsJustUnderToFlyClearOf(const std::vector<Rect>& boxes) {
    const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
    for (const Rect& box : boxes) {
      const Ray ray = camera->ScreenPointToRay(box.Center() + Vector2::Down * box.height * 0.6f);
      const Vector3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
      Get<DamageViewManager>()->AddDamage(DamageIntScreenData{-122, ground, "Default"});
      Get<DamageViewManager>()->AddDamage(DamageStringScreenData{"-522!", ground, "CritDamage"});
    }
    const auto damage = Damage();
    const Ref<TextParticles> numbers = damage->GetComponentInChildren<TextParticles>();
    int seen = 0;
    for (int frame = 0; frame < 25; ++frame) {
      player.Wait(0.02f);
      std::vector<Rect> shown = numbers->ScreenRects();
      for (const Ref<DamageUIElement>& element : damage->GetComponentsInChildren<DamageUIElement>()) {
        if (element->GetSceneObject()->ActiveInHierarchy()) shown.push_back(LettersOnScreen(*element));
      }
      for (const Rect& thrown : shown) {
        ++seen;
        for (const Rect& box : boxes)
          EXPECT_FALSE(thrown.Overlaps(box))
              << "frame " << frame << " " << thrown.x << "," << thrown.y << " " << thrown.width << "x" << thrown.height
              << " on " << box.x << "," << box.y << " " << box.width << "x" << box.height;
      }
    }
    EXPECT_GT(seen, 0);
  }

  /// The letters on the screen of each word of that text that shows now.
  static std::vector<Rect> WordsShown(std::string_view text) {
    std::vector<Rect> words;
    for (const Ref<DamageUIElement>& element : Damage()->GetComponentsInChildren<DamageUIElement>()) {
      if (element->GetSceneObject()->ActiveInHierarchy() && element->GetText()->GetText() == text)
        words.push_back(LettersOnScreen(*element));
    }
    return words;
  }
};

class RunScreensTest : public RunScreensRoomTest {
 protected:
  static constexpr float kOpeningSeconds = 2;
  static constexpr float kGameSeconds = 2.5f;

  void SetUp() override {
    RunScreensRoomTest::SetUp();
    PlayQuietRoom();
    view = Get<AbilitiesViewManager>();
  }

  Action<Ref<BaseEffect>> Take() {
    return {view, [this](Ref<BaseEffect> effect) { taken.push_back(effect->EffectTypeName()); }};
  }

  Task<> Offer(Names fixed = {}, std::string chest = {}) {
    return view->ChooseAbilityAsync(Take(), 3, std::move(fixed), 0, std::move(chest));
  }

  AbilitiesViewManager::SharperCallback KeepCard() {
    return {view, [this](const SharperCardsData& result) { cards.push_back(result.SelectedCard); }};
  }

  void TapWhenReady(const std::string& target) {
    player.Wait(kOpeningSeconds);
    player.Tap(target);
  }

  static PlayerProgress& Progress() { return *Get<LocalDataBase>()->PlayerProgress; }
  static bool IsOpen(const char* screen) { return Get<ScreenManager>()->IsScreenOpen(screen); }

  Ref<AbilitiesViewManager> view;
  Names taken;
  std::vector<SharperCard> cards;
};

TEST_F(RunScreensTest, ARerollCostsGemsAndReplacesTheSavedOffer) {
  Get<SaveGame>()->NormalGameProgress.LastUnlockedChapterIndex = 1;
  Get<SaveGame>()->Consumables->SetGems(50);
  const Task<> choice = Offer();
  player.Wait(kOpeningSeconds);
  const Names reroll = Progress().RerollAbilitiesReadyToReceive.value();

  player.Tap("gemsRerollButton");
  EXPECT_EQ(Get<SaveGame>()->Consumables->Gems(), 30);
  EXPECT_EQ(Progress().AbilitiesReadyToReceive, reroll);
  EXPECT_FALSE(Progress().RerollAbilitiesReadyToReceive);
  // The run's file holds the new offer, so the save holds its price: a game killed now gives neither back.
  EXPECT_EQ(StoredSave()->Consumables->Gems(), 30);

  TapWhenReady("card2");
  Await(choice);
  EXPECT_EQ(taken, Names{reroll[1]});
  EXPECT_FALSE(Progress().AbilitiesReadyToReceive);
}

TEST_F(RunScreensTest, ClearingARoomLevelsTheHeroUpAndHisRerollIsPaidInGems) {
  Get<SaveGame>()->NormalGameProgress.LastUnlockedChapterIndex = 1;
  Get<SaveGame>()->Consumables->SetGems(25);
  const auto hud = Hud();
  const auto levelText = hud->GetTransform()->Find("expBar/levelText")->GetComponent<Text>();
  EXPECT_EQ(levelText->GetText(), "Level 1") << "a run starts at the first level";

  const int firstLevel = At(Get<CoreProgressionsConfig>()->CoreProgression(), 0);
  Params(Hero()).SetFloat(CharacteristicsNames::Experience, static_cast<float>(firstLevel) - 0.5f);
  HoldFire(false);
  ASSERT_TRUE(player.WaitUntil([] { return IsOpen(ScreensNames::AbilityChoose); }, 30))
      << "the experience of the room fills the first level";
  EXPECT_EQ(Progress().PlayerLevel, 1);
  player.Wait(kOpeningSeconds);
  const Names reroll = Progress().RerollAbilitiesReadyToReceive.value();

  player.Tap("gemsRerollButton");
  EXPECT_EQ(Get<SaveGame>()->Consumables->Gems(), 5);
  EXPECT_EQ(Progress().AbilitiesReadyToReceive, reroll);
  const size_t before = Get<AbilitiesPoolManager>()->PoolData->PickedAbilities.size();
  TapWhenReady("card3");
  player.Wait(kOpeningSeconds);
  EXPECT_FALSE(IsOpen(ScreensNames::AbilityChoose));
  EXPECT_EQ(Get<AbilitiesPoolManager>()->PoolData->PickedAbilities.size(), before + 1);
  EXPECT_EQ(Get<AbilitiesPoolManager>()->PoolData->PickedAbilities.back().AbilityName, reroll[2]);
  EXPECT_EQ(Progress().AbilitiesReadyCount, 0);
  EXPECT_EQ(Get<SaveGame>()->Consumables->Gems(), 5) << "the pick itself is free";
  EXPECT_EQ(levelText->GetText(), "Level 2");
}

TEST_F(RunScreensTest, AFailedOfferIsNotSavedAndDoesNotEndTheOneBehindIt) {
  ExpectError("Error in AbilityChoosePanel");
  ExpectError("Have null abilities");
  Progress().AbilitiesReadyToReceive = Names{"", "", ""};
  const Task<> failed = Offer({}, "NoSuchChest");
  const Task<> next = Offer();

  Await(failed);
  TapWhenReady("card1");
  Await(next);
  EXPECT_EQ(taken.size(), 1u);
}

TEST_F(RunScreensTest, ACardThatNamesNoEffectClosesTheScreenWithoutAGift) {
  ExpectError("does not belong to passive effects pool");
  const Task<> choice = Offer({"Gold", "Gold", "Gold"});
  TapWhenReady("card1");
  Await(choice);
  player.Wait(kOpeningSeconds);
  EXPECT_TRUE(taken.empty());
  EXPECT_FALSE(IsOpen(ScreensNames::AbilityChoose));
  EXPECT_FALSE(Progress().AbilitiesReadyToReceive) << "a resumed run must not offer the broken cards again";
}

// A card's tile and name wear the colour of the kind of its ability, not of its place among the cards.
TEST_F(RunScreensTest, AnAbilityWearsTheColourOfItsKindOnWhicheverCardItIsDealt) {
  const auto colours = [] {
    const Ref<Transform> screen = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::AbilityChoose)->GetTransform();
    std::vector<std::pair<Color, Color>> worn;
    for (const char* card : {"card1", "card2", "card3"}) {
      const Ref<Transform> found = screen->FindDescendant(card);
      worn.emplace_back(found->FindDescendant("tile")->GetComponent<Image>()->color,
                        found->FindDescendant("label")->GetComponent<Text>()->color);
    }
    return worn;
  };
  const auto kind = [](const char* accent) { return std::pair{PaletteColor(accent), PaletteColor(accent)}; };
  const auto offer = [&](Names abilities) {
    const Task<> choice = Offer(std::move(abilities));
    player.Wait(kOpeningSeconds);
    const auto worn = colours();
    TapWhenReady("card1");
    Await(choice);
    player.Wait(kOpeningSeconds);
    return worn;
  };
  EXPECT_EQ(offer({"SideShots", "FrostShot", "HealthBoost"}),
            (std::vector{kind("purple"), kind("blue"), kind("green")}));
  EXPECT_EQ(offer({"HealthBoost", "Ricochet", "SideShots"}),
            (std::vector{kind("green"), kind("purple"), kind("purple")}));
}

TEST_F(RunScreensTest, SeveralPicksAreAppliedInTheirOrderUnlessOneIsTakenBack) {
  const Names offer = {"FireShot", "SideShots", "HealthBoost", "Ricochet", "DoubleShot", "FrostShot"};
  Get<ScreenManager>()->ShowScreen(ScreensNames::MultipleAbilitiesChoose, New<ChooseAbilityData>(Take(), 6, offer));
  player.Wait(kOpeningSeconds);
  for (const char* card : {"pick3", "pick1", "pick2", "pick1"}) player.Tap(card);
  TapWhenReady("pick6");
  EXPECT_TRUE(taken.empty());
  player.Wait(kOpeningSeconds);
  EXPECT_EQ(taken, (Names{"HealthBoost", "SideShots", "FrostShot"}));
}

TEST_F(RunScreensTest, TheSharperGivesHisTrueCardAndSellsAnotherRound) {
  view->CallDarkGambler(KeepCard(), {});
  TapWhenReady("acceptButton");
  TapWhenReady("slot1");
  player.Wait(kGameSeconds);
  ASSERT_EQ(cards.size(), 1u);
  ASSERT_TRUE(std::holds_alternative<std::string>(cards[0]));
  EXPECT_EQ(CountLogged("The true loot=" + std::get<std::string>(cards[0])), 1);

  Get<SaveGame>()->Consumables->SetGems(30);
  view->CallBadSharperAgain(KeepCard(), {}, PanelType::ForCurrency);
  TapWhenReady("acceptButton");
  TapWhenReady("slot6");
  player.Wait(kGameSeconds);
  EXPECT_EQ(cards.size(), 2u);
  EXPECT_EQ(Get<SaveGame>()->Consumables->Gems(), 5);
  EXPECT_FALSE(IsOpen(ScreensNames::GamblerAbilityChooseScreen));
}

TEST_F(RunScreensTest, TheSharperShowsTheWonCardWithItsNameBeforeHeGivesIt) {
  view->CallUsualGambler(KeepCard(), {});
  TapWhenReady("acceptButton");
  TapWhenReady("slot4");
  player.Wait(1.6f);
  const Json shown = player.Ui();
  EXPECT_TRUE(cards.empty()) << "the prize was given while it was still flying in";
  player.Wait(kGameSeconds);
  ASSERT_EQ(cards.size(), 1u);
  ASSERT_TRUE(std::holds_alternative<std::string>(cards[0]));
  const std::string name = Helpers::TryGetTranslation(std::get<std::string>(cards[0]), "abilities");
  EXPECT_TRUE(
      std::ranges::any_of(shown.Items(), [&](const Json& element) { return element["text"].AsString() == name; }))
      << name << " was not on the screen: " << shown.Dump();
}

TEST_F(RunScreensTest, ASharperWithoutCardsLetsTheRunGoOn) {
  ExpectError("Couldn't find chest");
  ExpectError("No card can be won");
  Get<SharperConfig>()->Container.AbilitiesChestWithFakes = "NoSuchChest";
  view->CallUsualGambler(KeepCard(), {});
  player.Wait(kOpeningSeconds);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(cards[0]));
  EXPECT_FALSE(IsOpen(ScreensNames::GamblerAbilityChooseScreen));
}

TEST_F(RunScreensTest, AShrineWithOnlyOneBlessingOffersOnlyItsCard) {
  const auto data = New<BlessingScreenData>();
  data->SecondEffect = Get<EffectsBook>()->PlayerPassiveEffects.front();
  int picked = 0;
  data->OnFirstAbilityPicked = {kNoOwner, [] { ADD_FAILURE() << "the card without a blessing was picked"; }};
  data->OnSecondAbilityPicked = {kNoOwner, [&picked] { ++picked; }};
  Get<ScreenManager>()->ShowScreen(ScreensNames::BlessingScreen, data);
  player.Wait(kOpeningSeconds);
  EXPECT_FALSE(player.CanTap("card1"));
  player.Tap("card2");
  player.Wait(kOpeningSeconds);
  EXPECT_EQ(picked, 1);
  EXPECT_FALSE(IsOpen(ScreensNames::BlessingScreen));
}

TEST_F(RunScreensTest, AReviveTapCountsUntilTheCountdownEndsAndIsChargedOnlyWhenItRevives) {
  constexpr float kTick = 1.0f / 30;
  constexpr float kSlowFrame = 0.5f;
  const struct {
    const char* label;
    /// The countdown's seconds left when the finger goes down.
    float pressAt;
    /// The length of the frames while the finger is down.
    float frame;
    bool revived;
  } cases[] = {
      {"a tap in the countdown's last tick", kTick, Time::UnscaledDeltaTime(), true},
      {"a tap at 2 over slow frames", 2, kSlowFrame, true},
      {"a finger lifted only after the last tick", kTick, kSlowFrame, false},
  };
  for (const auto& tap : cases) {
    SCOPED_TRACE(tap.label);
    Get<SaveGame>()->Consumables->SetGems(50);
    Progress().SetReviveCount(1);
    Get<DeathFactory>()->KillEntity(Hero()->Id);
    player.WaitScreen(ScreensNames::ReviveScreen);
    const auto offer = Get<ScreenManager>()->GetLoadedScreen<TimedAgreementDialogScreen>(ScreensNames::ReviveScreen);
    ASSERT_TRUE(player.WaitUntil([&] { return offer->SecondsLeft() > 0 && offer->SecondsLeft() <= tap.pressAt; }, 15));

    const Vector2 button = offer->PositiveButton()->GetTransform().As<RectTransform>()->ScreenRect().Center();
    Input::PostTouch(0, TouchPhase::Began, button);
    Application::Current().RunFrame(tap.frame);
    Input::PostTouch(0, TouchPhase::Ended, button);
    Application::Current().RunFrame(tap.frame);
    player.Wait(kOpeningSeconds);

    EXPECT_FALSE(IsOpen(ScreensNames::ReviveScreen));
    EXPECT_EQ(Progress().IsPlayerDead, !tap.revived);
    EXPECT_EQ(Get<SaveGame>()->Consumables->Gems(), tap.revived ? 20 : 50);
  }
  player.WaitScreen(ScreensNames::RewardDialogScreen, 5);
}

// Escape refuses the last chance, as its close button does: the run ends on its result and no gem is spent.
TEST_F(RunScreensTest, EscapeRefusesARevive) {
  Get<SaveGame>()->Consumables->SetGems(50);
  Progress().SetReviveCount(1);
  Get<DeathFactory>()->KillEntity(Hero()->Id);
  player.WaitScreen(ScreensNames::ReviveScreen);
  player.Wait(kOpeningSeconds);
  player.Key("escape");
  player.Wait(kOpeningSeconds);
  EXPECT_FALSE(IsOpen(ScreensNames::ReviveScreen)) << "Escape left the offer on screen";
  EXPECT_TRUE(Progress().IsPlayerDead);
  EXPECT_EQ(Get<SaveGame>()->Consumables->Gems(), 50);
  player.WaitScreen(ScreensNames::RewardDialogScreen, 5);
}

// Each icon wears the colour of its ability's kind, as its card did.
TEST_F(RunScreensTest, ThePauseListLeavesOutHiddenAbilitiesAndThoseSpentBeforeItOpened) {
  view->ClearAllAbilities();
  view->OnAbilityAdded({"AttackBoost", "$Hidden", "Ricochet", "HealthBoost"});
  view->OnAbilityRemoved("Ricochet");
  player.Tap("pauseButton");
  player.Wait(kOpeningSeconds);

  const auto grid = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Pause)->GetComponentInChildren<SimpleGrid>();
  const Ref<Transform> icons = grid->GetTransform();
  ASSERT_EQ(icons->ChildCount(), 2);
  EXPECT_EQ(icons->GetChild(0)->GetComponent<Image>()->color, PaletteColor("orange"));
  EXPECT_EQ(icons->GetChild(1)->GetComponent<Image>()->color, PaletteColor("green"));
  EXPECT_FALSE(IsOpen(ScreensNames::Joystick));

  player.Tap("resumeButton");
  player.Wait(kOpeningSeconds);
  EXPECT_TRUE(IsOpen(ScreensNames::Joystick));
}

// A long run's abilities and loot scroll inside the pause, whose title and buttons stay on the screen.
TEST_F(RunScreensTest, ALongRunsPauseKeepsItsButtonsOnTheScreen) {
  for (int lap = 0; lap < 6; ++lap) view->OnAbilityAdded({"AttackBoost", "Ricochet", "HealthBoost", "SideShots"});
  for (int found = 0; found < 30; ++found)
    Progress().LootedInventoryItems.push_back(New<SerializableItem>("heron_crossbow", 1, "WeaponFast"));
  player.Tap("pauseButton");
  player.Wait(kOpeningSeconds);

  const Ref<ScreenBase> pause = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Pause);
  const Rect screen(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  for (const char* part : {"window", "header", "homeButton", "resumeButton"}) {
    const Rect shown = RectTransform::Of(*pause->GetTransform()->FindDescendant(part))->ScreenRect();
    EXPECT_EQ(Rect::Intersection(screen, shown), shown) << part << " from " << shown.y << " to " << shown.YMax();
  }
  // The last things found lie below the list's edge until the player scrolls up to them.
  const Rect list = RectTransform::Of(*pause->GetTransform()->FindDescendant("loot"))->ScreenRect();
  const Ref<Transform> loot = pause->GetTransform()->FindDescendant("inventoryItemGrid");
  const auto last = [&] { return RectTransform::Of(*loot->GetChild(loot->ChildCount() - 1))->ScreenRect(); };
  EXPECT_LT(last().YMax(), list.YMin());
  const float toCanvas = 1920.0f / static_cast<float>(Screen::Height());
  const Vector2 middle{list.Center().x * toCanvas, (static_cast<float>(Screen::Height()) - list.Center().y) * toCanvas};
  for (int swipe = 0; swipe < 3; ++swipe) player.Drag(middle, middle + Vector2{0, -400}, 0.3f);
  player.Wait(1);
  EXPECT_GE(last().YMin(), list.YMin() - 1);
  player.Tap("resumeButton");
  player.Wait(kOpeningSeconds);
  EXPECT_FALSE(IsOpen(ScreensNames::Pause));
}

// A phone put down mid-fight finds the run paused when it comes back; one put down while the game waits for the player
// anyway, over a card to choose or the last chance after a death, finds that screen as it was.
TEST_F(RunScreensTest, LosingTheFocusPausesAFightButNoScreenThatWaitsForThePlayer) {
  App().SetFocused(false);
  player.Wait(kOpeningSeconds);
  EXPECT_TRUE(IsOpen(ScreensNames::Pause));
  EXPECT_FALSE(IsOpen(ScreensNames::Joystick));
  EXPECT_EQ(Time::TimeScale(), 0);
  App().SetFocused(true);
  player.Tap("resumeButton");
  player.Wait(kOpeningSeconds);
  ASSERT_FALSE(IsOpen(ScreensNames::Pause));
  EXPECT_TRUE(IsOpen(ScreensNames::Joystick));

  // A room that is won is written down as the phone goes, so that the game killed in the pocket keeps it.
  Get<SaveGame>()->SetLastLevelComplited(true);
  PlayerProgressManager::RemoveLastSession();
  App().SetFocused(false);
  EXPECT_TRUE(std::filesystem::exists(PlayerProgressManager::FilePath()));
  App().SetFocused(true);
  player.Wait(kOpeningSeconds);
  player.Tap("resumeButton");
  player.Wait(kOpeningSeconds);
  Get<SaveGame>()->SetLastLevelComplited(false);

  const Task<> choice = Offer();
  player.Wait(kOpeningSeconds);
  App().SetPaused(true);
  App().SetPaused(false);
  player.Wait(kOpeningSeconds);
  EXPECT_FALSE(IsOpen(ScreensNames::Pause));
  player.Tap("card1");
  Await(choice);

  Get<DeathFactory>()->KillEntity(Hero()->Id);
  player.WaitScreen(ScreensNames::ReviveScreen);
  App().SetFocused(false);
  player.Wait(kOpeningSeconds);
  EXPECT_FALSE(IsOpen(ScreensNames::Pause));
  EXPECT_TRUE(IsOpen(ScreensNames::ReviveScreen));
  App().SetFocused(true);
}

// The way home is shut in the tutorial and the prologues: a tap on it says why, where it did nothing, and asks nothing;
// in a chapter the cover is gone and the button asks.
TEST_F(RunScreensTest, LeavingIsShutInThePrologueAndSaysWhy) {
  const GameModeState chapterMode = Get<LocalDataBase>()->GameModeStates;
  Get<LocalDataBase>()->GameModeStates = GameModeState::Prologue;
  player.Tap("pauseButton");
  player.Wait(kOpeningSeconds);
  player.Tap("homeLock");
  player.Wait(kOpeningSeconds);
  EXPECT_TRUE(IsOpen(ScreensNames::Tooltip));
  EXPECT_FALSE(IsOpen(ScreensNames::AgreementSecondDialog));

  for (int closing = 0; closing < 2; ++closing) {  // the tooltip, then the pause
    player.Key("escape");
    player.Wait(kOpeningSeconds);
  }
  ASSERT_FALSE(IsOpen(ScreensNames::Pause));
  Get<LocalDataBase>()->GameModeStates = chapterMode;
  player.Tap("pauseButton");
  player.Wait(kOpeningSeconds);
  EXPECT_FALSE(player.CanTap("homeLock"));
  player.Tap("homeButton");
  player.Wait(kOpeningSeconds);
  EXPECT_TRUE(IsOpen(ScreensNames::AgreementSecondDialog));
}

TEST_F(RunScreensTest, EscapePausesAndAnOfferThatComesMeanwhileWaitsUnderThePause) {
  player.Key("escape");
  player.Wait(kOpeningSeconds);
  ASSERT_TRUE(IsOpen(ScreensNames::Pause));
  const auto data = New<BlessingScreenData>();
  data->SecondEffect = Get<EffectsBook>()->PlayerPassiveEffects.front();
  Get<ScreenManager>()->ShowScreen(ScreensNames::BlessingScreen, data);
  player.Wait(kOpeningSeconds);
  EXPECT_FALSE(player.CanTap("card2"));

  player.Key("escape");
  player.Wait(kOpeningSeconds);
  EXPECT_FALSE(IsOpen(ScreensNames::Pause));
  EXPECT_TRUE(player.CanTap("card2"));
}

// The loot's tooltip stands over the resume button, whose shortcut Escape is.
TEST_F(RunScreensTest, EscapeClosesALootTooltipOverThePauseAndThenThePause) {
  Progress().Consumables->TrySetOreValueByIndexType(0, 1);
  player.Key("escape");
  player.Wait(kOpeningSeconds);
  const auto grid =
      Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Pause)->GetComponentInChildren<LootedItemsGrid>();
  ASSERT_EQ(grid->GetTransform()->ChildCount(), 1);
  const Vector2 cell = grid->GetTransform()->GetChild(0).As<RectTransform>()->ScreenRect().Center();
  Input::PostTouch(0, TouchPhase::Began, cell);
  player.Wait(0.1f);
  Input::PostTouch(0, TouchPhase::Ended, cell);
  player.Wait(kOpeningSeconds);
  ASSERT_TRUE(IsOpen(ScreensNames::Tooltip));

  // The first press closes the tooltip alone, as a phone's back would, though others of the pause's shortcuts lie
  // uncovered beside it; the second resumes the game.
  player.Key("escape");
  player.Wait(kOpeningSeconds);
  EXPECT_FALSE(IsOpen(ScreensNames::Tooltip));
  EXPECT_TRUE(IsOpen(ScreensNames::Pause));
  player.Key("escape");
  player.Wait(kOpeningSeconds);
  EXPECT_FALSE(IsOpen(ScreensNames::Pause));
  EXPECT_FALSE(IsOpen(ScreensNames::Tooltip));
}

TEST_F(RunScreensTest, TheSpellButtonsGoToTheChosenSide) {
  const auto choose = [&](const char* side) {
    Get<ScreenManager>()->ShowScreen(ScreensNames::ChangeSideControlScreen,
                                     New<ChangeControlSideData>(ScreensNames::ChangeSideControlScreen));
    TapWhenReady(side);
    player.Tap("continueButton");
    player.Wait(kOpeningSeconds);
    const auto hud = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::GameHud());
    const Rect buttons = hud->GetTransform()->Find("spellButtons").As<RectTransform>()->ScreenRect();
    const auto joystick = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Joystick);
    const Rect stick = joystick->GetTransform()->Find("panel").As<RectTransform>()->ScreenRect();
    if (std::string_view(side) != "automatic")
      EXPECT_FALSE(buttons.Overlaps(stick)) << side << ": the stick rests clear of the buttons";
    return buttons.Center().x / Screen::Width();
  };
  EXPECT_GT(choose("right"), 0.6f);
  EXPECT_LT(choose("left"), 0.4f);
  EXPECT_NEAR(choose("middle"), 0.5f, 0.01f);
  EXPECT_GT(choose("automatic"), 0.6f) << "the cooldowns of guns that cast by themselves sit in the corner";
}

TEST_F(RunScreensTest, ContinuingWithTheSideThatWasMarkedKeepsTheSettingsAndTheButtons) {
  const Ref<SettingsConfig> settings = Get<SettingsConfig>();
  // Where the loaded HUD of the current kind has its spell buttons, if one is loaded.
  const auto spellButtonsAt = []() -> std::optional<Vector2> {
    const auto hud = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::GameHud());
    if (!hud) return std::nullopt;
    return hud->GetTransform()->Find("spellButtons").As<RectTransform>()->ScreenRect().Center();
  };
  // A first launch's own layout, and a side that the player never chose.
  for (const char* stored : {R"({"_selectedControlSide": 3, "_autoActivationType": 2})",
                             R"({"_selectedControlSide": -1, "_autoActivationType": 4})"}) {
    SCOPED_TRACE(stored);
    FromJsonOverwrite(stored, *settings);
    Get<AbilitiesActivationConfig>()->DetermineAutoactivation();
    const std::string savedBefore = ToJson(*settings);
    const std::string hudBefore = ScreensNames::GameHud();
    const std::optional<Vector2> buttonsBefore = spellButtonsAt();

    Get<ScreenManager>()->ShowScreen(ScreensNames::ChangeSideControlScreen,
                                     New<ChangeControlSideData>(ScreensNames::ChangeSideControlScreen));
    TapWhenReady("continueButton");
    player.Wait(kOpeningSeconds);
    EXPECT_FALSE(IsOpen(ScreensNames::ChangeSideControlScreen));
    EXPECT_EQ(ToJson(*settings), savedBefore);
    EXPECT_EQ(ScreensNames::GameHud(), hudBefore);
    EXPECT_EQ(spellButtonsAt(), buttonsBefore);
  }
}

/// With the spell guns that a new player wears, which fire by themselves.
class ArmedRunScreensTest : public RunScreensTest {
 protected:
  void SetUp() override {
    wearsSpellGuns = true;
    RunScreensTest::SetUp();
  }
};

TEST_F(ArmedRunScreensTest, ALockedSpellButtonHidesItsCountdown) {
  const auto hud = Hud();
  const auto shows = [&](const char* button, const char* part) {
    return hud->GetTransform()->FindDescendant(button)->FindDescendant(part)->GetSceneObject()->ActiveInHierarchy();
  };
  HoldFire(false);
  WaitForStage(GameStage::AfterBattle);
  player.Wait(1);
  int locked = 0;
  for (const char* button : {"fastButton", "heavyButton", "magicButton"}) {
    if (!shows(button, "lockIcon")) continue;
    ++locked;
    EXPECT_FALSE(shows(button, "coolDownTimer")) << button << ": its number would sit, stopped, under the lock";
  }
  EXPECT_GT(locked, 0) << "a cleared room locks the spell guns";
}

TEST_F(ArmedRunScreensTest, HitsByTheHudsButtonsFlyClearOfThem) {
  player.Wait(1);
  const Ref<HUDScreen> hud = Hud();
  const std::vector<Rect> buttons = hud->ButtonScreenRects();
  ASSERT_EQ(buttons.size(), 4u) << "the pause button and three spell guns";
  // A room that the camera scrolls brings monsters there.
  ExpectHitsJustUnderToFlyClearOf(buttons);
}

// The result lies over the dimmed HUD, whose joystick and spell buttons, with their countdowns, stood under its "Tap to
// continue" and showed through the dim in every window.
TEST_F(ArmedRunScreensTest, TheResultReadsClearOfTheHudUnderItInEveryWindow) {
  const Vector2Int before = Screen::Size();
  const ScopeGuard restore([before] { Screen::SetSize(before); });
  player.Wait(1);
  GiveUpTheRun();
  player.WaitScreen(ScreensNames::RewardDialogScreen);
  for (const Vector2Int window : {Vector2Int{360, 780}, {540, 960}, {1000, 1000}, {1920, 1080}}) {
    Screen::SetSize(window);
    player.Wait(1.5f);
    const std::vector<std::string> faults = FindLayoutFaults(30);
    EXPECT_TRUE(faults.empty()) << window.x << "x" << window.y << ": " << (faults.empty() ? "" : faults.front());
  }
}

TEST_F(RunScreensTest, LeavingARunTakesTheNewAbilityLineAwayWithIt) {
  const auto hud = Hud();
  const auto line = hud->GetTransform()->Find("newAbility")->GetComponent<CanvasGroup>();
  const Task<> choice = Offer();
  TapWhenReady("card1");
  Await(choice);
  player.Wait(0.5f);
  ASSERT_GT(line->alpha, 0) << "the line names the ability just taken";
  GiveUpTheRun();
  player.WaitScreen(ScreensNames::RewardDialogScreen);
  EXPECT_EQ(line->alpha, 0) << "stopped by the pause, it would stay behind the result";
}

// The line lies over the level bar and the gold: half faded, the words of both would show through each other.
TEST_F(RunScreensTest, TheTopRowStepsAsideWhileTheNewAbilityLineFades) {
  const auto hud = Hud();
  const auto line = hud->GetTransform()->Find("newAbility")->GetComponent<CanvasGroup>();
  const std::vector<Ref<CanvasGroup>> covered{hud->GetTransform()->Find("expBar")->GetComponent<CanvasGroup>(),
                                              hud->GetTransform()->Find("gold")->GetComponent<CanvasGroup>()};
  const Task<> choice = Offer();
  TapWhenReady("card1");
  Await(choice);
  bool shown = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        shown = shown || line->alpha > 0;
        for (const Ref<CanvasGroup>& part : covered) {
          if (line->alpha > 0) EXPECT_EQ(part->alpha, 0) << part->GetSceneObject()->name << " at " << line->alpha;
        }
        return shown && line->alpha == 0 && covered[0]->alpha == 1 && covered[1]->alpha == 1;
      },
      6))
      << "the line comes, goes, and gives the top row back";
}

// The room's number shows as a room is won, just when the level that its last kill gains names a new ability over it:
// half faded, the words of the two would show through each other.
TEST_F(RunScreensTest, TheRoomNumberStepsAsideWhileTheNewAbilityLineShows) {
  const auto hud = Hud();
  const auto line = hud->GetTransform()->Find("newAbility")->GetComponent<CanvasGroup>();
  const Ref<Transform> number = hud->GetTransform()->FindDescendant("roomNumber");
  // How opaque its words are drawn, all fades taken together.
  const auto numberAlpha = [&] {
    float alpha = 0;
    for (const ShownElement& element : CollectShownElements()) {
      if (element.rect->GetTransform()->IsChildOf(number)) alpha = std::max(alpha, element.alpha);
    }
    return alpha;
  };
  RoomLevelView::SetLevelIndex(2);
  hud->PlayFadeKeysAnimation();
  player.Wait(0.5f);
  ASSERT_EQ(numberAlpha(), 1) << "the room's number shows";

  Get<AbilitiesViewManager>()->OnNewEffectSelect("TrainerHpBoost");
  bool shown = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        if (line->alpha > 0) {
          shown = true;
          EXPECT_EQ(numberAlpha(), 0) << "with the line at " << line->alpha;
        }
        return shown && line->alpha == 0;
      },
      6))
      << "the line comes and goes";
}

// A card taken as the room ends would still be named over the top of the next room, where its monsters come in.
TEST_F(RunScreensTest, TheNewAbilityLineGoesWithTheRoomItWasTakenIn) {
  const auto hud = Hud();
  const auto line = hud->GetTransform()->Find("newAbility")->GetComponent<CanvasGroup>();
  SetNextRooms("s........\n.........\n....@....");
  Get<DeathFactory>()->KillEntity(Enemies().front()->Id);
  WaitForStage(GameStage::AfterBattle);
  view->OnNewEffectSelect("TrainerHpBoost");
  player.Wait(0.5f);
  ASSERT_GT(line->alpha, 0);
  const Ref<EntityManager> room = Entities();
  WalkIntoTheGate();
  ASSERT_TRUE(StepUntil([&] { return !room && Entities() && Hero(); }, 10));
  EXPECT_EQ(line->alpha, 0);
}

TEST_F(RunScreensTest, TheKeysTakeThePlaceOfTheLevelBarForAMoment) {
  const auto hud = Hud();
  const auto keys = hud->GetTransform()->FindDescendant("roomNumber")->GetComponent<CanvasGroup>();
  const auto levelBar = hud->GetTransform()->Find("expBar")->GetSceneObject();
  hud->PlayFadeKeysAnimation();
  player.Wait(1);
  EXPECT_EQ(keys->alpha, 1);
  EXPECT_FALSE(levelBar->ActiveSelf());
  player.Wait(2);
  EXPECT_EQ(keys->alpha, 0);
  EXPECT_TRUE(levelBar->ActiveSelf());

  hud->PlayFadeKeysAnimation();
  player.Wait(1);
  hud->RefreshAll(0, 0.5f);
  EXPECT_EQ(keys->alpha, 0) << "a change of experience brings the bar back at once";
  EXPECT_TRUE(levelBar->ActiveSelf());
  EXPECT_TRUE(hud->GetTransform()->Find("gold")->GetSceneObject()->ActiveSelf()) << "outside the modes, gold counts";
}

TEST_F(RunScreensTest, TheRoomLineShowsOnlyWithARoomNumber) {
  const auto hud = Hud();
  const auto shown = [&] {
    std::string line;
    for (const Ref<Text>& text :
         hud->GetTransform()->FindDescendant("roomNumber")->GetComponentsInChildren<Text>(true)) {
      if (text->IsActiveAndEnabled()) line += (line.empty() ? "" : " ") + text->GetText();
    }
    return line;
  };
  RoomLevelView::SetLevelIndex(2);
  EXPECT_EQ(shown(), "Room 3");
  RoomLevelView::SetLevelIndex(std::nullopt);
  EXPECT_EQ(shown(), "") << "the last room of a stage has no number, and no label without one";
}

TEST_F(RunScreensTest, AmountsFlyAsParticlesAndWordsAsTheirOwnLabels) {
  const auto damage = Damage();
  const auto labels = [&] { return damage->GetComponentsInChildren<DamageUIElement>().size(); };
  const size_t before = labels();
  Get<DamageViewManager>()->AddDamage(DamageIntScreenData{-42, PositionOf(Hero()), "Default"});
  EXPECT_EQ(labels(), before);
  Get<DamageViewManager>()->AddDamage(DamageStringScreenData{"Miss", PositionOf(Hero()), "Default"});
  EXPECT_EQ(labels(), before + 1);
}

TEST_F(RunScreensTest, AWordThrownAtASideOfTheViewShowsWhole) {
  const auto damage = Damage();
  // Its outline lies outside its letters' width, so it keeps the damage screen's gap (`ui/run/bars.set.yaml`, 12 of
  // the canvas's units) from the edge.
  const Ref<RectTransform> canvas = RectTransform::Of(*damage);
  const float gap = 12 * canvas->ScreenRect().width / canvas->Size().x;
  for (const float side : {-40.f, 40.f}) {
    const std::string word = side < 0 ? "-1234!" : "-5678!";
    Get<DamageViewManager>()->AddDamage(
        DamageStringScreenData{word, PositionOf(Hero()) + Vector3{side, 0, 0}, "Default"});
    int seen = 0;
    for (int frame = 0; frame < 20; ++frame) {
      player.Wait(0.02f);
      for (const Ref<DamageUIElement>& element : damage->GetComponentsInChildren<DamageUIElement>()) {
        if (element->GetText()->GetText() != word) continue;
        const Ref<RectTransform> rect = RectTransform::Of(*element);
        const float pixelsPerUnit = rect->ScreenRect().width / rect->Size().x;
        const float half = element->GetText()->PreferredWidth() * pixelsPerUnit / 2;
        const float centre = rect->ScreenRect().Center().x;
        EXPECT_GE(centre - half, gap - 0.5f) << word << ", frame " << frame;
        EXPECT_LE(centre + half, Screen::Width() - gap + 0.5f) << word << ", frame " << frame;
        ++seen;
      }
    }
    EXPECT_GT(seen, 0) << word;
  }
}

// A hit's number stood still over the room through the chest, the choice of abilities or the pause that followed it,
// while the words thrown with it went on and ended.
TEST_F(RunScreensTest, AHitsNumberEndsWhileTheGameIsPaused) {
  player.Wait(1);
  const Ref<TextParticles> numbers = Damage()->GetComponentInChildren<TextParticles>();
  ASSERT_TRUE(numbers);
  Get<DamageViewManager>()->AddDamage(DamageIntScreenData{-218, PositionOf(Hero()), "Default"});
  ASSERT_EQ(numbers->ScreenRects().size(), 1u);
  Time::SetTimeScale(0);
  player.Wait(1);
  EXPECT_TRUE(numbers->ScreenRects().empty());
  Time::SetTimeScale(1);
}

TEST_F(RunScreensTest, WordsThrownTogetherKeepClearOfEachOtherAndOfTheNumbers) {
  player.Wait(1);
  const auto damage = Damage();
  const Ref<TextParticles> numbers = damage->GetComponentInChildren<TextParticles>();
  ASSERT_TRUE(numbers);
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();

  // A hit that kills a monster in front of the hero throws its number where the heal it earns him shows its word.
  const Vector3 hero = PositionOf(Hero());
  Vector3 ahead = hero;
  while (std::abs(camera->WorldToScreenPoint(ahead).y - camera->WorldToScreenPoint(hero).y) < WordStart()) {
    ahead.z += 0.05f;
  }
  Get<DamageViewManager>()->AddDamage(DamageIntScreenData{-500, ahead, "Default"});
  for (const char* word : {"+39", "+115", "+115"}) {
    Get<DamageViewManager>()->AddDamage(DamageStringScreenData{word, hero, "HealDamage"});
  }

  size_t beside = 0;
  for (int frame = 0; frame < 25; ++frame) {
    std::vector<Rect> shown;
    for (const Ref<DamageUIElement>& element : damage->GetComponentsInChildren<DamageUIElement>()) {
      if (element->GetText()->GetText().starts_with("+")) shown.push_back(LettersOnScreen(*element));
    }
    ASSERT_EQ(shown.size(), 3u) << "frame " << frame;
    beside += numbers->ScreenRects().size();
    for (size_t a = 0; a < shown.size(); ++a) {
      for (size_t b = a + 1; b < shown.size(); ++b) EXPECT_FALSE(shown[a].Overlaps(shown[b])) << "frame " << frame;
      for (const Rect& number : numbers->ScreenRects()) EXPECT_FALSE(shown[a].Overlaps(number)) << "frame " << frame;
    }
    player.Wait(0.02f);
  }
  EXPECT_GT(beside, 0u) << "the kill's number never showed beside the words";
}

TEST_F(RunScreensTest, NumbersThrownWhereACriticalHitsWordShowsKeepClearOfIt) {
  player.Wait(1);
  const auto damage = Damage();
  const Ref<TextParticles> numbers = damage->GetComponentInChildren<TextParticles>();
  ASSERT_TRUE(numbers);
  const auto word = [&]() -> std::optional<Rect> {
    const std::vector<Rect> shown = WordsShown("-437!");
    return shown.empty() ? std::nullopt : std::optional(shown.front());
  };

  // A critical hit on a monster in front of the hero throws its word up over the next monster, which the hero's
  // other shots hit as the word shows.
  const Vector3 hit = PositionOf(Hero()) + Vector3{0, 0, 3};
  Get<DamageViewManager>()->AddDamage(DamageStringScreenData{"-437!", hit, "CritDamage"});
  player.Wait(0.02f);
  const std::optional<Rect> thrown = word();
  ASSERT_TRUE(thrown);
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  Vector3 next = hit;
  for (float z = hit.z; z < hit.z + 12; z += 0.05f) {
    const auto off = [&](float at) {
      return std::abs(camera->WorldToScreenPoint(Vector3{hit.x, hit.y, at}).y - thrown->Center().y);
    };
    if (off(z) < off(next.z)) next.z = z;
  }
  for (int shot = 0; shot < 4; ++shot) {
    Get<DamageViewManager>()->AddDamage(DamageIntScreenData{-219, next, "Default"});
    player.Wait(0.04f);
  }

  int beside = 0;
  for (int frame = 0; frame < 15; ++frame) {
    const std::optional<Rect> letters = word();
    if (!letters) break;
    for (const Rect& number : numbers->ScreenRects()) {
      EXPECT_FALSE(letters->Overlaps(number)) << "frame " << frame;
      ++beside;
    }
    player.Wait(0.02f);
  }
  EXPECT_GT(beside, 0) << "no number showed while the word did";
}

TEST_F(RunScreensTest, APileOfHitsOnAMonsterInFrontOfTheHeroKeepsClearOfHisHealth) {
  player.Wait(1);
  const auto damage = Damage();
  const Ref<TextParticles> numbers = damage->GetComponentInChildren<TextParticles>();
  const Ref<HealthBar> heroBar = BarOf("Default");
  const Ref<Transform> health = heroBar ? heroBar->GetTransform()->FindDescendant("number") : nullptr;
  ASSERT_TRUE(numbers && health);
  const Rect label = RectTransform::Of(*health)->ScreenRect();

  // The monster stands just beyond the hero's health, as a boss does when he comes close, and takes a burst of hits.
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  const auto screenY = [&](Vector3 at) { return camera->WorldToScreenPoint(at).y; };
  const Vector3 hero = PositionOf(Hero());
  const float labelFromHero = std::abs(label.Center().y - screenY(hero));
  Vector3 monster = hero;
  while (std::abs(screenY(monster) - screenY(hero)) < labelFromHero + 2 * label.height) monster.z += 0.05f;
  for (int hit = 0; hit < 8; ++hit) Get<DamageViewManager>()->AddDamage(DamageIntScreenData{-122, monster, "Default"});

  for (int frame = 0; frame < 30; ++frame) {
    const std::vector<Rect> shown = numbers->ScreenRects();
    ASSERT_FALSE(shown.empty()) << "frame " << frame;
    for (const Rect& number : shown) EXPECT_FALSE(number.Overlaps(label)) << "frame " << frame;
    player.Wait(0.02f);
  }
}

TEST_F(RunScreensTest, ABarWhoseMarksFollowOnTheirOwnPutsThemWhereItStands) {
  player.Wait(1);
  Content::AddFile("ui/test/split_bar.yaml", "{extends: ui/run/enemy_bar, HealthBar: {_splitArmor: true}}");
  Await(Get<GamePool>()->HpBarPool->Prewarm("SplitTest", AssetReference("ui/test/split_bar"), 1, true));
  Get<HPBarsManager>()->RefreshView(9003, {5, 10}, PositionOf(Hero()) + Vector3::Forward * 3, nullptr, "SplitTest",
                                    nullptr);
  const Ref<HealthBar> split = BarOf("SplitTest");
  ASSERT_TRUE(split);
  const Vector2 stands = RectTransform::Of(*split)->AnchoredPosition();
  EXPECT_NE(stands, Vector2{});
  EXPECT_EQ(RectTransform::Of(*split->EffectContainer())->AnchoredPosition(), stands);
}

TEST_F(RunScreensTest, AWordThrownAtABossByTheFarWallKeepsClearOfHisHealth) {
  player.Wait(1);
  // A boss room has his bar ready in the pool from its start.
  Await(Get<GamePool>()->HpBarPool->Prewarm("Boss", AssetReference("ui/run/boss_bar"), 1, true));
  const Ref<HPBarsManager> bars = Get<HPBarsManager>();
  bars->InitBossData(1000);
  constexpr int kBoss = 9002;
  bars->RefreshView(kBoss, {1000, 1000}, PositionOf(Hero()), nullptr, "Boss", nullptr);
  player.Wait(0.1f);
  Ref<HealthBar> bossBar;
  for (const Ref<HealthBar>& bar : Bars()->GetComponentsInChildren<HealthBar>()) {
    if (HealthBar::IsBossBar(bar->BarId()) && bar->GetSceneObject()->ActiveInHierarchy()) bossBar = bar;
  }
  ASSERT_TRUE(bossBar);
  // The number fills the bar.
  const Rect health = RectTransform::Of(*bossBar->GetTransform()->FindDescendant("number"))->ScreenRect();

  // The boss stands where a word thrown at him starts on his bar, as one by the far wall does.
  const Vector3 farWall = WhereAWordStartsAt(health.Center().y);
  Get<DamageViewManager>()->AddDamage(DamageStringScreenData{"-522!", farWall, "CritDamage"});
  int seen = 0;
  for (int frame = 0; frame < 20; ++frame) {
    player.Wait(0.02f);
    for (const Rect& word : WordsShown("-522!")) {
      EXPECT_FALSE(word.Overlaps(health)) << "frame " << frame;
      ++seen;
    }
  }
  EXPECT_GT(seen, 0);
}

TEST_F(RunScreensTest, AWordThrownByTheTopGateOfATallRoomKeepsClearOfTheWaveLine) {
  player.Wait(1);
  const Ref<HUDScreen> hud = Hud();
  ASSERT_TRUE(hud);
  hud->GetWavePanel()->ChangeWaveObjectState(true);
  hud->GetWavePanel()->UpdateWavesCountWithMax(0, 1);
  hud->GetWavePanel()->UpdateWaveTime(14);
  const Rect waves = RectTransform::Of(*hud->GetWavePanel())->ScreenRect();

  // The hero heals by the top gate, so far up the view that a word rising from him would reach the line.
  const Vector3 gate = WhereAWordStartsAt(waves.Center().y);
  for (const char* heal : {"+72", "+73"})
    Get<DamageViewManager>()->AddDamage(DamageStringScreenData{heal, gate, "HealDamage"});
  const auto damage = Damage();
  int seen = 0;
  for (int frame = 0; frame < 20; ++frame) {
    player.Wait(0.02f);
    std::vector<Rect> letters;
    for (const Ref<DamageUIElement>& element : damage->GetComponentsInChildren<DamageUIElement>()) {
      if (!element->GetSceneObject()->ActiveInHierarchy() || element->GetText()->GetText().front() != '+') continue;
      const Rect word = LettersOnScreen(*element);
      EXPECT_FALSE(word.Overlaps(waves)) << element->GetText()->GetText() << " at frame " << frame;
      // Both end held under the line, where they must not run together as "+72+73".
      for (const Rect& other : letters) EXPECT_FALSE(word.Overlaps(other)) << "frame " << frame;
      letters.push_back(word);
      ++seen;
    }
  }
  EXPECT_GT(seen, 0);
}

// A level-up as a room ends heals the hero where he gathers the loot, by the top gate, while the room's number shows
// under the level bar.
TEST_F(RunScreensTest, AHealThrownByTheTopGateKeepsClearOfTheRoomNumber) {
  player.Wait(1);
  const Ref<HUDScreen> hud = Hud();
  ASSERT_TRUE(hud);
  RoomLevelView::SetLevelIndex(2);
  hud->PlayFadeKeysAnimation();
  player.Wait(0.5f);
  const std::optional<Rect> number = hud->RoomNumberScreenRect();
  ASSERT_TRUE(number) << "the room's number shows";

  const Vector3 gate = WhereAWordStartsAt(number->Center().y);
  Get<DamageViewManager>()->AddDamage(DamageStringScreenData{"+172", gate, "HealDamage"});
  Get<DamageViewManager>()->AddDamage(DamageIntScreenData{-122, gate, "Default"});
  const Ref<TextParticles> numbers = Damage()->GetComponentInChildren<TextParticles>();
  int seen = 0;
  for (int frame = 0; frame < 20; ++frame) {
    player.Wait(0.02f);
    std::vector<Rect> shown = WordsShown("+172");
    std::ranges::copy(numbers->ScreenRects(), std::back_inserter(shown));
    for (const Rect& thrown : shown) {
      EXPECT_FALSE(thrown.Overlaps(*number)) << "frame " << frame;
      ++seen;
    }
  }
  EXPECT_GT(seen, 0);
}

// The line that names a new ability stands near the top, over the far wall where the monsters crowd: it would dim what
// their hits throw under it.
TEST_F(RunScreensTest, NumbersAndWordsThrownUnderTheNewAbilityLineKeepClearOfIt) {
  player.Wait(1);
  const Ref<HUDScreen> hud = Hud();
  Get<AbilitiesViewManager>()->OnNewEffectSelect("TrainerHpBoost");
  player.Wait(0.4f);
  const std::optional<Rect> line = hud->NewAbilityLineScreenRect();
  ASSERT_TRUE(line);

  // Hits where the line's middle is, and one whose word rises to it.
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  const auto damage = Damage();
  Vector3 under = PositionOf(Hero()), word = PositionOf(Hero());
  while (camera->WorldToScreenPoint(under).y < line->Center().y) under.z += 0.05f;
  while (camera->WorldToScreenPoint(word).y + WordStart() < line->Center().y) word.z += 0.05f;
  for (int hit = 0; hit < 6; ++hit)
    Get<DamageViewManager>()->AddDamage(
        DamageIntScreenData{120 + hit, under + Vector3{hit * 1.2f - 3, 0, 0}, "Default"});
  Get<DamageViewManager>()->AddDamage(DamageStringScreenData{"-522!", word, "CritDamage"});

  const Ref<TextParticles> numbers = damage->GetComponentInChildren<TextParticles>();
  int seen = 0, words = 0;
  for (int frame = 0; frame < 20; ++frame) {
    player.Wait(0.02f);
    for (const Rect& number : numbers->ScreenRects()) {
      EXPECT_FALSE(number.Overlaps(*line)) << "a number at frame " << frame;
      ++seen;
    }
    for (const Rect& letters : WordsShown("-522!")) {
      EXPECT_FALSE(letters.Overlaps(*line)) << "the word at frame " << frame;
      ++words;
    }
  }
  EXPECT_GT(seen, 0);
  EXPECT_GT(words, 0) << "the word never showed";
}

TEST_F(RunScreensTest, NumbersAndWordsThrownUnderTheAbilityIconsKeepClearOfThem) {
  GiveEffect("FireRing");
  GiveEffect("FrostRing");
  player.Wait(1);
  const Ref<ScreenBase> strip = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::AbilityIconsViewScreen);
  ASSERT_TRUE(strip && strip->IsActive());
  std::vector<Rect> icons;
  for (const Ref<AbilityIconView>& icon : strip->GetComponentsInChildren<AbilityIconView>()) {
    if (const std::optional<Rect> shown = engine::ShownScreenRect(*icon)) icons.push_back(*shown);
  }
  ASSERT_EQ(icons.size(), 2u) << "a ring of fire and one of frost";

  // A room that the camera scrolls brings a monster by the left wall there.
  ExpectHitsJustUnderToFlyClearOf(icons);
}

TEST_F(RunScreensTest, AWordOverTheHeroKeepsClearOfHisHealth) {
  player.Wait(1);
  const auto rectOf = [&](std::string_view text) -> std::optional<Rect> {
    const Json ui = player.Ui();
    for (const Json& element : ui.Items()) {
      if (element["text"].AsString() != text) continue;
      const auto& r = element["rect"].Items();
      return Rect{r.at(0).AsFloat(), r.at(1).AsFloat(), r.at(2).AsFloat(), r.at(3).AsFloat()};
    }
    return std::nullopt;
  };
  const std::string health = std::to_string(static_cast<int>(Params(Hero()).FloatOr("health")));
  // The word stays where the heal found him, and his health goes with him as he walks up into it.
  for (const float walk : {0.f, 0.3f}) {
    Get<DamageViewManager>()->AddDamage(DamageStringScreenData{"+30", PositionOf(Hero()), "HealDamage"});
    if (walk > 0) player.Key("w", walk);
    for (int frame = 0; frame < 10; ++frame) {
      player.Wait(0.02f);
      const std::optional<Rect> word = rectOf("+30"), number = rectOf(health);
      ASSERT_TRUE(number);
      // It has had its time.
      if (!word && frame > 0) break;
      ASSERT_TRUE(word) << "walking " << walk << " s";
      // The letters fill about half the height of the word's label, about its middle.
      const Rect letters{word->x, word->y + word->height * 0.25f, word->width, word->height * 0.5f};
      EXPECT_FALSE(letters.Overlaps(*number)) << "walking " << walk << " s, frame " << frame;
      if (walk == 0) EXPECT_LT(letters.YMax(), number->y) << "frame " << frame;
    }
    player.Wait(1);
  }
}

TEST_F(RunScreensTest, APetsBarHangsInTheWorldOverItAndTrailsWhatAHitTook) {
  constexpr int kPet = 9001;
  const Vector3 above = PositionOf(Hero()) + Vector3{2, 3, 0};
  // A hero who wears a pet has its bars ready in the pool from the start of the run.
  Await(Get<GamePool>()->HpBarPool->Prewarm("Pet", AssetReference("ui/run/pet_bar"), 1, true));
  const Ref<HPBarsManager> bars = Get<HPBarsManager>();
  bars->RefreshView(kPet, {60, 60}, above, nullptr, "Pet", nullptr);
  const Ref<HPBarsScreen> screen = Bars();
  const auto worldBars = screen->GetComponentsInChildren<WorldHealthBar>();
  ASSERT_EQ(worldBars.size(), 1u);
  const Ref<MeshRenderer> copy = worldBars.front()->WorldCopy();
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->GetSceneObject()->ActiveInHierarchy());
  EXPECT_LT(Vector3::Distance(copy->GetTransform()->Position(), above + Vector3{0, 0.5f, 0}), 0.01f);

  bars->RefreshView(kPet, {15, 60}, above, nullptr, "Pet", nullptr);
  const auto shown = [&](const char* value) { return copy->GetPropertyBlock().GetFloat(value); };
  EXPECT_FLOAT_EQ(shown("_HealthAmount"), 0.25f);
  EXPECT_FLOAT_EQ(shown("_DeltaAmount"), 1) << "the trail starts where the bar was";
  player.Wait(1);
  EXPECT_FLOAT_EQ(shown("_DeltaAmount"), 0.25f);

  // An encounter or a dialog that puts the bars away puts this one away too, though it hangs in the world.
  screen->SetActivation(false);
  bars->RefreshView(kPet, {15, 60}, above, nullptr, "Pet", nullptr);
  player.Wait(0.1f);
  EXPECT_FALSE(copy->GetSceneObject()->ActiveInHierarchy()) << "the bars' screen is closed";
  screen->SetActivation(true);
  bars->RefreshView(kPet, {15, 60}, above, nullptr, "Pet", nullptr);
  EXPECT_TRUE(copy->GetSceneObject()->ActiveInHierarchy());

  const auto remove = New<HPBarData>();
  remove->Id = kPet;
  remove->Type = HPBarActionType::Remove;
  screen->SetData(remove);
  EXPECT_FALSE(copy->GetSceneObject()->ActiveInHierarchy()) << "a pet that has gone leaves no bar in the air";
}

TEST_F(RunScreensTest, APetAtTheHerosHeelsHangsItsBarBesideHisRatherThanBehindIt) {
  constexpr int kPet = 9002;
  Await(Get<GamePool>()->HpBarPool->Prewarm("Pet", AssetReference("ui/run/pet_bar"), 1, true));
  player.Wait(0.1f);
  const Ref<HPBarsScreen> screen = Bars();
  const std::optional<Rect> hero = screen->PlayerBarScreenRect();
  ASSERT_TRUE(hero);
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  const float offset = 0.5f;  // the pet's gauge hangs this far over the point it is given

  // Seen from the camera, the pet's gauge lands in the middle of the hero's bar, a little to one side of its centre
  // and then of the other.
  for (const float side : {0.5f, -0.5f}) {
    Vector3 pet = PositionOf(Hero()) + Vector3{side, 0, 0};
    for (int step = 0; step < 1000 && camera->WorldToScreenPoint(pet + Vector3::Up * offset).y < hero->Center().y;
         ++step)
      pet.y += 0.01f;
    const Ref<HPBarsManager> bars = Get<HPBarsManager>();
    for (int frame = 0; frame < 3; ++frame) {
      bars->RefreshView(kPet, {60, 60}, pet, nullptr, "Pet", nullptr);
      player.Wait(0.02f);
    }
    const auto gauges = screen->GetComponentsInChildren<WorldHealthBar>();
    ASSERT_EQ(gauges.size(), 1u);
    const Ref<Transform> gauge = gauges.front()->WorldCopy()->GetTransform();
    const Vector3 half = gauge->Right() * (gauge->LossyScale().x / 2) + gauge->Up() * (gauge->LossyScale().y / 2);
    const Vector2 a = camera->WorldToScreenPoint(gauge->Position() - half).XY();
    const Vector2 b = camera->WorldToScreenPoint(gauge->Position() + half).XY();
    const Rect shown = Rect::MinMax(Vector2::Min(a, b), Vector2::Max(a, b));
    const std::optional<Rect> heroNow = screen->PlayerBarScreenRect();
    ASSERT_TRUE(heroNow);
    EXPECT_FALSE(shown.Overlaps(*heroNow)) << "side " << side;
    EXPECT_EQ(shown.Center().x > heroNow->Center().x, side > 0) << "it steps to the side the pet stands on";
    EXPECT_NEAR(shown.Center().y, heroNow->Center().y, heroNow->height / 2) << "it stays at its height, beside his";
    EXPECT_LT(std::abs(shown.Center().x - heroNow->Center().x), (shown.width + heroNow->width) / 2 + 10)
        << "it goes no further than it must";
  }
}

/// Where a pet's gauge, which hangs in the world, shows on the screen.
Rect GaugeOnScreen(WorldHealthBar& bar, const Camera& camera) {
  const Ref<Transform> gauge = bar.WorldCopy()->GetTransform();
  const Vector3 right = gauge->Right() * (gauge->LossyScale().x / 2), up = gauge->Up() * (gauge->LossyScale().y / 2);
  std::optional<Rect> shown;
  for (const Vector3 corner : {right + up, right - up, up - right, -right - up}) {
    const Vector2 point = camera.WorldToScreenPoint(gauge->Position() + corner).XY();
    shown = shown ? Rect::MinMax(Vector2::Min(shown->Min(), point), Vector2::Max(shown->Max(), point))
                  : Rect(point, Vector2::Zero);
  }
  return *shown;
}

// A real pet follows the hero as he walks about the room, in any window: its gauge stays off his bar and number.
TEST_F(RunScreensRoomTest, APetsBarStaysOffTheHerosAsTheyWalkAbout) {
  const Vector2Int before = Screen::Size();
  const ScopeGuard restore([before] { Screen::SetSize(before); });
  Wear("pocket_owl");
  PlayQuietRoom();
  const Ref<HPBarsScreen> bars = Bars();
  int seen = 0;
  for (const Vector2Int window : {Vector2Int{540, 960}, {540, 720}, {960, 540}}) {
    Screen::SetSize(window);
    for (const char* way : {"w", "a", "w", "d", "d", "s", "a", "w", "w", "s", "s", "s"}) {
      for (int step = 0; step < 6; ++step) {
        player.Key(way, 0.1f);
        const auto gauges = bars->GetComponentsInChildren<WorldHealthBar>();
        const std::optional<Rect> hero = bars->PlayerBarScreenRect();
        if (gauges.empty() || !hero || !gauges.front()->WorldCopy()->GetSceneObject()->ActiveInHierarchy()) continue;
        const Rect gauge = GaugeOnScreen(*gauges.front(), *Get<CameraManager>()->GetCamera());
        ++seen;
        EXPECT_FALSE(gauge.Overlaps(*hero))
            << window.x << "x" << window.y << " walking " << way << ": gauge " << gauge.x << "," << gauge.y << " "
            << gauge.width << "x" << gauge.height << " on " << hero->x << "," << hero->y << " " << hero->width << "x"
            << hero->height;
      }
    }
  }
  EXPECT_GT(seen, 100);
}

TEST_F(RunScreensTest, NoMonstersBarIsDrawnOverTheHeros) {
  player.Wait(0.1f);
  ASSERT_TRUE(BarOf("Default"));
  // A monster that comes in after the hero, standing where he stands, takes a bar of its own: the hero's stays on top.
  const Ref<HPBarsManager> bars = Get<HPBarsManager>();
  for (int id = 9101; id < 9104; ++id) bars->RefreshView(id, {60, 60}, PositionOf(Hero()), nullptr, "Enemy", nullptr);
  const Ref<Transform> bar = BarOf("Default")->GetTransform();
  EXPECT_EQ(bar->GetSiblingIndex(), bar->Parent()->ChildCount() - 1);
}

/// A room as long as the tallest of a chapter, whose far end the camera shows only as the hero walks up to it.
class TallRoomScreensTest : public RunScreensRoomTest {
 protected:
  /// With a still slime and the hero holding his fire.
  void PlayQuietTallRoom() {
    std::string grid;
    for (int row = 1; row < 17; ++row) grid += ".........\n";
    PlayRoom(grid + "....s....");
    HoldFire();
    Pacify(Enemies().front());
  }
};

// The gate is where the hero must go: as the fight of a room 17 rows long begins, its doors show whole under the HUD's
// top row, in a tall window and in a wide one, whose camera climbs to show the whole room. There the camera stays put,
// and the wave line, and the room's number, which shows as a room ends while he walks up to them, stay off them too, in
// a wide window and in a nearly square one alike.
TEST_F(TallRoomScreensTest, AsTheFightBeginsTheGateShowsUnderTheTopRow) {
  const Vector2Int before = Screen::Size();
  const ScopeGuard restore([before] { Screen::SetSize(before); });
  PlayQuietTallRoom();
  RoomLevelView::SetLevelIndex(2);
  Hud()->GetWavePanel()->ChangeWaveObjectState(true);
  Hud()->GetWavePanel()->UpdateWavesCountWithMax(0, 1);
  constexpr float kDoorHeight = 3;
  for (const Vector2Int window : {before, Vector2Int{1280, 720}, {1920, 1080}, {1000, 1000}, {1280, 960}}) {
    Screen::SetSize(window);
    player.Wait(1.5f);
    const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
    const std::optional<Rect> top = Hud()->TopPanelScreenRect();
    ASSERT_TRUE(top);
    Hud()->PlayFadeKeysAnimation();
    player.Wait(0.5f);
    const std::optional<Rect> number = Hud()->RoomNumberScreenRect(), waves = Hud()->WaveLineScreenRect();
    ASSERT_TRUE(number && waves);
    const std::string where = fmt::format("{}x{}", window.x, window.y);
    for (const int column : {2, 4, 6}) {
      const Vector3 doorFoot = CellCenter(column, 16) + Vector3{0, 0, 1.5f};
      const Vector3 foot = camera->WorldToScreenPoint(doorFoot);
      const Vector3 head = camera->WorldToScreenPoint(doorFoot + Vector3{0, kDoorHeight, 0});
      EXPECT_LT(head.y, top->YMin()) << where << ", column " << column;
      const Rect door = Rect::MinMax({foot.x - 1, foot.y}, {foot.x + 1, head.y});
      if (window == before) continue;
      EXPECT_FALSE(door.Overlaps(*number)) << where << ", the number over column " << column;
      EXPECT_FALSE(door.Overlaps(*waves)) << where << ", the waves over column " << column;
    }
  }
}

// A boss often stands by the far wall, where his bar hangs across the top of the view: in any window the bar must hide
// none of his body, the 3 units high where shots fly, there. A wide or square window's camera climbed to show the
// room's far edge just under the top row, and the bar lay over his head.
TEST_F(RunScreensRoomTest, ABossByTheFarWallShowsWholeUnderHisBar) {
  const Vector2Int before = Screen::Size();
  const ScopeGuard restore([before] { Screen::SetSize(before); });
  PlayRoom("....b....", YamlNode::Parse("{b: dread_ember_dragon_elite}"), EnvironmentType::Burning_Village);
  const Ref<Entity> boss = Enemies().front();
  HoldFire();
  Toughen(Hero());
  Pacify(boss);
  for (const Vector2Int window : {before, Vector2Int{1280, 720}, {1920, 1080}, {1000, 1000}, {1280, 960}}) {
    Screen::SetSize(window);
    Place(boss, CellCenter(4, 12));
    player.Wait(1.5f);
    const std::optional<Rect> bar = Bars()->BossBarScreenRect();
    ASSERT_TRUE(bar) << "the boss's bar shows";
    const Vector3 head = Get<CameraManager>()->GetCamera()->WorldToScreenPoint(PositionOf(boss) + Vector3{0, 3, 0});
    EXPECT_LT(head.y, bar->YMin()) << window.x << "x" << window.y;
  }
}

// The boss's bar hangs across the top of the view, where the hero's passes as he walks up to the top gate.
TEST_F(TallRoomScreensTest, ByTheTopGateTheHerosBarGivesWayUnderTheBosss) {
  PlayQuietTallRoom();
  // The boss comes in after the hero, and his bar with him.
  Await(Get<GamePool>()->HpBarPool->Prewarm("Boss", AssetReference("ui/run/boss_bar"), 1, true));
  const Ref<HPBarsManager> bars = Get<HPBarsManager>();
  bars->InitBossData(1000);
  const Ref<HPBarsScreen> screen = Bars();
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  constexpr float kGap = 2;  // screen pixels: half of the gap that the bar keeps, 8 canvas units, in the default window

  // Below the top wall, where nothing is in his way; in a top corner; in the gate, on his way out; and under the wall.
  for (const Vector3 place : {CellCenter(4, 12), CellCenter(0, 16), CellCenter(4, 16) + Vector3{0, 0, 1},
                              CellCenter(4, 17) + Vector3{0, 0, 1.5f}, CellCenter(4, 13)}) {
    WalkHeroUpTo(place);
    bars->RefreshView(9003, {1000, 1000}, PositionOf(Enemies().front()), nullptr, "Boss", nullptr);
    player.Wait(0.1f);
    const std::optional<Rect> boss = screen->BossBarScreenRect(), hero = screen->PlayerBarScreenRect();
    ASSERT_TRUE(boss && hero);
    const std::string where = fmt::format("at {}, {}", place.x, place.z);
    EXPECT_LE(hero->YMax(), boss->YMin() - kGap) << where;
    // Out of the boss's way, the bar hangs over the hero's head as ever.
    const float head = camera->WorldToScreenPoint(PositionOf(Hero())).y;
    if (place.z < CellCenter(4, 14).z) EXPECT_GT(hero->YMin(), head + 40) << where;
  }
  if (HasFailure()) player.Screenshot(testing::TempDir() + "boss_gate.png");
}

TEST_F(TallRoomScreensTest, TheHerosBarStaysUnderTheHudsTopRowInEveryWindow) {
  const Vector2Int before = Screen::Size();
  const ScopeGuard restore([before] { Screen::SetSize(before); });
  PlayQuietTallRoom();
  const Ref<HUDScreen> hud = Hud();
  const Ref<HPBarsScreen> bars = Bars();
  // In the corners by the top gate, and in the gate, where a wide window shows him right at the top of the view.
  for (const Vector2Int window : {Vector2Int{540, 960}, {768, 1024}, {1280, 720}}) {
    Screen::SetSize(window);
    for (const Vector3 place : {CellCenter(0, 16), CellCenter(8, 16), CellCenter(4, 17) + Vector3{0, 0, 1.5f}}) {
      WalkHeroUpTo(place);
      player.Wait(1);
      const std::optional<Rect> top = hud->TopPanelScreenRect(), hero = bars->PlayerBarScreenRect();
      ASSERT_TRUE(top && hero);
      EXPECT_LE(hero->YMax(), top->YMin()) << window.x << "x" << window.y << " at " << place.x << ", " << place.z;
    }
  }
}

// As a room ends, its number shows under the top row while the hero walks up to the gate and through it: his bar gives
// way under it, where its number sat on the words.
TEST_F(TallRoomScreensTest, ByTheTopGateTheHerosBarGivesWayUnderTheRoomNumber) {
  PlayQuietTallRoom();
  const Ref<HUDScreen> hud = Hud();
  const Ref<HPBarsScreen> bars = Bars();
  RoomLevelView::SetLevelIndex(2);
  for (const Vector3 place :
       {CellCenter(4, 15), CellCenter(4, 16) + Vector3{0, 0, 1}, CellCenter(4, 17) + Vector3{0, 0, 1.5f}}) {
    WalkHeroUpTo(place);
    hud->PlayFadeKeysAnimation();
    player.Wait(0.5f);
    const std::string where = fmt::format("at {}, {}", place.x, place.z);
    const std::optional<Rect> number = hud->RoomNumberScreenRect(), hero = bars->PlayerBarScreenRect();
    ASSERT_TRUE(number && hero) << where;
    EXPECT_LE(hero->YMax(), number->YMin()) << where;
  }
  if (HasFailure()) player.Screenshot(testing::TempDir() + "room_number_gate.png");
}

/// The bars of the hero and the monsters that show now, in screen pixels.
std::vector<Rect> BarsShown(const HPBarsScreen& bars) {
  std::vector<Rect> shown;
  for (const Ref<HealthBar>& bar : bars.GetComponentsInChildren<HealthBar>()) {
    if (bar->GetSceneObject()->ActiveInHierarchy() && !bar.As<WorldHealthBar>())
      shown.push_back(bar->ShownScreenRect());
  }
  return shown;
}

// The line that names a new ability lies over the HUD's top row, beside the pause button: as the fight of a long room
// begins, in any window, it hides neither the monsters by the far wall nor the hero, and the bars keep under it as he
// walks up to the gate, where it once lay over the far rows.
TEST_F(TallRoomScreensTest, TheNewAbilityLineHidesNoneOfTheFight) {
  const Vector2Int before = Screen::Size();
  const ScopeGuard restore([before] { Screen::SetSize(before); });
  // Along the far wall and in the rows before it, where the monsters of a long room stand as its fight begins.
  std::string grid = "s.......s\n.........\n...s.s...\n.........\ns.......s\n";
  for (int row = 5; row < 19; ++row) grid += ".........\n";
  PlayRoom(grid + "....@....\n.........");
  HoldFire();
  for (const Ref<Entity>& monster : Enemies()) Pacify(monster);
  const Ref<HUDScreen> hud = Hud();
  const Ref<Transform> line = hud->GetTransform()->Find("newAbility");
  const Ref<Transform> pause = hud->GetTransform()->Find("pauseButton");
  const Ref<HPBarsScreen> bars = Bars();
  const auto shown = [&] { return line->GetComponent<CanvasGroup>()->alpha > 0; };
  const auto expectClear = [&](const std::string& where) {
    const std::optional<Rect> text = engine::ShownScreenRect(*line);
    ASSERT_TRUE(text) << where;
    const std::vector<Rect> all = BarsShown(*bars);
    EXPECT_GE(all.size(), 7u) << where << ": the hero's and the six monsters'";
    for (const Rect& bar : all)
      EXPECT_FALSE(text->Overlaps(bar)) << where << ": a bar at " << bar.x << "," << bar.y << " under the line";
    EXPECT_FALSE(text->Overlaps(*engine::ShownScreenRect(*pause))) << where << ": the pause button is hidden";
  };

  for (const Vector2Int window : {Vector2Int{540, 960}, {540, 720}, {960, 540}}) {
    Screen::SetSize(window);
    player.Wait(1);
    Get<AbilitiesViewManager>()->OnNewEffectSelect("TrainerHpBoost");
    player.Wait(0.4f);
    ASSERT_TRUE(shown());
    expectClear(fmt::format("{}x{}", window.x, window.y));
    player.Wait(4);
    ASSERT_FALSE(shown());
  }

  // Up the room to the gate and its corners while the line shows.
  Screen::SetSize(before);
  Get<AbilitiesViewManager>()->OnNewEffectSelect("TrainerAttackBoost");
  ASSERT_TRUE(StepUntil(shown, 1)) << "the line comes once the top row has stepped aside";
  for (const Vector3 place : {CellCenter(4, 12), CellCenter(0, 19), CellCenter(8, 19), CellCenter(4, 20)}) {
    Place(Hero(), place);
    player.Wait(0.1f);
    ASSERT_TRUE(shown()) << "The walk outlasted the line";
    const std::optional<Rect> text = engine::ShownScreenRect(*line), hero = bars->PlayerBarScreenRect();
    ASSERT_TRUE(text && hero);
    EXPECT_FALSE(text->Overlaps(*hero)) << "at " << place.x << ", " << place.z;
  }
}

// A flyer by the far wall hovers high over it: its bar keeps under the HUD's top row in a squat window too, and under
// the wave line while a room sends waves, with the hero's as he comes up to the gate.
TEST_F(TallRoomScreensTest, AFlyersBarByTheFarWallKeepsUnderTheTopRowAndTheWaveLineInEveryWindow) {
  const Vector2Int before = Screen::Size();
  const ScopeGuard restore([before] { Screen::SetSize(before); });
  std::string grid = "v..v.v..v\n";
  for (int row = 1; row < 11; ++row) grid += ".........\n";
  PlayRoom(grid + "....@....\n.........", "{v: carrion_vulture}");
  HoldFire();
  for (const Ref<Entity>& monster : Enemies()) Pacify(monster);
  const Ref<HPBarsScreen> bars = Bars();
  const Ref<HUDScreen> hud = Hud();
  for (const bool waves : {false, true}) {
    if (waves) {
      hud->GetWavePanel()->ChangeWaveObjectState(true);
      hud->GetWavePanel()->UpdateWavesCountWithMax(0, 1);
      Place(Hero(), CellCenter(4, 11));
    }
    for (const Vector2Int window : {Vector2Int{540, 960}, {540, 720}, {960, 540}}) {
      const std::string where = fmt::format("{}x{}{}", window.x, window.y, waves ? " with waves" : "");
      Screen::SetSize(window);
      player.Wait(1);
      const std::optional<Rect> above = waves ? hud->WaveLineScreenRect() : hud->TopPanelScreenRect();
      ASSERT_TRUE(above) << where;
      int inView = 0;
      for (const Rect& bar : BarsShown(*bars)) {
        if (bar.YMin() > window.y) continue;
        ++inView;
        EXPECT_LE(bar.YMax(), above->YMin()) << where << ": a bar at " << bar.x << "," << bar.y;
      }
      EXPECT_GE(inView, 5) << where << ": the hero's and the flyers'";
    }
  }
}

TEST_F(TallRoomScreensTest, ByTheTopGateAWordHeldUnderTheWaveLineStepsAsideOfTheHerosHealth) {
  PlayQuietTallRoom();
  player.Wait(1);
  const Ref<HUDScreen> hud = Hud();
  hud->GetWavePanel()->ChangeWaveObjectState(true);
  hud->GetWavePanel()->UpdateWavesCountWithMax(0, 1);
  WalkHeroUpTo(CellCenter(4, 15));
  player.Wait(0.2f);

  // He heals as he strikes a monster just below him: the heals are held under the line, and the blow's word under them.
  const Vector3 hero = PositionOf(Hero());
  const Ref<DamageViewManager> words = Get<DamageViewManager>();
  words->AddDamage(DamageStringScreenData{"+72", hero, "HealDamage"});
  words->AddDamage(DamageStringScreenData{"-2872!", hero - Vector3{0, 0, 1.5f}, "CritDamage"});
  player.Wait(0.05f);
  words->AddDamage(DamageStringScreenData{"+73", hero, "HealDamage"});
  const Ref<HPBarsScreen> bars = Bars();
  const Rect waves = RectTransform::Of(*hud->GetWavePanel())->ScreenRect();
  const auto damage = Damage();
  int blows = 0;
  for (int frame = 0; frame < 20; ++frame) {
    player.Wait(0.02f);
    const Rect health = *bars->PlayerBarScreenRect();
    for (const Ref<DamageUIElement>& element : damage->GetComponentsInChildren<DamageUIElement>()) {
      if (!element->GetSceneObject()->ActiveInHierarchy()) continue;
      const Rect word = LettersOnScreen(*element);
      const std::string& text = element->GetText()->GetText();
      if (text == "-2872!") {
        EXPECT_FALSE(word.Overlaps(health)) << "frame " << frame;
        ++blows;
      }
      EXPECT_FALSE(word.Overlaps(waves)) << text << " at frame " << frame;
    }
  }
  EXPECT_GT(blows, 0) << "the blow's word never showed";
}

TEST_F(RunScreensTest, AMonstersBarWaitsOutOfSightAndComesBackShowingItsHealthAtOnce) {
  const Ref<Entity> monster = Enemies().front();
  const Ref<HPBarsScreen> screen = Bars();
  const Ref<HealthBar> bar = BarOf("Enemy");
  ASSERT_TRUE(bar);
  const auto where = [&] { return RectTransform::Of(*bar)->AnchoredPosition(); };
  const auto filled = [&](const char* part) {
    return RectTransform::Of(*bar->GetTransform()->FindDescendant(part))->AnchorMax().x;
  };
  const auto inSightOf = [&](Vector2 canvas) {
    return std::abs(where().x) < canvas.x / 2 && std::abs(where().y) < canvas.y / 2;
  };
  const Vector2 canvas = RectTransform::Of(*screen)->Size();
  const auto inSight = [&] { return inSightOf(canvas); };
  player.Wait(0.1f);
  ASSERT_TRUE(inSight());

  const Vector3 home = PositionOf(monster);
  Place(monster, home + Vector3{0, 0, 200});
  player.Wait(0.1f);
  const Vector2 parked = where();
  EXPECT_FALSE(inSight()) << "the bar followed its monster off the screen";
  Params(monster).SetFloat(CharacteristicsNames::Health, Health(monster) / 2);
  Place(monster, home + Vector3{0, 0, 300});
  player.Wait(0.1f);
  EXPECT_EQ(where(), parked) << "out of sight, it waits where it was";
  EXPECT_FLOAT_EQ(filled("bar"), 1);

  // A taller window brings the place where the bar waits into the canvas, though its monster, far beyond, stays out of
  // sight: the bar must not be left showing there.
  const Vector2Int window = Screen::Size();
  Place(monster, home + Vector3{0, 0, 5000});
  Screen::SetSize({window.x, window.y * 16 / 5});
  player.Wait(0.1f);
  const bool stale = inSightOf(RectTransform::Of(*screen)->Size()) && where() == parked;
  Screen::SetSize(window);
  player.Wait(0.1f);
  EXPECT_FALSE(stale) << "a taller window showed the bar where it had waited";

  Place(monster, home);
  player.Wait(0.1f);
  EXPECT_TRUE(inSight()) << "it came back with its monster";
  EXPECT_FLOAT_EQ(filled("bar"), 0.5f);
  EXPECT_FLOAT_EQ(filled("deltaBar"), 0.5f) << "what it took out of sight is not played back";
}

// A hit shows on the bar at once, and the paler trail behind it follows. Refreshed every frame, the trail sets off
// again each time from where it has got to: it closes in ever more slowly, still short of the bar when one trail's time
// has passed, and rests once it has caught up.
TEST_F(RunScreensTest, AMonstersTrailClosesInOnItsBarEverMoreSlowlyAndThenRests) {
  const Ref<Entity> monster = Enemies().front();
  const Ref<HealthBar> bar = BarOf("Enemy");
  ASSERT_TRUE(bar);
  const auto filled = [&](const char* part) {
    return RectTransform::Of(*bar->GetTransform()->FindDescendant(part))->AnchorMax().x;
  };
  player.Wait(0.1f);
  ASSERT_FLOAT_EQ(filled("deltaBar"), 1);

  Params(monster).SetFloat(CharacteristicsNames::Health, Health(monster) * 0.7f);
  player.Wait(0.1f);
  EXPECT_NEAR(filled("bar"), 0.7f, 1e-5f);
  std::vector<float> gaps;
  for (int step = 0; step < 4; ++step) {
    gaps.push_back(filled("deltaBar") - 0.7f);
    player.Wait(0.2f);
  }
  EXPECT_GT(gaps.back(), 0.01f) << "past one trail's time, it is still behind";
  for (size_t i = 1; i < gaps.size(); ++i) {
    EXPECT_LT(gaps[i], gaps[i - 1]) << i;
    // Each stretch closes part of what is left, never nearly all of it.
    EXPECT_GT(gaps[i], gaps[i - 1] * 0.25f) << i;
  }

  player.Wait(4);
  const float rest = filled("deltaBar");
  EXPECT_NEAR(rest, 0.7f, 1e-4f);
  player.Wait(1);
  EXPECT_EQ(filled("deltaBar"), rest) << "once caught up, a refresh starts nothing";

  // The next hit sets the trail off again.
  Params(monster).SetFloat(CharacteristicsNames::Health, Health(monster) * 0.5f);
  player.Wait(0.3f);
  EXPECT_NEAR(filled("bar"), 0.35f, 1e-5f);
  EXPECT_LT(filled("deltaBar"), rest - 0.05f);
  EXPECT_GT(filled("deltaBar"), 0.36f);
  player.Wait(5);
  EXPECT_NEAR(filled("deltaBar"), 0.35f, 1e-4f);
}

struct OfferCase {
  std::string npc;
  /// What the player touches, one after the other.
  std::vector<std::string> taps;
  /// The devil's gift is paid for out of the hero's health.
  bool costsHealth = false;
};

void PrintTo(const OfferCase& offer, std::ostream* out) { *out << offer.npc; }
std::string OfferName(const testing::TestParamInfo<OfferCase>& info) { return info.param.npc; }

// The gunsmith's first gift ever is free, so its button plays no video.
const OfferCase kSharper{"StartSharper", {"acceptButton", "slot2"}}, kDemon{"Demon", {"positiveButton"}, true},
    kAngel{"Angel", {"card2"}}, kGunsmith{"Gunsmith", {"adsButton"}};

class EncounterScreensTest : public RoomTest, public testing::WithParamInterface<OfferCase> {
 protected:
  void Meet(const std::string& npc, bool gunsmithKnowsTheHero = false) {
    PlayRoom("....N....", "{N: {npc: " + npc + "}}");
    Get<SaveGame>()->IsNotFirstMeetingWithGunsmith = gunsmithKnowsTheHero;
    player.Wait(3);
    WalkHeroUpTo(CellCenter(4, 0));
    player.Wait(3);
  }

  static size_t Picks() { return Get<AbilitiesPoolManager>()->PoolData->PickedAbilities.size(); }
  static float MaxHealth() { return Params(Hero()).FloatOr("healthMax"); }
};

TEST_P(EncounterScreensTest, GiveOneAbilityAndLetTheHeroGo) {
  const OfferCase& offer = GetParam();
  Meet(offer.npc);
  const size_t before = Picks();
  const float health = MaxHealth();
  for (const std::string& target : offer.taps) {
    player.Tap(target);
    player.Wait(3);
  }
  EXPECT_EQ(Picks(), before + 1);
  EXPECT_EQ(MaxHealth() < health, offer.costsHealth);
  EXPECT_TRUE(HeroIsFree());
}

INSTANTIATE_TEST_SUITE_P(Offers, EncounterScreensTest, testing::Values(kSharper, kDemon, kAngel, kGunsmith), OfferName);

// Each of them greets the hero with a sound of his own as his offer opens: the gunsmith's opened in silence.
TEST_P(EncounterScreensTest, EachOfferOpensWithASoundOfItsOwn) {
  std::set<std::string> sounds;
  Audio::Started().Subscribe(kNoOwner, [&](const std::string& path) {
    if (path.starts_with("event:/UI/GamePlayUI/")) sounds.insert(path);
  });
  Meet(GetParam().npc);
  EXPECT_EQ(sounds.size(), 1u) << testing::PrintToString(sounds);
}

// The gift, once taken, answers with a sound on the hero as its light rises: the devil's bargain was sealed in silence.
// The card sharper is not among them: his cards sound as they are dealt.
class GiftScreensTest : public EncounterScreensTest {};

TEST_P(GiftScreensTest, AGiftTakenSoundsOnTheHero) {
  const OfferCase& offer = GetParam();
  Meet(offer.npc);
  std::set<std::string> sounds;
  Audio::Started().Subscribe(kNoOwner, [&](const std::string& path) {
    if (path.starts_with("event:/Game/NPC/")) sounds.insert(path);
  });
  for (const std::string& target : offer.taps) {
    player.Tap(target);
    player.Wait(3);
  }
  EXPECT_EQ(sounds.size(), 1u) << testing::PrintToString(sounds);
}
INSTANTIATE_TEST_SUITE_P(Gifts, GiftScreensTest, testing::Values(kDemon, kAngel, kGunsmith), OfferName);

// His gift wears the colour of its kind, as it will in the pause once it is taken, whichever the gift.
TEST_F(EncounterScreensTest, TheGunsmithsGiftWearsTheColourOfItsKind) {
  PlayRoom("....N....", "{N: {npc: Gunsmith}}");
  Get<LocalDataBase>()->PlayerProgress->LastShrineAbility = "TrainerHpBoost";
  player.Wait(3);
  WalkHeroUpTo(CellCenter(4, 0));
  player.Wait(3);

  const Ref<Transform> card = Get<ScreenManager>()
                                  ->GetLoadedScreen(ScreensNames::GunsmithScreen)
                                  ->GetTransform()
                                  ->FindDescendant("abilityChoosePanel");
  ASSERT_TRUE(card);
  EXPECT_EQ(card->FindDescendant("tile")->GetComponent<Image>()->color, PaletteColor("green"));
  EXPECT_EQ(card->FindDescendant("label")->GetComponent<Text>()->color, PaletteColor("green"));
}

// A game closed over his first offer saves, and its run comes back with him still to meet: the gift must still be free.
TEST_F(EncounterScreensTest, TheGunsmithsFreeGiftIsSpentOnlyAsItIsTaken) {
  Meet("Gunsmith");
  Get<ISaveGameManager>()->Save();
  EXPECT_FALSE(StoredSave()->IsNotFirstMeetingWithGunsmith) << "the offer on screen spent the free gift";
  EXPECT_FALSE(player.CanTap("negativeButton")) << "a free gift has nothing to refuse";

  const size_t before = Picks();
  player.Tap("adsButton");
  EXPECT_TRUE(player.WaitUntil(HeroIsFree, 15));
  EXPECT_EQ(Picks(), before + 1);
  EXPECT_TRUE(StoredSave()->IsNotFirstMeetingWithGunsmith) << "the gift taken was not stored as given";
}

// Escape takes his free gift, as it takes a chest, and refuses the one that costs a video rather than playing it.
TEST_F(EncounterScreensTest, EscapeTakesTheGunsmithsFreeGift) {
  Meet("Gunsmith");
  const size_t before = Picks();
  player.Key("escape");
  EXPECT_TRUE(player.WaitUntil(HeroIsFree, 15)) << "Escape left the free gift on screen";
  EXPECT_EQ(Picks(), before + 1);
}

TEST_F(EncounterScreensTest, EscapeRefusesTheGunsmithsGiftThatCostsAVideo) {
  Meet("Gunsmith", true);
  const size_t before = Picks();
  player.Key("escape");
  EXPECT_TRUE(player.WaitUntil(HeroIsFree, 15)) << "Escape left the offer on screen";
  EXPECT_FALSE(player.CanTap("skipVideo")) << "Escape played the video";
  EXPECT_EQ(Picks(), before) << "Escape took the gift that costs a video";
}

TEST_F(EncounterScreensTest, TheGunsmithAsksForAVideoOnceHeKnowsTheHero) {
  Meet("Gunsmith", true);
  const size_t before = Picks();
  EXPECT_TRUE(player.CanTap("negativeButton")) << "a gift that costs a video can be refused";

  player.Tap("adsButton");
  player.Wait(1);
  player.Tap("skipVideo");
  player.Wait(1);
  EXPECT_EQ(Picks(), before) << "a video cut short paid out";
  ASSERT_TRUE(player.CanTap("adsButton")) << "the offer went with the video";

  player.Tap("adsButton");
  EXPECT_TRUE(player.WaitUntil(HeroIsFree, 15));
  EXPECT_EQ(Picks(), before + 1);
}

}  // namespace
}  // namespace torvane
