#include "engine/base/files.h"
#include "engine/base/random.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/state_components.h"
#include "game/core/cashed_random_generator.h"
#include "game/data/characteristics_manager.h"
#include "game/effects/abilities/abilities_pool_data.h"
#include "game/effects/base_effect.h"
#include "game/effects/system/effect_components.h"
#include "game/save/consumables/consumables_info.h"
#include "support/game/encounters_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

// The room's neutral is one of two, drawn when the room is cleared. A run stopped in that room, by a quit or a kill,
// must bring back the one the player saw, whatever the random source says after the restart.
class ResumedEncounterTest : public EncountersTest {
 protected:
  static constexpr std::string_view kRoom = "....?....";

  static std::vector<NeutralNpcEnum> Standing() {
    std::vector<NeutralNpcEnum> kinds;
    for (const Ref<Entity>& npc : Entities()->QueryEntities<NeutralNpcComponent>(EntityGroupNames::NeutralNpc).ToList())
      kinds.push_back(npc->GetComponent<NeutralNpcComponent>()->NeutralNpcType);
    return kinds;
  }

  /// Closes the game and starts it again, with its random source seeded anew, and goes on with the run. Given the files
  /// of a moment before, puts them back first, as a kill at that moment would have left them.
  void Resume(uint64_t seed, const Files* killedWith = nullptr, std::string_view room = kRoom,
              const std::string& legend = "{}") {
    killedWith ? RestartAsKilled(*killedWith) : Restart();
    SetNextRooms(std::string(room), legend);
    BootToUiScene();
    player.WaitScreen(ScreensNames::AdvancedAgreementDialogScreen);
    player.Wait(1);
    Random::InitState(seed);
    CashedRandomGenerator::Init(kDraws, kResolution);
    player.Tap("Yes");
    ASSERT_TRUE(player.WaitUntil([] { return Hero() && Stage() >= GameStage::AfterBattle; }));
    player.Wait(3);
  }

  static constexpr int kDraws = 1000;
  static constexpr int kResolution = 1000;

  static constexpr std::string_view kMeetingRoom = "....N....";
  static std::string LegendOf(std::string_view npc) { return fmt::format("{{N: {{npc: {}}}}}", npc); }

  /// Plays the room with that neutral at its far end, and walks the hero up to him.
  void WalkUpTo(std::string_view npc) {
    PlayRoom(std::string(kMeetingRoom), LegendOf(npc));
    player.Wait(3);
    WalkHeroUpTo(CellCenter(4, 0));
  }

  /// Plays the room, walks the hero up to the angel who stands in its near row, and takes her heal.
  void TakeTheAngelsHeal(std::string_view room, const std::string& legend, int angelsColumn) {
    PlayRoom(std::string(room), legend);
    player.Wait(3);
    WalkHeroUpTo(CellCenter(angelsColumn, 0));
    player.Wait(3 + kDealing);
    player.Tap("card1");
    ASSERT_TRUE(player.WaitUntil(HeroIsFree, kPatience)) << "the angel held him";
    ASSERT_TRUE(Met(NeutralNpcEnum::Angel));
  }
};

TEST_F(ResumedEncounterTest, BringsBackTheNeutralThatWasStanding) {
  PlayRoom(std::string(kRoom), "{}");
  player.Wait(3);
  const std::vector<NeutralNpcEnum> met = Standing();
  ASSERT_EQ(met.size(), 1u);
  const auto killedThere = FilesOnDisk();

  for (const uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    Resume(seed, &killedThere);
    EXPECT_EQ(Standing(), met) << "killed, seed " << seed;
  }
  for (const uint64_t seed : {1, 2, 3}) {
    Resume(seed);
    EXPECT_EQ(Standing(), met) << "quit, seed " << seed;
  }
}

// A rest room may hold two neutrals: a game killed once the hero has met one must bring back the other, still unmet,
// as it brings back one that was standing.
TEST_F(ResumedEncounterTest, BringsBackTheNeutralThatWasNotMetBesideOneThatWas) {
  constexpr std::string_view kTwoNeutrals = "A.......D";
  const std::string legend = "{A: {npc: Angel}, D: {npc: Demon}}";
  ASSERT_NO_FATAL_FAILURE(TakeTheAngelsHeal(kTwoNeutrals, legend, 0));
  ASSERT_FALSE(Met(NeutralNpcEnum::Demon));
  const auto killedThere = FilesOnDisk();

  Resume(7, &killedThere, kTwoNeutrals, legend);
  EXPECT_EQ(Standing(), std::vector{NeutralNpcEnum::Demon});
}

// The next room's neutrals come once its fight is over, whoever the hero met in the room before: a game killed during
// that fight resumes the room cleared, and they must come all the same.
TEST_F(ResumedEncounterTest, BringsTheNextRoomsNeutralsAfterOneWasMetInTheRoomBefore) {
  const std::string legend = "{A: {npc: Angel}, s: moss_slime}";
  constexpr std::string_view kFight = "s...A....";
  ASSERT_NO_FATAL_FAILURE(TakeTheAngelsHeal("....A....", legend, 4));

  SetNextRooms(std::string(kFight), legend);
  const int room = Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex;
  WalkIntoTheGate();
  ASSERT_TRUE(player.WaitUntil([&] {
    return Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex == room + 1 && Hero() && !Enemies().empty();
  }));
  player.Wait(1);
  const auto killedThere = FilesOnDisk();

  Resume(7, &killedThere, kFight, legend);
  EXPECT_EQ(Standing(), std::vector{NeutralNpcEnum::Angel});
}

// The angel stores the card that she draws as her offer opens: a game killed before the player chose must offer it
// again, not one drawn anew.
TEST_F(ResumedEncounterTest, AnAngelWhoseOfferWasOpenOffersTheSameCardAgain) {
  WalkUpTo("Angel");
  player.Wait(3 + kDealing);
  ASSERT_TRUE(player.CanTap("card2")) << "she offered nothing";
  const std::string offered = Get<LocalDataBase>()->PlayerProgress->LastShrineAbility;
  ASSERT_FALSE(offered.empty()) << "her chest is empty";
  const auto killedThere = FilesOnDisk();

  Resume(7, &killedThere, kMeetingRoom, LegendOf("Angel"));
  WalkHeroUpTo(CellCenter(4, 0));
  player.Wait(3 + kDealing);
  ASSERT_TRUE(player.CanTap("card2")) << "she did not come back";
  player.Tap("card2");
  EXPECT_TRUE(player.WaitUntil(HeroIsFree, kPatience));
  const auto& picked = Get<AbilitiesPoolManager>()->PoolData->PickedAbilities;
  EXPECT_TRUE(std::ranges::any_of(picked, [&](const auto& pick) { return pick.AbilityName == offered; }))
      << offered << " was not given";
  EXPECT_TRUE(Get<LocalDataBase>()->PlayerProgress->LastShrineAbility.empty());
}

// The devil draws his card anew at each meeting. A game closed once the player has taken it brings him back met, and
// offers nothing again; one closed as he still waited for an answer, or once it was no, brings his offer back.
TEST_F(ResumedEncounterTest, TheDevilOffersAgainAfterARelaunchOnlyWhereHeWasNotAnswered) {
  const struct {
    const char* answer;
    bool offeredAgain;
  } cases[] = {{"positiveButton", false}, {nullptr, true}, {"negativeButton", true}};
  for (const auto& [answer, offeredAgain] : cases) {
    SCOPED_TRACE(answer ? answer : "no answer");
    WalkUpTo("Demon");
    player.Wait(kDealing);
    ASSERT_TRUE(player.CanTap("positiveButton")) << "he offered nothing";
    if (answer) {
      player.Tap(answer);
      ASSERT_TRUE(player.WaitUntil(HeroIsFree, kPatience));
      player.Wait(1);
    }
    const bool met = Met(NeutralNpcEnum::Demon);
    const std::string holdings = Holdings();
    for (const bool killed : {true, false}) {
      SCOPED_TRACE(killed ? "killed" : "quit");
      const auto killedThere = FilesOnDisk();
      Resume(7, killed ? &killedThere : nullptr, kMeetingRoom, LegendOf("Demon"));
      EXPECT_EQ(Met(NeutralNpcEnum::Demon), met);
      EXPECT_EQ(Holdings(), holdings);
      WalkHeroUpTo(CellCenter(4, 0));
      player.Wait(3 + kDealing);
      EXPECT_EQ(player.CanTap("positiveButton"), offeredAgain);
      if (offeredAgain) {
        player.Key("escape");
        ASSERT_TRUE(player.WaitUntil(HeroIsFree, kPatience));
      }
      WalkHeroUpTo(CellCenter(4, 8));
    }
    GiveUpTheRun();
    LeaveResult();
  }
}

// The card that an angel drew for an offer still open when the game closed is that run's: given up at the next launch,
// the run takes it along, or the next run's gunsmith would hand it out in place of his own gift.
TEST_F(ResumedEncounterTest, AnAngelsCardLeftOpenInARunGivenUpIsNotTheNextRunsGift) {
  WalkUpTo("Angel");
  player.Wait(3 + kDealing);
  ASSERT_TRUE(player.CanTap("card2")) << "she offered nothing";
  const std::string offered = Get<LocalDataBase>()->PlayerProgress->LastShrineAbility;
  ASSERT_FALSE(offered.empty()) << "her chest is empty";

  Restart();
  SetNextRooms(std::string(kMeetingRoom), LegendOf("Gunsmith"));
  BootToUiScene();
  player.WaitScreen(ScreensNames::AdvancedAgreementDialogScreen);
  player.Wait(1);
  player.Tap("No");
  LeaveResult();
  player.WaitScreen(ScreensNames::Menu);
  StartRun();
  ASSERT_TRUE(player.WaitUntil([] { return Hero() && Stage() >= GameStage::AfterBattle; }));
  player.Wait(3);
  WalkHeroUpTo(CellCenter(4, 0));
  player.Wait(3);
  player.Tap("adsButton");
  ASSERT_TRUE(player.WaitUntil(HeroIsFree, kPatience));
  const auto& picked = Get<AbilitiesPoolManager>()->PoolData->PickedAbilities;
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_NE(picked.front().AbilityName, offered);
  EXPECT_TRUE(picked.front().AbilityName.starts_with("Trainer")) << picked.front().AbilityName;
}

// A sharper's prize is the run's once his game ends, though another offer may follow, as the boss's sharper's game
// for a video does: a game killed while that offer waits must start again with the prize, and the sharper met.
TEST_F(ResumedEncounterTest, ASharpersPrizeOutlivesAGameKilledAtTheOfferThatFollows) {
  WalkUpTo("BossCardSharper");
  player.Wait(3);
  const std::string before = Holdings();
  Answer({"BossCardSharper", {"acceptButton", "slot2"}});
  ASSERT_TRUE(player.WaitUntil([&] { return player.CanTap("declineButton"); }, kPatience)) << "no game for a video";
  const std::string won = Holdings();
  ASSERT_NE(won, before) << "he gave nothing";
  const auto killedThere = FilesOnDisk();

  Resume(7, &killedThere, kMeetingRoom, LegendOf("BossCardSharper"));
  EXPECT_EQ(Holdings(), won);
  EXPECT_TRUE(Met(NeutralNpcEnum::BossCardSharper));
  EXPECT_TRUE(Standing().empty()) << "he stands there to deal again";
}

// An ability is the hero's as soon as it is given, though the effects take it in only at their next step, which waits
// while a screen holds the battle: a game killed in between must start again with it, taken in by the hero's effects
// and not only counted among the run's picks, and with what he held before.
class AGiftOutlivesAKillTest : public ResumedEncounterTest {
 protected:
  /// Already his, so that the hero's effects are not empty when the gift comes.
  static constexpr std::string_view kHeld = "LastStand";

  static size_t Picks() { return Get<AbilitiesPoolManager>()->PoolData->PickedAbilities.size(); }

  /// The abilities that the hero's effects have taken in and set going.
  static std::vector<std::string> Held() {
    std::vector<std::string> names;
    for (const auto& [id, effect] : Hero()->GetComponent<CharacteristicsComponent>()->data.effectsDictionary) {
      const auto ability = effect ? effect->GetComponent<PlayerPassiveAbilityComponent>() : nullptr;
      if (ability && ability->data.baseEffect->IsInit()) names.push_back(ability->data.baseEffect->EffectTypeName());
    }
    return names;
  }

  void Tap(std::string_view target) { target == kMiddleCard ? player.TapAt(kMiddleOfTheScreen) : player.Tap(target); }

  /// The files on disk in the frame in which the gift comes, as a kill then would leave them.
  std::optional<Files> PlayUntilTheKill(const EncounterCase& gift) {
    const size_t before = Picks();
    for (const std::string_view target : gift.taps) {
      if (!player.WaitUntil([&] { return !player.CanTap("skipVideo"); }, kPatience)) return std::nullopt;
      player.Wait(kDealing);
      Tap(target);
    }
    if (!player.WaitUntil([&] { return Picks() > before; }, kPatience)) return std::nullopt;
    return FilesOnDisk();
  }
};

TEST_P(AGiftOutlivesAKillTest, TheResumedHeroHasItTakenIn) {
  const EncounterCase& gift = GetParam();
  const bool isLevelUp = gift.npc == "LevelUp";
  if (isLevelUp) {
    PlayRoom("....s....", "{s: moss_slime}");
    player.Wait(1);
    GiveEffect(kHeld);
    Get<CharacteristicsManager>()->AddCoreLevel();
    for (const Ref<Entity>& monster : Enemies()) Kill(monster);
    player.WaitScreen(ScreensNames::AbilityChoose);
  } else {
    // Kept away from the neutral, who would hold the battle, while his ability is taken in.
    PlayRoom(std::string(kMeetingRoom), LegendOf(gift.npc));
    Place(Hero(), FarCorner());
    GiveEffect(kHeld);
    player.Wait(3);
    WalkHeroUpTo(CellCenter(4, 0));
  }
  ASSERT_THAT(Held(), testing::Contains(kHeld));
  const std::optional<Files> killedThere = PlayUntilTheKill(gift);
  ASSERT_TRUE(killedThere) << "nothing was given";
  const std::string given = Get<AbilitiesPoolManager>()->PoolData->PickedAbilities.back().AbilityName;
  // What the gift, and the devil's price, did to the hero's health, once the live game has taken them in.
  ASSERT_TRUE(player.WaitUntil(HeroIsFree, kPatience));
  player.Wait(1);
  const float healthMax = Params(Hero()).FloatOr("healthMax");

  Resume(7, &*killedThere, isLevelUp ? kRoom : kMeetingRoom, isLevelUp ? "{}" : LegendOf(gift.npc));
  std::vector<std::string> picked;
  for (const PickedAbilityInfo& pick : Get<AbilitiesPoolManager>()->PoolData->PickedAbilities)
    picked.push_back(pick.AbilityName);
  ASSERT_THAT(picked, testing::Contains(given)) << "the kill came before the run was stored with it";
  // Each as many times as it was picked.
  for (const std::string& ability : {std::string(kHeld), given})
    EXPECT_EQ(std::ranges::count(Held(), ability), std::ranges::count(picked, ability)) << ability;
  EXPECT_FLOAT_EQ(Params(Hero()).FloatOr("healthMax"), healthMax);
}

INSTANTIATE_TEST_SUITE_P(Givers, AGiftOutlivesAKillTest,
                         testing::Values(EncounterCase{"LevelUp", {kMiddleCard}}, EncounterCase{"Angel", {"card2"}},
                                         EncounterCase{"Demon", {"positiveButton"}},
                                         EncounterCase{"Gunsmith", {"adsButton"}},
                                         EncounterCase{"StartSharper", {"acceptButton", "slot2"}, true, 1}),
                         [](const testing::TestParamInfo<EncounterCase>& info) { return std::string(info.param.npc); });

}  // namespace
}  // namespace torvane
