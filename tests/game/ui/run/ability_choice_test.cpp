#include "engine/base/strings.h"
#include "engine/render/bitmap.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/scene/transform.h"
#include "engine/text/palette.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shown_elements.h"
#include "engine/ui/text.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/progression/core_progressions_config.h"
#include "game/effects/abilities/abilities_pool_data.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/run/death/death_factory.h"
#include "game/save/save_game.h"
#include "game/save/serializable_save_game.h"
#include "game/ui/run/abilities/choose_ability_data.h"
#include "support/game/run_screens_test.h"
#include "support/window_shapes.h"

namespace torvane {
namespace {

class AbilityChoiceTest : public RunScreensTest {};

TEST_F(AbilityChoiceTest, ARerollCostsGemsAndReplacesTheSavedOffer) {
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

TEST_F(AbilityChoiceTest, ClearingARoomLevelsTheHeroUpAndHisRerollIsPaidInGems) {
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

// The offer's ribbon heads a column as tall as a wide window, whose top is the HUD's: it must stand clear of the dimmed
// level bar there rather than touch it.
TEST_F(AbilityChoiceTest, TheRibbonStandsClearOfTheLevelBarInEveryWindow) {
  const Task<> choice = Offer();
  player.Wait(kOpeningSeconds);
  const Ref<Transform> screen = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::AbilityChoose)->GetTransform();
  const Ref<RectTransform> ribbon = RectTransform::Of(*screen->FindDescendant("ribbon"));
  const Ref<RectTransform> bar = RectTransform::Of(*Hud()->GetTransform()->Find("expBar"));
  for (const Vector2Int window : {Vector2Int{1280, 720}, Vector2Int{600, 600}, Vector2Int{540, 960}}) {
    Screen::SetSize(window);
    player.Wait(0.2f);
    EXPECT_GT(bar->ScreenRect().y - ribbon->ScreenRect().YMax(), bar->ScreenRect().height / 4) << ShapeName(window);
  }
  TapWhenReady("card1");
  Await(choice);
}

// The offer's gems lie over the fight's gold, which stays on the HUD under it: faded with the cards, the two counters'
// numbers and icons would show through each other as the screen opens and closes.
TEST_F(AbilityChoiceTest, TheGemsHideTheGoldBeneathThemAsTheScreenFadesInAndOut) {
  Get<SaveGame>()->NormalGameProgress.LastUnlockedChapterIndex = 1;
  Get<SaveGame>()->Consumables->SetGems(50);
  const Ref<Transform> gold = Hud()->GetTransform()->Find("gold");
  const Ref<Transform> screen = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::AbilityChoose)->GetTransform();
  const Ref<Transform> gems = screen->FindDescendant("topResourcesPanel");
  // The gems' least opacity, or none while they are not drawn.
  const auto gemsAlpha = [&]() -> std::optional<float> {
    std::optional<float> alpha;
    for (const ShownElement& element : CollectShownElements()) {
      if (element.rect->GetTransform()->IsChildOf(gems)) alpha = std::min(alpha.value_or(1.0f), element.alpha);
    }
    return alpha;
  };
  int fading = 0;
  const auto gemsCoverTheGold = [&] {
    const std::optional<float> alpha = gemsAlpha();
    if (!alpha) return;
    const Ref<CanvasGroup> content = screen->Find("screenContent")->GetComponent<CanvasGroup>();
    if (content->alpha > 0 && content->alpha < 1) ++fading;
    EXPECT_EQ(*alpha, 1) << "with the cards at " << content->alpha;
    EXPECT_TRUE(RectTransform::Of(*gems)->ScreenRect().Contains(RectTransform::Of(*gold)->ScreenRect().Center()));
  };
  const Task<> choice = Offer();
  ASSERT_TRUE(StepUntil(
      [&] {
        gemsCoverTheGold();
        return fading > 0 && screen->Find("screenContent")->GetComponent<CanvasGroup>()->alpha == 1;
      },
      kOpeningSeconds));
  player.Wait(kOpeningSeconds);
  player.Tap("card1");
  ASSERT_TRUE(StepUntil(
      [&] {
        gemsCoverTheGold();
        return !gemsAlpha();
      },
      kOpeningSeconds));
  EXPECT_GT(fading, 1) << "the cards fade in and out";
  Await(choice);
}

// The coin is wider than the gem over it, and hangs out of the pill as the gem does: nothing of the gold under the
// gems of the ability choice and of the last chance may show, in a tall window or a wide one, or the coin's dimmed rim
// rings the gem.
TEST_F(AbilityChoiceTest, NothingOfTheGoldShowsRoundTheGems) {
  const WindowSizeScope windowSize;
  Get<SaveGame>()->NormalGameProgress.LastUnlockedChapterIndex = 1;
  Get<SaveGame>()->Consumables->SetGems(50);
  const Ref<Transform> gold = Hud()->GetTransform()->Find("gold");
  const auto expectTheGoldHidden = [&](const std::string& screen) {
    for (const Vector2Int window : {Vector2Int{720, 1280}, {2560, 1080}}) {
      Screen::SetSize(window);
      player.Wait(0.5f);
      const Bitmap shown = Graphics::Screenshot();
      gold->GetComponent<CanvasGroup>()->alpha = 0;
      const Bitmap hidden = Graphics::Screenshot();
      gold->GetComponent<CanvasGroup>()->alpha = 1;
      const Rect rect = RectTransform::Of(*gold)->ScreenRect();
      float most = 0;
      for (int x = ToInt(rect.XMin()) - 4; x <= ToInt(rect.XMax()) + 4; ++x) {
        for (int y = ToInt(rect.YMin()) - 4; y <= ToInt(rect.YMax()) + 4; ++y) {
          const Color a = ScreenPixel(shown, x, y), b = ScreenPixel(hidden, x, y);
          most = std::max({most, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
      }
      const std::string where = fmt::format("{}_{}x{}", screen, window.x, window.y);
      EXPECT_LT(most, 0.02f) << where << ": the gold shows under the gems";
      if (most >= 0.02f) shown.SavePng(testing::TempDir() + where + ".png");
    }
  };
  const Task<> choice = Offer();
  player.Wait(kOpeningSeconds);
  expectTheGoldHidden(ScreensNames::AbilityChoose);
  player.Tap("card1");
  Await(choice);
  Progress().SetReviveCount(1);
  Get<DeathFactory>()->KillEntity(Hero()->Id);
  player.WaitScreen(ScreensNames::ReviveScreen);
  player.Wait(kOpeningSeconds);
  expectTheGoldHidden(ScreensNames::ReviveScreen);
  player.Tap("negativeButton");
  player.WaitScreen(ScreensNames::RewardDialogScreen, 5);
}

TEST_F(AbilityChoiceTest, AFailedOfferIsNotSavedAndDoesNotEndTheOneBehindIt) {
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

// A long chapter gives a level again and again, and the offer's chest leaves out what the hero has taken as often as
// he may: however many he holds, a level still deals three cards, each of another ability.
TEST_F(AbilityChoiceTest, AHeroWhoHasTakenEveryAbilityToItsLimitIsStillDealtThreeCards) {
  const Ref<AbilitiesPoolManager> pool = Get<AbilitiesPoolManager>();
  for (const Shared<BaseEffect>& ability : Get<EffectsBook>()->PlayerPassiveEffects) {
    for (int pick = 0; pick < 5; ++pick) pool->PickAbility(ability->EffectTypeName(), AbilitySource::LevelUp);
  }
  for (int level = 0; level < 3; ++level) {
    const Task<> choice = Offer();
    player.Wait(kOpeningSeconds);
    const Names offer = Progress().AbilitiesReadyToReceive.value_or(Names());
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_EQ(std::set(offer.begin(), offer.end()).size(), 3u) << fmt::format("{}", fmt::join(offer, ", "));
    player.Tap("card1");
    Await(choice);
  }
  EXPECT_EQ(taken.size(), 3u);
}

TEST_F(AbilityChoiceTest, ACardThatNamesNoEffectClosesTheScreenWithoutAGift) {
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
TEST_F(AbilityChoiceTest, AnAbilityWearsTheColourOfItsKindOnWhicheverCardItIsDealt) {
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

// A card's words may name another ability, which a player looks for by its name: they break their lines between words,
// but never inside that name, in any shape of window.
TEST_F(AbilityChoiceTest, ACardsWordsKeepTheNameOfAnotherAbilityOnOneLine) {
  const std::string named = Helpers::TryGetTranslation("SecondWind", "abilities");
  for (const Vector2Int window :
       {Vector2Int{540, 960}, Vector2Int{720, 1280}, Vector2Int{500, 1100}, Vector2Int{1280, 720}}) {
    Screen::SetSize(window);
    const Task<> choice = Offer({"HealingBoost", "FireShot", "FrostShot"});
    player.Wait(kOpeningSeconds);
    const Ref<Text> words = Get<ScreenManager>()
                                ->GetLoadedScreen(ScreensNames::AbilityChoose)
                                ->GetTransform()
                                ->FindDescendant("card1")
                                ->FindDescendant("description")
                                ->GetComponent<Text>();
    // The lines as they are laid, each the letters whose pens stand on one baseline, without the spaces. A glyph tells
    // which of the text's characters it draws, and the English words have one byte each.
    const std::string characters = words->PlainText();
    std::vector<std::pair<float, std::string>> lines;
    for (const PlacedGlyph& glyph : words->Layout().glyphs) {
      const char character = characters.at(static_cast<size_t>(glyph.character));
      if (!glyph.typeface || character == ' ') continue;
      if (lines.empty() || lines.back().first != glyph.pen.y) lines.emplace_back(glyph.pen.y, "");
      lines.back().second += character;
    }
    std::string laid;
    for (const auto& [baseline, line] : lines) laid += line + " | ";
    std::string letters = named;
    std::erase(letters, ' ');
    EXPECT_NE(laid.find(letters), std::string::npos) << ShapeName(window) << " laid its words so: " << laid;
    TapWhenReady("card2");
    Await(choice);
    player.Wait(kOpeningSeconds);
  }
}

// Every ability's words stand on its card at their full size, in the lines that their box was laid out for: a box a few
// units short of three lines would shrink a long description, which then often takes a line less and stands higher in
// its card than its neighbours' over an empty line.
TEST_F(AbilityChoiceTest, EveryAbilitysWordsFillTheirCardAtTheirFullSize) {
  Names offered;
  for (const auto& effect : Get<EffectsBook>()->PlayerPassiveEffects) {
    if (Helpers::TranslationExists(effect->Name() + "_description", "abilities")) offered.push_back(effect->Name());
  }
  ASSERT_GE(offered.size(), 3u);
  while (offered.size() % 3 != 0) offered.push_back(offered.front());
  for (size_t first = 0; first < offered.size(); first += 3) {
    const Task<> choice = Offer({offered[first], offered[first + 1], offered[first + 2]});
    player.Wait(kOpeningSeconds);
    const Ref<Transform> screen = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::AbilityChoose)->GetTransform();
    for (size_t card = 0; card < 3; ++card) {
      const std::string& ability = offered[first + card];
      const Ref<Text> words =
          screen->FindDescendant(fmt::format("card{}", card + 1))->FindDescendant("description")->GetComponent<Text>();
      const TextLayout& laid = words->Layout();
      EXPECT_EQ(laid.size, words->FontSize()) << ability << ": " << words->GetText();
      EXPECT_NEAR(laid.extent.y, RectTransform::Of(*words)->Size().y, 1) << ability << ": " << words->GetText();
    }
    TapWhenReady("card1");
    Await(choice);
    player.Wait(kOpeningSeconds);
  }
}

// The cards of a choice of several fade in one after another: once they have, each of the six asked for shows, whole,
// with its ability's name.
TEST_F(AbilityChoiceTest, AChoiceOfSeveralShowsAllSixCardsOnceTheyHaveFadedIn) {
  const Names offer = {"FireShot", "SideShots", "HealthBoost", "Ricochet", "DoubleShot", "FrostShot"};
  Get<ScreenManager>()->ShowScreen(ScreensNames::MultipleAbilitiesChoose, New<ChooseAbilityData>(Take(), 6, offer));
  player.Wait(kOpeningSeconds);
  const Ref<Transform> screen =
      Get<ScreenManager>()->GetLoadedScreen(ScreensNames::MultipleAbilitiesChoose)->GetTransform();
  for (int card = 0; card < Count(offer); ++card) {
    const Ref<Transform> found = screen->FindDescendant(fmt::format("pick{}", card + 1));
    ASSERT_TRUE(found) << card;
    EXPECT_TRUE(found->GetSceneObject()->ActiveInHierarchy()) << offer[card];
    EXPECT_EQ(found->GetComponent<CanvasGroup>()->alpha, 1) << offer[card];
    EXPECT_EQ(found->FindDescendant("caption")->GetComponent<Text>()->GetText(),
              Helpers::TryGetTranslation(offer[card], "abilities"));
  }
}

TEST_F(AbilityChoiceTest, SeveralPicksAreAppliedInTheirOrderUnlessOneIsTakenBack) {
  const Names offer = {"FireShot", "SideShots", "HealthBoost", "Ricochet", "DoubleShot", "FrostShot"};
  Get<ScreenManager>()->ShowScreen(ScreensNames::MultipleAbilitiesChoose, New<ChooseAbilityData>(Take(), 6, offer));
  player.Wait(kOpeningSeconds);
  for (const char* card : {"pick3", "pick1", "pick2", "pick1"}) player.Tap(card);
  TapWhenReady("pick6");
  EXPECT_TRUE(taken.empty());
  player.Wait(kOpeningSeconds);
  EXPECT_EQ(taken, (Names{"HealthBoost", "SideShots", "FrostShot"}));
}

}  // namespace
}  // namespace torvane
