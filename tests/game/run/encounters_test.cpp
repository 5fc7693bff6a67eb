#include "support/game/encounters_test.h"

#include "engine/assets/assets.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/battle/components/state_components.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/effects/abilities/abilities_pool_data.h"
#include "game/modes/rotational_mode_service.h"
#include "game/save/serializable_save_game.h"
#include "game/ui/run/sharper/sharper_config.h"
#include "game/ui/run/sharper/sharper_dealer.h"
#include "support/row_names.h"

namespace torvane {
namespace {

TEST_P(EncountersTest, GivesWhatItOffersAndLetsTheHeroGo) {
  const EncounterCase& encounter = GetParam();
  PlayRoomOf(encounter, "....N....");
  WalkHeroUpTo(CellCenter(4, 0));
  player.Wait(3);
  ASSERT_FALSE(HeroIsFree()) << "Nobody came";
  // He steps out of sight while the offer stands, and back once it is answered.
  const auto heroShows = [] {
    return Hero()->GameObjectController->GetTransform()->Find("animator")->GetSceneObject()->ActiveInHierarchy();
  };
  EXPECT_FALSE(heroShows()) << "He stood in sight through the offer";

  const std::string before = Holdings();
  const size_t picks = Get<AbilitiesPoolManager>()->PoolData->PickedAbilities.size();
  const float health = Params(Hero()).FloatOr("healthMax");
  // The room's pools hold his glow from its start: one taken from them is shown, one missing never is.
  const auto glows = std::make_shared<std::vector<std::string>>();
  Get<GamePool>()->VFXPool->OnObjectSpawned.Subscribe(
      Hero(), [glows](const std::string& key, const Ref<VFXView>&) { glows->push_back(key); });
  Answer(encounter);
  EXPECT_TRUE(player.WaitUntil(HeroIsFree, kPatience));
  EXPECT_TRUE(heroShows()) << "He stayed out of sight once free";
  EXPECT_EQ(Holdings() != before, encounter.gives) << before << "\nbecame\n" << Holdings();
  EXPECT_EQ(Met(ParseEnum<NeutralNpcEnum>(encounter.npc)), encounter.gives);
  EXPECT_EQ(std::ranges::count(*glows, GlowOf(encounter.npc)), encounter.gives ? 1 : 0);
  if (encounter.abilities)
    EXPECT_EQ(Get<AbilitiesPoolManager>()->PoolData->PickedAbilities.size(), picks + *encounter.abilities);
  // The devil takes his price as his glow rises, once the hero is free.
  if (encounter.gives) player.Wait(kDealing);
  EXPECT_EQ(Params(Hero()).FloatOr("healthMax") < health, encounter.costsHealth);

  // What a meeting spends of the save, one of the day's games with a sharper or the gunsmith's free first gift, is
  // stored as the run's file stores what it gave, so that a game killed then does not give it back.
  const Ref<SaveGame> live = Get<SaveGame>();
  const Shared<SerializableSaveGame> stored = StoredSave();
  EXPECT_EQ(stored->SharperInfo.Count, live->SharperInfo.Count);
  EXPECT_EQ(stored->IsNotFirstMeetingWithGunsmith, live->IsNotFirstMeetingWithGunsmith);
}

INSTANTIATE_TEST_SUITE_P(Rooms, EncountersTest,
                         testing::Values(EncounterCase{"Angel", {"card2"}, true, 1},
                                         EncounterCase{"Demon", {"positiveButton"}, true, 1, true},
                                         EncounterCase{"Demon", {"negativeButton"}, false},
                                         EncounterCase{"Demon", {kEscape}, false},
                                         EncounterCase{"Gunsmith", {"adsButton"}, true, 1},
                                         EncounterCase{"CardSharper", {"acceptButton", "slot2"}},
                                         EncounterCase{"BossCardSharper", {"acceptButton", "slot2", "declineButton"}},
                                         EncounterCase{"BossCardSharper", {"acceptButton", "slot2", kEscape}},
                                         EncounterCase{"AdsCardSharper", {"acceptButton", "slot2"}},
                                         EncounterCase{"StartSharper", {"acceptButton", "slot2"}, true, 1}),
                         [](const testing::TestParamInfo<EncounterCase>& info) {
                           const bool byEscape = std::ranges::find(info.param.taps, kEscape) != info.param.taps.end();
                           return fmt::format("{}{}{}", info.param.npc, info.param.gives ? "" : "Refused",
                                              byEscape ? "ByEscape" : "");
                         });

// A sharper whose game is over would stand on where he dealt, a gunsmith whose gift is given and a devil whose bargain
// is struck or refused where they made their offers, and the hero, shown again there or walking on to the gate, would
// stand inside them: each takes his leave as the angel does, gone in a twirl, each of the sharpers' kinds alike.
class NeutralLeavesTest : public EncountersTest {};

TEST_P(NeutralLeavesTest, ANeutralIsGoneOnceHisOfferIsAnswered) {
  const EncounterCase& encounter = GetParam();
  PlayRoomOf(encounter, "....N....");
  const Ref<Entity> sharper =
      Entities()->QueryEntities<NeutralNpcComponent>(EntityGroupNames::NeutralNpc).ToList().at(0);
  const auto height = [&] {
    float tallest = 0;
    for (const Ref<Renderer>& part :
         sharper->GameObjectController->GetSceneObject()->GetComponentsInChildren<Renderer>()) {
      if (part->visible) tallest = std::max(tallest, part->GetBounds().Size().y);
    }
    return tallest;
  };
  const float standing = height();
  ASSERT_GT(standing, 0.5f);
  WalkUpToTheNeutral();
  Answer(encounter);
  ASSERT_TRUE(player.WaitUntil(HeroIsFree, kPatience));
  player.Wait(1.5f);
  EXPECT_LT(height(), standing * 0.05f) << "He stood on where he had made his offer";
}

INSTANTIATE_TEST_SUITE_P(Neutrals, NeutralLeavesTest,
                         testing::Values(EncounterCase{"CardSharper", {"acceptButton", "slot2"}},
                                         EncounterCase{"BossCardSharper", {"acceptButton", "slot2", "declineButton"}},
                                         EncounterCase{"StartSharper", {"acceptButton", "slot2"}},
                                         EncounterCase{"Gunsmith", {"adsButton"}, true},
                                         EncounterCase{"Demon", {"positiveButton"}, true},
                                         EncounterCase{"Demon", {"negativeButton"}, false}),
                         [](const testing::TestParamInfo<EncounterCase>& info) {
                           return fmt::format("{}{}", info.param.npc, info.param.gives ? "" : "Refused");
                         });

// A neutral may stand in the hero's way to the gate, as the gunsmith does beside it. He meets the hero there, and once
// he has had his answer, he is no wall: the hero walks on through where he stands, even in a gap that only he fills.
TEST_P(EncountersTest, StandsInTheWayToTheGateWithoutBarringIt) {
  const EncounterCase& encounter = GetParam();
  PlayRoomOf(encounter, R"(
    .........
    ####N####
    .........
    .........
    ....@....)");
  const int slot = Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex;
  player.Key("w", 3);
  ASSERT_FALSE(HeroIsFree()) << "He walked past without being met";
  Answer(encounter);
  ASSERT_TRUE(player.WaitUntil(HeroIsFree, kPatience));
  player.Key("w", 4);
  EXPECT_EQ(Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex, slot + 1) << "He did not get to the gate";
}

// A neutral who comes where the hero already stands, as the devil may after a boss, meets him as he comes: the hero
// found inside his reach has entered it, and does not have to step out and back for the offer.
TEST_F(EncountersTest, ADevilAppearingBesideTheHeroMeetsHimAtOnce) {
  PlayRoom(R"(
    .........
    .........
    .........
    ....N....
    ....@....)",
           "{N: {npc: Demon}}");
  player.Wait(3);
  const Ref<Entity> npc = Entities()->QueryEntities<NeutralNpcComponent>(EntityGroupNames::NeutralNpc).ToList().at(0);
  ASSERT_LT(Vector3::Distance(PositionOf(npc), PositionOf(Hero())), 3) << "He did not come beside the hero";
  EXPECT_FALSE(HeroIsFree()) << "He came beside the hero and made no offer";
}

/// What a boss leaves: the devil or a card sharper, at random.
constexpr char kAfterABoss[] =
    "{N: [{npc: Demon, when: Random, chance: 0.5}, {npc: BossCardSharper, when: Random, chance: 0.5}]}";

struct LastRoomCase {
  /// From the end of the chapter: 0 is its last room, past which the run ends.
  int roomsLeft;
  std::string legend;
  std::vector<NeutralNpcEnum> comes;
};

void PrintTo(const LastRoomCase& room, std::ostream* out) { *out << room.roomsLeft << " " << room.legend; }

class LastRoomTest : public EncounterRoomTest, public testing::WithParamInterface<LastRoomCase> {};

// The devil's price would buy nothing in the chapter's last room: its gate ends the run. The card sharper, who asks for
// no health, still comes in his place.
TEST_P(LastRoomTest, TheDevilComesOnlyWhereAFightFollows) {
  const LastRoomCase& room = GetParam();
  runSlot =
      Count(At(Assets::Load<StageLevelsConfig>("config/levels/chapters")->StageLevels, 0).Levels) - 1 - room.roomsLeft;
  PlayRoom("....N....", room.legend);
  player.Wait(1);
  std::vector<NeutralNpcEnum> came;
  for (const Ref<Entity>& npc : Entities()->QueryEntities<NeutralNpcComponent>(EntityGroupNames::NeutralNpc).ToList())
    came.push_back(npc->GetComponent<NeutralNpcComponent>()->NeutralNpcType);
  EXPECT_EQ(came, room.comes);
}

INSTANTIATE_TEST_SUITE_P(Rooms, LastRoomTest,
                         testing::Values(LastRoomCase{1, "{N: {npc: Demon}}", {NeutralNpcEnum::Demon}},
                                         LastRoomCase{0, "{N: {npc: Demon}}", {}},
                                         LastRoomCase{0, kAfterABoss, {NeutralNpcEnum::BossCardSharper}}));

class SharperPrizeTest : public EncounterRoomTest, public testing::WithParamInterface<int> {};

// The sharper who comes after a chapter's last boss plays in the room whose gate ends the run, so his prize there is
// never an ability, which would serve in no fight, nor is any card that he deals for show; in a room that a fight
// follows the prize often is.
TEST_P(SharperPrizeTest, HisPrizeIsAnAbilityOnlyWhereAFightFollows) {
  const int roomsLeft = GetParam();
  runSlot = Count(At(Assets::Load<StageLevelsConfig>("config/levels/chapters")->StageLevels, 0).Levels) - 1 - roomsLeft;
  PlayRoom("....N....", "{N: {npc: BossCardSharper}}");
  WalkUpToTheNeutral();
  const std::vector<Ref<SharperDealer>> tables = SceneManager::FindObjectsOfType<SharperDealer>();
  ASSERT_FALSE(tables.empty()) << "He dealt no table";
  const Ref<SharperConfig> deck = Assets::Load<SharperConfig>("config/sharpers/BossSharper");
  int abilities = 0;
  int shown = 0;
  for (int deal = 0; deal < 40; ++deal) {
    const SharperDealer::Deal cards = tables.front()->GenerateNewCardsData(deck->Container);
    const std::optional<int> prize = tables.front()->TakeRewardCardId();
    ASSERT_TRUE(prize) << "A deal with no prize";
    // The card shows it, and the run is told of it.
    abilities +=
        std::holds_alternative<std::string>(At(cards, *prize)) + !tables.front()->RealPassiveAbilities().empty();
    shown += static_cast<int>(std::ranges::count_if(
        cards, [](const SharperCard& card) { return std::holds_alternative<std::string>(card); }));
  }
  if (roomsLeft == 0) {
    EXPECT_EQ(abilities, 0) << "An ability was his prize in the last room";
    EXPECT_EQ(shown, 0) << "A card for show held out an ability in the last room";
  } else {
    EXPECT_GT(abilities, 0) << "No deal of his had an ability for its prize";
    EXPECT_GT(shown, 0) << "No card of his showed an ability";
  }
}

INSTANTIATE_TEST_SUITE_P(RoomsLeft, SharperPrizeTest, testing::Values(0, 1));

/// The clock of a timed mode, which a meeting stops.
class PausableClock : public Object, public virtual IRotationalMode, public virtual IPausableRotationalMode {
 public:
  float CalculateForce(float enemyForce, int, int, Ref<RotationalModeData>) override { return enemyForce; }
  void Play() override { isPlaying = true; }
  void Pause() override { isPlaying = false; }
  bool isPlaying = false;
};

class DevilsClockTest : public EncounterRoomTest, public testing::WithParamInterface<const char*> {};

TEST_P(DevilsClockTest, EitherAnswerSetsATimedModesClockGoingAgain) {
  const char* button = GetParam();
  PlayRoom("....N....", "{N: {npc: Demon}}");
  const auto clock = New<PausableClock>();
  Get<RotationalModeService>()->CurrentRotationalMode = clock;
  clock->Play();
  WalkUpToTheNeutral();
  ASSERT_FALSE(HeroIsFree()) << "Nobody came";
  EXPECT_FALSE(clock->isPlaying) << "meeting him";
  player.Wait(kDealing);
  player.Tap(button);
  EXPECT_TRUE(player.WaitUntil(HeroIsFree, kPatience));
  EXPECT_TRUE(clock->isPlaying);
  Get<RotationalModeService>()->CurrentRotationalMode = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Answers, DevilsClockTest, testing::Values("positiveButton", "negativeButton"),
                         RowNamedByItsId());

TEST_F(EncountersTest, DarkSharpersKeepToTheModes) {
  PlayRoom("....N....", "{N: {npc: DarkSharper}}");
  WalkUpToTheNeutral();
  EXPECT_TRUE(HeroIsFree());
  EXPECT_TRUE(Entities()->QueryEntities<NeutralNpcComponent>(EntityGroupNames::NeutralNpc).ToList().empty());
}

TEST_F(EncountersTest, ADevilWithNothingToSellGivesTheHealThatHisCardShows) {
  PlayRoom("....N....", "{N: {npc: Demon}}");
  // Every card of his chest is in the offer already, so his draw comes up empty.
  const Ref<AbilitiesPoolManager> pool = Get<AbilitiesPoolManager>();
  for (int card = 0; card < 100; ++card) {
    const std::string name = pool->GetPassiveAbility(PoolConstants::DemonChest, false);
    if (name.empty()) break;
    pool->PoolData->ShownAbilities.push_back({name, AbilitySource::LevelUp});
  }
  ASSERT_EQ(pool->GetPassiveAbility(PoolConstants::DemonChest, false), "");
  const float healthMax = Params(Hero()).FloatOr("healthMax");
  Params(Hero()).SetFloat("health", healthMax * 0.3f);
  WalkUpToTheNeutral();
  ASSERT_FALSE(HeroIsFree()) << "Nobody came";
  player.Wait(kDealing);
  player.Tap("positiveButton");
  EXPECT_TRUE(player.WaitUntil(HeroIsFree, kPatience));
  // The price takes its share of the maximum on the next step.
  player.Wait(1);
  EXPECT_NEAR(Params(Hero()).FloatOr("healthMax"), healthMax * 0.8f, 0.01f) << "his price";
  EXPECT_GT(Health(Hero()), healthMax * 0.5f) << "he took his price and gave nothing";
  EXPECT_TRUE(Met(NeutralNpcEnum::Demon));
}

// His price is a fifth of the greatest health, to the nearest whole number and a half to the even one: of 62.5 he asks
// 12, not 13, and takes those 12, where the fifth itself, 12.5, would leave the hero's number, which counts up to the
// next whole point, 13 lower.
TEST_F(EncountersTest, TheDevilsPriceIsAFifthOfTheGreatestHealthRoundedHalfToEven) {
  PlayRoom("....N....", "{N: {npc: Demon}}");
  for (const char* key : {"healthMax", "health"}) Params(Hero()).SetFloat(key, 62.5f);
  WalkUpToTheNeutral();
  ASSERT_FALSE(HeroIsFree()) << "Nobody came";
  player.Wait(kDealing);
  std::string offer;
  const Json ui = player.Ui();
  for (const Json& element : ui.Items()) {
    if (element["text"].AsString().starts_with("This power costs")) offer = element["text"].AsString();
  }
  EXPECT_EQ(offer, "This power costs 12 of your maximum health.");
  player.Tap("positiveButton");
  EXPECT_TRUE(player.WaitUntil(HeroIsFree, kPatience));
  player.Wait(1);
  EXPECT_NEAR(Params(Hero()).FloatOr("healthMax"), 50.5f, 0.01f);
}

}  // namespace
}  // namespace torvane
