#include "engine/render/camera.h"

#include "engine/animation/playable_director.h"
#include "engine/animation/virtual_camera.h"
#include "engine/assets/prefabs.h"
#include "engine/async/time.h"
#include "engine/inject/container.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/yaml.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text.h"
#include "game/battle/components/state_components.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/presentation/camera/camera_borders.h"
#include "game/presentation/camera/camera_controller.h"
#include "game/presentation/camera/camera_settings_config.h"
#include "game/presentation/camera/camera_shake_manager.h"
#include "game/presentation/camera/game_multi_camera.h"
#include "game/presentation/characters/entrances/enemy_presentation_references.h"
#include "game/presentation/presentation_installer.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

constexpr float kRoomWidth = 18;

class GameCameraTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BootToMenu();
    battle = New<Container>(Get<Container>());
    InstallBattlePresentation(*battle);
    // As the battle scene does: its rig and borders are bound before they are injected and wake.
    const Ref<SceneObject> cameras = SceneObject::Create("cameras");
    cameras->SetActive(false);
    rig = Instantiate(Prefabs::Get("prefabs/battle/camera_rig"), cameras->GetTransform())
              ->GetComponent<GameMultiCamera>();
    borders = rig->GetComponentInChildren<CameraBorders>(true);
    battle->BindInstance(rig);
    battle->BindInstance(borders);
    battle->InjectTree(cameras);
    cameras->SetActive(true);
    hero = SceneObject::Create("hero")->GetTransform();
    Get<CameraController>()->SetPlayer(hero);
  }

  void EnterRoom(float length) {
    const CameraSettings& settings = Get<CameraSettingsConfig>()->Settings;
    const float middle = kRoomWidth / 2;
    borders->UpdateBorderPositions({middle, 0, 1 + settings.CameraStartOffset},
                                   {middle, 0, 1 + length + settings.CameraEndOffset}, settings.range, middle);
  }

  bool Sees(Vector3 point) const {
    const Vector3 seen = rig->GameCamera()->WorldToViewportPoint(point);
    return seen.x >= 0 && seen.x <= 1 && seen.y >= 0 && seen.y <= 1;
  }

  Ref<EnemyPresentationReferences> AddBoss() {
    const Shared<SceneObject> boss =
        Prefabs::Build(YamlNode::Parse("{EnemyPresentationReferences: {presenterPlayableDirector: entrance}, children: "
                                       "[{name: entrance, use: prefabs/battle/boss_entrance}]}"));
    return battle->Instantiate(boss)->GetComponent<EnemyPresentationReferences>();
  }

  bool ShowsGame() const { return rig->GetCameraBrain()->ActiveCamera() == rig->GameVirtualCamera(); }

  Shared<Container> battle;
  Ref<GameMultiCamera> rig;
  Ref<CameraBorders> borders;
  Ref<Transform> hero;
};

TEST_F(GameCameraTest, TheHerosWholeRowIsInViewInEveryWindow) {
  for (const Vector2Int window : {Vector2Int{540, 960}, {450, 1000}, {768, 1024}, {1280, 720}}) {
    Screen::SetSize(window);
    for (const float length : {26.0f, 42.0f}) {
      EnterRoom(length);
      for (const Vector3 place : {Vector3{1, 0, 1}, {17, 0, length / 2}, {9, 0, length - 1}}) {
        hero->SetPosition(place);
        StepSeconds(1.5f);
        EXPECT_TRUE(Sees({0, 0, place.z}) && Sees({kRoomWidth, 0, place.z}))
            << window.x << " wide, at " << place.z << " of " << length;
      }
    }
  }
}

TEST_F(GameCameraTest, TheBordersStayPutBeforeTheFirstRoom) {
  StepSeconds(0.1f);
  EXPECT_EQ(borders->Border1()->Position().x, 0);
}

TEST_F(GameCameraTest, TheBordersLeanTowardsTheHeroNoFurtherThanTheEdgeAllows) {
  const CameraSettings& settings = Get<CameraSettingsConfig>()->Settings;
  const float middle = kRoomWidth / 2;
  const float lean = settings.HorizontalMovementCurve.Evaluate(1) * settings.EdgeExtrude;
  ASSERT_GT(lean, 0);
  EnterRoom(26);

  const struct {
    float hero, borders;
  } cases[] = {{middle, middle - settings.HorizontalMovementCurve.Evaluate(0) * settings.EdgeExtrude},
               {kRoomWidth, middle + lean},
               {kRoomWidth + 10, middle + lean},
               {0, middle - lean}};
  for (const auto& [heroX, bordersX] : cases) {
    hero->SetPosition({heroX, 0, 10});
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(borders->Border1()->Position().x, bordersX) << "hero at " << heroX;
    EXPECT_FLOAT_EQ(borders->Border2()->Position().x, bordersX) << "hero at " << heroX;
  }
}

TEST_F(GameCameraTest, AShakeEndsEvenInAPause) {
  Time::SetTimeScale(0);
  battle->Resolve<CameraShakeManager>()->ShakeAfterDamage();
  EXPECT_GT(rig->GameVirtualCamera()->amplitudeGain, 0);
  StepSeconds(0.5f);
  EXPECT_EQ(rig->GameVirtualCamera()->amplitudeGain, 0);
}

TEST_F(GameCameraTest, ItTurnsToANeutralCharacterAndBack) {
  const auto npc = New<Entity>(1, EntityGroupNames::NeutralNpc);
  npc->GameObjectController = SceneObject::Create("npc")->AddComponent<BaseGameObjectController>();
  npc->AddComponent<NeutralNpcComponent>();
  for (const bool npcMode : {true, false}) {
    Get<CameraController>()->SetNpcMode(npcMode, npc);
    StepSeconds(1);
    EXPECT_NE(ShowsGame(), npcMode);
  }
}

// A stray entity, with neither a view nor the neutral's record, is logged, and still turns the camera and back.
TEST_F(GameCameraTest, AnEntityThatIsNoNeutralIsLoggedAndTheCameraStillTurns) {
  const auto stray = New<Entity>(1, EntityGroupNames::NeutralNpc);
  ExpectError("Npc without npc component");
  for (const bool npcMode : {true, false}) {
    Get<CameraController>()->SetNpcMode(npcMode, stray);
    StepSeconds(1);
    EXPECT_NE(ShowsGame(), npcMode);
  }
}

// The gunsmith's, the devil's and the shrine's dialogs stand in the middle of the close-up, their titles reaching a
// fifth of the view down from its top in a wide window (a quarter in a tall one): the face of the one who speaks
// must show above them, and his hat or halo still below the view's top.
TEST_F(GameCameraTest, ANeutralsFaceShowsAboveHisDialogInEveryWindow) {
  constexpr float kDialogTop = 0.8f;  // of the view's height, from its bottom
  constexpr float kChin = 2.0f, kHalo = 3.6f;
  const auto npc = New<Entity>(1, EntityGroupNames::NeutralNpc);
  npc->GameObjectController = SceneObject::Create("npc")->AddComponent<BaseGameObjectController>();
  npc->AddComponent<NeutralNpcComponent>();
  const Vector3 feet{9, 0, 14};
  npc->GameObjectController->GetTransform()->SetPosition(feet);
  EnterRoom(26);
  hero->SetPosition({9, 0, 4});
  for (const Vector2Int window : {Vector2Int{540, 960}, {768, 1024}, {1280, 720}}) {
    Screen::SetSize(window);
    Get<CameraController>()->SetNpcMode(true, npc);
    StepSeconds(2);
    const Ref<Camera> camera = rig->GameCamera();
    EXPECT_GT(camera->WorldToViewportPoint(feet + Vector3::Up * kChin).y, kDialogTop) << window.x << " wide";
    EXPECT_LT(camera->WorldToViewportPoint(feet + Vector3::Up * kHalo).y, 1) << window.x << " wide";
    Get<CameraController>()->SetNpcMode(false, npc);
    StepSeconds(2);
  }
}

TEST_F(GameCameraTest, AnEntranceGivesTheCameraBackHoweverItEnds) {
  const float blendTime = rig->GetCameraBrain()->defaultBlendTime;
  const auto boss = AddBoss();
  const Task<> entrance = boss->PresentCharacter(true);
  StepSeconds(1);
  EXPECT_FALSE(ShowsGame());
  Await(entrance);
  Step();
  EXPECT_TRUE(ShowsGame());

  boss->GetComponentInChildren<PlayableDirector>()->timeline = nullptr;
  Await(boss->PresentCharacter(true));
  Step();
  EXPECT_TRUE(ShowsGame());
  EXPECT_EQ(rig->GetCameraBrain()->defaultBlendTime, blendTime);
}

// An entrance ends by turning back from the close-up on the boss to the game's camera, which a wide window lifts far
// higher. On the way the view looks no farther past the room than either of them does: carried straight up with the
// close-up's width, it would sweep over the scenery round the room to the bare ground beyond.
TEST_F(GameCameraTest, AnEntranceTurnsBackToTheGameWithoutLookingPastTheRoom) {
  // How far past the far wall, and past a side, the top edge of the view meets the ground.
  const auto reach = [&](float length) {
    Vector2 past(-Infinity, -Infinity);
    for (const float x : {0.0f, 0.5f, 1.0f}) {
      const Ray ray = rig->GameCamera()->ViewportPointToRay({x, 1});
      EXPECT_LT(ray.direction.y, 0) << "the view shows the sky";
      const Vector3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
      past = Vector2::Max(past, {ground.z - length, std::abs(ground.x - kRoomWidth / 2) - kRoomWidth / 2});
    }
    return past;
  };
  for (const Vector2Int window : {Vector2Int{540, 960}, {1000, 1000}, {1280, 720}, {2560, 1080}}) {
    Screen::SetSize(window);
    for (const float length : {26.0f, 42.0f}) {
      const std::string where = fmt::format("{}x{}, a room {} long", window.x, window.y, length);
      EnterRoom(length);
      hero->SetPosition({kRoomWidth / 2, 0, 3});
      StepSeconds(2);
      const auto boss = AddBoss();
      boss->GetTransform()->SetPositionAndRotation({kRoomWidth / 2, 0, length - 3}, Quaternion::Euler(0, 180, 0));
      const Task<> entrance = boss->PresentCharacter(true);
      Vector2 closeUp(-Infinity, -Infinity), turning = closeUp;
      while (!entrance.IsCompleted()) {
        Step();
        Vector2& seen = rig->GetCameraBrain()->IsBlending() ? turning : closeUp;
        seen = Vector2::Max(seen, reach(length));
      }
      Step();
      const Vector2 game = reach(length);
      ASSERT_GT(turning.x, -Infinity) << where;
      EXPECT_LE(turning.x, std::max(closeUp.x, game.x) + 0.5f) << where << ": past the far wall";
      EXPECT_LE(turning.y, std::max(closeUp.y, game.y) + 0.5f) << where << ": past a side";
      Destroy(boss->GetSceneObject());
      StepSeconds(4);
    }
  }
}

// The hero walks into a boss's room with a finger on the stick: that finger must not skip the entrance, a new touch
// must.
TEST_F(GameCameraTest, OnlyATouchThatLandsDuringAnEntranceSkipsIt) {
  const Vector2 stick(540, 1600);
  Input::PostTouch(0, TouchPhase::Began, stick);
  StepSeconds(0.1f);
  const auto boss = AddBoss();
  const Task<> entrance = boss->PresentCharacter(true);
  StepSeconds(1);
  EXPECT_FALSE(entrance.IsCompleted()) << "the finger that walked him in skipped it";
  Input::PostTouch(0, TouchPhase::Ended, stick);
  StepSeconds(0.1f);
  EXPECT_FALSE(entrance.IsCompleted()) << "lifting the finger skipped it";

  Input::PostTouch(0, TouchPhase::Began, stick);
  StepSeconds(0.1f);
  Input::PostTouch(0, TouchPhase::Ended, stick);
  StepSeconds(0.2f);
  EXPECT_TRUE(entrance.IsCompleted()) << "a tap did not skip it";
}

TEST_F(GameCameraTest, TheDebugMenuAppliesEveryEditAtOnceAndIgnoresABadRange) {
  battle->Instantiate(Prefabs::Get("prefabs/battle/camera_debug_menu"));
  Step();
  const auto input = [](std::string_view name) { return SceneObject::Find(name)->GetComponent<InputField>(); };
  CameraSettings& settings = Get<CameraSettingsConfig>()->Settings;
  const CameraSettings before = settings;

  ExpectError("The camera's range is not a number");
  input("range")->SetText("");
  EXPECT_EQ(settings.range, before.range);
  EXPECT_EQ(settings.fov, before.fov);
  input("range")->SetText("25");
  EXPECT_EQ(settings.range, 25);
  input("angleX")->SetText("");
  EXPECT_EQ(settings.angle.x, 0);

  const float height = borders->Border2()->Position().y;
  Ref<Button> close;
  for (const Ref<Button>& button : SceneObject::Find("presets")->GetComponentsInChildren<Button>()) {
    if (button->GetComponentInChildren<Text>()->GetText() == "Close") close = button;
  }
  ASSERT_TRUE(close);
  close->OnClick.Raise();
  EXPECT_EQ(settings.range, 20);
  EXPECT_EQ(settings.angle, Vector2(57, 0));
  EXPECT_EQ(settings.fov, 17);
  EXPECT_EQ(borders->Border2()->Position(), Vector3(9, height, -4));
}

using RunCameraTest = RoomTest;

TEST_F(RunCameraTest, ARunUsesTheRigOfItsOwnScene) {
  BootToMenu();
  // Borders asleep in a scene that outlives the run, and that a search of every loaded scene would come upon first.
  const Ref<Transform> menuScreens =
      SceneManager::GetSceneByName(DiResolve::kUiScene)->RootObjects().front()->GetTransform();
  const Ref<SceneObject> stray = SceneObject::Create("strayBorders", menuScreens);
  stray->SetActive(false);
  const Ref<CameraBorders> strayBorders = stray->AddComponent<CameraBorders>();
  PlayRoom("....s....");
  ASSERT_TRUE(stray);
  for (const Ref<Component>& part : {Get<CameraBorders>().As<Component>(), Get<GameMultiCamera>().As<Component>()}) {
    EXPECT_EQ(part->GetSceneObject()->GetScene()->name, "GameScene") << part->GetSceneObject()->name;
  }
  EXPECT_TRUE(Get<CameraBorders>()->GetTransform()->IsChildOf(Get<GameMultiCamera>()->GetTransform()));
}

// The camera shakes for a blow that lands on the hero and as the gate opens, not for the hero's own hits, and each
// shake ends on time.
TEST_F(RunCameraTest, ItShakesForABlowOnTheHeroAndForTheGateAndThenStops) {
  PlayRoom("....s....");
  HoldFire();
  const Ref<Entity> slime = Enemies().front();
  Pacify(slime);
  Params(Hero()).SetFloat("dodgeChance", 0);
  const Ref<VirtualCamera> camera = Get<GameMultiCamera>()->GameVirtualCamera();
  const auto shaking = [camera] { return camera->amplitudeGain > 0; };

  Get<ICharacteristicsManager>()->DealDamage(10, Hero(), slime->Id, Entities(), Tag::Enemy);
  EXPECT_TRUE(shaking()) << "a blow on the hero";
  StepSeconds(0.5f);
  EXPECT_FALSE(shaking());

  StrikeDownTheEnemies();
  Step();
  EXPECT_FALSE(shaking()) << "the hero's own blow";
  ASSERT_TRUE(StepUntil(shaking, 10)) << "the gate opens";
  StepSeconds(Get<CameraSettingsConfig>()->Settings.DoorOpenShake.shakeTime + 0.5f);
  EXPECT_FALSE(shaking());
}

}  // namespace
}  // namespace torvane
