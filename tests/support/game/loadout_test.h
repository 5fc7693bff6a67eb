/*
 * Puts a hero in chosen items into a small drawn room and measures what they do for him there.
 * `Wear` boots to the root scene and so belongs before `StartFight`, which plays the room and has
 * the hero hold his fire, leaving the blows to `Hit`.
 */
#pragma once

#include "game/core/ecs/entity.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/loadout/change_state_effects.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/run/player_progress.h"
#include "support/game/room_test.h"

namespace torvane {

inline constexpr char kRoom[] = "....s....\n.........\n.........\n....@....";
inline constexpr char kTwoSlimes[] = "s.......s\n.........\n.........\n....@....";

/// A hero who wears the given items, of the second rarity, in a room with a single slime.
class LoadoutTest : public RoomTest {
 protected:
  using RoomTest::Wear;
  void Wear(std::initializer_list<const char*> items, int rarity = 1) {
    for (const char* id : items) Wear(id, rarity);
  }

  /// The hero's only enemy, who stands and takes it.
  Ref<Entity> StartFight(const char* grid = kRoom, size_t enemies = 1) {
    PlayRoom(grid);
    WaitForStage(GameStage::Battle);
    // The count must match exactly: `kTwoSlimes` needs `enemies` of 2. A miss is recorded and the
    // test goes on, until `at(0)` throws if nobody came.
    EXPECT_TRUE(StepUntil([&] { return Enemies().size() == enemies; }, 5));
    HoldFire();
    const Ref<Entity> enemy = Enemies().at(0);
    Toughen(enemy);
    // With a million health on both sides, a `Hit` of 10 wears nobody down.
    Toughen(Hero());
    return enemy;
  }

  static void Hit(const Ref<Entity>& enemy, std::string_view weapon, DamageType type = DamageType::normalDamage) {
    std::string label = "Default";
    float damage = 10;
    Get<EquipSetManagerGame>()->OnPlayerHit(enemy, Entities(), type, weapon, label, damage);
  }

  static int StatesOn(const Ref<Entity>& enemy) {
    return int(EffectsHelper::TryGetTickables<ChangeStatePeriodicEffect>(enemy->Id, Entities()).size());
  }

  /// The experience that the hero gains from so much.
  static float Learnt(float experience) {
    // Taken as a difference, so earlier experience does not count: from 30 to 42 answers 12.
    const float before = Get<LocalDataBase>()->PlayerProgress->TotalExperience;
    Get<ICharacteristicsManager>()->AddExperience(Hero(), experience);
    return Get<LocalDataBase>()->PlayerProgress->TotalExperience - before;
  }

  // The live map, not a copy: what a test writes here changes the run.
  static OrderedMap<std::string, float>& RoomValues() {
    return Get<LocalDataBase>()->PlayerProgress->TempOneRoomPlayerCharacteristics.Characteristics;
  }
};

}  // namespace torvane
