#pragma once

#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/inventory/inventory_manager.h"
#include "game/run/player_progress.h"
#include "game/run/room_model.h"
#include "game/save/save_game.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "support/game/room_test.h"

namespace torvane {

/// In an encounter's taps: a press of Escape, as a phone's back, in its place.
inline constexpr std::string_view kEscape = "<escape>";
/// In an encounter's taps: a touch in the middle of the screen, on the middle card of a level's choice.
inline constexpr std::string_view kMiddleCard = "<middle card>";

struct EncounterCase {
  std::string_view npc;
  /// What the player touches, one after the other, as each shows.
  std::vector<std::string_view> taps;
  /// Refusing leaves the hero as he was, and the character unmet.
  bool gives = true;
  /// The abilities that his gift adds, where it is always abilities.
  std::optional<size_t> abilities = std::nullopt;
  /// The devil's gift is paid for out of the hero's greatest health.
  bool costsHealth = false;
};

inline void PrintTo(const EncounterCase& encounter, std::ostream* out) { *out << encounter.npc; }

/// The glow that a gift of his leaves on the hero.
inline std::string_view GlowOf(std::string_view npc) {
  if (npc == "Angel" || npc == "TimeAngel") return "ShrineVFX";
  if (npc == "Demon") return "ShrineVFX_Demon";
  if (npc == "Gunsmith") return "vfx_Gunsmith_buff";
  return "ShrineVFX_nonDelay";
}

class EncounterRoomTest : public RoomTest {
 protected:
  static constexpr float kPatience = 15;
  // Long enough for a sharper's table to fade out once his prize is given and the next one to be dealt.
  static constexpr float kDealing = 4;

  /// Whatever an encounter may give: abilities, loot of the run, and the save's currencies and items.
  static std::string Holdings() {
    const Ref<LocalDataBase> run = Get<LocalDataBase>();
    return fmt::format("{} picks, {} max health, run {}, save {}, {} items",
                       Get<AbilitiesPoolManager>()->PoolData->PickedAbilities.size(),
                       Params(Hero()).FloatOr("healthMax"), run->PlayerProgress->Consumables->ToString(),
                       Get<SaveGame>()->Consumables->ToString(),
                       Get<InventoryManager>()->GetInventory()->AllItems().size());
  }

  static bool Met(NeutralNpcEnum npc) {
    const Ref<NPCInThisRoom> record = Get<LocalDataBase>()->LevelModel()->RoomState.NpcDictionary().GetOr(npc);
    return record && record->IsTriggeredByPlayer;
  }

  /// Once the one who stands at the top of "....N...." has come, walks the hero up to him, and gives him time to
  /// answer.
  void WalkUpToTheNeutral() {
    player.Wait(3);
    WalkHeroUpTo(CellCenter(4, 0));
    player.Wait(3);
  }
};

class EncountersTest : public EncounterRoomTest, public testing::WithParamInterface<EncounterCase> {
 protected:
  void PlayRoomOf(const EncounterCase& encounter, const std::string& grid) {
    PlayRoom(grid, fmt::format("{{N: {{npc: {}}}}}", encounter.npc));
    // Whether the card sharper stays for a game for a video is a draw; with none left to play, he goes.
    if (encounter.npc == "CardSharper") Get<SaveGame>()->SharperInfo.Count = 0;
    player.Wait(3);
  }

  void Answer(const EncounterCase& encounter) {
    for (const std::string_view target : encounter.taps) {
      // A video plays to its end, and cards are dealt before they can be picked.
      ASSERT_TRUE(player.WaitUntil([&] { return !player.CanTap("skipVideo"); }, kPatience));
      player.Wait(kDealing);
      if (target == kEscape) {
        player.Key("escape");
        continue;
      }
      ASSERT_TRUE(player.CanTap(target)) << target << " is not there";
      player.Tap(target);
    }
  }
};

}  // namespace torvane
