#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/serial/json.h"
#include "engine/text/palette.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_faults.h"
#include "engine/ui/text.h"
#include "game/battle/components/state_components.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/effects/effects_book.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/save/serializable_save_game.h"
#include "game/ui/run/abilities/ability_texts.h"
#include "game/ui/run/abilities/ability_views.h"
#include "game/ui/run/offers/encounter_screen_data.h"
#include "game/ui/run/sharper/sharper_config.h"
#include "support/game/run_screens_test.h"
#include "support/text_lines.h"
#include "support/window_shapes.h"

namespace torvane {
namespace {

/// The card sharper's and the shrine's screens, called as their encounters call them.
class OfferScreensTest : public RunScreensTest {
 protected:
  /// The card sharper's screen, his table and his cards.
  static Ref<Transform> SharpersScreen() {
    return Get<ScreenManager>()->GetLoadedScreen(ScreensNames::GamblerAbilityChooseScreen)->GetTransform();
  }
};

TEST_F(OfferScreensTest, TheSharperGivesHisTrueCardAndSellsAnotherRound) {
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
  player.Wait(1);  // the table fades
  EXPECT_FALSE(IsOpen(ScreensNames::GamblerAbilityChooseScreen));
}

// The round's card reaches the run's file only once it is given. A save that lands before, as the phone is put away
// while the cards are shuffled, must not hold the gems spent: a game closed then would have lost them for nothing.
TEST_F(OfferScreensTest, TheGemsForAnotherRoundAreSpentAsItsCardIsGiven) {
  view->CallDarkGambler(KeepCard(), {});
  TapWhenReady("acceptButton");
  TapWhenReady("slot1");
  player.Wait(kGameSeconds);
  Get<SaveGame>()->Consumables->SetGems(30);
  view->CallBadSharperAgain(KeepCard(), {}, PanelType::ForCurrency);
  TapWhenReady("acceptButton");
  Application::Current().SetPaused(true);
  EXPECT_EQ(StoredSave()->Consumables->Gems(), 30);
  Application::Current().SetPaused(false);

  TapWhenReady("slot3");
  player.Wait(kGameSeconds);
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(Get<SaveGame>()->Consumables->Gems(), 5);
}

TEST_F(OfferScreensTest, TheSharperShowsTheWonCardWithItsNameBeforeHeGivesIt) {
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

// The name stands a second before the prize is given, too short to read alone: the table fades slowly after it, the
// name still on it, rather than going in a blink.
TEST_F(OfferScreensTest, TheWonCardsNameStaysAsTheTableFades) {
  view->CallUsualGambler(KeepCard(), {});
  TapWhenReady("acceptButton");
  TapWhenReady("slot3");
  for (int step = 0; cards.empty() && step < 100; ++step) player.Wait(0.05f);
  ASSERT_EQ(cards.size(), 1u);
  ASSERT_TRUE(std::holds_alternative<std::string>(cards[0]));
  const std::string name = Helpers::TryGetTranslation(std::get<std::string>(cards[0]), "abilities");
  player.Wait(0.3f);
  const Json shown = player.Ui();
  EXPECT_TRUE(std::ranges::any_of(shown.Items(),
                                  [&](const Json& element) {
                                    return element["name"].AsString() == "cardTitle" &&
                                           element["text"].AsString() == name;
                                  }))
      << name << " went with the prize: " << shown.Dump();
  player.Wait(kGameSeconds);
  EXPECT_FALSE(IsOpen(ScreensNames::GamblerAbilityChooseScreen));
}

// His name heads a screen as tall as the window over the run's HUD: in every shape of window it stands clear of the
// dimmed level bar there, and nothing he shows, his cards face down or the one won with its name, is cut or crowded.
TEST_F(OfferScreensTest, TheSharperReadsClearlyOverTheRunInEveryWindow) {
  const Ref<RectTransform> bar = RectTransform::Of(*Hud()->GetTransform()->Find("expBar"));
  for (const Vector2Int window :
       {Vector2Int{540, 960}, {720, 1280}, {900, 1000}, {1280, 720}, {600, 600}, {2560, 1080}}) {
    Screen::SetSize(window);
    player.Wait(0.2f);
    const std::string shape = ShapeName(window);
    view->CallUsualGambler(KeepCard(), {});
    player.Wait(kOpeningSeconds);
    const Ref<Transform> screen = SharpersScreen();
    const Rect ribbon = RectTransform::Of(*screen->FindDescendant("ribbon"))->ScreenRect();
    EXPECT_GT(bar->ScreenRect().y - ribbon.YMax(), bar->ScreenRect().height / 4) << shape;
    EXPECT_THAT(FindLayoutFaults(kSmallestText), testing::IsEmpty()) << "his offer at " << shape;
    TapAndWait("acceptButton");
    EXPECT_THAT(FindLayoutFaults(kSmallestText), testing::IsEmpty()) << "his cards at " << shape;
    player.Tap("slot4");
    player.Wait(1.6f);
    EXPECT_THAT(FindLayoutFaults(kSmallestText), testing::IsEmpty()) << "the card won at " << shape;
    player.Wait(kGameSeconds);
    ASSERT_FALSE(IsOpen(ScreensNames::GamblerAbilityChooseScreen)) << shape;
  }
}

// A card's bubble, before the game, opens toward the table's middle: over the upper row's cards it would stand on the
// sharper's name and his question.
TEST_F(OfferScreensTest, ACardsTooltipLeavesHisNameAndQuestionInView) {
  const WindowSizeScope windowSize;
  for (const Vector2Int window : {Vector2Int{540, 960}, {900, 1000}, {1280, 720}}) {
    Screen::SetSize(window);
    player.Wait(0.2f);
    const std::string shape = ShapeName(window);
    view->CallUsualGambler(KeepCard(), {});
    player.Wait(kOpeningSeconds);
    const Ref<Transform> screen = SharpersScreen();
    for (const char* slot : {"slot1", "slot2", "slot3", "slot4", "slot5", "slot6"}) {
      player.Tap(slot);
      player.Wait(0.5f);
      ASSERT_TRUE(player.IsScreenOpen(ScreensNames::Tooltip)) << slot << " at " << shape;
      const Ref<Transform> tooltip = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Tooltip)->GetTransform();
      const Rect bubble = RectTransform::Of(*tooltip->FindDescendant("panel"))->ScreenRect();
      for (const char* name : {"ribbon", "question"})
        EXPECT_FALSE(bubble.Overlaps(RectTransform::Of(*screen->FindDescendant(name))->ScreenRect()))
            << slot << "'s bubble on the " << name << " at " << shape;
      Get<ScreenManager>()->CloseScreen(ScreensNames::Tooltip);
      player.Wait(0.3f);
    }
    TapAndWait("acceptButton");
    player.Tap("slot4");
    player.Wait(1.6f + kGameSeconds);
    ASSERT_FALSE(IsOpen(ScreensNames::GamblerAbilityChooseScreen)) << shape;
  }
}

// The won card's words wrap as a choice's cards do, their lines balanced: a word alone on the last line, as "nearby."
// under a line as wide as the box, reads as an afterthought, and in a wide window the box reaches nearly to its edge.
TEST_F(OfferScreensTest, TheWonCardsWordsLeaveNoWordAloneOnTheirLastLine) {
  view->CallUsualGambler(KeepCard(), {});
  TapWhenReady("acceptButton");
  TapWhenReady("slot4");
  player.Wait(1.6f);
  const Ref<Text> words = SharpersScreen()->FindDescendant("cardDescription")->GetComponent<Text>();
  words->SetText("Lightning leaps from your target to those nearby.");
  ASSERT_EQ(words->Layout().lineCount, 2);
  const std::string last = LastLineOf(*words);
  EXPECT_NE(last.find(' '), std::string::npos) << "its last line: " << last;
  player.Wait(kGameSeconds);
}

TEST_F(OfferScreensTest, ASharperWithoutCardsLetsTheRunGoOn) {
  ExpectError("Couldn't find chest");
  ExpectError("No card can be won");
  Get<SharperConfig>()->Container.AbilitiesChestWithFakes = "NoSuchChest";
  view->CallUsualGambler(KeepCard(), {});
  player.Wait(kOpeningSeconds);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(cards[0]));
  EXPECT_FALSE(IsOpen(ScreensNames::GamblerAbilityChooseScreen));
}

TEST_F(OfferScreensTest, AShrineWithOnlyOneBlessingOffersOnlyItsCard) {
  const auto data = New<BlessingScreenData>();
  data->SecondEffect = Get<EffectsBook>()->PlayerPassiveEffects.front();
  int picked = 0;
  data->OnFirstAbilityPicked = {kNoOwner, [] { ADD_FAILURE() << "the card without a blessing was picked"; }};
  data->OnSecondAbilityPicked = {kNoOwner, [&picked] { ++picked; }};
  Get<ScreenManager>()->ShowScreen(ScreensNames::BlessingScreen, data);
  player.Wait(kOpeningSeconds);
  EXPECT_FALSE(player.CanTap("card1"));
  TapAndWait("card2");
  EXPECT_EQ(picked, 1);
  EXPECT_FALSE(IsOpen(ScreensNames::BlessingScreen));
}

// A devil who drew nothing offers a stand-in, which must be an ability that his card can show, never one that works
// unseen and has neither icon nor words.
TEST_F(OfferScreensTest, ADevilsStandInOfferIsAlwaysAnAbilityHisCardCanShow) {
  const EffectsBook::Effects& abilities = Get<EffectsBook>()->PlayerPassiveEffects;
  ASSERT_TRUE(std::ranges::any_of(abilities, [](const auto& effect) {
    return !AbilityTexts::IsShown(effect->EffectTypeName());
  })) << "no unseen ability is left to leave out";
  Get<ScreenManager>()->ShowScreen(
      ScreensNames::Devil, New<DevilsOfferData>(Action<Ref<BaseEffect>>(), 10.0f, Action<>(), nullptr, Action<>()));
  player.Wait(kOpeningSeconds);
  const auto card =
      Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Devil)->GetComponentInChildren<ChooseAbilityElement>();
  ASSERT_TRUE(card);
  for (size_t draw = 0; draw < 40 * abilities.size(); ++draw) {
    const std::string name = card->GetRandomEffect()->EffectTypeName();
    ASSERT_TRUE(AbilityTexts::IsShown(name)) << name << " at draw " << draw;
  }
}

struct OfferCase {
  std::string npc;
  /// What the player touches, one after the other.
  std::vector<std::string> taps;
  /// His offer, and the ribbon that heads it, which must leave him whole.
  std::string screen;
  std::string ribbon;
};

void PrintTo(const OfferCase& offer, std::ostream* out) { *out << offer.npc; }
std::string OfferName(const testing::TestParamInfo<OfferCase>& info) { return info.param.npc; }

// The gunsmith's first gift ever is free, so its button plays no video.
const OfferCase kSharper{"StartSharper", {"acceptButton", "slot2"}, ScreensNames::GamblerAbilityChooseScreen, "ribbon"},
    kDemon{"Demon", {"positiveButton"}, ScreensNames::Devil, "header"},
    kAngel{"Angel", {"card2"}, ScreensNames::BlessingScreen, "ribbon"},
    kGunsmith{"Gunsmith", {"adsButton"}, ScreensNames::GunsmithScreen, "header"};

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

  struct SharperAtHisTable {
    Ref<Transform> screen;
    Ref<Entity> sharper;
  };

  /// From about 3:2 on, the sharper's table stands beside him, in a column of its own.
  static bool BesideHisTable(Vector2Int window) { return window.x * 20 >= window.y * 31; }

  /// Where the sharper whose feet stand there in the view reaches to at his right, in screen pixels: his arms and coat
  /// reach about a tenth of the window's height to each side of his feet.
  static float HisRightSide(Vector3 feet, Vector2Int window) {
    return (feet.x + 0.1f * static_cast<float>(window.y) / static_cast<float>(window.x)) * static_cast<float>(window.x);
  }

  // Meets the card sharper, whose screen opens over him.
  SharperAtHisTable MeetTheSharper() {
    Meet("CardSharper");
    const Ref<Transform> screen =
        Get<ScreenManager>()->GetLoadedScreen(ScreensNames::GamblerAbilityChooseScreen)->GetTransform();
    EXPECT_TRUE(screen->GetSceneObject()->ActiveInHierarchy());
    return {screen, Entities()->QueryEntities<NeutralNpcComponent>(EntityGroupNames::NeutralNpc).ToList().at(0)};
  }
};

INSTANTIATE_TEST_SUITE_P(Offers, EncounterScreensTest, testing::Values(kSharper, kDemon, kAngel, kGunsmith), OfferName);

// Each of them greets the hero with a sound of his own as his offer opens, the gunsmith too: none opens in silence.
TEST_P(EncounterScreensTest, EachOfferOpensWithASoundOfItsOwn) {
  std::set<std::string> sounds;
  Audio::Started().Subscribe(kNoOwner, [&](const std::string& path) {
    if (path.starts_with("event:/UI/GamePlayUI/")) sounds.insert(path);
  });
  Meet(GetParam().npc);
  EXPECT_EQ(sounds.size(), 1u) << testing::PrintToString(sounds);
}

// The gift, once taken, answers with a sound on the hero as its light rises, the devil's bargain too: none is sealed in
// silence. The card sharper is not among them: his cards sound as they are dealt.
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

// Each neutral's name or offer is headed by the same gold ribbon, the card sharper's too: his name on a green one, the
// colour of the answers below it, would read as a button to press.
TEST_P(EncounterScreensTest, HisOfferIsHeadedByTheRibbonTheOthersWear) {
  Meet(GetParam().npc);
  const Ref<Transform> screen = Get<ScreenManager>()->GetLoadedScreen(GetParam().screen)->GetTransform();
  ASSERT_TRUE(screen->GetSceneObject()->ActiveInHierarchy());
  EXPECT_EQ(screen->FindDescendant(GetParam().ribbon)->GetComponent<Image>()->color, PaletteColor("gold"));
}

// Each neutral's close-up shows him whole over his offer in any window, as it does on a phone: in a wide one the view
// is less tall, and a dialog in its middle would cover the gunsmith from the chin down and the angel's feet, and the
// devil's dialog, taller for his price, would cover his feet in every window. The card sharper is not among them: from
// 4:5 on his name stands beside him rather than under his feet (below).
class NeutralsStandWholeTest : public EncounterScreensTest {};

TEST_P(NeutralsStandWholeTest, HeStandsWholeAboveHisOfferInEveryWindow) {
  const OfferCase& offer = GetParam();
  const WindowSizeScope windowSize;
  Meet(offer.npc);
  const Ref<Transform> screen = Get<ScreenManager>()->GetLoadedScreen(offer.screen)->GetTransform();
  ASSERT_TRUE(screen->GetSceneObject()->ActiveInHierarchy());
  const Ref<Entity> neutral =
      Entities()->QueryEntities<NeutralNpcComponent>(EntityGroupNames::NeutralNpc).ToList().at(0);
  for (const Vector2Int window : kEveryWindowShape) {
    Screen::SetSize(window);
    player.Wait(0.5f);
    const std::string where = ShapeName(window);
    const Vector3 feet = Camera::Main()->WorldToViewportPoint(PositionOf(neutral));
    const float ribbonTop = RectTransform::Of(*screen->FindDescendant(offer.ribbon))->ScreenRect().YMax();
    EXPECT_GT(feet.y * static_cast<float>(window.y), ribbonTop) << where;
    EXPECT_LT(feet.y, 1) << where;
  }
}
INSTANTIATE_TEST_SUITE_P(Neutrals, NeutralsStandWholeTest, testing::Values(kDemon, kAngel, kGunsmith), OfferName);

// Narrower than about 3:2 the card sharper stands whole over his table, as the others do over their offers: with his
// name over his face, his question over his chest and his cards over the rest of him, the player would see a table and
// not the man. In a tall window all of it stands under his feet. From 4:5 on the canvas is too low for that: his cards
// and answers stand below him, his name and question beside him at the right, clear of his arms and coat.
TEST_F(EncounterScreensTest, TheSharperStandsWholeOverHisTableInANarrowerWindow) {
  const WindowSizeScope windowSize;
  const auto [screen, sharper] = MeetTheSharper();
  ASSERT_FALSE(HasFailure());
  int squat = 0;
  for (const Vector2Int window : kEveryWindowShape) {
    if (BesideHisTable(window)) continue;
    Screen::SetSize(window);
    player.Wait(0.5f);
    const std::string where = ShapeName(window);
    const Vector3 feet = Camera::Main()->WorldToViewportPoint(PositionOf(sharper));
    const bool tall = window.x * 5 < window.y * 4;
    squat += tall ? 0 : 1;
    EXPECT_GT(feet.y * static_cast<float>(window.y),
              RectTransform::Of(*screen->FindDescendant(tall ? "ribbon" : "table"))->ScreenRect().YMax())
        << where;
    EXPECT_LT(feet.y, 1) << where;
    const float hisRightSide = HisRightSide(feet, window);
    if (!tall) {
      for (const char* name : {"ribbon", "question"})
        EXPECT_GT(RectTransform::Of(*screen->FindDescendant(name))->ScreenRect().x, hisRightSide)
            << name << " at " << where;
    }
    EXPECT_THAT(FindLayoutFaults(kSmallestText), testing::IsEmpty()) << where;
  }
  EXPECT_GE(squat, 3);
}

// A window about 3:2 or wider leaves bare ground on each side of him: his name, his question, his cards and his answers
// stand there in a column clear of him, rather than over him on a table across the middle.
TEST_F(EncounterScreensTest, TheSharperStandsWholeBesideHisTableInAWideWindow) {
  const WindowSizeScope windowSize;
  const auto [screen, sharper] = MeetTheSharper();
  ASSERT_FALSE(HasFailure());
  for (const Vector2Int window : kEveryWindowShape) {
    if (!BesideHisTable(window)) continue;
    Screen::SetSize(window);
    player.Wait(0.5f);
    const std::string where = ShapeName(window);
    const Vector3 feet = Camera::Main()->WorldToViewportPoint(PositionOf(sharper));
    EXPECT_GT(feet.y, 0.5f) << where;
    const float hisRightSide = HisRightSide(feet, window);
    int shown = 0;
    for (const char* name : {"ribbon", "question", "table", "justPlay", "forVideo", "playOrLeave", "forGems"}) {
      const Ref<Transform> element = screen->FindDescendant(name);
      if (!element->GetSceneObject()->ActiveInHierarchy()) continue;
      ++shown;
      EXPECT_GT(RectTransform::Of(*element)->ScreenRect().x, hisRightSide) << name << " at " << where;
    }
    EXPECT_EQ(shown, 4) << where;
    EXPECT_THAT(FindLayoutFaults(kSmallestText), testing::IsEmpty()) << where;
  }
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
