#include <algorithm>
#include <map>
#include <set>

#include "engine/assets/asset_reference.h"
#include "engine/async/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/serial/json.h"
#include "engine/ui/graphic.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/shells/bullet_data.h"
#include "game/effects/shells/shards/shell_countdown.h"
#include "game/ui/run/bars/hp_bar_data.h"
#include "game/ui/run/bars/hp_bars_manager.h"
#include "game/ui/run/hud/ability_icons.h"
#include "game/ui/run/hud/room_level_view.h"
#include "game/ui/run/hud/wave_panel.h"
#include "support/game/allocations.h"
#include "support/game/run_screens_test.h"

namespace torvane {
namespace {

class DamageNumbersTest : public RunScreensTest {
 protected:
  /// Over the flight of what was just thrown, the words of that text, and the numbers too if asked, keep clear of
  /// `box`, and each shows.
  void ExpectThrownClearOf(const Rect& box, const std::string& word, bool withNumbers = false) {
    const Ref<TextParticles> numbers = Damage()->GetComponentInChildren<TextParticles>();
    int words = 0, shownNumbers = 0;
    for (int frame = 0; frame < 20; ++frame) {
      player.Wait(0.02f);
      for (const Rect& letters : WordsShown(word)) {
        EXPECT_FALSE(letters.Overlaps(box)) << word << " at frame " << frame;
        ++words;
      }
      if (!withNumbers) continue;
      for (const Rect& number : numbers->ScreenRects()) {
        EXPECT_FALSE(number.Overlaps(box)) << "a number at frame " << frame;
        ++shownNumbers;
      }
    }
    EXPECT_GT(words, 0) << word << " never showed";
    if (withNumbers) EXPECT_GT(shownNumbers, 0) << "no number showed";
  }

  /// The texts of the words that show now, which a number thrown among the particles is not.
  std::vector<std::string> ShownTexts() {
    std::vector<std::string> shown;
    for (const Ref<DamageUIElement>& element : Damage()->GetComponentsInChildren<DamageUIElement>()) {
      if (element->GetSceneObject()->ActiveInHierarchy()) shown.push_back(element->GetText()->GetText());
    }
    return shown;
  }

  /// The room's number of the third room, shown under the level bar as a room ends: where it stands on the screen.
  std::optional<Rect> ShowTheRoomNumber() {
    player.Wait(1);
    const Ref<HUDScreen> hud = Hud();
    if (!hud) return std::nullopt;
    RoomLevelView::SetLevelIndex(2);
    hud->PlayFadeKeysAnimation();
    player.Wait(0.5f);
    return hud->RoomNumberScreenRect();
  }
};
class TallRoomDamageNumbersTest : public TallRoomScreensTest {};

TEST_F(DamageNumbersTest, AWordThrownAtASideOfTheViewShowsWhole) {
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

// A crystal mine's countdown warns of its burst, in a warm colour as all that hurts is: in a hit's white, its "0" by
// the sentry that laid it would read as one of the hero's hits, for nothing.
TEST_F(DamageNumbersTest, AMinesCountdownShowsInAWarmColourUnlikeAHitsNumber) {
  player.Wait(1);
  ShowShellTimer(*Get<BaseEffectHelperLinks>(), 2, PositionOf(Hero()) + Vector3{-3, 0, 4});
  Get<DamageViewManager>()->AddDamage(DamageStringScreenData{"-55", PositionOf(Hero()) + Vector3{3, 0, 4}, "Default"});
  player.Wait(0.05f);
  std::map<std::string, Color> colours;
  for (const Ref<DamageUIElement>& element : Damage()->GetComponentsInChildren<DamageUIElement>()) {
    if (element->GetSceneObject()->ActiveInHierarchy())
      colours[element->GetText()->GetText()] = element->GetText()->color;
  }
  ASSERT_TRUE(colours.contains("2") && colours.contains("-55"));
  const Color countdown = colours.at("2"), hit = colours.at("-55");
  EXPECT_GT(countdown.r, 0.9f);
  EXPECT_LT(countdown.b, 0.4f) << "warm, not white";
  EXPECT_GT(hit.b - countdown.b, 0.5f) << "unlike a hit's number";
}

// A countdown of half seconds reads as a person rounds it, half a second left showing "1" rather than a "0" before the
// burst.
TEST_F(DamageNumbersTest, AMinesCountdownRoundsItsHalvesUp) {
  player.Wait(1);
  for (const float seconds : {0.5f, 1.5f, 2.5f})
    ShowShellTimer(*Get<BaseEffectHelperLinks>(), seconds, PositionOf(Hero()) + Vector3{seconds * 2 - 3, 0, 4});
  player.Wait(0.05f);
  std::set<std::string> shown;
  for (const Ref<DamageUIElement>& element : Damage()->GetComponentsInChildren<DamageUIElement>()) {
    if (element->GetSceneObject()->ActiveInHierarchy()) shown.insert(element->GetText()->GetText());
  }
  EXPECT_EQ(shown, (std::set<std::string>{"1", "2", "3"}));
}

// A hit's number ends while the game is paused, as the words thrown with it do, rather than stand still over the room
// through the chest, the choice of abilities or the pause that follows it.
TEST_F(DamageNumbersTest, AHitsNumberEndsWhileTheGameIsPaused) {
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

// As a word does: a boss hit again and again beside the hero keeps no longer a pile of them over him.
TEST_F(DamageNumbersTest, AHitsNumberIsGoneWithinHalfASecond) {
  player.Wait(1);
  const Ref<TextParticles> numbers = Damage()->GetComponentInChildren<TextParticles>();
  ASSERT_TRUE(numbers);
  Get<DamageViewManager>()->AddDamage(DamageIntScreenData{-80, PositionOf(Hero()), "Default"});
  player.Wait(0.4f);
  EXPECT_EQ(numbers->ScreenRects().size(), 1u);
  player.Wait(0.15f);
  EXPECT_TRUE(numbers->ScreenRects().empty());
}

// A boss that sits on the hero takes hit after hit there, and the hero takes his: their numbers leave him to be seen.
TEST_F(DamageNumbersTest, APileOfHitsWhereTheHeroStandsLeavesMostOfHimSeen) {
  player.Wait(1);
  const Ref<TextParticles> numbers = Damage()->GetComponentInChildren<TextParticles>();
  const Ref<SkinnedMeshRenderer> body = Hero()->GameObjectController->GetComponentInChildren<SkinnedMeshRenderer>();
  ASSERT_TRUE(numbers && body);
  const Rect hero = Get<CameraManager>()->GetCamera()->WorldToScreenRect(body->GetBounds());
  const auto shareCovered = [&] {
    constexpr int kSteps = 20;
    int covered = 0;
    for (int x = 0; x < kSteps; ++x) {
      for (int y = 0; y < kSteps; ++y) {
        const Vector2 point = hero.Min() + Vector2{(x + 0.5f) / kSteps * hero.width, (y + 0.5f) / kSteps * hero.height};
        covered +=
            std::ranges::any_of(numbers->ScreenRects(), [&](const Rect& number) { return number.Contains(point); });
      }
    }
    return static_cast<float>(covered) / (kSteps * kSteps);
  };

  float most = 0;
  for (int hit = 0; hit < 10; ++hit) {
    Get<DamageViewManager>()->AddDamage(DamageIntScreenData{hit % 3 ? -110 : -95, PositionOf(Hero()), "Default"});
    player.Wait(0.1f);
    most = std::max(most, shareCovered());
  }
  EXPECT_LT(most, 0.5f);
}

TEST_F(DamageNumbersTest, WordsThrownTogetherKeepClearOfEachOtherAndOfTheNumbers) {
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

TEST_F(DamageNumbersTest, NumbersThrownWhereACriticalHitsWordShowsKeepClearOfIt) {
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

TEST_F(DamageNumbersTest, APileOfHitsOnAMonsterInFrontOfTheHeroKeepsClearOfHisHealth) {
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

  // Over the most of their half second.
  for (int frame = 0; frame < 22; ++frame) {
    const std::vector<Rect> shown = numbers->ScreenRects();
    ASSERT_FALSE(shown.empty()) << "frame " << frame;
    for (const Rect& number : shown) EXPECT_FALSE(number.Overlaps(label)) << "frame " << frame;
    player.Wait(0.02f);
  }
}

// A shield's "0", and any amount, thrown clear of the hero's health beside it stays where it was thrown while he walks
// on: it steps off his bar as the bar comes onto it, rather than stand over it.
TEST_F(DamageNumbersTest, AnAmountThatTheHerosHealthWalksOntoStepsOffIt) {
  player.Wait(1);
  const Ref<TextParticles> numbers = Damage()->GetComponentInChildren<TextParticles>();
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  const std::optional<Rect> bar = Bars()->PlayerBarScreenRect();
  ASSERT_TRUE(bar);
  // On the floor, where its amount shows level with his bar, a few steps to his right.
  Vector3 shield = PositionOf(Hero()) + Vector3::Right * 2.5f;
  while (camera->WorldToScreenPoint(shield).y < bar->Center().y) shield.z += 0.05f;
  Get<DamageViewManager>()->AddDamage(DamageIntScreenData{0, shield, "IgnoredDamage"});
  int shown = 0;
  for (int frame = 0; frame < 20; ++frame) {
    player.Key("d", 0.02f);
    const std::optional<Rect> now = Bars()->PlayerBarScreenRect();
    for (const Rect& number : numbers->ScreenRects()) {
      ++shown;
      EXPECT_FALSE(now && number.Overlaps(*now)) << "frame " << frame;
    }
  }
  EXPECT_GT(shown, 10);

  // It runs in every frame of a run: once the amount stands clear, a frame allocates nothing.
  const Ref<DamageViewManager> damage = Get<DamageViewManager>();
  damage->AddDamage(DamageIntScreenData{0, shield, "IgnoredDamage"});
  ASSERT_FALSE(numbers->ScreenRects().empty());
  damage->StepAmountsOffTheHerosBar();
  const size_t before = AllocationsSoFar();
  damage->StepAmountsOffTheHerosBar();
  if (kCountsAllocations) EXPECT_EQ(AllocationsSoFar(), before);
}

TEST_F(DamageNumbersTest, AWordThrownAtABossByTheFarWallKeepsClearOfHisHealth) {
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
    if (HPBarIds::IsBoss(bar->BarId()) && bar->GetSceneObject()->ActiveInHierarchy()) bossBar = bar;
  }
  ASSERT_TRUE(bossBar);
  // The number fills the bar.
  const Rect health = RectTransform::Of(*bossBar->GetTransform()->FindDescendant("number"))->ScreenRect();

  // The boss stands where a word thrown at him starts on his bar, as one by the far wall does.
  const Vector3 farWall = WhereAWordStartsAt(health.Center().y);
  Get<DamageViewManager>()->AddDamage(DamageStringScreenData{"-522!", farWall, "CritDamage"});
  ExpectThrownClearOf(health, "-522!");
}

TEST_F(DamageNumbersTest, AWordThrownByTheTopGateOfATallRoomKeepsClearOfTheWaveLine) {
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
TEST_F(DamageNumbersTest, AHealThrownByTheTopGateKeepsClearOfTheRoomNumber) {
  const std::optional<Rect> number = ShowTheRoomNumber();
  ASSERT_TRUE(number) << "the room's number shows";

  const Vector3 gate = WhereAWordStartsAt(number->Center().y);
  Get<DamageViewManager>()->AddDamage(DamageStringScreenData{"+172", gate, "HealDamage"});
  Get<DamageViewManager>()->AddDamage(DamageIntScreenData{-122, gate, "Default"});
  ExpectThrownClearOf(*number, "+172", true);
}

// The last blow of a room is often a critical one, and the room's number comes up under the level bar as its word
// rises there: beside it, the word would read as part of the line ("Room 3 -437!").
TEST_F(DamageNumbersTest, ACriticalWordThrownAsTheRoomEndsKeepsClearOfTheRoomNumber) {
  const std::optional<Rect> number = ShowTheRoomNumber();
  ASSERT_TRUE(number) << "the room's number shows";
  const Ref<HUDScreen> hud = Hud();
  ASSERT_TRUE(player.WaitUntil([&] { return !hud->RoomNumberScreenRect(); }, 10)) << "the room's number stayed";

  Get<DamageViewManager>()->AddDamage(
      DamageStringScreenData{"-437!", WhereAWordStartsAt(number->Center().y - number->height), "CritDamage"});
  player.Wait(0.02f);
  hud->PlayFadeKeysAnimation();
  ASSERT_TRUE(player.WaitUntil([&] { return hud->RoomNumberScreenRect().has_value(); }, 1));
  // Nor beside it, on its line: a line's height lies between them, across the whole view.
  ExpectThrownClearOf(Rect({0, number->y - number->height}, {float(Screen::Width()), 2 * number->height}), "-437!");
}

// The line that names a new ability stands near the top, over the far wall where the monsters crowd: it would dim what
// their hits throw under it.
TEST_F(DamageNumbersTest, NumbersAndWordsThrownUnderTheNewAbilityLineKeepClearOfIt) {
  player.Wait(1);
  const Ref<HUDScreen> hud = Hud();
  Get<AbilitiesViewManager>()->OnNewEffectSelect("TrainerHpBoost");
  player.Wait(0.4f);
  const std::optional<Rect> line = hud->NewAbilityLineScreenRect();
  ASSERT_TRUE(line);

  // Hits where the line's middle is, and one whose word rises to it.
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  Vector3 under = PositionOf(Hero()), word = PositionOf(Hero());
  while (camera->WorldToScreenPoint(under).y < line->Center().y) under.z += 0.05f;
  while (camera->WorldToScreenPoint(word).y + WordStart() < line->Center().y) word.z += 0.05f;
  for (int hit = 0; hit < 6; ++hit)
    Get<DamageViewManager>()->AddDamage(
        DamageIntScreenData{120 + hit, under + Vector3{hit * 1.2f - 3, 0, 0}, "Default"});
  Get<DamageViewManager>()->AddDamage(DamageStringScreenData{"-522!", word, "CritDamage"});

  ExpectThrownClearOf(*line, "-522!", true);
}

TEST_F(DamageNumbersTest, NumbersAndWordsThrownUnderTheAbilityIconsKeepClearOfThem) {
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

// The number is the whole heal, raised by his "healMul", also where his health has no room for all of it; the bar
// stops at his most health.
TEST_F(DamageNumbersTest, AHealShowsTheWholeHealWhateverHisHealthHadRoomFor) {
  ParametersDataCollection& numbers = Params(Hero());
  numbers.SetFloat("healMul", 0.5f);
  const auto heal = [&](float health, float amount) {
    player.Wait(1);  // what an earlier heal threw has had its time
    numbers.SetFloat("healthMax", 1000);
    numbers.SetFloat("health", health);
    Get<ICharacteristicsManager>()->AddHealth(Hero(), amount);
    player.Wait(0.05f);
    return ShownTexts();
  };
  struct Case {
    float health, amount;
    std::vector<std::string> shown;
    float after;
  };
  for (const Case& row : {Case{500, 115, {"+173"}, 672.5f}, Case{962.3f, 115, {"+173"}, 1000},
                          Case{1000, 115, {"+173"}, 1000}, Case{500, 0.005f, {}, 500.0075f}}) {
    SCOPED_TRACE(testing::Message() << row.amount << " at " << row.health);
    EXPECT_EQ(heal(row.health, row.amount), row.shown);
    EXPECT_FLOAT_EQ(numbers.FloatOr("health"), row.after);
  }
}

// Armour of 1000 takes a shot whole: a critical one shows no word then, for "-0!" reads as a fault.
TEST_F(DamageNumbersTest, ACriticalHitShowsItsWordOnlyForTheHealthThatItTook) {
  const auto wordsOverAHit = [&](float armour) {
    player.Wait(1);  // what an earlier hit threw has had its time
    const Ref<Entity> monster = SpawnMonster("moss_slime", 2, 6);
    Params(monster).SetFloat("EArmor", armour);
    const float before = Params(monster).FloatOr("health");
    Get<ICharacteristicsManager>()->DealDamageByShell(
        {.Direction = {0, 0, 1}, .Damage = 100, .Crit = true, .ShooterTag = Tag::Player}, monster, Entities(),
        "WeaponBasic");
    player.Wait(0.05f);
    return std::pair{before - Params(monster).FloatOr("health"), ShownTexts()};
  };
  EXPECT_EQ(wordsOverAHit(500), (std::pair{50.f, std::vector<std::string>{"-50!"}}));
  EXPECT_EQ(wordsOverAHit(1000), (std::pair{0.f, std::vector<std::string>{}})) << "nothing taken, no word";
}

TEST_F(DamageNumbersTest, AWordOverTheHeroKeepsClearOfHisHealth) {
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

TEST_F(TallRoomDamageNumbersTest, ByTheTopGateAWordHeldUnderTheWaveLineStepsAsideOfTheHerosHealth) {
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

}  // namespace
}  // namespace torvane
