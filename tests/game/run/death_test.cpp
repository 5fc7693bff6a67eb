#include "drive/visible_ui.h"
#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_faults.h"
#include "game/battle/ai/attacks/attack_state.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/characters/views/character_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/battle/systems/spawn_waves_system.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/mech_params_collection.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect.h"
#include "game/effects/shells/shell_view.h"
#include "game/effects/spells/spell_action.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/effects/system/effect_components.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/presentation/vfx/vfx_names.h"
#include "game/run/chapters/chapter_rewards_status_container.h"
#include "game/run/player_progress.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/save_game.h"
#include "game/ui/dialogs/agreement_dialog_screen.h"
#include "game/ui/run/bars/hp_bars_screen.h"
#include "game/ui/screens/camera_manager.h"
#include "game/ui/screens/catalogue/screens_config.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "support/game/room_test.h"
#include "support/row_names.h"
#include "support/window_shapes.h"

namespace torvane {
namespace {

class DeathTest : public RoomTest {
 protected:
  static int ExtraLives() {
    int lives = 0;
    for (const auto& [key, effect] : Hero()->GetComponent<CharacteristicsComponent>()->data.effectsDictionary) {
      const auto ability = effect ? effect->GetComponent<PlayerPassiveAbilityComponent>() : nullptr;
      lives += ability && ability->data.baseEffect->EffectTypeName() == "ExtraLife";
    }
    return lives;
  }

  /// Kills the hero, and takes the revive that the screen offers once its button takes taps.
  void DieAndTakeTheRevive() {
    Kill(Hero());
    AnswerTheReviveOffer("positiveButton");
    player.Wait(1);
  }

  /// Fells the hero, with a potion to pay his last chance, on that row of the room where King Gloop stands still, in a
  /// window of that shape, and waits for the offer.
  void FallBeforeTheKing(int row, Vector2Int window) {
    PlayRoom("....Q....", "{Q: slime_king}");
    Get<SaveGame>()->Consumables->SetRevivalPotion(1);
    HoldFire();
    Pacify(Enemies().front());
    Screen::SetSize(window);
    Place(Hero(), CellCenter(4, row));
    StepSeconds(1);
    Kill(Hero());
    player.WaitScreen(ScreensNames::ReviveScreen);
  }
};

TEST_F(DeathTest, AnExtraLifeRaisesTheHeroAtOnceWithAMomentsGraceAndEachDeathSpendsOne) {
  PlayQuietRoom();
  GiveEffect("ExtraLife");
  GiveEffect("ExtraLife");
  Step();
  ASSERT_EQ(ExtraLives(), 2);
  const PlayerProgress& run = *Get<LocalDataBase>()->PlayerProgress;
  const int revives = run.ReviveCount();

  Params(Hero()).SetFloat("health", 0);
  Kill(Hero());
  EXPECT_EQ(ExtraLives(), 1);
  EXPECT_EQ(Health(Hero()), Params(Hero()).FloatOr("healthMax"));
  EXPECT_FALSE(run.IsPlayerDead);
  EXPECT_EQ(run.ReviveCount(), revives) << "An extra life is not one of the run's revives";
  // A moment's grace follows: a blow at once does nothing, and one after it lands.
  const auto hurtBy = [&] {
    const float before = Health(Hero());
    Get<ICharacteristicsManager>()->DealDamage(10, Hero(), -1, Entities(), Tag::Enemy);
    return before - Health(Hero());
  };
  EXPECT_EQ(hurtBy(), 0);
  StepSeconds(1.1f);
  EXPECT_GT(hurtBy(), 0);
  StepSeconds(3);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ReviveScreen));
  EXPECT_EQ(Stage(), GameStage::Battle);

  Kill(Hero());
  EXPECT_EQ(ExtraLives(), 0);
  Kill(Hero());
  player.WaitScreen(ScreensNames::ReviveScreen);
  EXPECT_TRUE(run.IsPlayerDead);
}

TEST_F(DeathTest, TheWavesStandStillWhileTheHeroIsDownAndGoOnOnceHeIsRevived) {
  PlayRoom(R"(
    s........ ........s
    ......... .........
    ....@.... .........)");
  HoldFire();
  Toughen(Hero());
  Place(Hero(), CellCenter(4, 8));
  ASSERT_TRUE(StepUntil([] { return !Enemies().empty(); }, 5));
  Pacify(First(Enemies()));
  const Ref<SpawnWavesSystem> waves = Get<SpawnWavesSystem>();
  Wallet().SetGems(RevivePrice());

  Kill(Hero());
  const float timer = waves->CurrentTimer();
  StepSeconds(1.5f);
  EXPECT_EQ(waves->CurrentTimer(), timer) << "The next wave drew nearer while he fell";
  player.WaitScreen(ScreensNames::ReviveScreen);
  EXPECT_EQ(waves->CurrentWaveIndex(), 0);
  player.Wait(1);
  player.Tap("positiveButton");
  player.Wait(1);
  EXPECT_GT(waves->CurrentTimer(), timer);
}

TEST_F(DeathTest, ARevivalPotionIsSpentRatherThanGems) {
  PlayQuietRoom();
  ConsumablesInfo& wallet = *Get<SaveGame>()->Consumables;
  wallet.SetRevivalPotion(1);
  wallet.SetGems(500);
  DieAndTakeTheRevive();
  EXPECT_FALSE(Get<LocalDataBase>()->PlayerProgress->IsPlayerDead);
  EXPECT_EQ(wallet.RevivalPotion(), 0);
  EXPECT_EQ(wallet.Gems(), 500);
}

TEST_F(DeathTest, ARevivedHerosSpellGunsAreReadyAgain) {
  Wear("steel_chakram", 0);
  PlayQuietRoom();
  Toughen(Enemies().front());
  const auto guns = Hero()->GetComponent<SpellGunComponent>();
  ASSERT_TRUE(StepUntil([&] { return guns->SpellGunUsings.size() > 1; }, 5));
  const Ref<SpellGunUsing> heavy = guns->SpellGunUsings.at(static_cast<int>(SpellAction::Heavy));
  const auto cooldown = [&] { return heavy->Parameters.GetOr(SpellGunComponent::CurrentTimeAfterAttackMax); };
  // As its button does.
  ASSERT_TRUE(StepUntil(
      [&] {
        heavy->NeedToUse = true;
        return cooldown() > 5;
      },
      3));
  Get<SaveGame>()->Consumables->SetRevivalPotion(1);
  DieAndTakeTheRevive();
  ASSERT_FALSE(Get<LocalDataBase>()->PlayerProgress->IsPlayerDead);
  EXPECT_EQ(cooldown(), 0);
}

TEST_F(DeathTest, ARevivedHeroAtFullHealthLosesWhatHeHadForBeingCloseToDeath) {
  PlayQuietRoom();
  Get<SaveGame>()->Consumables->SetRevivalPotion(1);
  const auto armour = [] { return Params(Hero()).FloatOr("PArmor"); };
  const float ownArmour = armour();
  // A real blow, which tells the low-health armour that his health fell.
  Get<ICharacteristicsManager>()->DealDamage(Health(Hero()) * 100, Hero(), -1, Entities(), Tag::Enemy);
  ASSERT_EQ(Health(Hero()), 0);
  ASSERT_GT(armour(), ownArmour) << "The armour of a hero close to death did not come on";
  AnswerTheReviveOffer("positiveButton");
  player.Wait(0.5f);
  ASSERT_FALSE(Get<LocalDataBase>()->PlayerProgress->IsPlayerDead);
  EXPECT_EQ(Health(Hero()), Params(Hero()).FloatOr("healthMax"));
  EXPECT_EQ(armour(), ownArmour) << "He stood up at full health in the armour of a dying man";
}

TEST_F(DeathTest, AReviveHeCannotAffordHoldsItsCountdownUntilHeGivesUp) {
  PlayQuietRoom();
  Get<SaveGame>()->Consumables->SetGems(0);
  Kill(Hero());
  AnswerTheReviveOffer("positiveButton");
  player.Wait(0.5f);
  const auto offer = Get<ScreenManager>()->GetLoadedScreen<TimedAgreementDialogScreen>(ScreensNames::ReviveScreen);
  const float secondsLeft = offer->SecondsLeft();
  player.Wait(12);
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::ReviveScreen));
  EXPECT_EQ(offer->SecondsLeft(), secondsLeft);
  EXPECT_TRUE(Get<LocalDataBase>()->PlayerProgress->IsPlayerDead);

  player.Tap("negativeButton");
  player.WaitScreen(ScreensNames::RewardDialogScreen, 5);
}

TEST_F(DeathTest, ABossRewardThatWaitsIsNotSuggestedWhileTheScreenThatHoldsItIsLocked) {
  // The quests and achievements screen, which holds the chapters' rewards, is not open to players yet.
  ASSERT_TRUE(Assets::Load<ScreensConfig>(ScreensConfig::kKey)->IsLocked(ScreensNames::QuestsAchievements));
  EXPECT_FALSE(Assets::Load<ScreensConfig>(ScreensConfig::kKey)->IsLocked(ScreensNames::RewardDialogScreen));
  PlayQuietRoom();
  Get<SaveGame>()->ChapterRewardsStatusContainer.SetRewardStatus(0, 0, RewardStatus::Unclaimed);
  Kill(Hero());
  AnswerTheReviveOffer("negativeButton");
  player.WaitScreen(ScreensNames::RewardDialogScreen, 5);
  ASSERT_TRUE(player.WaitUntil([&] { return player.CanTap("tapToContinue"); }, 10));
  EXPECT_FALSE(player.CanTap("bossReward"));
}

// A monster left standing on the fallen hero does nothing to him: no blow lands on him, whether he lies there
// before the offer, while it is up or after he gives up, until the result.
TEST_F(DeathTest, AMonsterStandingOnTheFallenHeroCannotHitHim) {
  PlayQuietRoom();
  const Ref<Entity> slime = Enemies().front();
  Toughen(slime);
  Params(slime).SetFloat("TouchDMGFrequency", 0.1f);
  Place(slime, PositionOf(Hero()));
  ASSERT_TRUE(StepUntil([] { return Health(Hero()) < Params(Hero()).FloatOr("healthMax"); }, 3))
      << "The slime's touch never hurt the hero";
  int blows = 0;
  Get<ICharacteristicsManager>()->OnDealDamage().Subscribe(
      Hero(), [&](const DamageSendData& hit) { blows += hit.Receiver == Hero(); });
  Params(Hero()).SetFloat("health", 0);
  Kill(Hero());
  AnswerTheReviveOffer("negativeButton");
  player.WaitScreen(ScreensNames::RewardDialogScreen, 5);
  EXPECT_EQ(blows, 0);
  EXPECT_EQ(Health(Hero()), 0);
}

// The fight stands still while the hero lies fallen: the monsters that were running at him as he fell stand where
// their walk ended, where they ran on the spot through the offer to raise him; raised, he sees each walk on in its
// clip, the sled penguin too, which sets off anew only once it reaches its mark.
TEST_F(DeathTest, TheMonstersRunningAtTheHeroAsHeFallsStandWhereTheyStopAndWalkOnOnceHeIsRaised) {
  PlayRoom("s...b...p\n.........\n.........\n.........\n.........\n.........\n....@....\n........a",
           "{s: moss_slime, b: tusk_boar, a: thistle_archer, p: sled_penguin}");
  Get<SaveGame>()->Consumables->SetRevivalPotion(1);
  HoldFire();
  for (const Ref<Entity>& monster : Enemies()) Toughen(monster);
  const auto poses = [] {
    std::map<std::string, std::string> shown;
    for (const Ref<Entity>& monster : Enemies()) {
      const Ref<MonsterAI> ai = AIComponent::Of(monster);
      shown[ai->MonsterTypeName] = ai->GetViewAnimator()->GetCurrentStateInfo().name;
    }
    return shown;
  };
  const auto places = [] {
    std::map<std::string, Vector3> at;
    for (const Ref<Entity>& monster : Enemies()) at[AIComponent::Of(monster)->MonsterTypeName] = PositionOf(monster);
    return at;
  };
  StepSeconds(1.5f);
  const std::map<std::string, std::string> running{
      {"moss_slime", "Run"}, {"sled_penguin", "Run"}, {"thistle_archer", "Run"}, {"tusk_boar", "Run"}};
  ASSERT_EQ(poses(), running) << "They were not all running at him";
  Kill(Hero());
  player.WaitScreen(ScreensNames::ReviveScreen);
  const std::map<std::string, std::string> standing{
      {"moss_slime", "Idle"}, {"sled_penguin", "Idle"}, {"thistle_archer", "Idle"}, {"tusk_boar", "Idle"}};
  EXPECT_EQ(poses(), standing);

  player.Wait(1);
  const std::map<std::string, Vector3> stood = places();
  EXPECT_EQ(poses(), standing) << "They did not stand still through the offer";
  player.Tap("positiveButton");
  StepSeconds(0.2f);
  EXPECT_EQ(poses(), running);
  for (const auto& [name, at] : places()) EXPECT_GT(Vector3::Distance(at, stood.at(name)), 0.1f) << name;
}

/// Where the hero stands as King Gloop comes down on him.
struct FallenHeroPlace {
  const char* name;
  const char* room;
};

class SteppingOffTheHeroTest : public DeathTest, public testing::WithParamInterface<FallenHeroPlace> {};

// King Gloop comes down where the hero stands: one whose landing fells him steps off his body, which it would hide
// through the offer to raise him and the result, to just beside it and on the floor, in a corner too, walking as he
// walks in the fight and then standing there; raised, the hero sees the king's round go on.
TEST_P(SteppingOffTheHeroTest, ABossThatFellsTheHeroUnderHimStepsOffHisBodyAndFightsOnOnceHeIsRaised) {
  PlayRoom(GetParam().room, "{Q: slime_king}");
  Get<SaveGame>()->Consumables->SetRevivalPotion(1);
  HoldFire();
  const Ref<Entity> king = Enemies().front();
  Toughen(king);
  StepSeconds(1);
  Place(king, PositionOf(Hero()));
  Step();
  ASSERT_TRUE(Touch(king, Hero()));
  const Ref<MonsterAI> ai = king->GetComponent<AIComponent>()->AI;
  const auto pose = [&] { return ai->GetViewAnimator()->GetCurrentStateInfo().name; };
  Kill(Hero());
  player.Wait(0.2f);
  EXPECT_EQ(pose(), "Run") << "He slid off the hero in the pose that he had";
  player.WaitScreen(ScreensNames::ReviveScreen);
  EXPECT_EQ(pose(), "Idle") << "He went on walking where he stood";
  EXPECT_FALSE(Touch(king, Hero()));
  EXPECT_TRUE(ai->NavAgent->IsOnNavMesh()) << "He stepped off the floor";

  player.Wait(1);
  player.Tap("positiveButton");
  int switches = 0;
  ai->OnSwitchState.Subscribe(Hero(), [&](const Ref<BaseAiState>&) { ++switches; });
  EXPECT_TRUE(StepUntil([&] { return switches >= 2; }, 10)) << "His round never went on";
}

INSTANTIATE_TEST_SUITE_P(Places, SteppingOffTheHeroTest,
                         testing::Values(FallenHeroPlace{"Middle",
                                                         "....Q....\n.........\n.........\n.........\n"
                                                         ".........\n....@....\n.........\n........."},
                                         FallenHeroPlace{"Corner",
                                                         "....Q....\n.........\n.........\n.........\n"
                                                         ".........\n.........\n.........\n@........"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last chance's window, opened in a square window where it shrinks to stand above a hero fallen by the room's near
// edge, pops in no larger than it stays: popped to its full size first, it would lie over him until it shrank.
TEST_F(DeathTest, InASquareWindowTheLastChancesWindowPopsInNoLargerThanItStays) {
  const WindowSizeScope windowSize;
  FallBeforeTheKing(1, {1000, 1000});
  const Ref<Transform> window =
      Get<ScreenManager>()->GetLoadedScreen(ScreensNames::ReviveScreen)->GetTransform()->FindDescendant("window");
  std::vector<float> scales;
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    scales.push_back(window->LocalScale().y);
  }
  ASSERT_LT(scales.back(), 1) << "it stands beside him at full size";
  // Its measure settles in its first few frames, by a few hundredths.
  EXPECT_LE(std::ranges::max(scales), scales.back() + 0.05f) << testing::PrintToString(scales);
}

/// A place of the room where the hero falls, as the rows up from the near edge of a room of 13.
struct FallPlace {
  const char* name;
  int row;
};

void PrintTo(const FallPlace& place, std::ostream* out) { *out << place.name; }

class FallenHeroInSightTest : public DeathTest, public testing::WithParamInterface<FallPlace> {};

// The last chance's window stands off the fallen hero, who would lie under it where he falls in the middle of the room,
// as King Gloop lands on him: the player sees where he lies and what stands by him, and the window stays on the screen
// with its button, under the king's health, which a squat window's ribbon would cover as it steps up off the hero. In a
// phone's 720 by 1280, a few rows in, the margins round the window and the hero leave it no way off him: it gives them
// up, rather than lie at the screen's foot with its ribbon over his body. A square window's canvas, as short as a wide
// one's, leaves no room above him or below even then: the window shrinks there to stand beside him, still readable.
TEST_P(FallenHeroInSightTest, TheLastChancesWindowLeavesTheFallenHeroInSight) {
  const WindowSizeScope windowSize;
  FallBeforeTheKing(GetParam().row, {540, 960});
  for (const Vector2Int window : {Vector2Int{540, 960},
                                  {720, 1280},
                                  {540, 720},
                                  {500, 1100},
                                  {960, 540},
                                  {800, 1000},
                                  {1000, 1000},
                                  {600, 600},
                                  {1280, 720},
                                  {1920, 1080}}) {
    Screen::SetSize(window);
    player.Wait(1);
    const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
    const auto view = Hero()->GameObjectController.As<CharacterView>();
    const Rect body = camera->WorldToScreenRect(view->GetSkinnedMeshRenderer()->GetBounds());
    const Ref<ScreenBase> offer = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::ReviveScreen);
    const std::optional<Rect> shown = ShownScreenRect(*offer->GetTransform()->FindDescendant("window"));
    ASSERT_TRUE(shown);
    SCOPED_TRACE(testing::Message() << ShapeName(window));
    EXPECT_FALSE(shown->Overlaps(body)) << "its window lies over him, at " << body.y << " to " << body.YMax();
    const std::optional<Rect> boss =
        Get<ScreenManager>()->GetLoadedScreen<HPBarsScreen>(ScreensNames::HPBars)->BossBarScreenRect();
    ASSERT_TRUE(boss);
    EXPECT_FALSE(shown->Overlaps(*boss)) << "it covers the king's health, at " << boss->y << " to " << boss->YMax();
    EXPECT_GE(shown->YMin(), 0) << "it reaches below the screen";
    EXPECT_LE(shown->YMax(), Screen::Height()) << "it reaches above the screen";
    EXPECT_TRUE(player.CanTap("positiveButton")) << "its button is covered";
    EXPECT_THAT(FindLayoutFaults(kSmallestText), testing::IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Places, FallenHeroInSightTest,
                         testing::Values(FallPlace{"ByTheNearEdge", 1}, FallPlace{"AFewRowsIn", 3},
                                         FallPlace{"InTheMiddle", 6}, FallPlace{"ByTheFarWall", 10}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WallBehind {
  const char* name;
  /// Where he stands across and along the room: -1 by the left or the near wall, 1 by the right or the far one, 0 a
  /// little off the middle, where the slime stands at the far end.
  int across;
  int along;
  Vector3 facing;
  /// Whether he has the room to fall as he faces.
  bool keepsHisFacing = false;
};

void PrintTo(const WallBehind& wall, std::ostream* out) { *out << wall.name; }

class FallByAWallTest : public DeathTest, public testing::WithParamInterface<WallBehind> {};

// He falls on his back: by a wall, with his back to it, he would lie over it and out of the room.
TEST_P(FallByAWallTest, TheFallenHeroLiesInsideTheRoom) {
  PlayQuietRoom();
  const Vector3 origin = Helpers::EnvironmentSceneOffset();
  const Vector3 far = origin + Get<LocalDataBase>()->RoomModel->GridSize.ToVector2().ToXZ() * kCellSize;
  constexpr float kByTheWall = 0.7f;
  const auto at = [](int side, float low, float high) {
    return side < 0 ? low + kByTheWall : side > 0 ? high - kByTheWall : (low + high) / 2 - 3;
  };
  Place(Hero(), {at(GetParam().across, origin.x, far.x), 0, at(GetParam().along, origin.z, far.z)});
  const Ref<Transform> hero = Hero()->GameObjectController->GetTransform();
  hero->SetRotation(Quaternion::LookRotation(GetParam().facing));
  // The parts are measured upright, as the head's are drawn from its bone up.
  const Ref<Transform> head = hero->FindDescendant("head");
  float top = 0;
  for (const Ref<SkinnedMeshRenderer>& part : hero->GetComponentsInChildren<SkinnedMeshRenderer>())
    top = std::max(top, part->GetBounds().Max().y);
  const float headHeight = top - head->Position().y;
  Kill(Hero());
  StepSeconds(1.5f);
  const Vector3 crown = head->Position() + head->Up() * headHeight;
  ASSERT_LT(crown.y, 1.5f) << "He does not lie on the floor";
  // The wall's stones stand on the floor's rim: a helmet that touches them is not through them.
  constexpr float kTouch = 0.3f;
  EXPECT_GE(crown.x, origin.x - kTouch);
  EXPECT_LE(crown.x, far.x + kTouch);
  EXPECT_GE(crown.z, origin.z - kTouch);
  EXPECT_LE(crown.z, far.z + kTouch);
  if (GetParam().keepsHisFacing) EXPECT_GT(Vector3::Dot(hero->Forward(), GetParam().facing), 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Walls, FallByAWallTest,
                         testing::Values(WallBehind{"Middle", 0, 0, Vector3::Forward, true},
                                         WallBehind{"FacingTheNearWall", 0, -1, Vector3::Back, true},
                                         WallBehind{"Near", 0, -1, Vector3::Forward},
                                         WallBehind{"Left", -1, 0, Vector3::Right},
                                         WallBehind{"Right", 1, 0, Vector3::Left},
                                         WallBehind{"Far", 0, 1, Vector3::Back},
                                         WallBehind{"NearLeftCorner", -1, -1, Vector3(1, 0, 1).Normalized()}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nor does a monster that comes on him as he lies there until the result thud on his body.
TEST_F(DeathTest, AMonsterThatComesOnTheFallenHeroMakesNoSoundOfABlow) {
  PlayQuietRoom();
  Get<LocalDataBase>()->PlayerProgress->SetReviveCount(0);
  const Ref<Entity> slime = Enemies().front();
  Toughen(slime);
  const auto thuds = std::make_shared<int>(0);
  const Shared<Object> listener = New<Object>();
  Audio::Started().Subscribe(listener,
                             [thuds](const std::string& path) { *thuds += path == SoundsVariables::PlayerBodyHit; });
  Place(slime, PositionOf(Hero()));
  ASSERT_TRUE(StepUntil([thuds] { return *thuds > 0; }, 1)) << "The slime's touch made no sound on the living hero";
  Place(slime, PositionOf(Hero()) + Vector3{6, 0, 0});
  Step(5);
  Params(Hero()).SetFloat("health", 0);
  Kill(Hero());
  *thuds = 0;
  Place(slime, PositionOf(Hero()));
  player.WaitScreen(ScreensNames::RewardDialogScreen, 5);
  EXPECT_EQ(*thuds, 0);
}

// Nor does a shot already on its way to him as he falls burst on his body as a blow, nor fly on over it to the
// result: it bursts where it is.
TEST_F(DeathTest, AShotOnItsWayToTheHeroAsHeFallsBurstsWhereItIs) {
  PlayRoom("....a....\n.........\n.........\n.........\n....@....\n.........\n.........", "{a: thistle_archer}");
  Get<LocalDataBase>()->PlayerProgress->SetReviveCount(0);
  HoldFire();
  Toughen(Hero());
  Toughen(Enemies().front());
  const auto flying = [] {
    std::map<uint64_t, Vector3> shells;
    for (const Ref<ShellView>& shell : SceneManager::FindObjectsOfType<ShellView>()) {
      if (shell->GetSceneObject()->ActiveInHierarchy()) shells[shell->InstanceId()] = shell->Position();
    }
    return shells;
  };
  ASSERT_TRUE(StepUntil([&] { return !flying().empty(); }, 20)) << "The archer never shot";
  const float shot = flying().begin()->second.z;
  Kill(Hero());
  const float hero = PositionOf(Hero()).z;
  std::optional<float> lastSeen;
  for (std::map<uint64_t, Vector3> shells = flying(); !shells.empty(); shells = flying()) {
    lastSeen = shells.begin()->second.z;
    StepSeconds(0.02f);
  }
  ASSERT_TRUE(lastSeen);
  EXPECT_GT(*lastSeen, hero + 1) << "The shot burst on the fallen hero, or flew on over him";
  EXPECT_GT(*lastSeen, shot - 1) << "The shot flew on";
}

// The elite footman's cone, drawn on the ground as he winds up a blow, goes as the hero falls: the blow never comes,
// and the cone would lie over the fallen hero through the offer and the result. Raised again, he sees it anew before
// the blow lands.
TEST_F(DeathTest, AMonstersWarningGoesAsTheHeroFallsAndComesBackBeforeItsBlowOnceHeIsRaised) {
  PlayRoom("....f....\n.........\n....@....", "{f: bone_footman_elite}");
  HoldFire();
  const Ref<Entity> footman = Enemies().front();
  Toughen(footman);
  ASSERT_TRUE(StepUntil([] { return GroundMarks() > 0; }, 10)) << "The footman never wound up a blow";
  FallUnmarkedAndRise();
  const Ref<MonsterAI> ai = footman->GetComponent<AIComponent>()->AI;
  const std::optional<bool> marked = MarkedUntil([&] { return ai->CurrentState().Is<AttackState>(); }, 10);
  ASSERT_TRUE(marked) << "He never struck again";
  EXPECT_TRUE(*marked) << "He struck with no warning before the blow";
}

// While the hero lies fallen the fight stands still, and no monster comes up: one would stand over his body through the
// offer to raise him. The ring of one on its way goes, and shows again, once he is raised, until it is there, since a
// monster hurts whoever it comes up on.
TEST_F(DeathTest, NoMonsterComesUpWhileTheHeroLiesFallen) {
  PlayRoom("....s....\n.........\n....@....");
  StillFight(1);
  PoolMonsters("slime_bud", 1);
  const size_t before = Enemies().size();
  const auto bud = New<EnemySpawningRequestData>();
  bud->EnemyTypeName = "slime_bud";
  bud->Position = CellCenter(2, 2);
  bud->SpawnDelay = 0.5f;
  bud->SpawnVfxName = VfxNames::EnemyComingUp;
  Get<EntitySpawningRequestFactory>()->Request(Entities(), FactoryTypeEnum::Enemy, bud);
  ASSERT_TRUE(StepUntil([] { return ComingUpRing().has_value(); }, 0.2f));
  Get<SaveGame>()->Consumables->SetRevivalPotion(1);
  Kill(Hero());
  StepSeconds(0.6f);
  EXPECT_FALSE(ComingUpRing()) << "its ring stayed on";
  player.WaitScreen(ScreensNames::ReviveScreen);
  EXPECT_EQ(Enemies().size(), before) << "it came up by his body";

  AnswerTheReviveOffer("positiveButton");
  ASSERT_TRUE(StepUntil([] { return ComingUpRing().has_value(); }, 0.2f)) << "it came on with no ring";
  EXPECT_TRUE(StepUntil([&] { return Enemies().size() > before; }, 1));
}

/// How far from the monster the hero stands as it blows up, and whether that is within its reach of 6 units.
struct BlastDistance {
  const char* name;
  float distance;
  bool hurts;
};

class AfterDeathExplosionTest : public DeathTest, public testing::WithParamInterface<BlastDistance> {};

TEST_P(AfterDeathExplosionTest, WaitsItsDelayThenHurtsTheHeroOnlyWithinItsReach) {
  // A second slime keeps the room from being cleared while the first counts down.
  PlayRoom(R"(
    s.......s
    .........
    ....@....)");
  StillFight(2);
  const Ref<Entity> bomb = First(Enemies());
  CharacteristicsComponent::Of(bomb)->MechParams->Add("addAfterDeathExplosion(enemy_death)");
  Params(bomb).SetFloat("DeathExplosionDelay", 2.5f);
  Place(Hero(), PositionOf(bomb) + Vector3::Right * GetParam().distance);
  Step();
  const float health = Health(Hero());

  Kill(bomb);
  EXPECT_FALSE(Entities()->GetEntityById(bomb->Id)) << "The monster stays in the room while it counts down";
  StepSeconds(2.3f);
  EXPECT_EQ(Health(Hero()), health) << "It blew up before its time";
  StepSeconds(0.4f);
  EXPECT_EQ(Health(Hero()) < health, GetParam().hurts)
      << "At " << GetParam().distance << " units the hero's health went from " << health << " to " << Health(Hero());
}

INSTANTIATE_TEST_SUITE_P(Reach, AfterDeathExplosionTest,
                         testing::Values(BlastDistance{"Within", 3, true}, BlastDistance{"Beyond", 8, false}),
                         RowNamedByItsName());

/// The HUD's buttons in sight: the pause and the spell guns.
std::vector<std::string> HudButtonsInSight() {
  static const std::vector<std::string> kButtons{"pauseButton", "fastButton", "heavyButton", "magicButton"};
  std::vector<std::string> seen;
  for (const drive::VisibleElement& element : drive::VisibleElements())
    if (Contains(kButtons, element.name)) seen.push_back(element.name);
  return seen;
}

// From his fall to the result, nothing in sight asks for a tap that would do nothing: not while he falls, nor once the
// last chance has gone and the dim with it.
TEST_F(DeathTest, NoButtonOfTheHudShowsFromTheHerosFallToTheResult) {
  PlayQuietRoom();
  ASSERT_EQ(HudButtonsInSight().size(), 4u);
  Kill(Hero());
  player.Wait(1);
  EXPECT_EQ(HudButtonsInSight(), std::vector<std::string>{}) << "as he fell";
  AnswerTheReviveOffer("negativeButton");
  player.Wait(0.5f);
  ASSERT_FALSE(player.IsScreenOpen(ScreensNames::RewardDialogScreen));
  EXPECT_EQ(HudButtonsInSight(), std::vector<std::string>{}) << "once the last chance was given up";
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::Joystick));
  player.WaitScreen(ScreensNames::RewardDialogScreen, 5);
}

// The frame in which the window loses the focus, or the pause's key is pressed, is under way as the pause opens, and
// its blow may fell the hero under the pause: the pause gives way, or his last chance would count out unseen beneath it
// and the player, back, would find the result. It comes back once he is raised, the window still away.
TEST_F(DeathTest, APauseThatOpensAsTheHeroFallsGivesWayToHisLastChance) {
  PlayQuietRoom();
  Wallet().SetGems(RevivePrice());
  App().SetFocused(false);
  ASSERT_TRUE(player.IsScreenOpen(ScreensNames::Pause));
  Kill(Hero());
  player.Wait(1);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::Pause));
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::Joystick)) << "The stick came back with the pause's going";
  EXPECT_EQ(HudButtonsInSight(), std::vector<std::string>{});
  AnswerTheReviveOffer("positiveButton");
  player.Wait(1);
  EXPECT_FALSE(Get<LocalDataBase>()->IsHeroFallen());
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::Pause)) << "The window is still away";
  App().SetFocused(true);
}

TEST_F(DeathTest, TheHudsButtonsComeBackWithTheRevivedHero) {
  PlayQuietRoom();
  Wallet().SetGems(RevivePrice());
  DieAndTakeTheRevive();
  EXPECT_EQ(HudButtonsInSight().size(), 4u) << "He was raised without his buttons";
  EXPECT_TRUE(player.CanTap("pauseButton"));
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::Joystick));
}

}  // namespace
}  // namespace torvane
