#pragma once

#include "engine/scene/scene.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/systems/wave_executions.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/run/room_model.h"
#include "support/game/room_test.h"

namespace torvane {

inline constexpr char kBareRoom[] = R"(
  ....@....
  .........)";

/// A room in play with the steps that its tests share: still enemies, a shut gate, an arena, a room shot clear.
class RoomPlayTest : public RoomTest {
 protected:
  /// Plays a room whose enemies stand still and outlast the test.
  void PlayWithDummies(const std::string& grid) {
    PlayRoom(grid);
    Step(5);
    Toughen(Hero());
    for (const Ref<Entity>& enemy : Enemies()) Pin(enemy);
  }

  static void Pin(const Ref<Entity>& enemy) {
    Toughen(enemy);
    Pacify(enemy);
  }

  static int AimedId() { return Hero()->GetComponent<AimComponent>()->data.aimEnemyId; }
  static int Slot() { return Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex; }

  /// One slime in a far corner and a tough hero who holds his fire, so that the gate stays shut.
  void PlayShutGateRoom() {
    PlayRoom(R"(
    s........
    .........
    ....@....
    .........)");
    Toughen(Hero());
    HoldFire();
  }

  /// Two waves of a slime each, which wait for the hero to cross the room's middle, and a hero who holds his fire.
  void PlayArena() {
    PlayRoom(R"(
    s........ ........s
    ......... .........
    ....@.... .........
    ......... .........)");
    HoldFire();
  }

  /// The red line across an arena that the hero crosses to start its waves.
  static Ref<Transform> ArenaLine() {
    for (const Ref<VFXView>& view : SceneManager::FindObjectsOfType<VFXView>()) {
      if (view->GetSceneObject()->name.starts_with(DefaultGameWavesExecution::VFXArenaStartKey))
        return view->GetTransform()->Find("line");
    }
    return nullptr;
  }

  /// The hero shoots the room clear from its middle.
  void ClearTheRoom() {
    Place(Hero(), CellCenter(4, 3));
    HoldFire(false);
    WaitForStage(GameStage::AfterBattle);
  }

  void WalkThroughGate() {
    const int slot = Slot();
    WalkIntoTheGate();
    ASSERT_EQ(Slot(), slot + 1);
    ASSERT_TRUE(
        StepUntil([] { return Hero() && Stage() >= GameStage::Battle && Stage() != GameStage::StageChanging; }, 10));
  }
};

}  // namespace torvane
